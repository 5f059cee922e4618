// The information scene under the automation driver (the app binary,
// headless, fixed frame clock), reached from the menu as a child would: each
// of the thirteen bodies is unlocked with set-pref, tapped on the strip, and
// its scene is played: the opening runs to its end (the touch blocker goes),
// the body is marked visited, the left panel, the inner view and the bottom
// panel open and close, the surface button opens the body's surface scene,
// back from there leads to the body's scene again and back from that to the
// menu, with the body's "new" marker gone.
// Screenshots of every body after the opening, with the left panel and with
// the inner view, at 16:9 and 4:3, in Italian and English: checked for the
// model in the middle and the texts (the gold title, the panel's white text,
// the inner view's labels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

// The strip's bodies in order; each is unlocked by the one before (the
// unlocking chain) and on screen when the menu comes back from it.
struct Body {
    const char* name;
    const char* unlock;  // preference that opens it ("" = always open), set just before the menu starts
    bool inner;          // has an inner-structure view
    bool bottom;         // has the bottom panel
    bool opening;        // runs the opening (the belt has none)
};
const Body kBodies[] = {
    {"Sun", "", true, true, true},
    {"Mercury", "Sun", true, true, true},
    {"Venus", "Mercury", true, true, true},
    {"Earth", "Venus", true, true, true},
    {"Moon", "Earth", true, true, true},
    {"Mars", "Quiz_1_Ok", true, true, true},
    {"Asteroids", "Mars", false, false, false},
    {"Jupiter", "Asteroids", true, true, true},
    {"Saturn", "Quiz_2_Ok", true, true, true},
    {"Uranus", "Saturn", true, true, true},
    {"Neptune", "Uranus", true, true, true},
    {"Pluto", "Neptune", true, true, true},
    {"Comet", "Pluto", false, false, true},
};

// Screenshots at half resolution: 16:9 and 4:3.
constexpr int kW169 = 960, kW43 = 720, kH = 540;

std::string Shots(const std::string& name) { return ShotsAtTwoShapes(name, kW169, kW43, kH); }

std::string Script() {
    std::string s = "set-pref primo_avvio 1\nwait 0.6\n";
    for (size_t i = 0; i < std::size(kBodies); ++i) {
        const Body& b = kBodies[i];
        const std::string n = b.name;
        s += "expect-active Strip/" + n + "/New 1\n";
        s += "tap-object " + n + "\nwait 1.2\nexpect-scene InfoPlanet_Scene\n";
        s += "wait 3.2\nexpect-active Canvas/StoppingTouches 0\nexpect-pref " + n + " 1\n";
        s += Shots(n + "_open");
        s += "tap-object ButtonLeft\nwait 1.2\nexpect-active Canvas/GiantButton 1\n" + Shots(n + "_left");
        s += "tap-object ButtonLeft\nwait 1.2\nexpect-active Canvas/GiantButton 0\nexpect-active Canvas/StoppingTouches 0\n";
        if (b.inner) {
            s += "tap-object ButtonInner\nwait 3.6\nexpect-active Canvas/StoppingTouches 0\n" + Shots(n + "_inner");
            s += "tap-object ButtonInner\nwait 1.4\nexpect-active Canvas/StoppingTouches 0\n";
        } else {
            s += "expect-active Canvas/ButtonInner 0\n";
        }
        s += std::string("expect-active Canvas/ButtonInfoBottom ") + (b.bottom ? "1" : "0") + "\n";
        if (b.bottom) s += "tap-object ButtonInfoBottom\nwait 0.8\ntap-object ButtonInfoBottom\nwait 0.8\n";
        // The menu reads what is open when it starts: the next body is
        // unlocked before going back.
        if (i + 1 < std::size(kBodies)) s += std::string("set-pref ") + kBodies[i + 1].unlock + " 1\n";
        s += "tap-object ButtonSurface\nwait 1.5\nexpect-scene Surface_Scene_" + n + "\n";
        s += "tap-object ButtonBack\nwait 1.5\nexpect-scene InfoPlanet_Scene\n";
        // The opening blocks touches again; the back key leaves at once.
        s += "key back\nwait 1.5\nexpect-scene Menu_Scene\n";
        s += "expect-active Strip/" + n + "/New 0\n";
    }
    return s + "quit\n";
}

// Lighter than the night-blue background and its nebulae.
bool Bright(const uint8_t* p) { return p[0] + p[1] + p[2] > 200; }
bool Gold(const uint8_t* p) { return p[0] > 200 && p[1] > 160 && p[2] < 140; }
bool White(const uint8_t* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; }

class InfoSceneDriverTest : public AppRunFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Prefix() const override { return "lumivarra-info-driver-"; }
};

TEST_P(InfoSceneDriverTest, EveryBodyFromTheMenuOpensShowsItsPanelsAndLeadsBack) {
    const std::string lang = GetParam();
    AppRun r = Run(Script(), "--scene Menu_Scene --fixed-dt 0.04 --size " + std::to_string(kW169) + "x" +
                                 std::to_string(kH) + " --lang " + lang);
    ASSERT_EQ(r.status, 0) << r.Dump();
    // Every body's opening ran to its end, each once, after its start (each
    // body's scene loads twice: from the menu and back from its surface).
    const std::vector<double> loaded = r.Times("scene", "InfoPlanet_Scene");
    ASSERT_EQ(loaded.size(), 2 * std::size(kBodies));
    const std::vector<double> ends = r.Times("event", "evEndInfoPlanetInit");
    size_t body = 0;
    for (const Body& b : kBodies) {
        SCOPED_TRACE(b.name);
        const double from = loaded[2 * body], to = loaded[2 * body + 1];
        int initEnds = 0;
        for (double t : ends) initEnds += t >= from && t < to;
        EXPECT_EQ(initEnds, b.opening ? 1 : 0) << "the opening's end";
        bool visited = false;
        for (const Json& j : r.Lines("pref"))
            visited = visited || (j.value("key", "") == b.name && j.value("t", -1.0) >= from && j.value("t", -1.0) < to);
        EXPECT_TRUE(visited);
        bool surface = false;
        for (double t : r.Times("scene", std::string("Surface_Scene_") + b.name)) surface = surface || (t >= from && t <= to);
        EXPECT_TRUE(surface) << "the surface button opens the body's surface scene";
        ++body;
        // The pictures.
        for (const char* shape : {"_169", "_43"}) {
            Engine::ImageData open, left, inner;
            ASSERT_TRUE(Shot(std::string(b.name) + "_open" + shape, open));
            const bool wide = std::string(shape) == "_169";
            EXPECT_EQ(open.width, wide ? kW169 : kW43);
            // The model in the middle.
            const double model = Share(open, 0.46, 0.46, 0.54, 0.54, Bright);
            EXPECT_GT(model, 0.3) << shape << ": the model is drawn (" << model << ")";
            EXPECT_GT(Share(open, 0.3, 0.0, 0.7, 0.15, Gold), 0.01) << shape << ": the title";
            ASSERT_TRUE(Shot(std::string(b.name) + "_left" + shape, left));
            EXPECT_GT(Share(left, 0.02, 0.15, 0.4, 0.7, White), 0.02) << shape << ": the left panel's texts";
            if (b.inner) {
                ASSERT_TRUE(Shot(std::string(b.name) + "_inner" + shape, inner));
                EXPECT_GT(Share(inner, 0.62, 0.2, 0.95, 0.7, White), 0.008) << shape << ": the inner view's labels";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InfoSceneDriverTest, ::testing::Values("it", "en"));

}  // namespace
