// The orbit scene's parts in process, on a fixed frame clock: the ellipse,
// the orbit motion (start, direction, the shortest period, the drawn line,
// the centre's frame, stopping), the speed operations at both ends of the
// control, the zoom label, the slider (value, receivers, finger), the
// selection rules of the controller, the comet's tail and path; and the real
// "Planets_Scene": every orbit closed and on its body, periods negative,
// the bodies' events, the pop-up, the transition to the information scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AsteroidRotation.h"
#include "app/CometParticles.h"
#include "app/ControllerPlanets.h"
#include "app/ControllerSinglePlanet.h"
#include "app/Ellipse.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/MovePlanet.h"
#include "app/OrbitMotion.h"
#include "app/PathCreator.h"
#include "app/TextUpdated.h"
#include "app/VelocityBar.h"
#include "app/ZoomText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/PersistentCanvas.h"
#include "input/BgTransformer.h"
#include "tests/FrameworkTestScenes.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;

namespace {

// Builds orbit, speed, zoom and slider components by hand, or loads the finished scene, steps
// frames and compares public state with values worked out by hand. Fields are set after a
// component is added and before the first Frame, because that frame starts it. From then on a test
// drives a part by calling its operation or by posting an event through the shared EventManager,
// and reads back positions, labels, the highlight and the pop-up. The scene tests also watch the
// InfoPlanetDataHandler singleton, which carries the name of the last body selected, and the list
// of scenes loaded.
constexpr float kEps = 1e-4f;

// The tests on this fixture put their own objects into the small booted scene, so nothing from the
// real orbit scene can influence the numbers they compare.
class PlanetsPartsTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Boot("Test_SceneA");
    }
    // The World creates the object and the test holds a plain pointer to it. Scale, rotation and
    // components are added afterwards by the caller, before it runs a frame.
    static GameObject* Make(const std::string& name, Vec3 position = Vec3(0)) {
        GameObject* g = World::Get().CreateObject(name);
        g->GetTransform()->SetPosition(position);
        return g;
    }
    // A body orbiting `centre` with a line of `segments`, not started yet.
    static OrbitMotion* Body(GameObject* centre, float period, int segments = 8, float x = 2, float y = 1) {
        GameObject* g = Make("Body");
        g->AddComponent<LineRenderer>();
        auto* o = g->AddComponent<OrbitMotion>();
        // These values must be in place before the next Frame, which starts the motion. A test
        // that needs other limits, such as MinPeriod and MaxPeriod, sets them in the same gap.
        o->orbitCenter = centre;
        o->orbitPath = Ellipse(x, y);
        o->orbitPeriod = period;
        o->lineSegments = segments;
        return o;
    }
};

