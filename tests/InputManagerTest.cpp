// The touch dispatcher driven through the engine's input: priorities and
// swallowing, refusals, registration and removal during dispatch, double
// registration, the lock, Reset, the back key, the life of touch records,
// contacts that end while locked, destroyed receivers and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/BasePageController.h"
#include "framework/Singleton.h"
#include "input/ITouchable.h"
#include "input/InputManager.h"

using namespace Engine;
using namespace Kavro::Framework;
using InputTestSupport::InputFixture;
using Calls = std::vector<std::string>;

namespace {

// Supplies the middle part of each line that Receiver logs, so whole dispatch sequences can be
// compared as plain strings. The switch has no default label: a value outside the five cases
// leaves it and yields the question mark, which matches no expected list.
const char* PhaseWord(MyTouchPhase p) {
    switch (p) {
        case MyTouchPhase::enBegan: return "Began";
        case MyTouchPhase::enStationary: return "Stationary";
        case MyTouchPhase::enMoved: return "Moved";
        case MyTouchPhase::enEnded: return "Ended";
        case MyTouchPhase::enCanceled: return "Canceled";
    }
    return "?";
}

// Logs every call as "name:Phase:finger"; accepts or refuses beginnings.
class Receiver : public ITouchable {
public:
    // Keeps a reference to the caller's list, so the list must outlive the receiver. Several
    // receivers share one list, and that is how the tests check the order of calls between
    // receivers as well as within one.
    Receiver(Calls& calls, std::string name, bool accept = true) : log_(calls), name_(std::move(name)), accept_(accept) {}
    // Optional hooks that let a test change registrations in the middle of a dispatch. They run
    // after the call is logged, and an empty one is skipped.
    std::function<void(const MyTouch&)> onBegan, onMoved;

    // The answer decides the rest of the touch: after a refusal this receiver is expected to get
    // no further phase of that finger, and a swallowing registration does not hide it from lower
    // priorities.
    bool TouchBegan(MyTouch t) override {
        Write(t);
        if (onBegan) onBegan(t);
        return accept_;
    }
    // Also receives fingers that did not move. The phase inside the touch tells the two apart, so
    // a still finger is logged as "Stationary" and a hook must test the phase itself.
    void TouchMoved(MyTouch t) override {
        Write(t);
        if (onMoved) onMoved(t);
    }
    void TouchEnded(MyTouch t) override { Write(t); }
    void TouchCanceled(MyTouch t) override { Write(t); }

private:
    // Takes the word from the touch, not from the method that was called. A dispatcher that called
    // the right method with the wrong phase would therefore fail the comparison.
    void Write(const MyTouch& t) { log_.push_back(name_ + ":" + PhaseWord(t.phase) + ":" + std::to_string(t.fingerId)); }
    Calls& log_;
    std::string name_;
    bool accept_;
};

// A receiver that is a scene component (registered without unregistering).
class ComponentReceiver : public Component, public ITouchable {
public:
    // Set after AddComponent, which is called without arguments here. While it is null the
    // component still accepts touches but logs nothing.
    Calls* calls = nullptr;
    bool TouchBegan(MyTouch t) override { return Write("Began", t), true; }
    void TouchMoved(MyTouch t) override { Write("Moved", t); }
    void TouchEnded(MyTouch t) override { Write("Ended", t); }
    void TouchCanceled(MyTouch t) override { Write("Canceled", t); }

private:
    // Logs the method's own word and not the phase, so a still finger would appear here as
    // "Moved", unlike in Receiver.
    void Write(const char* what, const MyTouch& t) {
        if (calls) calls->push_back(std::string("component:") + what + ":" + std::to_string(t.fingerId));
    }
};

const Vec2 P0{400, 300}, P1{900, 500};

class InputManagerTest : public InputFixture {};

}  // namespace

