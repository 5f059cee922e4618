// The app's first vertical slice as a user runs it: the real binary,
// headless, on a fixed clock, with scripted taps. The splash, the first-start
// information, the main scene's intro and its later visits, the information
// scene, the music button across a restart, and the main buttons' scene
// changes (to scenes that do not exist yet, and to stand-ins for them),
// checked through the automation trace and the screenshots.
//
// LUMIVARRA_KEEP_SHOTS=1 keeps the screenshots (the test prints where).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageData.h"
#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;
using namespace AppRunSupport;

namespace {

constexpr double kDt = 0.02;  // seconds per frame of every run

class FirstRunTest : public AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-firstrun-"; }
    // Stand-ins for the scenes behind the main buttons.
    void UseStandInScenes() { UseStandIns({"Menu_Scene", "Mass_Scene", "Dimension_Scene"}); }
};

// ----- picture checks -----

// Fraction of the pixels in a disc (centre and radius in pixels, origin
// top-left) that are within `tolerance` of `colour`.
double DiscFraction(const Engine::ImageData& im, double cx, double cy, double radius, Rgb colour, int tolerance) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            ++all;
            if (x >= 0 && y >= 0 && x < im.width && y < im.height && Near(Pixel(im, x, y), colour, tolerance)) ++hits;
        }
    return all ? static_cast<double>(hits) / all : 0.0;
}
// Mean of each channel over a rectangle (pixels, origin top-left).
Rgb MeanColour(const Engine::ImageData& im, int x0, int y0, int w, int h) {
    long s[3] = {0, 0, 0};
    long n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* p = Pixel(im, x, y);
            for (int c = 0; c < 3; ++c) s[c] += p[c];
            ++n;
        }
    return {static_cast<int>(s[0] / n), static_cast<int>(s[1] / n), static_cast<int>(s[2] / n)};
}
// Mean absolute difference per channel of two same-sized rectangles.
double RegionDifference(const Engine::ImageData& a, const Engine::ImageData& b, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(Pixel(a, x, y)[c] - Pixel(b, x, y)[c]);
    return sum / (3.0 * w * h);
}
// The box (pixels) around the rows and columns with at least `minRun`
// near-white pixels: the information cards (white stars of the sky and the
// white lettering of small things do not count).
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    long count = 0;
};
Box WhiteBox(const Engine::ImageData& im, int minRun = 200) {
    std::vector<int> rows(im.height, 0), cols(im.width, 0);
    Box b;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            const uint8_t* p = Pixel(im, x, y);
            if (p[0] < 250 || p[1] < 250 || p[2] < 250) continue;
            ++b.count;
            ++rows[y];
            ++cols[x];
        }
    for (int y = 0; y < im.height; ++y)
        if (rows[y] >= minRun) b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
    for (int x = 0; x < im.width; ++x)
        if (cols[x] >= minRun) b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
    return b;
}

// The faces of the three main buttons (the discs' mid tones) and where they
// are drawn: world x -6, 0, 6 at y -2.2 (the discs' centres), 100 pixels per
// unit at 16:9 and 75 at 4:3, where the camera shows more height.
const Rgb kMassCoral{240, 96, 104};
const Rgb kExploreSky{78, 166, 236};
const Rgb kSizesMint{72, 206, 180};

struct Aspect {
    const char* name;
    const char* size;  // --size
    int width, height;
    double pixelsPerUnit;
};
const Aspect kWide{"16x9", "1920x1080", 1920, 1080, 100.0};
const Aspect kSquare{"4x3", "1440x1080", 1440, 1080, 75.0};