// The expected points fit x = 3 sin(2πt), y = 2 cos(2πt): t = 0.25 gives (3, 0) and t = 0.5 gives
// (0, -2). The case at -0.25 must equal the one at 0.75, because a body running backwards has
// negative progress and passes it straight to Evaluate.
TEST(EllipseTest, EvaluateStartsAtTheTopAndGoesTowardsPlusXFirst) {
    const Ellipse e(3, 2);
    struct Case {
        float t;
        Vec2 expected;
    } cases[] = {{0.0f, {0, 2}}, {0.25f, {3, 0}}, {0.5f, {0, -2}}, {0.75f, {-3, 0}}, {1.0f, {0, 2}}, {-0.25f, {-3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Vec2 p = e.Evaluate(c.t);
        EXPECT_NEAR(p.x, c.expected.x, kEps);
        EXPECT_NEAR(p.y, c.expected.y, kEps);
    }
    // Just after the top x is already positive, about 3 sin(3.6°) = 0.19, which fixes the
    // direction of travel right at the start.
    EXPECT_GT(e.Evaluate(0.01f).x, 0.0f);
}

// Exact equality holds here because the two ellipse coordinates are copied into their axes without
// arithmetic, and the axis outside the plane is 0.
TEST(OrbitMotionPlaneTest, ConvertPositionPutsTheEllipseInItsPlane) {
    const Vec2 p(1.5f, -2.0f);
    EXPECT_EQ(OrbitMotion::ConvertPosition(p, OrbitMotion::enPlane::XY), Vec3(1.5f, -2.0f, 0));
    EXPECT_EQ(OrbitMotion::ConvertPosition(p, OrbitMotion::enPlane::XZ), Vec3(1.5f, 0, -2.0f));
    EXPECT_EQ(OrbitMotion::ConvertPosition(p, OrbitMotion::enPlane::YZ), Vec3(0, 1.5f, -2.0f));
}

TEST_F(PlanetsPartsTest, AnOrbitStartsAtARandomPointAndMovesOnItsEllipseInTheCentresFrame) {
    // Position, scale and rotation all differ from their defaults, so a body that ignored one of
    // them, or applied them in the wrong order, would miss the expected point.
    GameObject* centre = Make("Centre", Vec3(1, 2, 0));
    centre->GetTransform()->SetLocalScale(Vec3(2, 2, 2));
    centre->GetTransform()->SetRotation(QuatFromEuler(Vec3(0, 0, 90)));
    OrbitMotion* o = Body(centre, -4.0f);
    Frame();
    const float start = o->orbitProgress;
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 1.0f);
    Frames(8);
    // A turn in four seconds, backwards: progress falls by a frame's time / 4
    // every frame (start was read after the start frame's own step).
    const float expected = std::fmod(start - 8 * static_cast<float>(kDt) / 4.0f, 1.0f);
    EXPECT_NEAR(o->orbitProgress, expected, 1e-4f);
    // The body is the ellipse point through the centre's position, rotation and scale.
    const Vec2 e = o->orbitPath.Evaluate(o->orbitProgress);
    // Scaling (x, y) by 2 and turning it a quarter about z gives (-2y, 2x), and the centre's
    // position is added last. The ellipse point (2, 0), for example, ends up at (1, 6).
    const Vec3 world = Vec3(1, 2, 0) + Vec3(-e.y * 2, e.x * 2, 0);
    const Vec3 p = o->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, world.x, 1e-3f);
    EXPECT_NEAR(p.y, world.y, 1e-3f);
    // The line follows the centre when it moves.
    centre->GetTransform()->SetPosition(Vec3(-5, 0, 0));
    // A frame has to pass before the line is read, since the check is about the points drawn with
    // the centre already in its new place.
    Frame();
    const LineRenderer* line = o->GetGameObject()->GetComponent<LineRenderer>();
    const Vec3 top = line->GetPosition(0);
    EXPECT_NEAR(top.x, -5 - 1 * 2, 1e-3f);  // t = 0 is (0, yAxis) turned a quarter: (-yAxis, 0) x 2
    EXPECT_NEAR(top.y, 0, 1e-3f);
}

TEST_F(PlanetsPartsTest, TheOrbitLineHasOneMorePointThanSegmentsAndClosesOnTheFirst) {
    GameObject* centre = Make("Centre");
    // Four segments fall on the quarter turns, seven do not divide the turn into quarters, and 160
    // makes a fine line. Each round adds a new body round the same centre, with its own line.
    for (int segments : {4, 7, 160}) {
        SCOPED_TRACE(segments);
        OrbitMotion* o = Body(centre, -3.0f, segments);
        Frame();
        const LineRenderer* line = o->GetGameObject()->GetComponent<LineRenderer>();
        // This has to stop the test when it fails, because the checks below index points up to
        // number `segments`.
        ASSERT_EQ(line->GetPositionCount(), segments + 1);
        // The last point must equal the first bit for bit. Working out t = 1 in floats could land
        // slightly beside t = 0, so closeness alone would not show that the loop is closed.
        EXPECT_EQ(line->GetPosition(segments), line->GetPosition(0));
        for (int i = 0; i < segments; ++i) {
            const Vec3 expected = o->WorldPoint(static_cast<float>(i) / static_cast<float>(segments));
            EXPECT_NEAR(glm::length(line->GetPosition(i) - expected), 0.0f, 1e-4f) << i;
        }
        // With four segments the points can be named by hand: point 1 is t = 0.25 at (2, 0) and
        // point 2 is t = 0.5 at (0, -1), for the default axes of 2 and 1.
        if (segments == 4) {
            EXPECT_NEAR(line->GetPosition(1).x, 2.0f, kEps);
            EXPECT_NEAR(line->GetPosition(2).y, -1.0f, kEps);
        }
    }
}

