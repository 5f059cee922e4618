// The animated-object state machine: timer and event decisions, the
// animator trigger after a change, a state without transitions, events that
// arrive while a change is under way, the non-determinism check, the clip
// callbacks, and the authored assets with their checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "activities/statemachine/Action.h"
#include "activities/statemachine/ClipAnimationHandler.h"
#include "activities/statemachine/Decision.h"
#include "activities/statemachine/State.h"
#include "activities/statemachine/StateAssetStore.h"
#include "activities/statemachine/StateController.h"
#include "activities/statemachine/actoinSetTimer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/Resources.h"
#include "framework/EventBase.h"
#include "tests/FreshRuntime.h"
#include "ui/SoundPlayer.h"

using namespace Engine;
using Kavro::Framework::EventBase;
using StatePattern::State;
using StatePattern::StateAssetStore;
using StatePattern::StateController;
namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(__FILE__).parent_path() / "data";

// A decision answering a fixed value and counting its calls.
class FixedDecision : public StatePattern::Decision {
public:
    explicit FixedDecision(bool v) : value(v) {}
    bool value;
    int calls = 0;
    bool Decide(StateController&) override {
        ++calls;
        return value;
    }
};

// An action that records its name, optionally delivering an event to the
// driver (an action whose work ends in a bus event).
class MarkAction : public StatePattern::Action {
public:
    MarkAction(std::vector<std::string>* log, std::string mark, const EventBase* deliver = nullptr)
        : log_(log), mark_(std::move(mark)), deliver_(deliver) {}
    void Act(StateController& c) override {
        log_->push_back(mark_);
        if (deliver_) c.NotifyEvent(deliver_);
    }

private:
    std::vector<std::string>* log_;
    std::string mark_;
    const EventBase* deliver_;
};

std::shared_ptr<State> NewState(const std::string& name) {
    auto s = std::make_shared<State>();
    s->name = name;
    return s;
}