void ExpectMainButtonsShown(const Engine::ImageData& im, const Aspect& a, const std::string& what) {
    ASSERT_EQ(im.width, a.width) << what;
    ASSERT_EQ(im.height, a.height) << what;
    struct Button {
        const char* name;
        double x;
        Rgb colour;
        double radiusUnits;
    };
    const Button buttons[] = {{"Masse", -6, kMassCoral, 1.4}, {"Esplora", 0, kExploreSky, 1.56}, {"Dimensioni", 6, kSizesMint, 1.4}};
    for (const Button& b : buttons) {
        const double cx = a.width / 2.0 + b.x * a.pixelsPerUnit;
        const double cy = a.height / 2.0 + 2.2 * a.pixelsPerUnit;
        const double r = b.radiusUnits * a.pixelsPerUnit;
        // Inside the picture with room to spare, and drawn there.
        EXPECT_GT(cx - r, 20) << what << " " << b.name;
        EXPECT_LT(cx + r, a.width - 20) << what << " " << b.name;
        EXPECT_LT(cy + r, a.height - 20) << what << " " << b.name;
        EXPECT_GT(DiscFraction(im, cx, cy, r * 0.95, b.colour, 60), 0.25) << what << " " << b.name << " not where it belongs";
    }
}

// The first-run flow and the screenshots, per language and aspect.
struct FlowCase {
    const char* lang;
    Aspect aspect;
};

class FirstRunFlowTest : public FirstRunTest, public ::testing::WithParamInterface<FlowCase> {};

}  // namespace

TEST_P(FirstRunFlowTest, SplashThenFirstStartThenMainWithIntroThenInformationAndBackWithoutIntro) {
    const FlowCase& c = GetParam();
    const std::string script =
        "wait 1.2\n"
        "screenshot splash\n"
        "expect-scene Splash\n"
        "wait 2.1\n"
        "expect-scene Info_Quarvelini_PrimoAvvio\n"
        "wait 0.8\n"
        "screenshot first_start\n"
        "tap-object ButtonStart\n"
        "wait 1.1\n"
        "expect-scene Main_Scene\n"
        "expect-pref primo_avvio 1\n"
        "wait 2.0\n"
        "screenshot main_intro\n"
        "wait 5.0\n"
        "screenshot main_idle\n"
        "tap-object ButtonInfo\n"
        "wait 1.5\n"
        "expect-scene Info_Quarvelini\n"
        "screenshot info\n"
        "tap-object ButtonBack\n"
        "wait 1.1\n"
        "expect-scene Main_Scene\n"
        "wait 2.0\n"
        "screenshot main_again\n"
        "quit\n";
    AppRun r = Run(script, std::string("--lang ") + c.lang + " --size " + c.aspect.size);
    ASSERT_EQ(r.status, 0) << r.Dump();

    const std::vector<std::string> scenes = {"Splash", "Info_Quarvelini_PrimoAvvio", "Main_Scene", "Info_Quarvelini", "Main_Scene"};
    ASSERT_EQ(r.Scenes(), scenes) << r.Dump();
    const std::vector<double> loads = [&] {
        std::vector<double> t;
        for (const Json& j : r.Lines("scene")) t.push_back(j.value("t", -1.0));
        return t;
    }();
    // The logo stays 3 s; the first-start scene follows at once, with no fade.
    EXPECT_NEAR(loads[1], 3.0, 2.5 * kDt);
    // Fades: closing the first start, to the information scene and back; none out of the splash.
    EXPECT_EQ(r.Times("event", "evFadeInCompleted").size(), 3u);
    EXPECT_GT(r.Times("event", "evFadeInCompleted").front(), loads[1]);
    // Closing it stores the first start before the main scene arrives.
    const std::vector<Json> prefs = r.Lines("pref");
    ASSERT_FALSE(prefs.empty());
    EXPECT_EQ(prefs.front().value("key", ""), "primo_avvio");
    EXPECT_EQ(prefs.front().value("value", ""), "1");
    EXPECT_LT(prefs.front().value("t", 99.0), loads[2]);
    // First visit: the intro (buttons at 2 s); later visit: the direct idle.
    const std::vector<double> intro = r.Times("event", "evStartIntro");
    ASSERT_EQ(intro.size(), 1u) << r.Dump();
    EXPECT_NEAR(intro[0] - loads[2], 2.0 + kDt, kDt / 2);
    const std::vector<double> direct = r.Times("event", "evDirectIntro");
    ASSERT_EQ(direct.size(), 1u) << r.Dump();
    EXPECT_NEAR(direct[0], loads[4], 1e-6) << "posted in the main scene's first frame";
    for (const char* effect : {"ExploreEffect", "MassEffect", "DimensionEffect"}) {
        const std::vector<Json> lines = r.Lines("effect", effect);
        ASSERT_EQ(lines.size(), 1u) << effect << ": the sparkles start on the first visit only";
        EXPECT_NEAR(lines[0].value("t", 0.0) - loads[2], 5.0 + kDt, kDt / 2) << effect;
    }

    // Every screen: the right size; the splash is its navy backdrop with the
    // logo; the cards of the information scenes lie whole inside the picture;
    // the main buttons are where they belong, fully on screen.
    const Aspect& a = c.aspect;
    const std::string tag = std::string(c.lang) + " " + a.name;
    Engine::ImageData im;
    ASSERT_TRUE(Shot("splash", im)) << tag;
    EXPECT_EQ(im.width, a.width);
    const Rgb corner = MeanColour(im, 0, 0, 40, 40);
    EXPECT_LT(corner.r + corner.g + corner.b, 120) << tag << " navy corners";
    EXPECT_GT(WhiteBox(im).count, 5000) << tag << " the logo's white lettering";
    for (const char* info : {"first_start", "info"}) {
        ASSERT_TRUE(Shot(info, im)) << tag << " " << info;
        const Box b = WhiteBox(im);
        EXPECT_GT(b.count, im.width * im.height / 4) << tag << " " << info << ": the cards";
        EXPECT_GT(b.x0, 10) << tag << " " << info;
        EXPECT_GT(b.y0, 10) << tag << " " << info;
        EXPECT_LT(b.x1, im.width - 10) << tag << " " << info;
        EXPECT_LT(b.y1, im.height - 10) << tag << " " << info;
    }
    for (const char* main : {"main_idle", "main_again"}) {
        ASSERT_TRUE(Shot(main, im));
        ExpectMainButtonsShown(im, a, tag + " " + main);
    }
    // Mid-intro the title is lit and the buttons have not all arrived.
    ASSERT_TRUE(Shot("main_intro", im));
    const double cy = a.height / 2.0 + 2.2 * a.pixelsPerUnit;
    EXPECT_LT(DiscFraction(im, a.width / 2.0 + 6 * a.pixelsPerUnit, cy, 1.2 * a.pixelsPerUnit, kSizesMint, 60), 0.25) << tag;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndAspects, FirstRunFlowTest,
                         ::testing::Values(FlowCase{"it", kWide}, FlowCase{"en", kWide}, FlowCase{"it", kSquare},
                                           FlowCase{"en", kSquare}),
                         [](const ::testing::TestParamInfo<FlowCase>& info) {
                             return std::string(info.param.lang) + "_" + info.param.aspect.name;
                         });