TEST_F(PlanetsPartsTest, PeriodsUnderATenthOfASecondRunAsATenthAndZeroRunsBackwards) {
    GameObject* centre = Make("Centre");
    struct Case {
        float authored, runs;
    } cases[] = {{0.05f, 0.1f}, {-0.05f, -0.1f}, {0.0f, -0.1f}, {0.1f, 0.1f}, {-7.0f, -7.0f}, {3.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored);
        OrbitMotion* o = Body(centre, c.authored);
        Frame();
        EXPECT_FLOAT_EQ(o->orbitPeriod, c.runs);
        // One frame from just past the top: the step at the period it runs at,
        // the remainder keeping the sign (going backwards it lies in (-1, 0]).
        o->orbitProgress = 0.01f;
        // Progress was just overwritten, so this frame makes one step from a known point instead
        // of from the random start.
        Frame();
        EXPECT_NEAR(o->orbitProgress, std::fmod(0.01f + static_cast<float>(kDt) / c.runs, 1.0f), 1e-5f);
        // The range is checked just for backward cases that really cross zero. A long period such
        // as -7 moves so little in one frame that progress may still be positive.
        if (c.runs < 0 && 0.01f + static_cast<float>(kDt) / c.runs < 0.0f) {
            EXPECT_LE(o->orbitProgress, 0.0f);
            EXPECT_GT(o->orbitProgress, -1.0f);
        }
    }
}

TEST_F(PlanetsPartsTest, WithoutACentreTheBodyStaysAndOnceStoppedItStaysStopped) {
    // This body never gets a centre. It must switch its own orbitActive off, log a warning and
    // leave its position alone, while the second body in the same world runs normally.
    OrbitMotion* lost = Body(nullptr, -2.0f);
    lost->GetTransform()->SetPosition(Vec3(4, 5, 6));
    GameObject* centre = Make("Centre");
    OrbitMotion* o = Body(centre, -2.0f);
    Frame();
    EXPECT_FALSE(lost->orbitActive);
    Frames(5);
    EXPECT_EQ(lost->GetTransform()->GetPosition(), Vec3(4, 5, 6));
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no orbitCenter") != std::string::npos; }));

    o->orbitActive = false;
    // The motion needs a frame in which it can see the flag down. If the flag were lowered and
    // raised again between two frames, nothing would have noticed the stop.
    Frame();
    const float stopped = o->orbitProgress;
    const Vec3 at = o->GetTransform()->GetPosition();
    o->orbitActive = true;  // too late: the motion ended for the scene
    Frames(5);
    // Exact comparison is intended: one further step, however small, would mean the motion had
    // been taken up again.
    EXPECT_EQ(o->orbitProgress, stopped);
    EXPECT_EQ(o->GetTransform()->GetPosition(), at);
}

