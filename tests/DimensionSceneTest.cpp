// The size comparison on a fixed frame clock. The scale triple for pairs of
// bodies (left, reference Earth, right), then a small stage of two plates and
// a reference Earth where bodies are placed and plates emptied as the picker
// does: after each change every shown body ends at its new size within the
// second the animation takes, and a Sun goes up and outwards to its place
// behind the others and stays there while the other plate changes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "app/ControllerDimension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "tests/FrameworkTestScenes.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;

namespace {

constexpr int kEmpty = Constants::CODE_EMPTY;
constexpr int kSun = Constants::CODE_SUN;
constexpr int kMercury = Constants::CODE_MERCURY;
constexpr int kEarth = Constants::CODE_EARTH;
constexpr int kJupiter = Constants::CODE_JUPITER;
constexpr int kSaturn = Constants::CODE_SATURN;
constexpr int kPluto = Constants::CODE_PLUTO;

struct ResizeCase {
    const char* name;
    int left, right;
    std::array<float, 3> want;  // left, centre, right
};

// Worked by hand from the radii (thousands of km): Earth 6.378, Sun 695.508,
// Mercury 2.439, Jupiter 71.492, Saturn 60.267, Pluto 1.188.
const ResizeCase kResize[] = {
    {"Earth and Jupiter: Jupiter is the largest", kEarth, kJupiter, {0.1784f, 0.1784f, 2.0f}},
    {"Mercury and Jupiter", kMercury, kJupiter, {0.06823f, 0.1784f, 2.0f}},
    {"Mercury alone: the reference Earth is the largest", kMercury, kEmpty, {0.7648f, 2.0f, 0.0f}},
    {"Sun and Earth: the Sun is 19", kSun, kEarth, {19.0f, 0.1742f, 0.1742f}},
    {"the Sun on the right plate", kPluto, kSun, {0.03245f, 0.1742f, 19.0f}},
    {"Jupiter and Saturn", kJupiter, kSaturn, {2.0f, 0.1784f, 1.686f}},
    {"both plates empty: the Earth alone is 2", kEmpty, kEmpty, {0.0f, 2.0f, 0.0f}},
    {"codes outside the table count as empty plates", 11, -7, {0.0f, 2.0f, 0.0f}},
};

TEST(DimensionResizeTest, ScalesFollowTheTrueRadiiWithTheLargestAtTwoOrTheSunAtNineteen) {
    for (const ResizeCase& c : kResize) {
        SCOPED_TRACE(c.name);
        const std::array<float, 3> got = ControllerDimension::ResizeFor(c.left, c.right);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[i], 5e-4f) << "index " << i;
    }
}

TEST(DimensionResizeTest, TheSunGoesUpAndOutwardsFromItsPlateToDepthTwentyOne) {
    const Vec3 left = ControllerDimension::SunPlace(Vec3(-4.0f, -1.0f, 0.0f), true);
    const Vec3 right = ControllerDimension::SunPlace(Vec3(4.0f, -1.0f, 0.0f), false);
    EXPECT_NEAR(left.x, -17.2f, 1e-5f);
    EXPECT_NEAR(left.y, 10.8f, 1e-5f);
    EXPECT_NEAR(left.z, 21.0f, 1e-5f);
    EXPECT_NEAR(right.x, 17.2f, 1e-5f);
    EXPECT_NEAR(right.y, 10.8f, 1e-5f);
    EXPECT_NEAR(right.z, 21.0f, 1e-5f);
}

TEST(DimensionPlateNameTest, APlateNamesItsBodyButNotTheSunAnEmptyPlateOrAnUnknownCode) {
    // Without a localization manager a name is its key (the scene's names are
    // checked localized in the driver test).
    const std::pair<int, const char*> cases[] = {
        {kJupiter, "jupiter_name"}, {kMercury, "mercury_name"}, {kSun, ""}, {kEmpty, ""}, {11, ""}};
    for (const auto& [code, want] : cases) EXPECT_EQ(ControllerDimension::PlateName(code), want) << code;
}

// One change on the stage and what every shown body is after it.
struct StageStep {
    const char* what;
    enum Action { DropLeft, DropRight, ClearLeft, ClearRight } action;
    int body;                     // the body dropped (a code), unused for a clear
    float left, centre, right;    // scales afterwards; -1: that plate is empty
    bool sunAwayLeft, sunAwayRight;  // the Sun stands at its place away from that plate
};

class DimensionStageTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    static constexpr Vec3 kLeftPlate{-4.0f, -1.0f, 0.0f};
    static constexpr Vec3 kRightPlate{4.0f, -1.0f, 0.0f};

    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Boot("Test_SceneA");
        GameObject* stage = World::Get().CreateObject("Stage");
        controller = stage->AddComponent<ControllerDimension>();
        controller->LeftBox = Place("LeftBox", kLeftPlate);
        controller->RightBox = Place("RightBox", kRightPlate);
        controller->CenterBox = Place("CenterBox", Vec3(0.0f, -1.0f, 0.0f));
        controller->CenterBox.Get()->GetTransform()->SetLocalScale(Vec3(2.0f));
        for (const char* name : ControllerScrollPanel::TemplateNames) {
            GameObject* t = Place(name, Vec3(0.0f, 20.0f, 0.0f));
            templates.push_back(t);
        }
        Frame();  // the controller starts and listens for the cancel events
    }

    static GameObject* Place(const std::string& name, Vec3 at) {
        GameObject* go = World::Get().CreateObject(name);
        go->GetTransform()->SetPosition(at);
        return go;
    }

    // As the picker's drop: the copy on the plate, then the size hook.
    void Drop(int code, bool left) {
        controller->InstantiatePlanet(templates[static_cast<size_t>(code)], left);
        controller->Animate(controller->Resize());
    }

    static void ExpectAt(GameObject* go, Vec3 want) {
        ASSERT_NE(go, nullptr);
        const Vec3 got = go->GetTransform()->GetPosition();
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    static float ScaleOf(GameObject* go) { return go ? go->GetTransform()->GetLocalScale().x : -1.0f; }

    ControllerDimension* controller = nullptr;
    std::vector<GameObject*> templates;
};

TEST_F(DimensionStageTest, EveryChangeRescalesTheShownBodiesAndTheSunStaysAtItsEdge) {
    const StageStep steps[] = {
        {"Mercury on the left", StageStep::DropLeft, kMercury, 0.7648f, 2.0f, -1.0f, false, false},
        {"Jupiter on the right rescales Mercury and the Earth", StageStep::DropRight, kJupiter, 0.06823f, 0.1784f,
         2.0f, false, false},
        {"the Sun replaces Mercury", StageStep::DropLeft, kSun, 19.0f, 0.1742f, 1.9530f, true, false},
        {"Earth replaces Jupiter: the Sun keeps its size and place", StageStep::DropRight, kEarth, 19.0f, 0.1742f,
         0.1742f, true, false},
        {"the Sun's plate emptied: the Earths are 2 again", StageStep::ClearLeft, 0, -1.0f, 2.0f, 2.0f, false, false},
        {"a cancel on the empty left plate changes nothing", StageStep::ClearLeft, 0, -1.0f, 2.0f, 2.0f, false,
         false},
        {"the last plate emptied: the reference Earth alone", StageStep::ClearRight, 0, -1.0f, 2.0f, -1.0f, false,
         false},
        {"the Sun on the right", StageStep::DropRight, kSun, -1.0f, 0.1742f, 19.0f, false, true},
    };
    bool sunAwayLeft = false, sunAwayRight = false;
    for (const StageStep& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.action) {
            case StageStep::DropLeft: Drop(s.body, true); break;
            case StageStep::DropRight: Drop(s.body, false); break;
            case StageStep::ClearLeft: EventManager::Instance()->PostNotification(&EventBase::evCancelLeftPosPressed); break;
            case StageStep::ClearRight:
                EventManager::Instance()->PostNotification(&EventBase::evCancelRightPosPressed);
                break;
        }
        // The animations take one second. A Sun already away from its plate
        // stays there all along: it is not moved back and out again.
        for (int frame = 0; frame < static_cast<int>(1.1 / kDt) + 1; ++frame) {
            Frame();
            if (sunAwayLeft && s.sunAwayLeft)
                ExpectAt(controller->planetLeftObject.Get(), ControllerDimension::SunPlace(kLeftPlate, true));
            if (sunAwayRight && s.sunAwayRight)
                ExpectAt(controller->planetRightObject.Get(), ControllerDimension::SunPlace(kRightPlate, false));
        }
        sunAwayLeft = s.sunAwayLeft;
        sunAwayRight = s.sunAwayRight;
        GameObject* left = controller->planetLeftObject.Get();
        GameObject* right = controller->planetRightObject.Get();
        EXPECT_NEAR(ScaleOf(left), s.left, 5e-4f);
        EXPECT_NEAR(ScaleOf(controller->CenterBox.Get()), s.centre, 5e-4f);
        EXPECT_NEAR(ScaleOf(right), s.right, 5e-4f);
        if (left) ExpectAt(left, s.sunAwayLeft ? ControllerDimension::SunPlace(kLeftPlate, true) : kLeftPlate);
        if (right) ExpectAt(right, s.sunAwayRight ? ControllerDimension::SunPlace(kRightPlate, false) : kRightPlate);
    }
}

}  // namespace