TEST_F(FirstRunTest, TheSecondRunGoesFromTheSplashStraightToTheMainSceneWithItsIntro) {
    AppRun first = Run("wait 3.3\nexpect-scene Info_Quarvelini_PrimoAvvio\ntap-object ButtonStart\nwait 1.2\nexpect-scene Main_Scene\nquit\n");
    ASSERT_EQ(first.status, 0) << first.Dump();
    AppRun second = Run("wait 2.9\nexpect-scene Splash\nwait 0.3\nexpect-scene Main_Scene\nexpect-pref primo_avvio 1\nwait 2.3\nquit\n");
    ASSERT_EQ(second.status, 0) << second.Dump();
    EXPECT_EQ(second.Scenes(), (std::vector<std::string>{"Splash", "Main_Scene"}));
    ASSERT_EQ(second.Times("scene", "Main_Scene").size(), 1u);
    EXPECT_NEAR(second.Times("scene", "Main_Scene")[0], 3.0, 2.5 * kDt);
    EXPECT_EQ(second.Times("event", "evStartIntro").size(), 1u) << "a new run plays the intro again";
    EXPECT_TRUE(second.Times("event", "evDirectIntro").empty());
}

TEST_F(FirstRunTest, TheMusicButtonSwitchesMusicAndItsFaceAndTheChoiceSurvivesARestart) {
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 10\n"
        "screenshot on\n"
        "tap-object ButtonAudio\n"
        "wait 0.5\n"
        "expect-pref MusicOn 0\n"
        "screenshot off\n"
        "tap-object ButtonAudio\n"
        "wait 0.5\n"
        "expect-pref MusicOn 1\n"
        "screenshot on_again\n"
        "tap-object ButtonAudio\n"
        "wait 0.5\n"
        "expect-pref MusicOn 0\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Times("event", "evButtonAudioPressed").size(), 3u);
    EXPECT_EQ(r.Audio("SoundManager/MainTheme"), (std::vector<std::string>{"play", "stop", "play", "stop"}));

    AppRun again = Run("wait 10\nexpect-pref MusicOn 0\nscreenshot off_restart\nquit\n");
    ASSERT_EQ(again.status, 0) << again.Dump();
    EXPECT_TRUE(again.Audio("SoundManager/MainTheme").empty()) << "no music starts while it is switched off";

    // The music button (150 x 150 design pixels, 28 from the right, 16 from
    // the top): its face follows the switch, and comes back off after the
    // restart.
    Engine::ImageData on, off, onAgain, offRestart;
    ASSERT_TRUE(Shot("on", on) && Shot("off", off) && Shot("on_again", onAgain) && Shot("off_restart", offRestart));
    const int x0 = 1920 - 28 - 150, y0 = 16, size = 150;
    const double changed = RegionDifference(on, off, x0, y0, size, size);
    EXPECT_GT(changed, 2.5) << "the face changes";
    EXPECT_LT(RegionDifference(on, onAgain, x0, y0, size, size), changed / 4) << "the music face is back";
    EXPECT_LT(RegionDifference(off, offRestart, x0, y0, size, size), changed / 4) << "the silent face after the restart";
    // At a glance: the music face is mint, the silent one slate grey.
    const Rgb music = MeanColour(on, x0, y0, size, size), silent = MeanColour(off, x0, y0, size, size);
    EXPECT_GT(music.g - music.r, 35) << "mint: " << music.r << " " << music.g << " " << music.b;
    EXPECT_LT(silent.g - silent.r, 15) << "grey: " << silent.r << " " << silent.g << " " << silent.b;
}

