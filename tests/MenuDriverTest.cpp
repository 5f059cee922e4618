// The solar-system menu as a child uses it: the real binary, headless, on a
// fixed clock, with scripted taps, drags and the back key. From the main
// scene's "Esplora" into the menu and back; a drag that moves the strip and
// the background at a quarter; a release that glides and stops at the
// limits; taps on open and locked elements; the orbit scene's message; the
// whole unlocking chain played through; and screenshots in Italian and
// English at 16:9 and 4:3, checked here and looked at.
//
// LUMIVARRA_KEEP_SHOTS=1 keeps the screenshots (the test prints where).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

namespace fs = std::filesystem;

constexpr double kDt = 0.02;  // seconds per frame of every run

class MenuDriverTest : public AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-menudriver-"; }
    void UseStandInScenes(std::initializer_list<const char*> scenes) { UseStandIns(scenes); }

    // Runs the script with the app starting in the menu.
    AppRun RunMenu(const std::string& script, const std::string& extra = "") {
        return Run(script, "--scene Menu_Scene " + extra);
    }
    // The x of every "position" line of `name`, in order.
    static std::vector<double> Xs(const AppRun& r, const std::string& name) {
        std::vector<double> out;
        for (const Json& j : r.Lines("position", name)) out.push_back(std::stod(j.value("x", "nan")));
        return out;
    }
    // Mean brightness (0..255) of a rectangle of a screenshot.
    double Brightness(const std::string& shot, int x0, int y0, int w, int h) const {
        Engine::ImageData im;
        if (!Shot(shot, im)) return -1;
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t* p = &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return sum / (static_cast<double>(w) * h);
    }
};

// The strip's limits at 16:9, from the scene (tools/content/make_menu_scene.py):
// its box runs from x = -16.2 to the last element's x plus its radius and the
// margin; the view from -9.6 to 9.6.
constexpr double kMinX = 9.6 - (56.2 + 1.0 + 3.0);
constexpr double kMaxX = -9.6 + 16.2;
// The Sun's x on the strip, and where a world x shows on a screen `w` pixels
// wide (the view is 19.2 units across up to 16:9).
constexpr double kSunX = -7.4;
int ScreenX(double worldX, int w) { return static_cast<int>((worldX + 9.6) / 19.2 * w); }

}  // namespace

TEST_F(MenuDriverTest, EsploraOpensTheMenuAndTheBackButtonReturnsToTheMainScene) {
    const std::string script =
        "set-pref primo_avvio 1\n"
        "wait 8\n"
        "tap-object Esplora\n"
        "wait 6.5\n"
        "expect-scene Menu_Scene\n"
        "position Strip\n"
        "tap-object ButtonBack\n"
        "wait 1.5\n"
        "expect-scene Main_Scene\n"
        "tap-object Esplora\n"
        "wait 6.5\n"
        "expect-scene Menu_Scene\n"
        "key back\n"
        "wait 1.5\n"
        "expect-scene Main_Scene\n"
        "quit\n";
    AppRun r = Run(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Splash", "Main_Scene", "Menu_Scene", "Main_Scene", "Menu_Scene",
                                                    "Main_Scene"}))
        << r.Dump();
    ASSERT_EQ(Xs(r, "Strip").size(), 1u);
    EXPECT_DOUBLE_EQ(Xs(r, "Strip")[0], 0.0) << "a first visit starts at the Sun";
    for (const Json& j : r.Lines("log"))
        EXPECT_NE(j.value("level", ""), "error") << j.dump();
}