class StateMachineTest : public TestSupport::FreshRuntimeTest {
protected:
    static constexpr double kDt = 0.05;
    void SetUp() override {
        FreshRuntimeTest::SetUp();
        Resources::SetContentRoot((kData / "statemachine").string());
        Log::SetPrintLevel(LogLevel::Error);
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
        traceId_ = Trace::AddListener([this](const std::string& line) {
            if (line.find("\"type\":\"audio\"") != std::string::npos && line.find("\"play\"") != std::string::npos)
                ++plays;
        });
    }
    void TearDown() override {
        Trace::RemoveListener(traceId_);
        Log::RemoveListener(logId_);
        Resources::SetContentRoot("");
        Log::SetPrintLevel(LogLevel::Info);
        FreshRuntimeTest::TearDown();
    }
    // A driver starting in `initial`, with a sound player (and an animator
    // running `controller` when given).
    StateController* NewDriver(std::shared_ptr<State> initial, const std::string& controller = "") {
        GameObject* go = World::Get().CreateObject("Lander");
        go->SetActive(false);
        go->AddComponent<AudioSource>()->playOnAwake = false;
        go->AddComponent<Kavro::Framework::SoundPlayer>();
        if (!controller.empty()) go->AddComponent<Animator>()->controller = AnimatorController::Load(controller);
        auto* d = go->AddComponent<StateController>();
        d->SetCurrentState(std::move(initial));
        go->SetActive(true);
        return d;
    }
    static void Step(int n = 1) { TestSupport::StepFrames(kDt, n); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    int plays = 0;

private:
    int logId_ = 0;
    int traceId_ = 0;
};

TEST_F(StateMachineTest, TimerDecisionsWaitForTheTimerArmedOnEntryOrPassAtOnceWithoutOne) {
    struct Case {
        const char* initial;
        int stepsStillThere;  // steps after which the driver is still in its first state
        int stepsToDone;      // steps after which it is in "Done"
    };
    // "Waiting" arms a 1 s timer on entry at the first step (20 steps of
    // 0.05 s: it ends during step 21, the next step's check sees it);
    // "Unarmed" sets none, so its timer decision is true at the first check.
    for (const Case& c : {Case{"SM/Waiting", 20, 22}, Case{"SM/Unarmed", 0, 1}}) {
        SCOPED_TRACE(c.initial);
        TestSupport::ResetRuntime();
        StateController* d = NewDriver(StateAssetStore::LoadState(c.initial));
        ASSERT_NE(d->CurrentState(), nullptr);
        Step(c.stepsStillThere);
        if (c.stepsStillThere > 0) {
            EXPECT_EQ(d->CurrentState()->name, Resources::NameOf(c.initial));
            EXPECT_TRUE(d->TimerArmed());
        }
        Step(c.stepsToDone - c.stepsStillThere);
        EXPECT_EQ(d->CurrentState()->name, "Done");
        EXPECT_FALSE(d->TimerArmed());
    }
}

TEST_F(StateMachineTest, EventDecisionsSwitchInsideTheDeliveryAndConsumeTheirEvent) {
    StateController* d = NewDriver(StateAssetStore::LoadState("SM/Off"));
    Step();
    std::shared_ptr<State> off = d->CurrentState();
    // Another event stays in the state, unconsumed, and changes nothing.
    d->NotifyEvent(&EventBase::evEndAnimation);
    EXPECT_EQ(d->CurrentState()->name, "Off");
    EXPECT_EQ(off->LastEventReceived(), &EventBase::evEndAnimation);
    // The lander's event: both of Off's transitions wait for it; the first
    // takes it (and its action beeps after On's own enter beep), the second
    // sees it consumed, so there is no non-determinism error.
    plays = 0;
    d->NotifyEvent(&EventBase::evSurfaceMoonLEM);
    EXPECT_EQ(d->CurrentState()->name, "On");
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(off->LastEventReceived(), &EventBase::evNone);
    // Three in a row from Off end On (switched inside each delivery).
    for (int i = 0; i < 2; ++i) d->NotifyEvent(&EventBase::evSurfaceMoonLEM);
    EXPECT_EQ(d->CurrentState()->name, "On");
}

TEST_F(StateMachineTest, AChangeTriggersTheAnimatorUnlessItIsAlreadyInTheNewState) {
    StateController* d = NewDriver(StateAssetStore::LoadState("SM/Off"), "SM/Lamp");
    Animator* a = d->GetGameObject()->GetComponent<Animator>();
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Off");
    d->NotifyEvent(&EventBase::evSurfaceMoonLEM);
    EXPECT_EQ(d->LastEvent(), &EventBase::evNone);  // turned into the trigger
    Step();
    EXPECT_EQ(a->CurrentStateName(), "On");
    // The animator is put in "Off" by hand: the change to Off finds it there,
    // fires nothing and keeps the event pending.
    a->Play("Off");
    Step();
    d->NotifyEvent(&EventBase::evSurfaceMoonLEM);
    EXPECT_EQ(d->CurrentState()->name, "Off");
    EXPECT_EQ(d->LastEvent(), &EventBase::evSurfaceMoonLEM);
    Step();
    EXPECT_EQ(a->CurrentStateName(), "Off");
    // Changing to the current state does nothing at all.
    plays = 0;
    std::shared_ptr<State> now = d->CurrentState();
    d->TransitionToState(now);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(d->LastEvent(), &EventBase::evSurfaceMoonLEM);
}

TEST_F(StateMachineTest, AStateWithoutTransitionsStaysAndRunsItsActionsEveryStepAndOnEveryEvent) {
    StateController* d = NewDriver(StateAssetStore::LoadState("SM/Done"));
    Step(4);
    EXPECT_EQ(plays, 4);
    d->NotifyEvent(&EventBase::evSurfaceMoonLEM);
    EXPECT_EQ(plays, 5);
    EXPECT_EQ(d->CurrentState()->name, "Done");
    EXPECT_EQ(d->CurrentState()->LastEventReceived(), &EventBase::evSurfaceMoonLEM);
}

TEST_F(StateMachineTest, AnEventDeliveredDuringAChangeIsHandledByTheNewStateAtOnce) {
    std::vector<std::string> log;
    auto a = NewState("A"), b = NewState("B"), c = NewState("C");
    auto go = std::make_shared<FixedDecision>(true);
    // A -> B; the transition's action (run after B's enter action) delivers
    // evEndAnimation, which B turns into B -> C before the call returns.
    a->exitActions.push_back(std::make_shared<MarkAction>(&log, "exit A"));
    b->enterActions.push_back(std::make_shared<MarkAction>(&log, "enter B"));
    b->exitActions.push_back(std::make_shared<MarkAction>(&log, "exit B"));
    c->enterActions.push_back(std::make_shared<MarkAction>(&log, "enter C"));
    a->transitions.push_back({{std::make_shared<MarkAction>(&log, "after A->B", &EventBase::evEndAnimation)}, go, b});
    b->transitions.push_back({{}, StateAssetStore::LoadDecision("SM/OnEnd"), c});
    StateController* d = NewDriver(a);
    Step();
    EXPECT_EQ(d->CurrentState(), c);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B", "after A->B", "exit B", "enter C"}));
    EXPECT_EQ(d->LastEvent(), &EventBase::evEndAnimation);  // no animator: never turned into a trigger
}

TEST_F(StateMachineTest, TwoTrueDecisionsInOneCheckAreReportedAndTakeNoTransition) {
    auto s = NewState("Bivio");
    std::vector<std::shared_ptr<FixedDecision>> ds;
    for (bool v : {false, true, false, true, true}) {
        ds.push_back(std::make_shared<FixedDecision>(v));
        s->transitions.push_back({{}, ds.back(), NewState("Next")});
    }
    StateController* d = NewDriver(s);
    Step();
    EXPECT_EQ(d->CurrentState(), s);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Rilevato stato non deterministico! Stato: Bivio Decisione numero: 3 e Decisione numero: 1 entrambe vere");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ds[static_cast<size_t>(i)]->calls, 1) << i;
    EXPECT_EQ(ds[4]->calls, 0);  // the scan stops at the second true one
}

TEST_F(StateMachineTest, AClipCompletingDeliversTheEndOfAnimationWhateverItsName) {
    StateController* d = NewDriver(StateAssetStore::LoadState("SM/On"));
    GameObject* go = d->GetGameObject();
    go->AddComponent<ClipAnimationHandler>();
    auto* handler = go->GetComponent<ClipAnimationHandler>();
    ASSERT_EQ(handler->animationObject, static_cast<IAnimationHandler*>(d));
    Step();
    AnimationEvent e;
    e.functionName = "Clip_AnimationCompleted";
    e.objectParameter = "AnyClipAtAll";
    handler->OnAnimationEvent(e);
    EXPECT_EQ(d->CurrentState()->name, "Done");
}

TEST_F(StateMachineTest, AssetsLinkTheirReferencesInCyclesAndTheValidatorNamesEveryBrokenOne) {
    std::shared_ptr<State> off = StateAssetStore::LoadState("SM/Off");
    ASSERT_NE(off, nullptr);
    ASSERT_EQ(off->transitions.size(), 2u);
    std::shared_ptr<State> on = off->transitions[0].nextState;
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->name, "On");
    EXPECT_EQ(on->transitions[0].nextState, off);  // the same shared asset
    EXPECT_EQ(StateAssetStore::LoadEventName("SM/evSurfaceMoonLEM"), "evSurfaceMoonLEM");
    EXPECT_EQ(StateAssetStore::LoadState("SM/Beep"), nullptr);  // an action is not a state

