// Timed routines: first step inside the start call, waits on the frame clock,
// nesting, stopping, and ending with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

// Every routine below appends to this list as it advances, so one comparison checks both which
// steps ran and their order. SetUp empties it because it outlives a single test.
std::vector<std::string> g_steps;

// label is taken by value, so the coroutine keeps its own string across the wait. A reference
// would dangle once the temporary made at the start call is gone.
Routine WaitThenMark(float seconds, std::string label) {
    g_steps.push_back(label + ":begin");
    co_await WaitSeconds{seconds};
    g_steps.push_back(label + ":" + std::to_string(Time::FrameCount()));
}

Routine EveryFrame(int count, std::string label) {
    for (int i = 0; i < count; ++i) {
        g_steps.push_back(label + std::to_string(i));
        // The wait follows the mark, so mark 0 is written inside the start call and one more on
        // each resumed frame. After the last mark the routine still waits one frame before it
        // ends.
        co_await NextFrame{};
    }
}

Routine Outer() {
    g_steps.push_back("outer:begin");
    co_await EveryFrame(2, "inner");
    g_steps.push_back("outer:end@" + std::to_string(Time::FrameCount()));
}

class Owner : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        g_steps.clear();
        // The raw pointer is valid for one runtime, so it is fetched again after each reset.
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(0.1);
    }
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    owner->StartRoutine(WaitThenMark(1, "a"));
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a:begin"}));
}

TEST_F(RoutineTest, WaitSecondsResumesAtFirstFrameWithEnoughTime) {
    struct Case {
        float seconds;
        std::string expected;
    };
    // Frames advance 0.1 s. A wait of 0 still waits one frame.
    for (const Case& c : {Case{0, "w:1"}, Case{0.1f, "w:1"}, Case{0.25f, "w:3"}, Case{1.0f, "w:10"}}) {
        // The loop resets by hand because the expected numbers count frames from 0. Without this,
        // the second case would continue from frame 12.
        SetUp();
        owner->StartRoutine(WaitThenMark(c.seconds, "w"));
        // Twelve frames cover the longest case. The 0.25 s wait is still short after two frames
        // (0.2) and ends on the third (0.3).
        Frames(12);
        ASSERT_EQ(g_steps.size(), 2u) << c.seconds;
        EXPECT_EQ(g_steps[1], c.expected) << c.seconds;
    }
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionBeforeParentContinues) {
    owner->StartRoutine(Outer());
    Frames(3);
    // inner0 comes at frame 0 inside the start call and inner1 at frame 1. The inner routine
    // returns from its last wait at frame 2, and the parent continues in that same frame.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"outer:begin", "inner0", "inner1", "outer:end@2"}));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    RoutineHandle a = owner->StartRoutine(EveryFrame(5, "a"));
    owner->StartRoutine(EveryFrame(5, "b"));
    Frames(1);
    owner->StopRoutine(a);
    Frames(1);
    owner->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2"}));
    // Stopped routines must also leave the world's count, not just fall silent.
    EXPECT_EQ(World::Get().Routines().Count(), 0);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    owner->StartRoutine(EveryFrame(10, "r"));
    owner->SetEnabled(false);
    Frames(2);
    // r0 came from the start call, then r1 and r2 from two frames with the component disabled.
    EXPECT_EQ(g_steps.size(), 3u);
    owner->GetGameObject()->SetActive(false);
    owner->GetGameObject()->SetActive(true);
    Frames(2);
    // The object is active again, yet the count stays at 3: the routine was ended, not paused.
    EXPECT_EQ(g_steps.size(), 3u);
}

TEST_F(RoutineTest, DestroyDuringOwnRoutineIsSafe) {
    struct Self {
        static Routine Run(Owner* o) {
            g_steps.push_back("run");
            co_await NextFrame{};
            // Destroy returns to the running routine, which carries on to its next wait and is not
            // resumed from there.
            World::Get().Destroy(o->GetGameObject());
            g_steps.push_back("after-destroy");
            co_await NextFrame{};
            g_steps.push_back("never");
        }
    };
    owner->StartRoutine(Self::Run(owner));
    Frames(3);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"run", "after-destroy"}));
}

TEST_F(RoutineTest, StartOnInactiveObjectRefuses) {
    owner->GetGameObject()->SetActive(false);
    // An empty log shows that calling EveryFrame runs none of its body; the steps begin when the
    // routine is started.
    RoutineHandle h = owner->StartRoutine(EveryFrame(3, "x"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(g_steps.empty());
}

TEST_F(RoutineTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    owner->StartRoutine(DelayedCall(0.3f, [&] { ++calls; }));
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileResumeWhenTheirConditionChanges) {
    struct Waits {
        static Routine Until(int* value, std::string label) {
            // This condition is awaited through a named object, the one below through a temporary,
            // so both forms are covered.
            WaitUntil w{[value] { return *value >= 2; }};
            co_await w;
            g_steps.push_back(label + ":" + std::to_string(Time::FrameCount()));
        }
        static Routine While(int* value, std::string label) {
            co_await WaitWhile{[value] { return *value < 3; }};
            g_steps.push_back(label + ":" + std::to_string(Time::FrameCount()));
        }
    };
    int value = 0;
    owner->StartRoutine(Waits::Until(&value, "until"));
    owner->StartRoutine(Waits::While(&value, "while"));
    for (int i = 0; i < 5; ++i) {
        // The value rises before the frame, so frame n sees n. Until resumes at 2, and While at 3,
        // where 3 < 3 first fails.
        ++value;
        Frames(1);
    }
    EXPECT_EQ(g_steps, (std::vector<std::string>{"until:2", "while:3"}));
}