// The period runs from MaxPeriod at 0 to MinPeriod at 1 and is then negated, so 0.5 gives -(100 -
// 49) = -51, and the positive authored 5 is replaced. The belt goes from 1.4 to 70 the same way,
// with 35.7 in the middle. The label follows 0.1 + 4.9v, so 0.5 reads 2.55x.
TEST_F(PlanetsPartsTest, TheSpeedOperationsAtBothEndsOfTheControl) {
    GameObject* centre = Make("Centre");
    OrbitMotion* o = Body(centre, 5.0f);
    o->MinPeriod = 2.0f;
    o->MaxPeriod = 100.0f;
    auto* belt = Make("Belt")->AddComponent<AsteroidRotation>();
    belt->MinPeriod = 70.0f;
    belt->MaxPeriod = 1.4f;
    GameObject* orbit = Make("Orbit");
    orbit->AddComponent<PathCreator>()->path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    auto* comet = Make("Comet")->AddComponent<MovePlanet>();
    comet->Speed = 6.0f;
    comet->Orbit = orbit;
    GameObject* gaugeObject = Make("Gauge");
    Image* gauge = gaugeObject->AddComponent<Image>();
    gauge->type = ImageType::Filled;
    auto* bar = gaugeObject->AddComponent<VelocityBar>();
    GameObject* labelObject = Make("Label");
    Text* label = labelObject->AddComponent<Text>();
    label->SetText("0.1x");
    auto* factor = labelObject->AddComponent<TextUpdated>();
    Frame();
    // The authored text has one decimal and the written ones have two, so a label rewritten at
    // start would show as "0.10x" and fail here.
    EXPECT_EQ(label->text, "0.1x") << "the authored label until the control moves";

    struct Case {
        float v, period, belt, comet, fill;
        const char* label;
    } cases[] = {{1.0f, -2.0f, 70.0f, 6.0f, 1.0f, "5.00x"},
                 {0.0f, -100.0f, 1.4f, 0.0f, 0.0f, "0.10x"},
                 {0.5f, -51.0f, 35.7f, 3.0f, 0.5f, "2.55x"},
                 {1.5f, -2.0f, 70.0f, 9.0f, 1.0f, "5.00x"},
                 {-1.0f, -100.0f, 1.4f, -6.0f, 0.0f, "0.10x"}};
    // Values outside 0 to 1 separate the rules: the period, the belt, the gauge and the label stop
    // at their ends, while the comet simply multiplies, 6 x 1.5 = 9 and 6 x -1 = -6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        o->ChangePeriod(c.v);
        belt->ChangePeriod(c.v);
        comet->UpdateSpeed(c.v);
        bar->FillingBar(c.v);
        factor->TextUpdate(c.v);
        EXPECT_NEAR(o->orbitPeriod, c.period, 1e-3f);
        EXPECT_NEAR(belt->planetSpeedRotation, c.belt, 1e-3f);
        EXPECT_NEAR(comet->speed, c.comet, 1e-4f);
        EXPECT_NEAR(gauge->GetFillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(label->text, c.label);
    }
}

// The starting speed is Speed times StartValue, 2 x 0.5 = 1, the same product that UpdateSpeed
// forms later. The path point goes through the orbit object's scale and position, but z is the
// fixed DEPTH whatever the orbit's own z is.
TEST_F(PlanetsPartsTest, MovePlanetStartsAtItsStartValueAndFollowsItsPathsFrame) {
    GameObject* orbit = Make("Orbit", Vec3(10, 0, 0));
    orbit->GetTransform()->SetLocalScale(Vec3(2, 2, 2));
    orbit->AddComponent<PathCreator>()->path.points = {{0, 0}, {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0}};
    auto* comet = Make("Comet")->AddComponent<MovePlanet>();
    comet->Speed = 2.0f;
    comet->StartValue = 0.5f;
    comet->Orbit = orbit;
    Frame();
    EXPECT_FLOAT_EQ(comet->speed, 1.0f);
    const Vec3 p = comet->GetTransform()->GetPosition();
    // The expected x is built from the component's own nextPoint, so the check covers the change
    // of frame, not how far the comet has travelled.
    EXPECT_NEAR(p.x, 10 + 2 * comet->nextPoint.x, kEps);
    EXPECT_NEAR(p.y, 0, kEps);
    EXPECT_FLOAT_EQ(p.z, MovePlanet::DEPTH);
}

