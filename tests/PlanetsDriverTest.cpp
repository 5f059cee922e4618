// The orbit scene as a child uses it: the real binary, headless, on a fixed
// clock, with scripted taps, drags, a pinch and the back key. From the menu's
// orbit button (after the final quiz) into the scene; bodies moving along
// their ellipses; the speed control at both ends with its label and gauge;
// a pinch and the zoom label; Mercury then Venus selected; the pop-up's
// button opening Venus's information scene and the way back; screenshots in
// Italian and English at 16:9 and 4:3, zoomed in and out, checked here and
// looked at.
//
// LUMIVARRA_KEEP_SHOTS=1 keeps the screenshots (the test prints where).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

class PlanetsDriverTest : public AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-planetsdriver-"; }

    AppRun RunPlanets(const std::string& script, const std::string& extra = "") {
        return Run(script, "--scene Planets_Scene " + extra);
    }
    // The "text" lines of a path, in order.
    static std::vector<Json> Texts(const AppRun& r, const std::string& path) {
        std::vector<Json> out;
        for (const Json& j : r.Lines("text"))
            if (j.value("path", "") == path) out.push_back(j);
        return out;
    }
    static double Num(const Json& j, const char* key) { return std::stod(j.value(key, "nan")); }
    // The captions read with "text Canvas/Description", in order.
    static std::vector<std::string> Captions(const AppRun& r) {
        std::vector<std::string> out;
        for (const Json& j : Texts(r, "Canvas/Description")) out.push_back(j.value("text", ""));
        return out;
    }
};

// The orbit's semi-axes of every body, as the scene file authors them.
std::map<std::string, std::pair<double, double>> OrbitAxes() {
    std::ifstream f(std::string(LUMIVARRA_CONTENT_DIR) + "/scenes/Planets_Scene.scene");
    std::stringstream text;
    text << f.rdbuf();
    const Json scene = Json::parse(text.str(), nullptr, false, true);
    std::map<std::string, std::pair<double, double>> out;
    for (const Json& root : scene["objects"]) {
        if (root.value("name", "") != "SolarSystem") continue;
        for (const Json& body : root["children"])
            for (const Json& c : body.value("components", Json::array()))
                if (c.value("type", "") == "OrbitMotion")
                    out[body.value("name", "")] = {c["orbitPath"]["xAxis"].get<double>(),
                                                   c["orbitPath"]["yAxis"].get<double>()};
    }
    return out;
}

// Where the menu places its strip for a body, as the menu scene authors it.
double MenuStripAt(const std::string& body) {
    std::ifstream f(std::string(LUMIVARRA_CONTENT_DIR) + "/scenes/Menu_Scene.scene");
    std::stringstream text;
    text << f.rdbuf();
    const Json scene = Json::parse(text.str(), nullptr, false, true);
    for (const Json& root : scene["objects"])
        for (const Json& c : root.value("components", Json::array()))
            if (c.value("type", "") == "ControllerMenu")
                for (const Json& p : c.value("posizioni", Json::array()))
                    if (p.value("Name", "") == body) return p.value("Structure", 0.0);
    return std::nan("");
}

}  // namespace

TEST_F(PlanetsDriverTest, TheMenusOrbitButtonOpensTheSceneAfterTheFinalQuizAndBackReturnsToTheMenu) {
    // A body selected here is the menu's remembered body: back in the menu,
    // the strip stands at it.
    const std::string script =
        "set-pref Quiz_Finale_Ok 1\n"
        "wait 0.8\n"
        "position Strip\n"
        "tap-object ButtonPlanets\n"
        "wait 1.5\n"
        "expect-scene Planets_Scene\n"
        "wait 0.3\n"
        "tap-object Saturn\n"
        "wait 0.3\n"
        "key back\n"
        "wait 1.5\n"
        "expect-scene Menu_Scene\n"
        "position Strip\n"
        "quit\n";
    AppRun r = Run(script, "--scene Menu_Scene");
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Menu_Scene", "Planets_Scene", "Menu_Scene"})) << r.Dump();
    for (const Json& j : r.Lines("log")) EXPECT_NE(j.value("level", ""), "error") << j.dump();
    const std::vector<Json> strip = r.Lines("position", "Strip");
    ASSERT_EQ(strip.size(), 2u);
    const double saturn = MenuStripAt("Saturn");
    ASSERT_FALSE(std::isnan(saturn));
    EXPECT_NE(Num(strip[0], "x"), saturn) << "the strip started at Saturn already";
    EXPECT_NEAR(Num(strip[1], "x"), saturn, 1e-3);
}

