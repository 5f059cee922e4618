// The size comparison under the automation driver (the app binary, headless,
// fixed frame clock), played as a child would: the Sun pulled out of the list
// onto the left plate goes up and outwards at size 19 while the reference
// Earth shrinks to its true size beside it and the Sun's note shows; Mercury
// on the right plate leaves the Sun where it is; the Sun's cancel empties its
// plate and the Earth is the largest again; the list scrolled by a vertical
// drag shows Jupiter, and Jupiter on the left plate makes Mercury and the
// Earth tiny. Every drop plays the release sound and the cancel its own; the
// side plates name their bodies, the Sun's (far from its plate) has no name.
// The scales and places come from the trace; screenshots at 16:9
// and 4:3 in Italian and English are checked for the Sun's edge in its corner,
// the bodies in their frames and the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

// Screenshots at half resolution.
constexpr int kW169 = 960, kW43 = 720, kH = 540;

// The list's x in design points (1920 x 1080, top left), and a slow vertical
// drag on it, long enough to bring Jupiter into view; the finger is held
// still before it lifts, so the list stops where it is.
constexpr int kListX = 1760, kScrollFrom = 1000, kScrollTo = 100;

std::string Pull(const std::string& icon, const std::string& plate) {
    return "drag-object " + icon + " " + plate + " 0.6\nwait 1.4\n";
}

std::string Report(const std::string& step) {
    return "# " + step + "\nposition CenterBox\n";
}

std::string Shots(const std::string& name) { return ShotsAtTwoShapes(name, kW169, kW43, kH); }

std::string Script() {
    std::string s = "wait 1\nexpect-scene Dimension_Scene\nexpect-active Canvas/SunNote 0\n";
    // 1. The Sun onto the left plate.
    s += Pull("Sun2D", "LeftCollider") + Report("sun") + "position SunWithoutEffects(Clone)\n";
    s += "expect-active Canvas/SunNote 1\ntext Canvas/LeftName\n" + Shots("sun");
    // 2. Mercury onto the right plate: the Sun stays.
    s += Pull("Mercury2D", "RightCollider") + Report("sun and mercury") +
         "position SunWithoutEffects(Clone)\nposition Mercury(Clone)\ntext Canvas/RightName\n";
    // 3. The Sun's plate emptied with its cancel.
    s += "tap-object CancelLeft\nwait 1.4\n" + Report("mercury") + "position Mercury(Clone)\n";
    s += "expect-active Canvas/SunNote 0\n";
    // 4. The list scrolled up, held still before the finger lifts so that it
    // stops there, then Jupiter onto the left plate.
    const std::string x = std::to_string(kListX);
    s += "touch down 1 " + x + " " + std::to_string(kScrollFrom) + "\n";
    for (int k = 1; k <= 10; ++k)
        s += "touch move 1 " + x + " " + std::to_string(kScrollFrom + k * (kScrollTo - kScrollFrom) / 10) + "\nframes 3\n";
    s += "wait 0.3\ntouch up 1 " + x + " " + std::to_string(kScrollTo) + "\nwait 0.8\nbounds Jupiter2D\nbounds PickerList\n";
    s += Pull("Jupiter2D", "LeftCollider") + Report("mercury and jupiter") +
         "position Jupiter(Clone)\nposition Mercury(Clone)\ntext Canvas/LeftName\ntext Canvas/RightName\n" +
         Shots("jupiter");
    return s + "quit\n";
}

struct Place {
    double x, y, z, scale;
};

Place Read(const Json& j) {
    return {std::stod(j.value("x", "nan")), std::stod(j.value("y", "nan")), std::stod(j.value("z", "nan")),
            std::stod(j.value("scale", "nan"))};
}

// The Sun's orange surface; the Earth's blue; the light texts.
bool SunOrange(const uint8_t* p) { return p[0] > 170 && p[1] > 60 && p[1] < 170 && p[2] < 70 && p[0] > p[1] + 60; }
bool Light(const uint8_t* p) { return p[0] + p[1] + p[2] > 560; }

class DimensionSceneDriverTest : public AppRunFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Prefix() const override { return "lumivarra-dimension-driver-"; }
};