// Each event carries a change, not a new scale, and the changes add up from 100: +50 gives 150,
// -75.5 gives 74.5, shown as 74, then -74.5 gives 0 and -10 gives -10. Nothing stops the total at
// zero.
TEST_F(PlanetsPartsTest, TheZoomLabelAddsEveryChangeOfScaleInPercent) {
    GameObject* g = Make("Zoom");
    Text* text = g->AddComponent<Text>();
    text->SetText("100%");
    auto* zoom = g->AddComponent<ZoomText>();
    Frame();
    struct Case {
        float change;
        const char* label;
    } cases[] = {{0.5f, "150%"}, {0.0f, "150%"}, {-0.755f, "74%"}, {-0.745f, "0%"}, {-0.1f, "-10%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        EventManager::Instance()->PostNotification(&EventBase::evZoomModified, "", nullptr, EventParam(c.change));
        EXPECT_EQ(text->text, c.label);
    }
    // Many small steps that add up to a whole scale read as that scale.
    EXPECT_EQ(ZoomText::Label(149.99998f), "150%");
    // The label cuts the fraction off towards zero, so 149.6 reads 149 and -0.5 reads 0 without a
    // minus sign. The line above shows the exception, where a total a hair under a whole number
    // counts as that number.
    EXPECT_EQ(ZoomText::Label(149.6f), "149%");
    EXPECT_EQ(ZoomText::Label(-0.5f), "0%");
    // Other events and parameters leave it alone.
    EventManager::Instance()->PostNotification(&EventBase::evZoomModified, "", nullptr, EventParam("x"));
    // This event goes through the same manager but is not the zoom event, and the one before it
    // carried text instead of a number. The total must stay at -10 after both.
    EventManager::Instance()->PostNotification(&EventBase::evResetSelection);
    EXPECT_EQ(text->text, "-10%");
    EXPECT_NEAR(zoom->TextValue, -10.0f, 1e-3f);
}

TEST_F(PlanetsPartsTest, TheSliderClampsItsValueAndCallsEveryReceiverWithIt) {
    GameObject* g = Make("Slider");
    auto* slider = g->AddComponent<Slider>();
    GameObject* a = Make("A");
    auto* gauge = a->AddComponent<Image>();
    a->AddComponent<VelocityBar>();
    GameObject* b = Make("B");
    auto* label = b->AddComponent<Text>();
    b->AddComponent<TextUpdated>();
    slider->onValueChanged.AddTarget(a, "FillingBar");
    // The flag belongs to the target added last, so it has to be set right after its AddTarget. It
    // makes the call hand over the slider's current value, which both receivers need.
    slider->onValueChanged.Targets().back().dynamic = true;
    slider->onValueChanged.AddTarget(b, "TextUpdate");
    slider->onValueChanged.Targets().back().dynamic = true;
    std::vector<float> heard;
    // The listener reads the value back from the slider, so it also shows that the new value is
    // stored before the receivers are called.
    slider->onValueChanged.AddListener([&] { heard.push_back(slider->GetValue()); });
    Frame();
    struct Case {
        float set, value;
        const char* label;
    } cases[] = {{1.0f, 1.0f, "5.00x"}, {2.0f, 1.0f, "5.00x"}, {0.25f, 0.25f, "1.33x"}, {-3.0f, 0.0f, "0.10x"}};
    // The value is clamped to 0 to 1 before it goes out: -3 arrives as 0 and fills the gauge to 0.
    // A setting of 0.25 gives the label 0.1 + 4.9 x 0.25 = 1.325, written as 1.33x.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value);
        EXPECT_FLOAT_EQ(gauge->GetFillAmount(), c.value);
        EXPECT_EQ(label->text, c.label);
    }
    // 2 after 1 is no change: no call.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.25f, 0.0f}));
    // The value changes but the receivers are not told, so the count stays at three and the label
    // still shows the text for 0.
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(label->text, "0.10x");
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
}