TEST_F(PlanetsDriverTest, BodiesMoveAnticlockwiseAlongTheirEllipsesAroundTheSun) {
    const auto axes = OrbitAxes();
    const std::vector<std::string> bodies = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn",
                                             "Uranus", "Neptune", "Pluto"};
    std::string script = "wait 0.5\nposition Sun\n";
    for (const std::string& b : bodies) script += "position " + b + "\n";
    script += "wait 3\n";
    for (const std::string& b : bodies) script += "position " + b + "\n";
    script += "quit\n";
    AppRun r = RunPlanets(script);
    ASSERT_EQ(r.status, 0) << r.Dump();
    ASSERT_EQ(r.Lines("position", "Sun").size(), 1u);
    const Json sun = r.Lines("position", "Sun")[0];
    EXPECT_NEAR(Num(sun, "x"), 0.0, 1e-4);
    EXPECT_NEAR(Num(sun, "y"), 0.0, 1e-4);
    for (const std::string& b : bodies) {
        SCOPED_TRACE(b);
        ASSERT_EQ(axes.count(b), 1u);
        const auto [a, e] = axes.at(b);
        const std::vector<Json> at = r.Lines("position", b);
        ASSERT_EQ(at.size(), 2u);
        double x[2], y[2];
        for (int i = 0; i < 2; ++i) {
            x[i] = Num(at[i], "x");
            y[i] = Num(at[i], "y");
            // On the ellipse around the Sun: (x/a)^2 + (y/b)^2 = 1.
            EXPECT_NEAR(x[i] * x[i] / (a * a) + y[i] * y[i] / (e * e), 1.0, 2e-3) << x[i] << ", " << y[i];
        }
        // Moved, and the way the planets go round seen from the north: anticlockwise.
        EXPECT_GT(std::hypot(x[1] - x[0], y[1] - y[0]), 1e-3);
        EXPECT_GT(x[0] * y[1] - y[0] * x[1], 0.0);
    }
}

TEST_F(PlanetsDriverTest, TheSpeedControlAtBothEndsGivesTheFactorAndTheGauge) {
    // The track runs from design x 40 to 600 at y 1000 (bottom left).
    const std::string script =
        "wait 0.5\n"
        "text Canvas/Speed/Factor\n"
        "text Canvas/Speed/Slider/Gauge\n"
        "drag 100 1000 900 1000 0.4\n"
        "wait 0.1\n"
        "text Canvas/Speed/Factor\n"
        "text Canvas/Speed/Slider/Gauge\n"
        "position Mercury\n"
        "wait 0.2\n"
        "position Mercury\n"
        "drag 580 1000 0 1000 0.4\n"
        "wait 0.1\n"
        "text Canvas/Speed/Factor\n"
        "text Canvas/Speed/Slider/Gauge\n"
        "position Mercury\n"
        "wait 0.2\n"
        "position Mercury\n"
        // Dragging the control moved the control only, not the view behind it.
        "position SolarSystem\n"
        // The control is the selected interface element now; a tap on a body still selects it.
        "tap-object Saturn\n"
        "wait 0.2\n"
        "text Canvas/Description\n"
        "quit\n";
    AppRun r = RunPlanets(script, "--lang en");
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<Json> label = Texts(r, "Canvas/Speed/Factor");
    const std::vector<Json> gauge = Texts(r, "Canvas/Speed/Slider/Gauge");
    ASSERT_EQ(label.size(), 3u);
    ASSERT_EQ(gauge.size(), 3u);
    EXPECT_EQ(label[0].value("text", ""), "0.1x");
    EXPECT_EQ(label[1].value("text", ""), "5.00x");
    EXPECT_EQ(label[2].value("text", ""), "0.10x");
    EXPECT_NEAR(Num(gauge[0], "fill"), 0.0, 1e-4);
    EXPECT_NEAR(Num(gauge[1], "fill"), 1.0, 1e-4);
    EXPECT_NEAR(Num(gauge[2], "fill"), 0.0, 1e-4);
    // Mercury covers fifty times the ground in the same time at 5.00x as at 0.10x.
    const std::vector<Json> m = r.Lines("position", "Mercury");
    ASSERT_EQ(m.size(), 4u);
    const double fast = std::hypot(Num(m[1], "x") - Num(m[0], "x"), Num(m[1], "y") - Num(m[0], "y"));
    const double slow = std::hypot(Num(m[3], "x") - Num(m[2], "x"), Num(m[3], "y") - Num(m[2], "y"));
    EXPECT_GT(slow, 0.0);
    EXPECT_NEAR(fast / slow, 50.0, 10.0);
    EXPECT_EQ(Captions(r), std::vector<std::string>{"SATURN"});
    ASSERT_EQ(r.Lines("position", "SolarSystem").size(), 1u);
    EXPECT_EQ(Num(r.Lines("position", "SolarSystem")[0], "x"), 0.0);
    EXPECT_EQ(Num(r.Lines("position", "SolarSystem")[0], "y"), 0.0);
}