TEST_F(MenuDriverTest, ADragMovesTheStripAndTheBackgroundAtAQuarterAndAReleaseGlidesToTheLimits) {
    // Design pixels: 100 per world unit.
    const std::string script =
        "wait 0.5\n"
        "position Strip\n"
        "touch down 1 1500 900\n"
        "frames 1\n"
        "touch move 1 1300 900\n"
        "frames 1\n"
        "position Strip\n"
        "position Background\n"
        "touch move 1 1100 900\n"
        "frames 1\n"
        "position Strip\n"
        "touch up 1 1100 900\n"
        "frames 1\n"
        "position Strip\n"
        "frames 1\n"
        "position Strip\n"
        "wait 2\n"
        "position Strip\n"
        "position Background\n"
        // Far to the right: the strip stops at its right limit.
        "drag 1800 900 100 900 0.2\n"
        "drag 1800 900 100 900 0.2\n"
        "drag 1800 900 100 900 0.2\n"
        "drag 1800 900 100 900 0.2\n"
        "wait 1\n"
        "position Strip\n"
        "position Background\n"
        "wait 2\n"
        "position Strip\n"
        // And back past the left limit.
        "drag 100 900 1800 900 0.2\n"
        "drag 100 900 1800 900 0.2\n"
        "drag 100 900 1800 900 0.2\n"
        "drag 100 900 1800 900 0.2\n"
        "wait 2\n"
        "position Strip\n"
        "position Background\n"
        "quit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<double> strip = Xs(r, "Strip"), back = Xs(r, "Background");
    ASSERT_EQ(strip.size(), 9u) << r.Dump();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_DOUBLE_EQ(strip[0], 0.0);
    EXPECT_NEAR(strip[1], -2.0, 1e-3) << "200 design pixels = 2 units";
    EXPECT_NEAR(back[0], -0.5, 1e-3) << "a quarter";
    EXPECT_NEAR(strip[2], -4.0, 1e-3);
    // Released after a 4-unit drag: 3 units per second, less 5 % a frame.
    EXPECT_NEAR(strip[3] - strip[2], -2.85 * kDt, 2e-4);
    EXPECT_NEAR(strip[4] - strip[3], -2.7075 * kDt, 2e-4);
    EXPECT_LT(strip[5], strip[4] - 0.5) << "still gliding on";
    EXPECT_NEAR(back[1], strip[5] * 0.25, 1e-3);
    EXPECT_NEAR(strip[6], kMinX, 1e-3) << "held at the right limit";
    EXPECT_NEAR(back[2], kMinX * 0.25, 1e-3);
    EXPECT_NEAR(strip[7], kMinX, 1e-3) << "a glide past a limit is skipped";
    EXPECT_NEAR(strip[8], kMaxX, 1e-3) << "held at the left limit";
    EXPECT_NEAR(back[3], kMaxX * 0.25, 1e-3);
}

TEST_F(MenuDriverTest, ATapOnTheSunAsksForItsSceneWhichIsRefusedWhileMissingAndALockedElementPostsNothing) {
    UseContentWithout("InfoPlanet_Scene");
    const std::string script =
        "wait 0.5\n"
        "tap-object Mercury\n"  // locked on a first run
        "wait 0.3\n"
        "tap-object Sun\n"
        "wait 0.5\n"
        "expect-scene Menu_Scene\n"
        "tap-object Sun\n"
        "wait 0.5\n"
        "expect-scene Menu_Scene\n"
        "quit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_TRUE(r.Lines("event", "evPlanetMercuryPressed").empty()) << "locked: nothing posted";
    ASSERT_EQ(r.Times("event", "evPlanetSunPressed").size(), 2u) << "the refused change leaves the menu open";
    EXPECT_GE(r.LogTime("there is no scene 'InfoPlanet_Scene'"), r.Times("event", "evPlanetSunPressed")[0]);
    EXPECT_EQ(r.Scenes(), std::vector<std::string>{"Menu_Scene"});
}

TEST_F(MenuDriverTest, ATapOnTheSunOpensItsSceneOnceItExistsAndTheWayBackReturnsToTheSun) {
    UseStandInScenes({"InfoPlanet_Scene"});
    const std::string script =
        "wait 0.5\n"
        "drag 1500 900 900 900 0.3\n"
        "wait 2\n"
        "drag 900 900 1500 900 0.3\n"  // back to the start
        "wait 3\n"
        "tap-object Sun\n"
        "wait 1.5\n"
        "expect-scene InfoPlanet_Scene\n"
        "key back\n"
        "wait 1.5\n"
        "expect-scene Menu_Scene\n"
        "position Strip\n"
        "quit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Menu_Scene", "InfoPlanet_Scene", "Menu_Scene"}));
    EXPECT_EQ(r.Times("event", "evPlanetSunPressed").size(), 1u);
    ASSERT_EQ(Xs(r, "Strip").size(), 1u);
    EXPECT_DOUBLE_EQ(Xs(r, "Strip")[0], 0.0);
}

TEST_F(MenuDriverTest, ADragThatStartsOnABodyMovesTheStripAndOpensNothing) {
    UseStandInScenes({"InfoPlanet_Scene"});
    // The Sun's centre: world (-7.4, 0.45) = design pixels (220, 495).
    const std::string script =
        "wait 0.5\n"
        "drag 300 495 100 495 0.3\n"
        "wait 0.1\n"
        "position Strip\n"
        "tap-object Sun\n"
        "wait 1.5\n"
        "quit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    ASSERT_EQ(Xs(r, "Strip").size(), 1u);
    EXPECT_LT(Xs(r, "Strip")[0], -1.9) << "the strip follows the finger";
    const std::vector<double> taps = r.Times("event", "evPlanetSunPressed");
    ASSERT_EQ(taps.size(), 1u) << "the drag posts nothing, the tap after it does";
    EXPECT_GT(taps[0], r.Lines("position", "Strip")[0].value("t", 0.0));
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Menu_Scene", "InfoPlanet_Scene"}));
}

