// The mass scene under the automation driver (the app binary, headless, fixed
// frame clock), played as a child plays it, in Italian and English: a
// vertical drag scrolls the list; a sideways drag pulls an icon onto each pan
// (the body is placed and its icon only scrolls the list afterwards); a drop
// elsewhere places nothing; a second body on a full pan replaces the first;
// the cancel buttons, tapped right after a scroll, empty their pans. The
// balance's final tilt and both counters for Earth against Jupiter and the
// Sun against Pluto; screenshots at 16:9 and 4:3, checked for the bodies and
// the counters' white lettering.
#include <gtest/gtest.h>

#include <string>

#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

constexpr int kW169 = 960, kW43 = 720, kH = 540;
constexpr double kPlateY = 0.45;  // the plates' height in the scene (world units)

std::string Shots(const std::string& name) { return ShotsAtTwoShapes(name, kW169, kW43, kH); }

std::string Script(bool italian) {
    const std::string one = italian ? "1,00" : "1.00";
    std::string s = "wait 0.6\n";
    // A vertical drag on the list scrolls it (the first icon moves up), and back.
    s += "position Sun2D\ndrag 1760 800 1760 400 0.4\nwait 1.5\nposition Sun2D\n";
    s += "drag 1760 300 1760 1000 0.4\nwait 1.5\n";
    // Earth on the left pan, Jupiter on the right.
    s += "drag-object Earth2D LeftCollider 0.5\nwait 1.3\nexpect-active LeftBox/Earth(Clone) 1\n";
    s += std::string("expect-text ") + (italian ? "TERRA x" : "EARTH x") + "\nexpect-text " + one + "\n";
    // Jupiter lies further down: the list is scrolled up first.
    s += "drag 1760 900 1760 450 1\nwait 1.5\n";
    s += "drag-object Jupiter2D RightCollider 0.5\nwait 1.3\nexpect-active RightBox/Jupiter(Clone) 1\n";
    s += std::string("expect-text ") + (italian ? "GIOVE x" : "JUPITER x") + "\nexpect-text " +
         (italian ? "317,9" : "317.9") + "\n";
    s += "position Earth(Clone)\nposition Jupiter(Clone)\n" + Shots("earth_jupiter");
    // A greyed icon (Earth's) pulled to the right pan only scrolls the list.
    s += "drag-object Earth2D RightCollider 0.5\nwait 1\nexpect-active RightBox/Jupiter(Clone) 1\n";
    s += "expect-active RightBox/Earth(Clone) 0\n";
    // A drop elsewhere (on the title) places nothing.
    s += "drag 1760 300 1760 1000 0.3\nwait 1\n";
    s += "drag-object Venus2D Title 0.5\nwait 1\nexpect-active LeftBox/VenusWithout(Clone) 0\n";
    s += "expect-active RightBox/VenusWithout(Clone) 0\n";
    // Venus on the full left pan replaces the Earth.
    s += "drag-object Venus2D LeftCollider 0.5\nwait 1.3\nexpect-active LeftBox/Earth(Clone) 0\n";
    s += "expect-active LeftBox/VenusWithout(Clone) 1\nexpect-text " + std::string(italian ? "0,815" : "0.815") + "\n";
    // Scroll, then the cancels at once: both pans empty.
    s += "drag 1760 1000 1760 300 0.3\ntap-object CancelLeft\nwait 0.5\ntap-object CancelRight\nwait 0.5\n";
    s += "expect-active LeftBox/VenusWithout(Clone) 0\nexpect-active RightBox/Jupiter(Clone) 0\n";
    // The Sun on the left (top of the list), Pluto on the right (bottom).
    s += "drag 1760 300 1760 1000 0.3\nwait 1.2\ndrag-object Sun2D LeftCollider 0.5\nwait 0.3\n";
    s += "drag 1760 1000 1760 200 0.3\nwait 0.3\ndrag 1760 1000 1760 200 0.3\nwait 1.2\n";
    s += "drag-object Pluto2D RightCollider 0.5\nwait 1.3\n";
    s += "expect-text 333054\nexpect-text " + std::string(italian ? "0,002" : "0.002") + "\n";
    s += "position SunWithoutEffects(Clone)\nposition Pluto(Clone)\n" + Shots("sun_pluto");
    return s + "quit\n";
}

bool White(const uint8_t* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; }

class MassSceneDriverTest : public AppRunFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Prefix() const override { return "lumivarra-mass-driver-"; }
    static double Y(const AppRun& r, const std::string& name, size_t index = 0) {
        const std::vector<Json> lines = r.Lines("position", name);
        return index < lines.size() ? std::stod(lines[index].value("y", "nan")) : -1e9;
    }
};

TEST_P(MassSceneDriverTest, ListPansCountersAndCancelsAsAChildPlays) {
    const std::string lang = GetParam();
    AppRun r = Run(Script(lang == "it"), "--scene Mass_Scene --fixed-dt 0.04 --size " + std::to_string(kW169) + "x" +
                                             std::to_string(kH) + " --lang " + lang);
    ASSERT_EQ(r.status, 0) << r.Dump();
    // The vertical drag moved the list up (screen pixels, y up).
    EXPECT_GT(Y(r, "Sun2D", 1), Y(r, "Sun2D", 0) + 100) << r.Dump();
    // Fully tipped both times: the lighter body high, the heavier low.
    EXPECT_NEAR(Y(r, "Earth(Clone)"), kPlateY + 1.9, 1e-3);
    EXPECT_NEAR(Y(r, "Jupiter(Clone)"), kPlateY - 1.9, 1e-3);
    EXPECT_NEAR(Y(r, "SunWithoutEffects(Clone)"), kPlateY - 1.9, 1e-3);
    EXPECT_NEAR(Y(r, "Pluto(Clone)"), kPlateY + 1.9, 1e-3);
    // Each placement announced its pan; the cancels were heard.
    EXPECT_EQ(r.Times("event", "evActivateCancelLeft").size(), 3u);
    EXPECT_EQ(r.Times("event", "evActivateCancelRight").size(), 2u);
    EXPECT_EQ(r.Times("event", "evCancelLeftPosPressed").size(), 1u);
    EXPECT_EQ(r.Times("event", "evCancelRightPosPressed").size(), 1u);
    EXPECT_EQ(r.Audio("CancelLeft/Delete"), std::vector<std::string>{"play"});
    EXPECT_EQ(r.Audio("SceneController/Release").size(), 5u) << "after every placement";

    for (const char* name : {"earth_jupiter", "sun_pluto"})
        for (const char* shape : {"_169", "_43"}) {
            SCOPED_TRACE(std::string(name) + shape);
            Engine::ImageData im;
            ASSERT_TRUE(Shot(std::string(name) + shape, im));
            // The counters' lettering under the pans (bottom band, left and right of the stand).
            EXPECT_GT(Share(im, 0.1, 0.78, 0.35, 0.98, White), 0.01);
            EXPECT_GT(Share(im, 0.5, 0.78, 0.8, 0.98, White), 0.01);
        }
}

INSTANTIATE_TEST_SUITE_P(Languages, MassSceneDriverTest, ::testing::Values("it", "en"));

}  // namespace