TEST_F(FirstRunTest, MassesStopsTheSparklesAndAsksForTheMassSceneOneSecondLaterWhichDoesNotExistYet) {
    UseContentWithout("Mass_Scene");
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 9\n"
        "tap-object Masse\n"
        "wait 1.5\n"
        "expect-scene Main_Scene\n"
        "tap-object ButtonInfo\n"
        "wait 1.2\n"
        "expect-scene Info_Quarvelini\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<double> pressed = r.Times("event", "evButtonMassReleased");
    ASSERT_EQ(pressed.size(), 1u) << r.Dump();
    const double t = pressed[0];
    ASSERT_EQ(r.Times("event", "evButtonDisappear"), std::vector<double>{t}) << "the buttons leave at once";
    for (const char* effect : {"ExploreEffect", "MassEffect", "DimensionEffect"}) {
        const std::vector<Json> lines = r.Lines("effect", effect);
        ASSERT_EQ(lines.size(), 2u) << effect;
        EXPECT_EQ(lines[1].value("action", ""), "stop") << effect;
        EXPECT_DOUBLE_EQ(lines[1].value("t", 0.0), t) << effect << " stops at once";
    }
    EXPECT_NEAR(r.LogTime("there is no scene 'Mass_Scene'"), t + 1.0, kDt / 2) << r.Dump();
    EXPECT_EQ(r.Audio("ButtonsUp/Whoosh"), (std::vector<std::string>{"play-delayed", "play"}));
    EXPECT_EQ(r.Audio("Masse/Tap"), std::vector<std::string>{"play"});
}