TEST_F(PlanetsDriverTest, APinchZoomsTheSystemAndTheLabelShowsTheScale) {
    const std::string script =
        "wait 0.5\n"
        "text Canvas/Zoom/Value\n"
        "pinch 960 540 400 600 0.5\n"
        "wait 0.2\n"
        "text Canvas/Zoom/Value\n"
        "position SolarSystem\n"
        "pinch 960 540 600 300 0.5\n"
        "wait 0.2\n"
        "text Canvas/Zoom/Value\n"
        "position SolarSystem\n"
        // Bodies stay tappable at any zoom.
        "tap-object Jupiter\n"
        "wait 0.2\n"
        "text Canvas/Description\n"
        "quit\n";
    AppRun r = RunPlanets(script, "--lang en");
    ASSERT_EQ(r.status, 0) << r.Dump();
    const std::vector<Json> label = Texts(r, "Canvas/Zoom/Value");
    const std::vector<Json> system = r.Lines("position", "SolarSystem");
    ASSERT_EQ(label.size(), 3u);
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(label[0].value("text", ""), "100%");
    EXPECT_EQ(label[1].value("text", ""), "150%");
    EXPECT_NEAR(Num(system[0], "scale"), 1.5, 1e-3);
    // Pinched back: smaller again (the fingers closing in leave the gesture's
    // dead zone only once the first finger has moved a unit), and the label
    // still reads the scale in percent.
    const double back = Num(system[1], "scale");
    EXPECT_LT(back, 1.3);
    EXPECT_GT(back, 0.75);
    EXPECT_NEAR(std::stod(label[2].value("text", "")), back * 100, 1.0);
    EXPECT_EQ(Captions(r), std::vector<std::string>{"JUPITER"});
}

TEST_F(PlanetsDriverTest, TappingMercuryThenVenusMovesTheHighlightAndThePopupOpensVenusAndBackReturns) {
    const std::string script =
        "wait 0.5\n"
        "expect-active Canvas/Popup 0\n"
        "tap-object Mercury\n"
        "wait 0.2\n"
        "text Canvas/Description\n"
        "expect-active SolarSystem/Mercury/Selection 1\n"
        "expect-active Canvas/Popup 1\n"
        "tap-object Venus\n"
        "wait 0.2\n"
        "text Canvas/Description\n"
        "expect-active SolarSystem/Mercury/Selection 0\n"
        "expect-active SolarSystem/Venus/Selection 1\n"
        "expect-active Canvas/Popup 1\n"
        "tap-object ButtonClose\n"
        "wait 0.2\n"
        "text Canvas/Description\n"
        "expect-active SolarSystem/Venus/Selection 0\n"
        "expect-active Canvas/Popup 0\n"
        "tap-object Venus\n"
        "wait 0.2\n"
        "tap-object ButtonDiscover\n"
        "wait 1.5\n"
        "expect-scene InfoPlanet_Scene\n"
        "expect-pref Venus 1\n"
        "key back\n"
        "wait 1.5\n"
        "expect-scene Planets_Scene\n"
        "quit\n";
    AppRun r = RunPlanets(script, "--lang en");
    ASSERT_EQ(r.status, 0) << r.Dump();
    EXPECT_EQ(Captions(r), (std::vector<std::string>{"MERCURY", "VENUS", ""}));
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"Planets_Scene", "InfoPlanet_Scene", "Planets_Scene"}));
    // The tapped bodies posted their own events, with themselves as the parameter.
    ASSERT_EQ(r.Lines("event", "evPlanetMercuryPressed").size(), 1u);
    EXPECT_EQ(r.Lines("event", "evPlanetMercuryPressed")[0].value("param", ""), "Mercury");
    EXPECT_EQ(r.Lines("event", "evPlanetVenusPressed").size(), 2u);
    EXPECT_EQ(r.Lines("event", "evGoToInfoPlanet").size(), 1u);
    for (const Json& j : r.Lines("log")) EXPECT_NE(j.value("level", ""), "error") << j.dump();
}

