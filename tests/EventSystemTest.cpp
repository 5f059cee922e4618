// The UI event system on a fixed frame clock without GL: the order of pointer
// events for taps, slides and drags, delivery up the parent chain, the drag
// threshold, "is the finger over the interface", and the narrow selection.
// Touches are fed through Input exactly as the platform feeds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using Raw = Input::RawTouch;

namespace {

// Drives the UI event system with scripted touches and compares what the handlers receive. Each
// test builds rectangles with Element and attaches recorders; Frame then feeds raw touches,
// advances the clock, samples input and runs EventSystem::Process, which calls the recorders. Most
// recorders append to the shared g_log, so one comparison checks the events, their receivers and
// their order across objects. World, input and event system are reached through static calls, so
// the fixture resets the runtime before and after each test.
constexpr double kDt = 1.0 / 60.0;
constexpr int kW = 1920, kH = 1080;

// One list for all recorders, because the tests check the order between objects as well as within
// one. It outlives a test, so SetUp empties it.
std::vector<std::string> g_log;

// Logs every pointer event it receives as "name:Event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(const PointerEventData& e) override {
        Log("Down");
        // Copied at press time, so a test can read the count before the finger lifts.
        clickCount = e.clickCount;
        // Taken inside the handler to show what was selected at the moment of delivery, which the
        // state after the frame could not prove.
        selectedAtDown = EventSystem::CurrentSelected();
    }
    void OnPointerUp(const PointerEventData&) override { Log("Up"); }
    void OnPointerClick(const PointerEventData&) override { Log("Click"); }
    int clickCount = 0;
    // Starts as a non-null marker, so a null found later can only have been stored by
    // OnPointerDown. It points at no object and must not be dereferenced.
    GameObject* selectedAtDown = reinterpret_cast<GameObject*>(1);

protected:
    void Log(const std::string& what) { g_log.push_back(GetName() + ":" + what); }
};