TEST_P(DimensionSceneDriverTest, BodiesShowAtTrueRelativeSizeAndTheSunOnlyByItsEdge) {
    const std::string lang = GetParam();
    AppRun r = Run(Script(), "--scene Dimension_Scene --fixed-dt 0.04 --size " + std::to_string(kW169) + "x" +
                                 std::to_string(kH) + " --lang " + lang);
    ASSERT_EQ(r.status, 0) << r.Dump();

    // The scroll brought Jupiter's icon into the list's window.
    const std::vector<Json> icon = r.Lines("bounds", "Jupiter2D");
    const std::vector<Json> list = r.Lines("bounds", "PickerList");
    ASSERT_EQ(icon.size(), 1u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_GT(std::stod(icon[0].value("y0", "nan")), std::stod(list[0].value("y0", "nan")));
    EXPECT_LT(std::stod(icon[0].value("y1", "nan")), std::stod(list[0].value("y1", "nan")));

    const std::vector<Json> centre = r.Lines("position", "CenterBox");
    const std::vector<Json> sun = r.Lines("position", "SunWithoutEffects(Clone)");
    const std::vector<Json> mercury = r.Lines("position", "Mercury(Clone)");
    const std::vector<Json> jupiter = r.Lines("position", "Jupiter(Clone)");
    ASSERT_EQ(centre.size(), 4u) << r.Dump();
    ASSERT_EQ(sun.size(), 2u) << r.Dump();
    ASSERT_EQ(mercury.size(), 3u) << r.Dump();
    ASSERT_EQ(jupiter.size(), 1u) << r.Dump();

    // Expected by hand from the radii (thousands of km): Sun 695.508, Earth
    // 6.378, Mercury 2.439, Jupiter 71.492; the Sun's place is its plate
    // (-2.9, -2.5) + (-13.2, +11.8) at depth 21.
    struct Expect {
        const char* what;
        Json line;
        Place want;
    };
    const Expect expects[] = {
        {"the Earth beside the Sun", centre[0], {0, -2.5, 0, 0.1742}},
        {"the Sun up and out at 19", sun[0], {-16.1, 9.3, 21, 19}},
        {"the Earth beside the Sun and Mercury", centre[1], {0, -2.5, 0, 0.1742}},
        {"the Sun where it was", sun[1], {-16.1, 9.3, 21, 19}},
        {"Mercury beside the Sun", mercury[0], {2.9, -2.5, 0, 0.06663}},
        {"the Earth alone with Mercury is the largest", centre[2], {0, -2.5, 0, 2.0}},
        {"Mercury beside the Earth", mercury[1], {2.9, -2.5, 0, 0.7648}},
        {"the Earth beside Jupiter", centre[3], {0, -2.5, 0, 0.1784}},
        {"Jupiter the largest", jupiter[0], {-2.9, -2.5, 0, 2.0}},
        {"Mercury beside Jupiter", mercury[2], {2.9, -2.5, 0, 0.06823}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.what);
        const Place got = Read(e.line);
        EXPECT_NEAR(got.x, e.want.x, 1e-3);
        EXPECT_NEAR(got.y, e.want.y, 1e-3);
        EXPECT_NEAR(got.z, e.want.z, 1e-3);
        EXPECT_NEAR(got.scale, e.want.scale, 5e-4);
    }

    // The plates name their bodies (the Sun, far from its plate, goes unnamed).
    const bool it = lang == "it";
    std::vector<std::string> names;
    for (const Json& j : r.Lines("text")) names.push_back(j.value("path", "") + "=" + j.value("text", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas/LeftName=", it ? "Canvas/RightName=MERCURIO" : "Canvas/RightName=MERCURY",
                                               it ? "Canvas/LeftName=GIOVE" : "Canvas/LeftName=JUPITER",
                                               it ? "Canvas/RightName=MERCURIO" : "Canvas/RightName=MERCURY"}));

    // Only the Sun's edge is in view, in the top left corner (around the
    // back button), never over the stage; its note is lit above the stage.
    // With Jupiter and Mercury the corner is night sky and the note is gone.
    // Each of the three drops plays the release sound (delayed, as the bodies
    // resize); the one cancel plays its own.
    EXPECT_EQ(r.Audio("SceneController/Release"),
              (std::vector<std::string>{"play-delayed", "play-delayed", "play-delayed"}));
    EXPECT_EQ(r.Audio("CancelLeft/Cancel"), (std::vector<std::string>{"play"}));

    // The note's band of the picture: the canvas is 1080 design px tall at
    // 16:9 and 1440 at 4:3, the note 300 px above its centre.
    struct Shape {
        const char* name;
        double noteTop, noteBottom;
    };
    for (const Shape& shape : {Shape{"169", 0.16, 0.29}, Shape{"43", 0.24, 0.34}}) {
        SCOPED_TRACE(shape.name);
        Engine::ImageData im;
        ASSERT_TRUE(Shot(std::string("sun_") + shape.name, im));
        EXPECT_GT(Share(im, 0.0, 0.0, 0.25, 0.35, SunOrange), 0.06);
        EXPECT_LT(Share(im, 0.2, 0.45, 0.8, 1.0, SunOrange), 0.005);
        EXPECT_GT(Share(im, 0.2, shape.noteTop, 0.8, shape.noteBottom, Light), 0.02);
        ASSERT_TRUE(Shot(std::string("jupiter_") + shape.name, im));
        EXPECT_LT(Share(im, 0.0, 0.0, 0.25, 0.35, SunOrange), 0.005);
        EXPECT_LT(Share(im, 0.2, shape.noteTop, 0.8, shape.noteBottom, Light), 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DimensionSceneDriverTest, ::testing::Values("it", "en"));

}  // namespace