    EXPECT_TRUE(ContentValidator::ValidateAll((kData / "statemachine").string()).empty());
    struct Expected {
        const char* file;
        const char* message;
    };
    const Expected expected[] = {
        {"resources/Bad/UnknownType.asset", "unknown asset type 'Teleport'"},
        {"resources/Bad/WrongKind.asset", "transition 0 decision: 'Bad/Fine' is an event name (CustomEnum), expected a decision"},
        {"resources/Bad/WrongKind.asset", "transition 0 nextState: missing asset 'Bad/Nowhere'"},
        {"resources/Bad/BadTimer.asset", "'timer': expected a number of seconds"},
        {"resources/Bad/HugeTimer.asset", "'timer': 1e+300 s is longer than a timer holds"},
        {"resources/Bad/NoClip.asset", "'clip': missing audio clip 'Bad/Silence'"},
        {"resources/Bad/Broken.asset", ""},
        // A type that is not a text is an unknown type, not the end of the app.
        {"resources/Bad/NumberType.asset", "unknown asset type ''"},
        {"resources/Bad/PointsAtNumber.asset", "enterActions: 'Bad/NumberType' is an asset, expected an action"},
    };
    std::vector<ContentFinding> findings = ContentValidator::ValidateAll((kData / "statemachine_bad").string());
    std::string all;
    for (const ContentFinding& f : findings) all += f.ToString() + "\n";
    for (const Expected& e : expected) {
        int n = 0;
        for (const ContentFinding& f : findings) n += f.file == e.file && f.message.find(e.message) != std::string::npos;
        EXPECT_EQ(n, 1) << e.file << ": " << e.message << "\n" << all;
    }
    EXPECT_EQ(findings.size(), std::size(expected)) << all;

    // Read at run time, the same files are left out with a warning.
    Resources::SetContentRoot((kData / "statemachine_bad").string());
    EXPECT_EQ(StateAssetStore::LoadState("Bad/NumberType"), nullptr);
    std::shared_ptr<State> state = StateAssetStore::LoadState("Bad/PointsAtNumber");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->enterActions.empty());
    // A timer longer than a float holds waits the longest there is, not infinity.
    auto huge = std::dynamic_pointer_cast<actoinSetTimer>(StateAssetStore::LoadAction("Bad/HugeTimer"));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->timer, std::numeric_limits<float>::max());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "State asset 'Bad/HugeTimer': 'timer' 1e+300 s is longer than a timer holds; it waits 3.40282e+38 s"),
              warnings.end());
}

}  // namespace