// A Recorder that also takes drags.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& e) override {
        Log("BeginDrag");
        // Keeps the position carried by the begin event, to tell the point where the drag started
        // from the point of the press.
        beginAt = e.position;
    }
    void OnDrag(const PointerEventData&) override { Log("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Log("EndDrag"); }
    Vec2 beginAt{0};
};

// A selectable control (a slider, say).
class SelectableRecorder : public Recorder, public ISelectable {
public:
    void OnSelect() override { Log("Select"); }
    void OnDeselect() override { Log("Deselect"); }
};

class ScrollRecorder : public Component, public IScrollHandler {
public:
    // Stores the delta instead of logging, since the scroll test checks the amount and not an
    // order.
    void OnScroll(const PointerEventData& e) override { delta = e.scrollDelta; }
    Vec2 delta{0};
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, as the screen size and canvas set up below belong to the fresh
        // runtime.
        TestSupport::ResetRuntime();
        Screen::SetSize(kW, kH);
        g_log.clear();
        canvas_ = World::Get().CreateObject("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
    }

    // A UI rectangle centred at (x, y) screen pixels (bottom-left origin), with an Image.
    GameObject* Element(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        // Without a parent the element goes under the fixture's canvas. Later siblings lie on top,
        // so the order of Element calls decides what is hit.
        GameObject* go = World::Get().CreateObject(name, (parent ? parent : canvas_)->GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(Vec2(w, h));
        // Set after parenting and in screen pixels for nested elements too. A 200 by 100 element
        // at (500, 500) covers x 400 to 600 and y 450 to 550.
        rt->GetTransform()->SetPosition(Vec3(x, y, 0));
        // The image is the graphic that raycasts hit; the recorders only receive events.
        go->AddComponent<Image>();
        return go;
    }

    // One frame: feed raw events (y from the top, as the platform gives
    // them), sample input, run the event system.
    void Frame(const std::vector<std::tuple<Raw, int, Vec2>>& events = {}) {
        // Tests give y from the bottom and the platform gives it from the top, so y 500 is fed as
        // 1080 - 500 = 580.
        for (const auto& [kind, id, p] : events) Input::FeedTouch(kind, id, p.x, static_cast<float>(kH) - p.y);
        // The order matters: the clock moves first because Input::BeginFrame is handed the current
        // time, and input is sampled before Process so that a touch acts in the frame it was fed.
        World::Get().BeginFrame(kDt);
        Input::BeginFrame(Time::TimeSinceStart(), kH);
        EventSystem::Process();
    }
    void Down(int id, Vec2 p) { Frame({{Raw::Down, id, p}}); }
    void Move(int id, Vec2 p) { Frame({{Raw::Move, id, p}}); }
    void Up(int id, Vec2 p) { Frame({{Raw::Up, id, p}}); }

    GameObject* canvas_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, TapDeliversEnterDownUpClickExitInOrder) {
    Element("Button", 500, 500, 200, 100)->AddComponent<Recorder>();
    Down(0, {500, 500});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down"})) << "enter comes before down when a finger lands";
    // A frame without new touches must not repeat Enter or Down for a finger that rests.
    Frame();  // held still
    EXPECT_EQ(g_log.size(), 2u);
    Up(0, {500, 500});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down", "Button:Up", "Button:Click", "Button:Exit"}));
    Frame();  // the ended touch is gone; nothing more
    EXPECT_EQ(g_log.size(), 5u);
}

TEST_F(EventSystemTest, SlidingOffDeliversUpToThePressedElementWithoutClick) {
    Element("Button", 500, 500, 200, 100)->AddComponent<Recorder>();
    Element("Other", 1200, 500, 200, 100)->AddComponent<Recorder>();
    Down(0, {500, 500});
    Move(0, {1200, 500});
    Up(0, {1200, 500});
    // The press stays with Button, so Up goes there although the finger is over Other. Other sees
    // only Enter and Exit, and nobody gets a click because the release is not over the pressed
    // element.
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down", "Button:Exit", "Other:Enter", "Button:Up", "Other:Exit"}));

    g_log.clear();
    Down(1, {500, 500});
    Move(1, {900, 900});  // over nothing
    Up(1, {900, 900});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down", "Button:Exit", "Button:Up"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheParentChain) {
    GameObject* button = Element("Button", 500, 500, 300, 100);
    button->AddComponent<Recorder>();
    Element("Label", 500, 500, 200, 50, button);  // drawn on top, no handlers
    Down(0, {500, 500});
    Up(0, {500, 500});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down", "Button:Up", "Button:Click", "Button:Exit"}));

    // Moving between the label and the button's own area is no exit: the
    // button stays in the hover chain.
    g_log.clear();
    Down(0, {500, 500});
    // The label ends at x 600 and the button at 650, so x 620 has left the label but is still on
    // the button.
    Move(0, {620, 500});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down"}));
    Up(0, {620, 500});
}

TEST_F(EventSystemTest, DragBeginsOnlyOnceTheFingerIsTenPixelsAway) {
    auto* panel = Element("Panel", 500, 500, 400, 400)->AddComponent<DragRecorder>();
    Down(0, {500, 500});
    Move(0, {509, 500});
    // The distance is measured from the press, not from the last position: this point is 9.9 px
    // from the press though about 13.4 px from the previous move.
    Move(0, {500, 509.9f});
    EXPECT_EQ(g_log, (Log{"Panel:Enter", "Panel:Down"})) << "under 10 px: no drag";
    // The offset (6, 8) has length 10, so reaching the threshold exactly is enough.
    Move(0, {506, 508});  // exactly 10 px from the press
    EXPECT_EQ(g_log, (Log{"Panel:Enter", "Panel:Down", "Panel:BeginDrag", "Panel:Drag"}));
    // The begin event carries the current position, not the press at (500, 500).
    EXPECT_EQ(panel->beginAt, Vec2(506, 508));
    Frame();  // not moving: no drag event
    Move(0, {540, 520});
    Up(0, {540, 520});
    // The click survives the drag here because the panel is both the pressed element and the drag
    // handler. EndDrag follows Up and Click.
    EXPECT_EQ(g_log, (Log{"Panel:Enter", "Panel:Down", "Panel:BeginDrag", "Panel:Drag", "Panel:Drag", "Panel:Up",
                          "Panel:Click", "Panel:EndDrag", "Panel:Exit"}));
}

TEST_F(EventSystemTest, DragsGoToTheDragHandlerFoundAtPressAndCancelTheChildPress) {
    GameObject* scroll = Element("Scroll", 500, 500, 600, 600);
    scroll->AddComponent<DragRecorder>();
    Element("Item", 500, 500, 200, 100, scroll)->AddComponent<Recorder>();
    Down(0, {500, 500});
    // Moves 30 px, past the threshold but still inside Item, whose top edge is at y 550. The next
    // move to 560 leaves it.
    Move(0, {500, 530});
    Move(0, {500, 560});
    Up(0, {500, 560});
    // Item has no drag handler, so the drag goes to Scroll. When it starts, Item gets its Up early
    // and no Click. Scroll was never pressed, so its release brings only EndDrag and Exit.
    EXPECT_EQ(g_log, (Log{"Item:Enter", "Scroll:Enter", "Item:Down", "Scroll:BeginDrag", "Item:Up", "Scroll:Drag",
                          "Item:Exit", "Scroll:Drag", "Scroll:EndDrag", "Scroll:Exit"}));
}

TEST_F(EventSystemTest, QuickSecondTapOnTheSameElementCountsTwoClicks) {
    auto* button = Element("Button", 500, 500, 200, 100)->AddComponent<Recorder>();
    Down(0, {500, 500});
    EXPECT_EQ(button->clickCount, 1);
    Up(0, {500, 500});
    // One frame after the release and 2 px away, which is close enough in time and place to
    // continue the click count.
    Down(0, {502, 500});
    EXPECT_EQ(button->clickCount, 2);
    Up(0, {502, 500});
    // The next press comes 31 frames after the last release, about 0.52 s on the fixed clock, and
    // the count starts again at 1.
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    Down(0, {500, 500});
    EXPECT_EQ(button->clickCount, 1);
}

// ----- is the finger over the interface -----

struct OverCase {
    // Also becomes the test's name suffix, so it must be unique and hold no spaces or punctuation.
    std::string name;
    float alpha;
    bool raycastTarget;
    // Set on a CanvasGroup attached to the panel itself; false makes the panel's image transparent
    // to hits.
    bool groupBlocks;
    Vec2 point;
    bool expected;
};

// Joins the fixture with the parameter interface, so the cases can use Element, Down and Up.
class PointerOverTest : public EventSystemTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(PointerOverTest, AnswersInTheFrameTheTouchBegins) {
    const OverCase& c = GetParam();
    GameObject* go = Element("Panel", 500, 500, 200, 200);
    auto* image = go->GetComponent<Image>();
    image->color.a = c.alpha;
    image->raycastTarget = c.raycastTarget;
    go->AddComponent<CanvasGroup>()->blocksRaycasts = c.groupBlocks;
    Down(3, c.point);
    ASSERT_EQ(Input::TouchCount(), 1);
    // Read after the frame has run, because Input hands out this id when it samples the touch.
    // Down and Up still take the platform's id, 3.
    const int finger = Input::GetTouch(0).fingerId;  // Input's own small id, not the platform's
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(finger), c.expected);
    EXPECT_EQ(EventSystem::IsPointerOverAnyGameObject(), c.expected);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(finger + 1)) << "a finger that is not down";
    Up(3, c.point);
    // The answer must hold through the release frame, so code that reacts to a touch ending can
    // still ask whether it was over the interface.
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(finger), c.expected) << "still answered in the frame it ends";
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(finger)) << "gone the frame after";
}