// The real scene, loaded as the menu would open it.
class PlanetsSceneTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    // Fresh preferences come before the scene is loaded, so settings from an earlier run cannot
    // leak in. The frame after loading lets the scene's components start before the controller is
    // looked up. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        UseFreshPreferences("lumivarra-planets-");
        Boot("Test_SceneA");
        ASSERT_TRUE(Scenes::LoadSceneImmediately("Planets_Scene"));
        Frame();
        controller = World::Get().FindObjectOfType<ControllerPlanets>();
        ASSERT_NE(controller, nullptr);
    }
    // Null can mean that no object has this name or that the object has no ControllerSinglePlanet.
    // The Moon is the second case, and a later test relies on that.
    static ControllerSinglePlanet* BodyNamed(const std::string& name) {
        GameObject* g = Named(name);
        return g ? g->GetComponent<ControllerSinglePlanet>() : nullptr;
    }
    // Posts the event that a tap leads to, with the body as its parameter, and so skips the finger
    // and the hit test. The cast makes the parameter carry an Object pointer.
    static void Tap(const EventBase* event, ControllerSinglePlanet* body) {
        EventManager::Instance()->PostNotification(event, "", nullptr, EventParam(static_cast<Object*>(body)));
    }
    std::string Caption() const { return controller->Description.Get()->text; }
    bool PopupShown() const { return controller->Popup.Get()->IsActiveInHierarchy(); }

    ControllerPlanets* controller = nullptr;
};

TEST_F(PlanetsSceneTest, EveryOrbitIsClosedOnItsBodyWithANegativePeriodAndTheControlsRange) {
    const std::vector<OrbitMotion*> orbits = World::Get().FindObjectsOfType<OrbitMotion>();
    std::vector<std::string> names;
    for (OrbitMotion* o : orbits) names.push_back(o->GetGameObject()->GetName());
    // Sorting makes the comparison independent of the order in which the world returns its
    // objects.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Earth", "Jupiter", "Mars", "Mercury", "Moon", "Neptune", "Pluto",
                                               "Saturn", "Uranus", "Venus"}));
    Frames(10);
    for (OrbitMotion* o : orbits) {
        SCOPED_TRACE(o->GetGameObject()->GetName());
        EXPECT_TRUE(o->orbitActive);
        EXPECT_LT(o->orbitPeriod, 0.0f);
        EXPECT_FLOAT_EQ(o->orbitPeriod, -o->MaxPeriod) << "the control starts at its lowest value";
        // The longest period is 50 times the shortest, which matches the speed label's range of
        // 0.10x to 5.00x.
        EXPECT_NEAR(o->MaxPeriod / o->MinPeriod, 50.0f, 0.01f);
        const LineRenderer* line = o->lr.Get();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetPositionCount(), o->lineSegments + 1);
        EXPECT_EQ(line->GetPosition(o->lineSegments), line->GetPosition(0));
        // The body lies on its drawn orbit.
        EXPECT_NEAR(glm::length(o->GetTransform()->GetPosition() - o->WorldPoint(o->orbitProgress)), 0.0f, 1e-4f);
    }
    // The planets go round the Sun, the Moon round the Earth.
    EXPECT_EQ(Named("Moon")->GetComponent<OrbitMotion>()->orbitCenter.Get(), Named("Earth"));
    EXPECT_EQ(Named("Mars")->GetComponent<OrbitMotion>()->orbitCenter.Get(), Named("Sun"));
}

