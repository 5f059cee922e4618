// Touchable objects driven through the engine's input and the input manager:
// the four hit tests on several shapes, the user-interface gate, tap buttons
// (locked until the intro, posting once per touch, never blocking), the
// catch-all grabber, dragging, swipe thresholds and finger rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "input/SwipeObject2D.h"
#include "input/TouchGrabber.h"
#include "input/TouchObject.h"
#include "input/TouchObject2D.h"
#include "input/TouchRotator.h"

using namespace Engine;
using namespace Kavro::Framework;
using InputTestSupport::InputFixture;
using InputTestSupport::ScreenOf;

namespace {

// What the four hit tests answered for one touch beginning.
struct HitReport {
    // Each field holds the answer of one hit test, in the order in which HitProbe calls them, so
    // the braced lists in the test tables must keep this order.
    bool withRay = false, throughCanvas = false, thisCollider = false, in3D = false;
    bool operator==(const HitReport&) const = default;
};
// GoogleTest prints a HitReport through this operator when a comparison fails. It has to stay in
// the same namespace as the struct, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const HitReport& r) {
    return os << "{withRay " << r.withRay << ", throughCanvas " << r.throughCanvas << ", thisCollider " << r.thisCollider
              << ", 3D " << r.in3D << "}";
}

// Reports every hit test at each beginning, then behaves as the base.
class HitProbe : public TouchObject2D {
public:
    // The one collider handed to isTouchInsideThisCollider. It stays null until a test points it
    // at a shape on the probe's own object.
    const Collider2D* specific = nullptr;
    std::vector<HitReport> reports;
    int began = 0;
    bool TouchBegan(MyTouch t) override {
        // All four answers are taken for the same touch before the base class handles it, so
        // nothing the base does on accepting can colour the report.
        reports.push_back({isTouchInsideWithRay(t), isTouchInsideThroughCanvas(t), isTouchInsideThisCollider(t, specific),
                           isTouch3DInsideCollider(t, 0.0f)});
        bool accepted = TouchObject2D::TouchBegan(t);
        // Counts accepted beginnings, while reports grows at every beginning offered; a refused
        // touch therefore adds a report and leaves this number alone.
        began += accepted ? 1 : 0;
        return accepted;
    }
};

// Counts every beginning it is offered; accepts all.
class Counter : public TouchObject2D {
public:
    int offered = 0;
    // The comma expression raises the count first and then yields true. No hit test is made, so a
    // touch anywhere counts.
    bool TouchBegan(MyTouch) override { return ++offered, true; }
};

// Selects a control when it is offered a touch (a receiver that opens an
// interface and focuses it).
class Focuser : public TouchObject2D {
public:
    GameObject* control = nullptr;
    // Returning false declines the touch, so the effect left behind is the selection, which
    // receivers served later then see.
    bool TouchBegan(MyTouch) override {
        EventSystem::SetSelected(control);
        return false;
    }
};

// Adds no behaviour of its own; it gives the control object a component that implements
// ISelectable.
class SelectableControl : public Component, public ISelectable {};

// Drags the object under the finger.
class Dragger : public TouchObject2D {
public:
    void TouchMoved(MyTouch t) override { DragObject(t); }
};

class SwipeProbe : public SwipeObject2D {
public:
    std::vector<SwipeDirections> notified;
    // Overrides the notification to record each direction in order, so a test can check both how
    // many swipes were reported and which.
    void NotifySwipe(SwipeDirections d) override { notified.push_back(d); }
};

// Counts the events it listens to.
class EventCounter : public Component, public EventManager::IListener {
public:
    int count = 0;
    void OnEvent(const EventBase*, const std::string&, Component*, const EventParam&) override { ++count; }
};

// Stand-in for the body model's self-rotation, when the application's own
// class is not linked in.
class StubRotation : public Component {};

class TouchObjectTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Prepare();
    }
    // Builds a new world with its own event manager and camera. Table-driven tests call it again
    // for every case, so objects and listeners of the previous case do not carry over; pointers
    // obtained before the call belong to the old world and must not be used after it.
    void Prepare() {
        FreshWorld();
        bus = AddEventManager();
        camera = AddCamera();
    }
    // Creates an object at depth 0 and configures the touch component before returning it. Tests
    // finish the remaining setup and run a frame before sending the first touch, so priority and
    // swallowing are already in place when touches are handed out.
    template <class T>
    T* Touchable(const std::string& name, Vec2 position, int priority, bool swallow) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(Vec3(position, 0));
        T* t = go->AddComponent<T>();
        t->priority = priority;
        t->swallowsTouch = swallow;
        return t;
    }
    // Adds a collider to the object that owns the given component, so calling it twice for one
    // component leaves two boxes there. The size is the full extent: {2, 2} with no offset covers
    // -1 to 1 on both axes around the object.
    static BoxCollider2D* Box(Component* c, Vec2 size, Vec2 offset = Vec2(0)) {
        auto* box = c->GetGameObject()->AddComponent<BoxCollider2D>();
        box->size = size;
        box->offset = offset;
        return box;
    }
    // A touch at a world point: down, one frame, up, one frame.
    void TapAt(Vec2 world) {
        // The frame between down and up makes the engine see them as separate steps, and the frame
        // after up finishes the touch before the next tap reuses finger 0.
        DownAt(0, world);
        Frame();
        UpAt(0, world);
        Frame();
    }
    EventManager* bus = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(TouchObjectTest, AnyOfSeveralShapesIsHitAndDisabledShapesOrDisableTouchHitNothing) {
    struct Case {
        const char* name;
        Vec2 point;
        bool disableTouch;
        HitReport expected;
    };
    // The expected order is ray, canvas, specific collider, 3D. The point (4.5, 0) lies 0.5 from
    // the circle's centre (4, 0), within radius 1 but outside the box that ends at x = 1, so the
    // third answer alone is false.
    const Case cases[] = {
        {"inside the box", {0.5f, 0.5f}, false, {true, true, true, true}},
        {"inside the circle only", {4.5f, 0.0f}, false, {true, true, false, true}},
        {"inside the triangle only", {0.2f, -2.5f}, false, {true, true, false, true}},
        {"inside a disabled box", {-4.0f, 0.0f}, false, {false, false, false, false}},
        {"outside every shape", {2.5f, 2.5f}, false, {false, false, false, false}},
        {"inside the box with DisableTouch", {0.5f, 0.5f}, true, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Prepare();
        HitProbe* probe = Touchable<HitProbe>("Probe", {0, 0}, 1, false);
        // Only this first box is the specific collider; hits on the circle or the triangle must
        // leave that answer false.
        probe->specific = Box(probe, {2, 2});
        auto* circle = probe->GetGameObject()->AddComponent<CircleCollider2D>();
        circle->offset = {4, 0};
        circle->radius = 1;
        auto* triangle = probe->GetGameObject()->AddComponent<PolygonCollider2D>();
        // At y = -2.5 this triangle spans x from -0.5 to 0.5, so the test point (0.2, -2.5) is
        // inside it, and below the box, which ends at y = -1.
        triangle->points = {{-1, -3}, {1, -3}, {0, -2}};
        // The second box spans x from -4.5 to -3.5 and contains the point (-4, 0), so a miss there
        // can come only from its being disabled.
        Box(probe, {1, 1}, {-4, 0})->SetEnabled(false);
        probe->DisableTouch = c.disableTouch;
        Frame();
        TapAt(c.point);
        // One report is expected even for misses and with DisableTouch set, because the beginning
        // is offered to the object wherever it lands. The assertion also guards the index on the
        // next line.
        ASSERT_EQ(probe->reports.size(), 1u) << c.name;
        EXPECT_EQ(probe->reports[0], c.expected) << c.name;
        // The base class is expected to accept exactly when the ray test says yes.
        EXPECT_EQ(probe->began, c.expected.withRay ? 1 : 0) << c.name;
    }
}

TEST_F(TouchObjectTest, TheInterfaceGateRefusesTouchesOverAnElementOrWhileAControlIsSelected) {
    struct Case {
        const char* name;
        bool swallowsCanvas;
        bool overElement;
        bool controlSelected;
        HitReport expected;
    };
    // When the gate closes, the ray and 3D tests turn false while the canvas and specific-collider
    // tests still answer true. With swallowsCanvas off, neither the element nor the selection
    // changes any answer.
    const Case cases[] = {
        {"over an interface element", true, true, false, {false, true, true, false}},
        {"beside the element, nothing selected", true, false, false, {true, true, true, true}},
        {"over the element, gate off", false, true, false, {true, true, true, true}},
        {"beside the element while a control is selected", true, false, true, {false, true, true, false}},
        {"selected control, gate off", false, false, true, {true, true, true, true}},
    };
    const Vec2 onElement{6, 3}, beside{-6, -3};
    for (const Case& c : cases) {
        Prepare();
        // An interface image of 200 x 200 pixels centred on the world point onElement.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* element = World::Get().CreateObject("Element", canvas->GetTransform());
        element->AddComponent<RectTransform>()->SetSizeDelta(Vec2(200, 200));
        // The element is placed in screen pixels, so the world point goes through ScreenOf;
        // touching onElement then lands at its centre.
        element->GetTransform()->SetPosition(Vec3(ScreenOf(onElement), 0));
        element->AddComponent<Image>();
        GameObject* control = GameObject::Create("Slider");
        control->AddComponent<SelectableControl>();

        HitProbe* probe = Touchable<HitProbe>("Probe", {0, 0}, 1, false);
        probe->swallowsCanvas = c.swallowsCanvas;
        // This box spans x from -10 to 10 and y from -6 to 6, which takes in both test points.
        // Every false answer in the table therefore comes from the gate and not from a missed
        // shape.
        probe->specific = Box(probe, {20, 12});
        // Priority 50 puts the focuser ahead of the probe at 1, so the control is already selected
        // when the probe runs its hit tests on the same touch.
        if (c.controlSelected) Touchable<Focuser>("Focuser", {0, 0}, 50, false)->control = control;
        Frame();
        TapAt(c.overElement ? onElement : beside);
        ASSERT_EQ(probe->reports.size(), 1u) << c.name;
        EXPECT_EQ(probe->reports[0], c.expected) << c.name;
    }
}

TEST_F(TouchObjectTest, ATapButtonPostsOncePerTouchAfterTheIntroAndNeverBlocksLowerPriorities) {
    struct Case {
        const char* name;
        const EventBase* intro;  // posted before the taps, or null
        double waitSeconds;
        int expectedPosts;
    };
    // Of the three taps below, two land on the button, so an unlocked button posts twice and a
    // locked one not at all. The waits of 1.9 s and 2.1 s bracket the two-second delay.
    const Case cases[] = {
        {"locked until an intro event", nullptr, 3.0, 0},
        {"direct intro unlocks at once", &EventBase::evDirectIntro, 0.0, 2},
        {"start intro: still locked after 1.9 s", &EventBase::evStartIntro, 1.9, 0},
        {"start intro: unlocked after 2 s", &EventBase::evStartIntro, 2.1, 2},
    };
    for (const Case& c : cases) {
        Prepare();
        std::vector<std::string> lines;
        // The listener captures lines by reference, so it has to be removed before lines goes out
        // of scope at the end of the case. Any fatal assertion added before the removal would skip
        // it.
        const int logId = Engine::Log::AddListener([&](LogLevel, const std::string& text) { lines.push_back(text); });
        // Swallowing is deliberately on: the counter below must still be offered all three taps.
        TouchObject* button = Touchable<TouchObject>("Button", {0, 0}, 10, true);
        button->EventPressed = "evTap";
        Box(button, {2, 2});
        Counter* below = Touchable<Counter>("Below", {0, 0}, 1, false);
        auto* taps = GameObject::Create("Listener")->AddComponent<EventCounter>();
        bus->AddListener(&EventBase::evTap, taps);
        Frame();
        if (c.intro) bus->PostNotification(c.intro);
        // Rounding rather than truncating keeps the wait exact when the division lands just under
        // a whole number. At 1/60 s a frame, 1.9 s gives 114 frames and 2.1 s gives 126.
        Frame(static_cast<int>(std::lround(c.waitSeconds / dt)));
        TapAt({0.3f, 0.3f});
        TapAt({-0.5f, 0.2f});
        TapAt({5.0f, 4.0f});  // off the button
        Engine::Log::RemoveListener(logId);
        EXPECT_EQ(taps->count, c.expectedPosts) << c.name;
        EXPECT_EQ(below->offered, 3) << c.name << ": a tap button never takes the touch";
        int pressedLines = 0;
        // The conditional is evaluated before the addition, so each line that matches the whole
        // text adds one. The text is made of the object's name and its event's name.
        for (const std::string& l : lines) pressedLines += l == "Button pressed: evTap" ? 1 : 0;
        EXPECT_EQ(pressedLines, c.expectedPosts) << c.name;
    }
}

TEST_F(TouchObjectTest, ATapButtonUnderAPerspectiveCameraIsHitWhereItIsDrawn) {
    struct Case {
        const char* name;
        float depth;
        float rotationZ;
    };
    const Case cases[] = {{"in the plane z = 0", 0, 0}, {"behind that plane", 6, 0}, {"turned and behind", 4, 90}};
    for (const Case& c : cases) {
        Prepare();
        camera->orthographic = false;
        camera->fieldOfView = 60;
        TouchObject* button = Touchable<TouchObject>("Button", {2.5f, 1.5f}, 10, false);
        // Replaces the position set by Touchable, which puts objects at z = 0, with one at the
        // depth of the case.
        button->GetTransform()->SetPosition(Vec3(2.5f, 1.5f, c.depth));
        button->GetTransform()->SetLocalEulerAngles(Vec3(0, 0, c.rotationZ));
        button->EventPressed = "evTap";
        // The box reaches 0.3 from its centre on each axis. Being square, it covers the same area
        // after the 90 degree turn, so one pair of taps serves every case.
        Box(button, {0.6f, 0.6f});
        auto* taps = GameObject::Create("Listener")->AddComponent<EventCounter>();
        bus->AddListener(&EventBase::evTap, taps);
        Frame();
        bus->PostNotification(&EventBase::evDirectIntro);
        // Under perspective the pixel depends on depth, so the button's real position is projected
        // and the touch is sent in screen pixels with Down, not as a world point with DownAt.
        const Vec3 drawn = camera->WorldToScreenPoint(button->GetTransform()->GetPosition());
        Down(0, Vec2(drawn));
        Frame();
        Up(0, Vec2(drawn));
        Frame();
        // The point lies 1.5 world units to the right at the same depth, well beyond the box's
        // 0.3, so the second tap must miss.
        const Vec3 beside = camera->WorldToScreenPoint(button->GetTransform()->GetPosition() + Vec3(1.5f, 0, 0));
        Down(0, Vec2(beside));
        Frame();
        Up(0, Vec2(beside));
        Frame();
        EXPECT_EQ(taps->count, 1) << c.name;
    }
}

TEST_F(TouchObjectTest, AGrabberTakesEveryTouchUnlessTouchIsDisabled) {
    for (bool disabled : {false, true}) {
        Prepare();
        // The grabber has no collider, and the two taps lie far apart on opposite sides of it, so
        // taking them cannot depend on hitting a shape.
        TouchGrabber* grabber = Touchable<TouchGrabber>("Grabber", {0, 0}, 100, true);
        grabber->DisableTouch = disabled;
        Counter* below = Touchable<Counter>("Below", {0, 0}, 1, false);
        Frame();
        TapAt({-8, 4});
        TapAt({7, -3});
        EXPECT_EQ(below->offered, disabled ? 2 : 0) << "DisableTouch " << disabled;
    }
}

// Starting at (1, 1), with the finger going from (1.5, 1.2) to (3.5, 0.2), the offset is (2, -1)
// and the object ends at (3, 0). The stop halfway matters: adding each offset from the start to
// the current position would give x = 1 + 1 + 2 = 4.
TEST_F(TouchObjectTest, ADraggedObjectFollowsTheFingerFromWhereTheDragBegan) {
    Dragger* dragger = Touchable<Dragger>("Dragger", {1, 1}, 1, false);
    Box(dragger, {2, 2});
    Frame();
    DownAt(0, {1.5f, 1.2f});
    Frame();
    MoveTo(0, {2.5f, 0.7f});
    Frame();
    MoveTo(0, {3.5f, 0.2f});
    Frame();
    const Vec3 p = dragger->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // delta holds the whole offset since the drag began, not the last step, which was (1, -0.5).
    EXPECT_NEAR(dragger->delta.x, 2.0f, 1e-4f);
    EXPECT_NEAR(dragger->delta.y, -1.0f, 1e-4f);
}

TEST_F(TouchObjectTest, ASwipeIsNotifiedWhenLongQuickAndCloseToAnAxis) {
    using Dir = SwipeObject2D::SwipeDirections;
    struct Case {
        const char* name;
        float length;      // world units
        float angle;       // degrees from +x
        int frames;        // from beginning to end, at 1/60 s
        bool cancel;
        bool notified;
        Dir direction;
    };
    // The cases sit in pairs on either side of each limit: 0.78 and 0.82 units long, 24 and 26
    // degrees off the axis, 11 and 13 frames (about 0.18 s and 0.22 s). Cases that test one limit
    // stay well inside the others.
    const Case cases[] = {
        {"right", 1.0f, 0, 3, false, true, Dir::SwipeRight},
        {"up", 1.0f, 90, 3, false, true, Dir::SwipeUp},
        {"left", 1.0f, 180, 3, false, true, Dir::SwipeLeft},
        {"down", 1.0f, -90, 3, false, true, Dir::SwipeDown},
        {"just long enough", 0.82f, 0, 3, false, true, Dir::SwipeRight},
        {"too short", 0.78f, 0, 3, false, false, Dir::SwipeNone},
        {"24 degrees off the axis", 1.0f, 24, 3, false, true, Dir::SwipeRight},
        {"26 degrees off the axis", 1.0f, 26, 3, false, false, Dir::SwipeNone},
        {"diagonal", 2.0f, 45, 3, false, false, Dir::SwipeNone},
        {"quick enough: 0.18 s", 1.0f, 0, 11, false, true, Dir::SwipeRight},
        {"too slow: 0.22 s", 1.0f, 0, 13, false, false, Dir::SwipeNone},
        {"a cancel is evaluated like an end", 1.0f, 90, 3, true, true, Dir::SwipeUp},
    };
    for (const Case& c : cases) {
        Prepare();
        SwipeProbe* swipe = Touchable<SwipeProbe>("Swipe", {0, 0}, 1, false);
        // Covers the start and the end of every case; the longest, 2 units at 45 degrees from (-1,
        // 0), ends near (0.41, 1.41).
        Box(swipe, {20, 12});
        Frame();
        const Vec2 start{-1, 0};
        const float a = c.angle * Mathf::Deg2Rad;
        const Vec2 end = start + c.length * Vec2(std::cos(a), std::sin(a));
        DownAt(0, start);
        Frame();
        MoveTo(0, end);
        // One frame has passed since the finger went down, so these bring the total to the number
        // in the table: for 3 frames, 1 + 2.
        Frame(c.frames - 1);
        // Cancel is given no position, so the swipe has to be judged by the move already made.
        if (c.cancel) Cancel(0);
        else UpAt(0, end);
        Frame();
        Frame();
        // The size is checked after an extra frame, so a swipe reported twice fails here too.
        ASSERT_EQ(swipe->notified.size(), c.notified ? 1u : 0u) << c.name;
        if (c.notified) {
            EXPECT_EQ(swipe->notified[0], c.direction) << c.name;
        }
        // The field keeps the direction after the touch has ended, and reads SwipeNone for a
        // rejected swipe.
        EXPECT_EQ(swipe->currentSwipeDir, c.direction) << c.name;
    }
}

TEST_F(TouchObjectTest, TheRotatorTurnsTheModelByTheSquaredStepAgainstHorizontalMotion) {
    struct Case {
        const char* name;
        Vec2 step;           // world units in one frame
        const char* model;   // name of the first child
        float expectedDegrees;
    };
    // The expected angle is 50 times the squared length of the step, with the sign opposite to x.
    // A step of (0.3, 0.4) has squared length 0.25 and gives -12.5 degrees; (0, 0.4) has no
    // horizontal sign and gives 0.
    const Case cases[] = {
        {"right", {0.2f, 0}, "Earth(Clone)", -2.0f},
        {"twice as far turns four times as much", {0.4f, 0}, "Earth(Clone)", -8.0f},
        {"left", {-0.2f, 0}, "Earth(Clone)", 2.0f},
        {"purely vertical turns nothing", {0, 0.4f}, "Earth(Clone)", 0.0f},
        {"oblique: the whole squared length counts", {0.3f, 0.4f}, "Earth(Clone)", -12.5f},
        {"Pluto turns with the finger", {0.2f, 0}, "Pluto(Clone)", 2.0f},
        {"the comet turns its third part", {0.2f, 0}, "Comet(Clone)", -2.0f},
    };
    for (const Case& c : cases) {
        Prepare();
        TouchRotator* rotator = Touchable<TouchRotator>("Rotator", {0, 0}, 1, false);
        Box(rotator, {6, 6});
        GameObject* first = World::Get().CreateObject(c.model, rotator->GetTransform());
        // The object expected to turn: the first child itself, except for the comet, where it is
        // the child created third.
        GameObject* turned = first;
        if (std::string(c.model) == "Comet(Clone)") {
            World::Get().CreateObject("Head", first->GetTransform());
            World::Get().CreateObject("Tail", first->GetTransform());
            // Creation order decides which child comes third, so Head and Tail have to be created
            // before this one.
            turned = World::Get().CreateObject("Nucleus", first->GetTransform());
        }
        Frame();
        DownAt(0, {0, 0});
        Frame();
        MoveTo(0, c.step);
        Frame();
        const Vec3 f = turned->GetTransform()->Forward();
        // Measures the turn about the vertical axis: an unturned forward vector (0, 0, 1) gives 0
        // degrees, and one leaning towards +x gives a positive angle.
        const float degrees = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        EXPECT_NEAR(degrees, c.expectedDegrees, 1e-3f) << c.name;
        if (turned != first) {
            // The comet's own root must keep facing along z, which shows that the turn went to the
            // nucleus alone.
            EXPECT_NEAR(first->GetTransform()->Forward().z, 1.0f, 1e-6f) << c.name;
        }
    }
}

TEST_F(TouchObjectTest, TheRotatorPausesTheModelsOwnRotationWhileTheFingerIsDown) {
    // The component is looked up by its registered name. If the name is already known that type is
    // used; otherwise the stub is registered under it and looked up again, which also avoids
    // registering the name twice.
    const RegisteredType* rotationType = ComponentRegistry::Find(TouchRotator::ROTATION_COMPONENT_TYPE);
    if (!rotationType) {
        ComponentRegistry::Register<StubRotation>(TouchRotator::ROTATION_COMPONENT_TYPE);
        rotationType = ComponentRegistry::Find(TouchRotator::ROTATION_COMPONENT_TYPE);
    }
    ASSERT_NE(rotationType, nullptr);
    TouchRotator* rotator = Touchable<TouchRotator>("Rotator", {0, 0}, 1, false);
    Box(rotator, {6, 6});
    GameObject* model = World::Get().CreateObject("Mars(Clone)", rotator->GetTransform());
    // The type is known only at run time, so the instance is made by its registered factory and
    // attached along with its type record.
    Component* spin = model->AttachComponent(rotationType->Create(), rotationType);
    ASSERT_NE(spin, nullptr);
    Frame();
    // The rotator must have found the component by the end of the first frame; the enabled checks
    // below would mean little if it held another one.
    ASSERT_EQ(rotator->rotateComponent.Get(), spin);
    DownAt(0, {1, 1});
    Frame();
    EXPECT_FALSE(spin->IsEnabled());
    MoveTo(0, {1.5f, 1});
    Frame();
    // Checked again after a move, because the pause has to last for the whole touch and not just
    // its first frame.
    EXPECT_FALSE(spin->IsEnabled());
    UpAt(0, {1.5f, 1});
    Frame();
    EXPECT_TRUE(spin->IsEnabled());
}