TEST_F(MenuDriverTest, TheOrbitButtonBeforeTheFinalQuizShowsTheMessageForTwoAndAHalfSeconds) {
    const std::string script =
        "wait 0.5\n"
        "tap-object ButtonPlanets\n"
        "wait 4\n"
        "expect-scene Menu_Scene\n"
        "quit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<double> pressed = r.Times("event", "evPlanetButtonPressed");
    ASSERT_EQ(pressed.size(), 1u) << r.Dump();
    const std::vector<double> shown = r.Times("event", "evShowPanel"), hidden = r.Times("event", "evHidePanel");
    ASSERT_EQ(shown.size(), 1u) << r.Dump();
    ASSERT_EQ(hidden.size(), 1u) << r.Dump();
    EXPECT_NEAR(shown[0] - pressed[0], 0.0, 2 * kDt);
    // The panel starts leaving 2.5 s after the tap (its leaving sound) and
    // gives the touches back when it has gone.
    double leaving = -1;
    for (const Json& j : r.Lines("audio"))
        if (j.value("clip", "") == "PanelOut" && j.value("action", "") == "play") leaving = j.value("t", -1.0);
    EXPECT_NEAR(leaving - pressed[0], 2.5, kDt / 2) << r.Dump();
    EXPECT_GT(hidden[0], leaving);
    EXPECT_LT(hidden[0] - leaving, 0.5);
    EXPECT_EQ(r.Scenes(), std::vector<std::string>{"Menu_Scene"});
}