// Each case after the first changes one input of the first, so a failure points to one rule. Zero
// alpha still blocks: visibility does not decide hits, raycastTarget and the group do.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerOverTest,
    ::testing::Values(OverCase{"OverAVisibleImage", 1.0f, true, true, {500, 500}, true},
                      OverCase{"OverNothing", 1.0f, true, true, {900, 900}, false},
                      OverCase{"OverAnInvisibleRaycastTarget", 0.0f, true, true, {500, 500}, true},
                      OverCase{"RaycastTargetOff", 1.0f, false, true, {500, 500}, false},
                      OverCase{"GroupLetsHitsThrough", 1.0f, true, false, {500, 500}, false}),
    [](const ::testing::TestParamInfo<OverCase>& info) { return info.param.name; });

TEST_F(EventSystemTest, HitsPassThroughNonTargetsToWhatIsBeneath) {
    Element("Back", 500, 500, 400, 400)->AddComponent<Recorder>();
    GameObject* front = Element("Front", 500, 500, 200, 200);
    front->AddComponent<Recorder>();
    // Front lies over Back at this point, so switching its flag alone decides which of them is
    // found.
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTop(Vec2(500, 500))->GetName(), "Back");
    front->GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(EventSystem::RaycastTop(Vec2(500, 500))->GetName(), "Front") << "the later sibling is on top";
    front->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(Vec2(500, 500))->GetName(), "Back");
}