// Follows one selection through its whole life: chosen, replaced by another body, chosen again,
// left alone by the Moon and cleared. At each step the highlight, caption, pop-up and remembered
// name must agree.
TEST_F(PlanetsSceneTest, SelectingMercuryThenVenusMovesTheHighlightCaptionAndRememberedBody) {
    ControllerSinglePlanet* mercury = BodyNamed("Mercury");
    ControllerSinglePlanet* venus = BodyNamed("Venus");
    ASSERT_TRUE(mercury && venus);
    EXPECT_FALSE(PopupShown()) << "registering hides the pop-up";
    EXPECT_EQ(Caption(), "");
    Tap(&EventBase::evPlanetMercuryPressed, mercury);
    EXPECT_TRUE(mercury->IsSelectionShown());
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Mercury");
    Tap(&EventBase::evPlanetVenusPressed, venus);
    EXPECT_FALSE(mercury->IsSelectionShown());
    EXPECT_TRUE(venus->IsSelectionShown());
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(controller->currentSelectedPlanet.Get(), venus);
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Venus");
    const std::string venusCaption = Caption();
    EXPECT_FALSE(venusCaption.empty());
    // The same body again keeps it selected.
    Tap(&EventBase::evPlanetVenusPressed, venus);
    EXPECT_TRUE(venus->IsSelectionShown());
    EXPECT_EQ(Caption(), venusCaption);
    // The Moon selects nothing.
    EventManager::Instance()->PostNotification(&EventBase::evPlanetMoonPressed);
    // The Moon's event came without a body, and neither the selection nor the remembered name may
    // move because of it.
    EXPECT_EQ(controller->currentSelectedPlanet.Get(), venus);
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Venus");
    // Clearing: highlight off, caption empty, pop-up hidden, the remembered body kept.
    EventManager::Instance()->PostNotification(&EventBase::evResetSelection);
    EXPECT_FALSE(venus->IsSelectionShown());
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(controller->currentSelectedPlanet.Get(), nullptr);
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Venus");
    // Clearing with nothing selected leaves the pop-up as it is.
    controller->Popup.Get()->SetActive(true);
    // The pop-up was switched on by hand while nothing is selected. A reset acts when there is a
    // selection to clear, so here it must not hide the pop-up.
    EventManager::Instance()->PostNotification(&EventBase::evResetSelection);
    EXPECT_TRUE(PopupShown());
}

TEST_F(PlanetsSceneTest, EveryBodyButTheMoonIsSelectableWithItsUpperCaseName) {
    struct Case {
        const char* body;
        const EventBase* event;
    } cases[] = {{"Sun", &EventBase::evPlanetSunPressed},         {"Mercury", &EventBase::evPlanetMercuryPressed},
                 {"Venus", &EventBase::evPlanetVenusPressed},     {"Earth", &EventBase::evPlanetEarthPressed},
                 {"Mars", &EventBase::evPlanetMarsPressed},       {"Asteroids", &EventBase::evAsteroidsPressed},
                 {"Jupiter", &EventBase::evPlanetJupiterPressed}, {"Saturn", &EventBase::evPlanetSaturnPressed},
                 {"Uranus", &EventBase::evPlanetUranusPressed},   {"Neptune", &EventBase::evPlanetNeptunePressed},
                 {"Pluto", &EventBase::evPlanetPlutoPressed},     {"Comet", &EventBase::evCometPressed}};
    // The selection is not cleared between cases, so each tap after the first is also a switch
    // from the body before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ControllerSinglePlanet* body = BodyNamed(c.body);
        ASSERT_NE(body, nullptr);
        // The scene stores the event's name as text. A misspelt name there would leave a body
        // without an answer to its own event, so it is compared with the name of the event itself.
        EXPECT_EQ(body->EventPressed, std::string(c.event->Name));
        ASSERT_NE(body->Selection.Get(), nullptr) << "every body has its highlight";
        Tap(c.event, body);
        EXPECT_TRUE(body->IsSelectionShown());
        EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, c.body);
        const std::string caption = Caption();
        EXPECT_FALSE(caption.empty());
        std::string upper = caption;
        // The cast to unsigned char is required, since toupper is undefined for a negative char,
        // which a byte of an accented letter can be.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(caption, upper);
    }
    EXPECT_EQ(BodyNamed("Moon"), nullptr) << "the Moon is not tappable here";
}