// The chain of content/README.md, played: each step taps the element that is
// still locked (nothing), sets the preference that playing sets, opens the
// last open element (a stand-in scene) and comes back with the back key; the
// menu then has the next element open.
TEST_F(MenuDriverTest, PlayingThroughTheUnlockingChainOpensEveryElementAndFinallyTheOrbitScene) {
    UseStandInScenes({"InfoPlanet_Scene", "Quiz_Scene", "Planets_Scene"});
    struct Step {
        const char* element;
        const char* event;
        const char* pref;  // what opens it
    };
    const Step chain[] = {
        {"Mercury", "evPlanetMercuryPressed", "Sun"},      {"Venus", "evPlanetVenusPressed", "Mercury"},
        {"Earth", "evPlanetEarthPressed", "Venus"},        {"Moon", "evPlanetMoonPressed", "Earth"},
        {"Quiz_1", "evQuiz_1_Pressed", "Moon"},            {"Mars", "evPlanetMarsPressed", "Quiz_1_Ok"},
        {"Asteroids", "evAsteroidsPressed", "Mars"},       {"Jupiter", "evPlanetJupiterPressed", "Asteroids"},
        {"Quiz_2", "evQuiz_2_Pressed", "Jupiter"},         {"Saturn", "evPlanetSaturnPressed", "Quiz_2_Ok"},
        {"Uranus", "evPlanetUrunausPressed", "Saturn"},    {"Neptune", "evPlanetNeptunePressed", "Uranus"},
        {"Pluto", "evPlanetPlutoPressed", "Neptune"},      {"Comet", "evCometPressed", "Pluto"},
        {"Quiz_3", "evQuiz_3_Pressed", "Comet"},           {"Quiz_Finale", "evQuiz_Finale_Pressed", "Quiz_3_Ok"},
        {"ButtonPlanets", "", "Quiz_Finale_Ok"},
    };
    std::string script = "wait 0.5\n";
    std::string previous = "Sun";
    for (const Step& s : chain) {
        // Still locked (the orbit button's message keeps touches off for its 2.5 s).
        script += std::string("tap-object ") + s.element + (std::string(s.element) == "ButtonPlanets" ? "\nwait 3\n" : "\nwait 0.2\n");
        script += std::string("set-pref ") + s.pref + " 1\n";
        script += "tap-object " + previous + "\nwait 1.2\nkey back\nwait 1.2\nexpect-scene Menu_Scene\n";
        previous = s.element;
    }
    script += "tap-object ButtonPlanets\nwait 1.5\nexpect-scene Planets_Scene\nquit\n";
    AppRun r = RunMenu(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    for (const Step& s : chain) {
        SCOPED_TRACE(s.element);
        double opened = -1;
        for (const Json& j : r.Lines("pref"))
            if (j.value("key", "") == s.pref) opened = j.value("t", -1.0);
        ASSERT_GE(opened, 0.0);
        if (*s.event) {
            const std::vector<double> taps = r.Times("event", s.event);
            ASSERT_EQ(taps.size(), 1u) << "only the tap after it opened posts";
            EXPECT_GT(taps[0], opened);
        }
    }
    // The orbit button: the message while locked, the orbit scene after.
    EXPECT_EQ(r.Times("event", "evShowPanel").size(), 1u);
    EXPECT_EQ(r.Scenes().back(), "Planets_Scene");
}

// Screenshots of the strip at its start, mid-drag, at both limits and with
// the message, in both languages at 16:9 and 4:3, with a few checks that
// hold for the pictures a child sees.
TEST_F(MenuDriverTest, ScreenshotsInItalianAndEnglishAt16To9And4To3) {
    struct Look {
        const char* lang;
        int width, height;
    };
    for (const Look& look : {Look{"it", 1920, 1080}, Look{"en", 1920, 1080}, Look{"it", 1440, 1080},
                             Look{"en", 1440, 1080}}) {
        const std::string tag = std::string(look.lang) + "_" + std::to_string(look.width) + "x" + std::to_string(look.height);
        SCOPED_TRACE(tag);
        const std::string played =
            "set-pref Sun 1\nset-pref Mercury 1\nset-pref Venus 1\nset-pref Earth 1\nset-pref Moon 1\n"
            "set-pref Quiz_1 4\nset-pref Quiz_1_Ok 1\nquit\n";
        const std::string script =
            "wait 0.8\n"
            "screenshot start_" + tag + "\n"
            "touch down 1 1500 880\nframes 1\ntouch move 1 1200 880\nframes 1\ntouch move 1 900 880\nframes 1\n"
            "screenshot middrag_" + tag + "\n"
            "touch up 1 900 880\n"
            "drag 1800 880 100 880 0.2\ndrag 1800 880 100 880 0.2\ndrag 1800 880 100 880 0.2\n"
            "drag 1800 880 100 880 0.2\nwait 1.5\n"
            "screenshot right_" + tag + "\n"
            "drag 100 880 1800 880 0.2\ndrag 100 880 1800 880 0.2\ndrag 100 880 1800 880 0.2\n"
            "drag 100 880 1800 880 0.2\nwait 1.5\n"
            "screenshot left_" + tag + "\n"
            "tap-object ButtonPlanets\nwait 0.8\n"
            "screenshot message_" + tag + "\n"
            "quit\n";
        // A child who has played a while: the elements up to Mars open. The
        // menu reads the preferences at its start, so a first run stores them.
        ASSERT_EQ(RunMenu(played).status, 0);
        AppRun r = RunMenu(script, std::string("--lang ") + look.lang + " --size " + std::to_string(look.width) + "x" +
                                       std::to_string(look.height));
        ASSERT_EQ(r.status, 0) << r.Dump();
        const int w = look.width, h = look.height;
        Engine::ImageData start;
        ASSERT_TRUE(Shot("start_" + tag, start));
        EXPECT_EQ(start.width, w);
        EXPECT_EQ(start.height, h);
        // Probes of 40 x 40 pixels at the height of the bodies.
        const int y = h / 2 - static_cast<int>(0.45 * w / 19.2) - 20;  // bodies at world y = 0.45
        auto at = [&](const std::string& shot, double worldX) { return Brightness(shot, ScreenX(worldX, w) - 20, y, 40, 40); };
        // The Sun glows at the start; mid-drag (6 units on) its place is dark
        // sky, as it is at the right limit; at the left limit the Sun shows
        // whole, 6.6 units to the right.
        EXPECT_GT(at("start_" + tag, kSunX + 1.5), 150);
        EXPECT_LT(at("middrag_" + tag, kSunX + 1.5), 90);
        EXPECT_LT(at("right_" + tag, kSunX + 1.5), 90);
        EXPECT_GT(at("left_" + tag, kSunX + kMaxX), 150);
        // The message card is bright in the middle of the screen.
        EXPECT_GT(Brightness("message_" + tag, w / 2 - 100, h / 2 - 40, 200, 80),
                  Brightness("left_" + tag, w / 2 - 100, h / 2 - 40, 200, 80) + 60);
    }
}