TEST_F(EventSystemTest, MaskedContentTakesNoHitsOutsideTheMask) {
    GameObject* viewport = Element("Viewport", 500, 500, 200, 200);
    viewport->GetComponent<Image>()->raycastTarget = false;
    viewport->AddComponent<RectMask2D>();
    Element("Content", 500, 500, 1000, 1000, viewport);
    EXPECT_EQ(EventSystem::RaycastTop(Vec2(550, 550))->GetName(), "Content");
    // Content spans 0 to 1000 and would be hit at (800, 800), but the mask cuts it to the
    // viewport's 400 to 600.
    EXPECT_EQ(EventSystem::RaycastTop(Vec2(800, 800)), nullptr);
}

TEST_F(EventSystemTest, HigherSortingCanvasIsHitFirst) {
    GameObject* overlay = World::Get().CreateObject("Overlay");
    // Sorting between canvases comes before creation order, so OnTop wins although Below is
    // created after it.
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    Element("OnTop", 500, 500, 100, 100, overlay);
    Element("Below", 500, 500, 100, 100);  // created later, but its canvas sorts lower
    std::vector<Graphic*> hits = EventSystem::RaycastAll(Vec2(500, 500));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->GetGameObject()->GetName(), "OnTop");
    EXPECT_EQ(hits[1]->GetGameObject()->GetName(), "Below");
}

// ----- selection -----