TEST_F(PlanetsSceneTest, ThePopupsButtonLeavesForTheInformationSceneAndLaterTapsChangeNothing) {
    ControllerSinglePlanet* venus = BodyNamed("Venus");
    ControllerSinglePlanet* mars = BodyNamed("Mars");
    Tap(&EventBase::evPlanetVenusPressed, venus);
    EventManager::Instance()->PostNotification(&EventBase::evGoToInfoPlanet);
    // Once the fade is running the controller must ignore input, and the events posted below
    // depend on this state.
    ASSERT_TRUE(PersistentCanvas::Instance()->IsTransitioning());
    // A second press and a tap during the fade: one change, still Venus.
    EventManager::Instance()->PostNotification(&EventBase::evGoToInfoPlanet);
    Tap(&EventBase::evPlanetMarsPressed, mars);
    EventManager::Instance()->PostNotification(&EventBase::evResetSelection);
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Venus");
    EXPECT_TRUE(venus->IsSelectionShown());
    EXPECT_FALSE(mars->IsSelectionShown());
    // The list is tested for being empty first, because back() on an empty vector is undefined.
    // The wait ends when the information scene is the latest one loaded.
    ASSERT_GT(FramesUntil([&] { return !loads.empty() && loads.back() == "InfoPlanet_Scene"; }), 0);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "InfoPlanet_Scene"), 1);
}

TEST_F(PlanetsSceneTest, WhereTwoBodiesOverlapUnderTheFingerOnlyTheNearerOneTakesTheTap) {
    ControllerSinglePlanet* venus = BodyNamed("Venus");
    ControllerSinglePlanet* earth = BodyNamed("Earth");
    // Hold them still, side by side with their hit shapes overlapping.
    venus->GetGameObject()->GetComponent<OrbitMotion>()->orbitActive = false;
    earth->GetGameObject()->GetComponent<OrbitMotion>()->orbitActive = false;
    // The orbits need this frame to notice that they were stopped. Otherwise their next step could
    // put the bodies back on their ellipses.
    Frame();
    // Above every orbit, where no other body comes.
    venus->GetTransform()->SetPosition(Vec3(2.0f, 5.2f, 0));
    earth->GetTransform()->SetPosition(Vec3(2.4f, 5.2f, 0));
    // The centres are at x = 2.0 and 2.4, so the border lies at 2.2. At 2.15 Venus is 0.15 away
    // and Earth 0.25, so Venus wins; at 2.3 it is 0.3 against 0.1 and Earth wins.
    EXPECT_TRUE(venus->IsNearestAt(Vec2(2.15f, 5.2f)));
    EXPECT_FALSE(earth->IsNearestAt(Vec2(2.15f, 5.2f)));
    EXPECT_TRUE(earth->IsNearestAt(Vec2(2.3f, 5.2f)));
    EXPECT_FALSE(venus->IsNearestAt(Vec2(2.3f, 5.2f)));
    // Where only one of them is under the finger, it takes the tap.
    EXPECT_TRUE(venus->IsNearestAt(Vec2(1.8f, 5.2f)));
    EXPECT_TRUE(earth->IsNearestAt(Vec2(2.65f, 5.2f)));
}

TEST_F(PlanetsSceneTest, TheCometsTailPointsAwayFromTheSunAndTheZoomReachesIt) {
    GameObject* comet = Named("Comet");
    auto* particles = comet->GetComponent<CometParticles>();
    ASSERT_NE(particles, nullptr);
    GameObject* tail = particles->Tail.Get();
    ASSERT_NE(tail, nullptr);
    // Four samples, 25 frames apart, check the tail at different places on the path, so a
    // direction that happened to be right at the start is not enough.
    for (int i = 0; i < 4; ++i) {
        Frames(25);
        SCOPED_TRACE(i);
        const Vec3 sun = Named("Sun")->GetTransform()->GetPosition();
        const Vec3 at = tail->GetTransform()->GetPosition();
        const Vec3 along = tail->GetTransform()->TransformDirection(Vec3(1, 0, 0));
        const Vec2 away = glm::normalize(Vec2(at - sun));
        // Both directions have length 1, so a dot product above 0.999 allows about 2.5 degrees of
        // error. Dropping z keeps the depth of the comet out of the angle.
        EXPECT_GT(glm::dot(glm::normalize(Vec2(along)), away), 0.999f);
    }
    // The zoom of the view sets the tail's distance threshold.
    auto* view = Named("SolarSystem")->GetComponent<BgTransformer>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ComParticles.Get(), comet);
    particles->SetZoomMultiplier(2.0f);
    EXPECT_FLOAT_EQ(particles->Multiplier, 2.0f);
}

}  // namespace