TEST_F(FirstRunTest, ExploreAsksForTheMenuSceneFiveSecondsLaterAndTheAppGoesOnWhenItDoesNotExistYet) {
    UseContentWithout("Menu_Scene");
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 8\n"
        "tap-object Esplora\n"
        "wait 5.5\n"
        "expect-scene Main_Scene\n"
        "tap-object ButtonInfo\n"
        "wait 1.2\n"
        "expect-scene Info_Quarvelini\n"
        "tap-object ButtonBack\n"
        "wait 1.2\n"
        "expect-scene Main_Scene\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<double> pressed = r.Times("event", "evButtonExplorePressed");
    ASSERT_EQ(pressed.size(), 1u) << r.Dump();
    const double t = pressed[0];
    ASSERT_EQ(r.Times("event", "evButtonDisappear").size(), 1u);
    EXPECT_NEAR(r.Times("event", "evButtonDisappear")[0], t + 1.0, kDt / 2);
    EXPECT_NEAR(r.LogTime("there is no scene 'Menu_Scene'"), t + 5.0, kDt / 2) << r.Dump();
    for (const char* effect : {"ExploreEffect", "MassEffect", "DimensionEffect"})
        EXPECT_EQ(r.Lines("effect", effect).size(), 1u) << effect << " keeps sparkling";
    EXPECT_EQ(r.Audio("ExploreTimeline/LaunchSound"), std::vector<std::string>{"play"});
    EXPECT_EQ(r.Times("event", "evDirectIntro").size(), 1u) << "back on the main scene, the buttons return";
}

TEST_F(FirstRunTest, ExploreFadesToWhiteFromEightyFivePercentIntoTheMenuScene) {
    UseStandInScenes();
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 8\n"
        "tap-object Esplora\n"
        "wait 4.9\n"
        "screenshot before_fade\n"
        "frames 5\n"
        "screenshot fade\n"
        "wait 1\n"
        "expect-scene Menu_Scene\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    const double t = r.Times("event", "evButtonExplorePressed").at(0);
    const std::vector<double> menu = r.Times("scene", "Menu_Scene");
    ASSERT_EQ(menu.size(), 1u);
    // 5 s, then 0.075 s of covering from 85 % white, then the load.
    EXPECT_NEAR(menu[0], t + 5.0 + 0.075 + 2 * kDt, 1.5 * kDt);
    Engine::ImageData before, fade;
    ASSERT_TRUE(Shot("before_fade", before) && Shot("fade", fade));
    const Rgb b = MeanColour(before, 200, 200, 1520, 680), f = MeanColour(fade, 200, 200, 1520, 680);
    EXPECT_GT(b.r, 180) << "the explore sequence has brightened the screen";
    EXPECT_GT(f.r, 245);
    EXPECT_GT(f.g, 245);
    EXPECT_GT(f.b, 245) << "a white panel, not a black one";
}

TEST_F(FirstRunTest, AButtonPressedDuringAFadeStartsNoSecondChange) {
    UseStandInScenes();
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 9\n"
        "tap-object Masse\n"
        "wait 0.3\n"
        // A second choice while the first one's buttons leave...
        "post evButtonExplorePressed\n"
        "wait 0.9\n"
        // ...and taps and choices while the fade runs.
        "tap-object Dimensioni\n"
        "tap-object ButtonInfo\n"
        "post evButtonDimensionReleased\n"
        "post evButtonInfoPressed\n"
        "wait 2\n"
        "expect-scene Mass_Scene\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Splash", "Main_Scene", "Mass_Scene"})) << r.Dump();
    const double t = r.Times("event", "evButtonMassReleased").at(0);
    EXPECT_NEAR(r.Times("scene", "Mass_Scene").at(0), t + 1.0 + 0.5 + 2 * kDt, 1.5 * kDt);
    EXPECT_EQ(r.Times("event", "evFadeInCompleted").size(), 1u);
    EXPECT_EQ(r.Times("event", "evButtonDisappear").size(), 1u) << "one leave sequence";
    EXPECT_EQ(r.Audio("ButtonsUp/Whoosh"), (std::vector<std::string>{"play-delayed", "play"})) << "one whoosh";
    EXPECT_TRUE(r.Audio("ExploreTimeline/LaunchSound").empty()) << "no explore sequence";
    EXPECT_EQ(r.LogTime("there is no scene"), -1) << r.Dump();
}