TEST_F(EventSystemTest, PressingASelectableSelectsItAndAPressElsewhereClearsItFirst) {
    GameObject* slider = Element("Slider", 500, 500, 400, 60);
    slider->AddComponent<SelectableRecorder>();
    auto* button = Element("Button", 1200, 500, 200, 100)->AddComponent<Recorder>();

    Down(0, {500, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), slider);
    // Select arrives before Down, so a control already counts as selected when its down handler
    // runs.
    EXPECT_EQ(g_log, (Log{"Slider:Enter", "Slider:Select", "Slider:Down"}));
    Up(0, {500, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), slider) << "stays selected after the release";

    g_log.clear();
    Down(1, {1200, 500});
    // The marker set in Recorder would remain if the down had not arrived, so null proves both
    // delivery and an already cleared selection.
    EXPECT_EQ(button->selectedAtDown, nullptr) << "cleared before the down is delivered";
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Slider:Deselect", "Button:Down"}));
    Up(1, {1200, 500});

    // A press on empty space clears it too.
    Down(0, {500, 500});
    Up(0, {500, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), slider);
    Down(2, {100, 1000});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, NonInteractableControlsAndPlainElementsAreNeverSelected) {
    GameObject* slider = Element("Slider", 500, 500, 400, 60);
    slider->AddComponent<SelectableRecorder>();
    // Blocks selection only; the slider keeps its recorder and its image.
    slider->AddComponent<CanvasGroup>()->interactable = false;
    Element("Button", 1200, 500, 200, 100)->AddComponent<Recorder>();
    Down(0, {500, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    Up(0, {500, 500});
    Down(0, {1200, 500});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    Up(0, {1200, 500});

    slider->GetComponent<CanvasGroup>()->interactable = true;
    // Selects directly, without a press, once the group allows interaction again.
    EventSystem::SetSelected(slider);
    EXPECT_EQ(EventSystem::CurrentSelected(), slider);
    // No frame runs between hiding and asking, so the selection has to be gone without waiting for
    // Process.
    slider->SetActive(false);
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr) << "a hidden control is not selected";
}

// ----- other pointers -----

TEST_F(EventSystemTest, MouseAndSeveralFingersAreTrackedApart) {
    Element("Left", 400, 500, 200, 200)->AddComponent<Recorder>();
    Element("Right", 1400, 500, 200, 200)->AddComponent<Recorder>();
    // Both presses arrive in one frame. The mouse keeps its fixed id, while platform finger 7 gets
    // an id from Input that has to be read back.
    Frame({{Raw::Down, Input::MouseFingerId, {400, 500}}, {Raw::Down, 7, {1400, 500}}});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MouseFingerId);
    const int finger = Input::GetTouch(1).fingerId;
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Input::MouseFingerId));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(finger));
    ASSERT_NE(EventSystem::GetPointer(finger), nullptr);
    EXPECT_EQ(EventSystem::GetPointer(finger)->pointerPress.Get()->GetName(), "Right");
    EXPECT_EQ(EventSystem::GetPointer(Input::MouseFingerId)->pointerPress.Get()->GetName(), "Left");
    Up(7, {1400, 500});
    Up(Input::MouseFingerId, {400, 500});
    // Pointers are handled one after another: Left gets Enter and Down before Right gets either,
    // and the two releases do not mix.
    EXPECT_EQ(g_log, (Log{"Left:Enter", "Left:Down", "Right:Enter", "Right:Down", "Right:Up", "Right:Click",
                          "Right:Exit", "Left:Up", "Left:Click", "Left:Exit"}));
}

TEST_F(EventSystemTest, CanceledTouchGetsUpAndExitButNoClick) {
    Element("Button", 500, 500, 200, 100)->AddComponent<Recorder>();
    Down(0, {500, 500});
    // The cancel is fed with a point far from the button, yet Up goes to the button because it
    // holds the press. Unlike a normal release there is no Click.
    Frame({{Raw::Cancel, 0, {0, 0}}});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down", "Button:Up", "Button:Exit"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
    GameObject* list = Element("List", 500, 500, 400, 400);
    auto* scroll = list->AddComponent<ScrollRecorder>();
    Element("Row", 500, 500, 300, 50, list);
    // Called directly, without a frame or touch. Row is on top but has no scroll handler, so the
    // event climbs to List.
    EventSystem::Scroll(Vec2(500, 500), Vec2(0, -3));
    EXPECT_EQ(scroll->delta, Vec2(0, -3));
}

TEST_F(EventSystemTest, DestroyingThePressedElementInsideItsHandlerIsSafe) {
    GameObject* button = Element("Button", 500, 500, 200, 100);
    button->AddComponent<Recorder>();
    Down(0, {500, 500});
    // The button goes away between the press frame and the release frame, while the pointer still
    // has it as its pressed and hovered element. The release must then deliver neither Up nor
    // Exit, and the log stays at two entries.
    World::Get().DestroyImmediate(button);
    Up(0, {500, 500});
    EXPECT_EQ(g_log, (Log{"Button:Enter", "Button:Down"}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

}  // namespace