// Screenshots in both languages at 16:9 and 4:3, as the scene opens, with a
// body selected, and zoomed in and out, with a few checks that hold for the
// pictures a child sees.
TEST_F(PlanetsDriverTest, ScreenshotsInItalianAndEnglishAt16To9And4To3ZoomedInAndOut) {
    struct Look {
        const char* lang;
        int width, height;
        const char* venus;
    };
    for (const Look& look : {Look{"it", 1920, 1080, "VENERE"}, Look{"en", 1920, 1080, "VENUS"},
                             Look{"it", 1440, 1080, "VENERE"}, Look{"en", 1440, 1080, "VENUS"}}) {
        const std::string tag = std::string(look.lang) + "_" + std::to_string(look.width) + "x" + std::to_string(look.height);
        SCOPED_TRACE(tag);
        const std::string script =
            "wait 0.8\n"
            "screenshot open_" + tag + "\n"
            "tap-object Venus\n"
            "wait 0.3\n"
            "text Canvas/Description\n"
            "screenshot selected_" + tag + "\n"
            "pinch 960 540 1000 300 0.6\n"
            "wait 0.3\n"
            "screenshot zoomout_" + tag + "\n"
            "pinch 960 540 300 1200 0.6\n"
            "wait 0.3\n"
            "screenshot zoomin_" + tag + "\n"
            "quit\n";
        AppRun r = RunPlanets(script, std::string("--lang ") + look.lang + " --size " + std::to_string(look.width) + "x" +
                                          std::to_string(look.height));
        ASSERT_EQ(r.status, 0) << r.Dump();
        EXPECT_EQ(Captions(r), std::vector<std::string>{look.venus});
        const int w = look.width, h = look.height;
        Engine::ImageData open, selected, in, out;
        ASSERT_TRUE(Shot("open_" + tag, open));
        ASSERT_TRUE(Shot("selected_" + tag, selected));
        ASSERT_TRUE(Shot("zoomin_" + tag, in));
        ASSERT_TRUE(Shot("zoomout_" + tag, out));
        EXPECT_EQ(open.width, w);
        EXPECT_EQ(open.height, h);
        // The Sun glows in the middle; zoomed out it covers fewer pixels, zoomed in more.
        auto bright = [&](const Engine::ImageData& im) {
            int n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = Pixel(im, x, y);
                    if (p[0] > 200 && p[1] > 110 && p[2] < 90) ++n;
                }
            return n;
        };
        const int sunOpen = bright(open), sunIn = bright(in), sunOut = bright(out);
        EXPECT_GT(sunOpen, 500);
        EXPECT_GT(sunIn, sunOpen * 1.8);
        EXPECT_LT(sunOut, sunOpen);
        // The pop-up's white card shows on the right once a body is selected.
        const int cx = w - static_cast<int>(330 * w / 1920.0), cy = h / 2 - static_cast<int>(60 * h / 1080.0);
        const uint8_t* card = Pixel(selected, cx, cy);
        const uint8_t* sky = Pixel(open, cx, cy);
        EXPECT_GT(card[0] + card[1] + card[2], sky[0] + sky[1] + sky[2] + 300);
    }
}