// Plays one gesture (down, move, rest, lift) against a high and a low receiver and varies only
// whether the high one swallows and accepts. A swallower at 10 that accepts leaves the one at 5
// with no call at all, not even the end.
TEST_F(InputManagerTest, HigherPriorityIsAskedFirstAndSwallowingHidesTheTouchOnlyWhenAccepted) {
    struct Case {
        const char* name;
        bool highSwallows;
        bool highAccepts;
        Calls expected;
    };
    const Case cases[] = {
        {"accepting swallower hides the touch from the lower priority", true, true,
         {"high:Began:0", "high:Moved:0", "high:Stationary:0", "high:Ended:0"}},
        {"non-swallowing receivers both accept and both get every phase, high first", false, true,
         {"high:Began:0", "low:Began:0", "high:Moved:0", "low:Moved:0", "high:Stationary:0", "low:Stationary:0",
          "high:Ended:0", "low:Ended:0"}},
        {"a swallower that refuses lets the touch go on", true, false,
         {"high:Began:0", "low:Began:0", "low:Moved:0", "low:Stationary:0", "low:Ended:0"}},
    };
    for (const Case& c : cases) {
        // Each case needs its own world, so that registrations and touch records of the case
        // before cannot add calls to this one.
        FreshWorld();
        Calls calls;
        Receiver low(calls, "low"), high(calls, "high", c.highAccepts);
        // Registered lowest first: the order comes from the priorities.
        manager->RegisterObject(&low, 5, false);
        manager->RegisterObject(&high, 10, c.highSwallows);
        // Lets both registrations take effect before the finger goes down.
        Frame();
        Down(0, P0);
        Frame();
        Move(0, P0 + Vec2(30, 0));
        Frame();
        Frame();  // no motion: still delivered, as stationary
        Up(0, P0 + Vec2(30, 0));
        Frame();
        // One frame beyond the lift: a phase delivered after the end would add a line and fail the
        // comparison.
        Frame();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

// Starts with a at 10 (swallowing) ahead of b at 5, then raises b to 20 and makes it swallow.
// Index 0 is the front of the list, so b takes the touch and a, now second, hears nothing.
TEST_F(InputManagerTest, ChangedPriorityAndSwallowTakeEffectByTheNextTouch) {
    Calls calls;
    Receiver a(calls, "a"), b(calls, "b");
    manager->RegisterObject(&a, 10, true);
    manager->RegisterObject(&b, 5, false);
    Receiver stranger(calls, "stranger");
    Frame();
    EXPECT_EQ(manager->IndexOfObject(&a), 0);
    manager->ModifyObjectProperties(&b, 20, true);
    manager->ModifyObjectProperties(&stranger, 99, true);  // unknown: ignored
    Frame();
    EXPECT_EQ(manager->IndexOfObject(&b), 0);
    EXPECT_EQ(manager->IndexOfObject(&stranger), -1);
    Down(0, P0);
    Frame();
    EXPECT_EQ(calls, (Calls{"b:Began:0"}));
}

// The finger goes down under the lock, so its beginning passes unread. The first frame after the
// unlock must still deliver Began, even when the finger has just moved, and the two frames after
// it deliver one Stationary each.
TEST_F(InputManagerTest, AFingerFirstSeenInAnyPhaseBeginsAndAStillFingerKeepsGettingMoves) {
    struct Case {
        const char* name;
        bool movedWhileLocked;
    };
    for (const Case& c : {Case{"first seen moving", true}, Case{"first seen stationary", false}}) {
        FreshWorld();
        Calls calls;
        Receiver r(calls, "r");
        manager->RegisterObject(&r, 1, false);
        Frame();
        // The contact begins while the records are not read.
        manager->LockInputTouch();
        Down(0, P0);
        Frame();
        if (c.movedWhileLocked) Move(0, P0 + Vec2(5, 5));
        manager->UnlockInputTouch();
        Frame();
        Frame(2);
        EXPECT_EQ(calls, (Calls{"r:Began:0", "r:Stationary:0", "r:Stationary:0"})) << c.name;
    }
}

TEST_F(InputManagerTest, AReceiverRegisteredDuringDispatchSeesOnlyTouchesThatBeginLater) {
    Calls calls;
    Receiver late(calls, "late"), first(calls, "first");
    bool registered = false;
    first.onBegan = [&](const MyTouch&) {
        // The flag matters because this hook runs again when finger 1 begins; without it the
        // second receiver would be registered twice.
        if (!registered) manager->RegisterObject(&late, 1, false);
        registered = true;
    };
    manager->RegisterObject(&first, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    Move(0, P0 + Vec2(10, 0));
    Frame();
    EXPECT_EQ(calls, (Calls{"first:Began:0", "first:Moved:0"}));
    calls.clear();
    Down(1, P1);
    Frame();
    // Nothing swallows here, so only the time of registration keeps finger 0 from the late
    // receiver. It was not there when finger 0 began, but it was when finger 1 did.
    EXPECT_EQ(calls, (Calls{"first:Stationary:0", "first:Began:1", "late:Began:1"}));
}

TEST_F(InputManagerTest, AReceiverUnregisteredWhileHoldingATouchGetsThatFramesCallsThenNothing) {
    Calls calls;
    Receiver a(calls, "a"), b(calls, "b");
    bool done = false;
    a.onMoved = [&](const MyTouch& t) {
        // Limits the removal to the first real move of finger 0, since the same hook also runs for
        // still fingers and for finger 1.
        if (t.fingerId == 0 && t.phase == MyTouchPhase::enMoved && !done) {
            manager->UnRegisterObject(&a);
            done = true;
        }
    };
    manager->RegisterObject(&a, 10, false);
    manager->RegisterObject(&b, 5, false);
    Frame();
    Down(0, P0);
    Down(1, P1);
    Frame();
    EXPECT_EQ(calls, (Calls{"a:Began:0", "b:Began:0", "a:Began:1", "b:Began:1"}));
    calls.clear();
    Move(0, P0 + Vec2(20, 0));
    Frame();
    // The rest of the frame still reaches it (finger 1).
    EXPECT_EQ(calls, (Calls{"a:Moved:0", "b:Moved:0", "a:Stationary:1", "b:Stationary:1"}));
    calls.clear();
    Frame();
    Up(0, P0);
    Cancel(1);
    Frame();
    // Calls go finger by finger, and by priority within a finger. The first two entries come from
    // the resting frame, the last two from the frame with the lift and the cancel.
    EXPECT_EQ(calls, (Calls{"b:Stationary:0", "b:Stationary:1", "b:Ended:0", "b:Canceled:1"}));
}

TEST_F(InputManagerTest, AnObjectRegisteredTwiceGetsEveryCallTwiceUntilOneRegistrationIsRemoved) {
    Calls calls;
    Receiver r(calls, "r");
    manager->RegisterObject(&r, 5, false);
    manager->RegisterObject(&r, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    Up(0, P0);
    Frame();
    EXPECT_EQ(calls, (Calls{"r:Began:0", "r:Began:0", "r:Ended:0", "r:Ended:0"}));
    calls.clear();
    // Removes one of the two equal registrations, so the next touch is reported once and not zero
    // times.
    manager->UnRegisterObject(&r);
    Frame();
    Down(0, P0);
    Frame();
    EXPECT_EQ(calls, (Calls{"r:Began:0"}));
}

// Both requests fall between two frames, so neither has been applied when the other is made. The
// removal must win, whatever the manager does with the pending addition.
TEST_F(InputManagerTest, RegisteredAndUnregisteredInOneFrameEndsUpUnregistered) {
    Calls calls;
    Receiver r(calls, "r");
    Frame();
    manager->RegisterObject(&r, 5, false);
    manager->UnRegisterObject(&r);
    Frame();
    EXPECT_TRUE(manager->PriorityList().empty());
    Down(0, P0);
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputManagerTest, WhileLockedTheBackKeyWorksRegistrationsApplyAndNoPhaseIsDelivered) {
    Calls calls;
    int backs = 0;
    // The handler captures a local counter by reference, so it is unsubscribed before the test
    // ends.
    const int subscription = manager->onBackButton.Subscribe([&] { ++backs; });
    Receiver held(calls, "held"), late(calls, "late");
    manager->RegisterObject(&held, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    EXPECT_EQ(calls, (Calls{"held:Began:0"}));

    manager->LockInputTouch();
    Move(0, P0 + Vec2(40, 0));
    manager->RegisterObject(&late, 1, false);
    Key(KeyCode::Escape, true);
    // The key is down for this frame only and two more locked frames follow, which shows that a
    // press is counted once.
    Frame();
    Key(KeyCode::Escape, false);
    Frame();
    Down(1, P1);
    Frame();
    EXPECT_EQ(backs, 1) << "once per press, also while locked";
    EXPECT_EQ(calls, (Calls{"held:Began:0"})) << "no phase delivered while locked";
    EXPECT_EQ(manager->IndexOfObject(&late), 1) << "registrations are applied while locked";

    // Finger 0 moved under the lock, but frames ago: the move is not replayed and the finger
    // arrives as Stationary. It goes to the first receiver only, because the other was registered
    // after finger 0 began.
    manager->UnlockInputTouch();
    Down(2, P1 + Vec2(100, 0));
    Frame();
    // Finger 1 went down while locked: first seen now, so it begins.
    EXPECT_EQ(calls, (Calls{"held:Began:0", "held:Stationary:0", "held:Began:1", "late:Began:1", "held:Began:2", "late:Began:2"}));

    manager->onBackButton.Unsubscribe(subscription);
    Key(KeyCode::Escape, true);
    Frame();
    EXPECT_EQ(backs, 1);
}

TEST_F(InputManagerTest, ResetWhileLockedDropsEveryRegistrationAndLeavesInputUnlocked) {
    Calls calls;
    Receiver r(calls, "r");
    manager->RegisterObject(&r, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    manager->LockInputTouch();
    // The checks that follow run without a frame in between, so the reset must act at once and not
    // wait for the next dispatch.
    manager->Reset();
    EXPECT_FALSE(manager->lockTouch);
    EXPECT_TRUE(manager->PriorityList().empty());
    EXPECT_EQ(manager->TouchRecordCount(), 1) << "the touch records are kept";
    Move(0, P0 + Vec2(10, 10));
    Frame();
    Down(1, P1);
    Frame();
    // Neither the finger still held from before the reset nor a new one reaches the dropped
    // receiver.
    EXPECT_EQ(calls, (Calls{"r:Began:0"}));
}

TEST_F(InputManagerTest, AnEndedOrCanceledTouchIsDroppedTheSameFrameAndItsIdBeginsAfresh) {
    struct Case {
        const char* name;
        bool cancel;
        const char* endWord;
    };
    for (const Case& c : {Case{"lifted", false, "r:Ended:0"}, Case{"canceled", true, "r:Canceled:0"}}) {
        FreshWorld();
        Calls calls;
        Receiver r(calls, "r");
        manager->RegisterObject(&r, 5, false);
        Frame();
        Down(0, P0);
        Frame();
        if (c.cancel) Cancel(0);
        else Up(0, P0);
        Frame();
        EXPECT_EQ(manager->TouchRecordCount(), 0) << c.name;
        // Reuses id 0 at another place: a record left over from the first contact would still hold
        // P0 and fail the position check.
        Down(0, P1);
        Frame();
        // Asserted, not expected, because the next line dereferences the result.
        ASSERT_NE(manager->FindTouch(0), nullptr) << c.name;
        EXPECT_EQ(manager->FindTouch(0)->position, P1) << c.name;
        EXPECT_EQ(calls, (Calls{"r:Began:0", c.endWord, "r:Began:0"})) << c.name;
    }
}

// The lift happens under the lock and three frames pass, so its end is never read. After the
// unlock the receiver gets Canceled in place of Ended, and the further frames show that it comes
// only once.
TEST_F(InputManagerTest, AContactThatEndedWhileLockedIsCanceledForItsReceiversOnUnlock) {
    Calls calls;
    Receiver r(calls, "r");
    manager->RegisterObject(&r, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    manager->LockInputTouch();
    Up(0, P0);
    Frame(3);
    manager->UnlockInputTouch();
    Frame(3);
    EXPECT_EQ(calls, (Calls{"r:Began:0", "r:Canceled:0"}));
    EXPECT_EQ(manager->TouchRecordCount(), 0);
}

TEST_F(InputManagerTest, ADestroyedReceiverIsNeverCalledAgain) {
    Calls calls;
    GameObject* doomed = GameObject::Create("Doomed");
    auto* component = doomed->AddComponent<ComponentReceiver>();
    component->calls = &calls;
    Receiver other(calls, "other");
    manager->RegisterObject(component, 10, false);
    manager->RegisterObject(&other, 5, false);
    Frame();
    Down(0, P0);
    Frame();
    // The component is never unregistered by hand. The lower receiver gets one Stationary for each
    // of the two frames while the destroyed one gets none, not even in the first, and its entry
    // leaves the list.
    World::Get().Destroy(doomed);  // memory released at the end of this frame
    Frame(2);
    Up(0, P0);
    Frame();
    EXPECT_EQ(calls, (Calls{"component:Began:0", "other:Began:0", "other:Stationary:0", "other:Stationary:0", "other:Ended:0"}));
    EXPECT_EQ(manager->PriorityList().size(), 1u);
}

TEST_F(InputManagerTest, TheMouseArrivesAsFingerMouseId) {
    Calls calls;
    Receiver r(calls, "r");
    manager->RegisterObject(&r, 5, false);
    Frame();
    Down(Input::MouseFingerId, P0);
    Frame();
    Up(Input::MouseFingerId, P0);
    Frame();
    // The touch goes in under the engine's mouse id and is expected under the manager's, so the
    // test holds whether or not the two numbers are equal.
    const std::string id = std::to_string(InputManager::MOUSE_ID);
    EXPECT_EQ(calls, (Calls{"r:Began:" + id, "r:Ended:" + id}));
}

TEST_F(InputManagerTest, PrintListNamesEveryActiveRegistrationWithItsPriority) {
    Calls lines;
    const int listener = Engine::Log::AddListener([&](LogLevel, const std::string& text) { lines.push_back(text); });
    GameObject* go = GameObject::Create("Pad");
    auto* component = go->AddComponent<ComponentReceiver>();
    manager->RegisterObject(component, 7, false);
    Frame();
    manager->PrintList();
    // Removed before the assertions: a failed ASSERT returns at once and would leave a listener
    // holding a reference to a dead local.
    Engine::Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Nuova Lista");
    // A search from the back limited to position 0 is a test for a prefix. What follows the
    // bracket is left open.
    EXPECT_EQ(lines[1].rfind("Pad (", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" priorità: 7"), std::string::npos) << lines[1];
}

TEST_F(InputManagerTest, UnloadingASceneControllerDropsEveryRegistration) {
    Calls calls;
    Receiver r(calls, "r");
    GameObject* controller = GameObject::Create("Controller");
    controller->AddComponent<BasePageController>();
    Frame();
    EXPECT_EQ(World::Get().FindObjectsOfType<InputManager>().size(), 1u) << "start-up keeps the existing manager";
    manager->RegisterObject(&r, 5, false);
    Frame();
    // Proves the registration was there first; otherwise the empty list after the unload would
    // show nothing.
    ASSERT_EQ(manager->PriorityList().size(), 1u);
    World::Get().Destroy(controller);
    Frame();
    EXPECT_TRUE(manager->PriorityList().empty());
    Down(0, P0);
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputManagerTest, StartUpCreatesTheManagerWhenThereIsNone) {
    // The fixture's pointer is stale once the next frame has run, so the rest of the test finds
    // the new manager by object name and through the singleton, and checks that both give the same
    // one.
    World::Get().Destroy(manager->GetGameObject());
    Frame();
    SingletonRuns::ForgetAll();
    GameObject::Create("Controller")->AddComponent<BasePageController>();
    Frame();
    GameObject* created = GameObject::Find("InputManager");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetComponent<InputManager>(), InputManager::Instance());
}
