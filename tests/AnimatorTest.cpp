// The Animator on a fixed frame clock: controller parameters and transitions,
// Play / Rebind, clip sampling into properties, and animation events across
// frame jumps. Fixtures: tests/data/anim/resources/Anim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The path is built from __FILE__, so the fixtures are read from the source tree the test was
// compiled in, whatever the working directory is at run time.
fs::path AnimFixture() { return fs::path(__FILE__).parent_path() / "data" / "anim"; }

// Shared by every AnimEventLog and kept outside the component, so the calls can still be read
// after the object that made them is gone. Tests that loop over cases clear it by hand at the
// start of each round, because SetUp runs only once per test.
std::vector<std::string> g_calls;

// A component with a colour, animated through a binding registered below.
class AnimTint : public Component {
public:
    Color color = Color::White();
};

// Receives the clips' events by registered method and as whole records.
class AnimEventLog : public Component, public IAnimationEventReceiver {
public:
    void InAnimationStart() { g_calls.push_back("InAnimationStart"); }
    void InAnimationEnd() { g_calls.push_back("InAnimationEnd"); }
    void OutAnimationStart() { g_calls.push_back("OutAnimationStart"); }
    void OutAnimationEnd() { g_calls.push_back("OutAnimationEnd"); }
    void ShakeStart() { g_calls.push_back("ShakeStart"); }
    void Tick() { g_calls.push_back("Tick"); }
    void Quarter(int n) { g_calls.push_back("Quarter:" + std::to_string(n)); }
    void Named(const std::string& s) { g_calls.push_back("Named:" + s); }
    // The call is recorded before the destruction because this component goes down with its
    // object; nothing may touch a member after DestroyImmediate.
    void DestroySelf() {
        g_calls.push_back("DestroySelf");
        World::Get().DestroyImmediate(GetGameObject());
    }
    // Each event is stored as a copy, in firing order, so index i here lines up with the i-th
    // entry of g_calls as long as a single log is in use.
    void OnAnimationEvent(const AnimationEvent& e) override { records.push_back(e); }
    std::vector<AnimationEvent> records;
};

// Opens the panel from its Awake, before the animator's own Awake.
class PanelOpener : public Component {
public:
    int CreationOrder() const override { return -10; }
    // The Animator must already sit on the same object with a controller that has PanelIn, since
    // neither is checked here. The test that uses this class therefore builds the object inside a
    // batch.
    void Awake() override { GetGameObject()->GetComponent<Animator>()->SetBool("PanelIn", true); }
};

ENGINE_COMPONENT(AnimTint) { t.Field("color", &AnimTint::color); }
// The strings are the names that clip events use in their function field, so renaming one here
// without changing the fixtures would leave those events without a receiver. Quarter and Named
// take an argument and put it into the recorded text.
ENGINE_COMPONENT(AnimEventLog) {
    t.Method("InAnimationStart", &AnimEventLog::InAnimationStart)
        .Method("InAnimationEnd", &AnimEventLog::InAnimationEnd)
        .Method("OutAnimationStart", &AnimEventLog::OutAnimationStart)
        .Method("OutAnimationEnd", &AnimEventLog::OutAnimationEnd)
        .Method("ShakeStart", &AnimEventLog::ShakeStart)
        .Method("Tick", &AnimEventLog::Tick)
        .Method("Quarter", &AnimEventLog::Quarter)
        .Method("Named", &AnimEventLog::Named)
        .Method("DestroySelf", &AnimEventLog::DestroySelf);
}
// The binding reads and writes the whole Color, while the Slide test checks its channels one by
// one against different curves.
ENGINE_ANIMATION_BINDINGS(AnimTint) {
    AnimationBindings::Register<AnimTint, Color>(
        "color", [](AnimTint& t, const Color& c) { t.color = c; }, [](const AnimTint& t) { return t.color; });
}

// Compares whole strings, so a call with an argument has to be given in its recorded form, such as
// "Quarter:4".
int Count(const std::string& call) { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime is reset before the listener is added, so messages from that first reset are
        // not collected. Tests that call ResetRuntime again in a loop go on loading fixtures and
        // counting on the listener, so they rely on the content root and the listener outliving a
        // reset.
        TestSupport::ResetRuntime();
        Resources::SetContentRoot(AnimFixture().string());
        g_calls.clear();
        // Raises only the print threshold, to keep provoked warnings out of the test output; the
        // listener must still receive them, as several tests count them.
        Log::SetPrintLevel(LogLevel::Error);
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // Resetting while the listener is still attached means that an error logged during the
        // shutdown also fails the test. The listener captures this, so it has to be removed before
        // the fixture is destroyed.
        TestSupport::ResetRuntime();
        Resources::SetContentRoot("");
        Log::RemoveListener(logId_);
        Log::SetPrintLevel(LogLevel::Info);
        // Every test fails on an unexpected error; one that provokes an error must clear the
        // vector itself. front() is evaluated only when the expectation fails, so it is never
        // called on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // An object named `name` with an event log and an animator running the
    // controller at `path`.
    Animator* Make(const std::string& path, const std::string& name = "PanelContent") {
        GameObject* go = World::Get().CreateObject(name);
        // Replaces the pointer from an earlier Make. After a ResetRuntime the old value must not
        // be used until Make has run again.
        log = go->AddComponent<AnimEventLog>();
        Animator* a = go->AddComponent<Animator>();
        a->SetController(AnimatorController::Load(path));
        // EXPECT rather than ASSERT, because the fatal GoogleTest macros return without a value
        // and cannot be used in a function that returns a pointer.
        EXPECT_TRUE(a->controller) << path;
        return a;
    }
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(dt);
    }
    // Counts messages containing the text anywhere, so callers pass a quoted name such as
    // 'Missing' when a bare word could match too much.
    int WarningsMentioning(const std::string& what) const {
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) { return w.find(what) != std::string::npos; }));
    }

    // Stays null in tests that build their objects without Make.
    AnimEventLog* log = nullptr;
    std::vector<std::string> warnings, errors;
    int logId_ = 0;
};

constexpr float kDt = 0.125f;  // exact in binary, so state times land on clip times

TEST_F(AnimatorTest, ControllerStartsInItsDefaultStateWithDefaultParameters) {
    Animator* a = Make("Anim/Panel");
    // "Hidden" is the second state of the file but the declared default.
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    EXPECT_FALSE(a->GetBool("PanelIn"));
    EXPECT_EQ(a->GetInteger("buttonState"), 1);
    // The two counts mirror the Panel fixture and have to be updated together with it.
    EXPECT_EQ(a->controller->States().size(), 8u);
    EXPECT_EQ(a->controller->Transitions().size(), 12u);
    EXPECT_FALSE(a->IsInTransition());
    Step(kDt, 3);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    // The first evaluation samples time 0 and does not advance, so three frames make two steps: 2
    // * 0.125 s in a 0.5 s state gives 0.5.
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 2 * kDt / 0.5f);
}

// Follows one full cycle Hidden, In, Shown, Out, Hidden. The closing comparison of the complete
// call list also proves that no event fired twice during the long waits.
TEST_F(AnimatorTest, BoolParameterDrivesThePanelInAndOut) {
    Animator* a = Make("Anim/Panel");
    Transform* t = a->GetTransform();
    Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 0.0f);

    a->SetBool("PanelIn", true);
    // The transition, the first sample of the new state and its event at time 0 all happen in this
    // one frame; the state's time starts to advance with the next frame.
    Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "In");
    EXPECT_EQ(g_calls, std::vector<std::string>({"InAnimationStart"}));
    Step(kDt, 2);  // 0.25 s into the 0.5 s clip
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 0.5f);
    Step(kDt, 2);  // reaches the clip's end: exit time 1 leaves for Shown
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.0f);
    // Shown must hold for as long as PanelIn stays true; 20 frames are 2.5 s, far longer than
    // either panel clip.
    Step(kDt, 20);
    EXPECT_EQ(a->CurrentStateName(), "Shown");

    a->SetBool("PanelIn", false);
    Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Out");
    Step(kDt, 4);  // the last frame of the out clip fires OutAnimationEnd, then Hidden
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    Step(kDt, 10);
    EXPECT_EQ(g_calls, std::vector<std::string>({"InAnimationStart", "InAnimationEnd", "OutAnimationStart", "OutAnimationEnd"}));
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 0.0f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    // The shakes field serves as the expected number of events and, when it is not zero, as the
    // sign that the Shake state must be entered.
    struct Case {
        bool resetBeforeShown;
        int shakes;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.resetBeforeShown ? "reset before use" : "latched");
        TestSupport::ResetRuntime();
        g_calls.clear();
        Animator* a = Make("Anim/Panel");
        a->SetTrigger("shake");  // nothing in Hidden tests it
        Step(kDt, 10);
        EXPECT_EQ(a->CurrentStateName(), "Hidden");
        if (c.resetBeforeShown) a->ResetTrigger("shake");
        a->SetBool("PanelIn", true);
        // One frame enters In at time 0 and four more of 0.125 s make up its 0.5 s, so the fifth
        // frame ends in Shown without having tested Shown's own transitions yet.
        Step(kDt, 5);  // Hidden -> In, then 0.5 s to Shown
        EXPECT_EQ(a->CurrentStateName(), "Shown");
        Step(kDt);     // Shown's transitions: the latched trigger is used here
        EXPECT_EQ(a->CurrentStateName(), c.shakes ? "Shake" : "Shown");
        // 40 frames are 5 s. A trigger that was not consumed would start the shake again on
        // returning to Shown, and the count below would exceed 1.
        Step(kDt, 40);  // the shake ends after 0.25 s; the trigger was consumed
        EXPECT_EQ(a->CurrentStateName(), "Shown");
        EXPECT_EQ(Count("ShakeStart"), c.shakes);
    }
}

TEST_F(AnimatorTest, IntAndFloatConditionsSelectTheirStates) {
    Animator* a = Make("Anim/Panel");
    struct Case {
        std::function<void(Animator*)> set;
        const char* state;
    };
    // The order matters, as all cases run on one animator and each starts in the state the
    // previous one left. Cases 1 and 3 return to Hidden so that the next can leave it, and by the
    // time level is tested buttonState is 0, which satisfies neither "equals 2" nor "less than 0".
    const Case cases[] = {
        {[](Animator* x) { x->SetInteger("buttonState", 2); }, "Two"},     // equals 2
        {[](Animator* x) { x->SetInteger("buttonState", 3); }, "Hidden"},  // not equals 2
        {[](Animator* x) { x->SetInteger("buttonState", -4); }, "Low"},    // less than 0
        {[](Animator* x) { x->SetInteger("buttonState", 0); }, "Hidden"},  // greater than -1
        {[](Animator* x) { x->SetFloat("level", 0.75f); }, "Big"},         // greater than 0.5
        {[](Animator* x) { x->SetFloat("level", 0.5f); }, "Big"},          // not less than 0.5
        {[](Animator* x) { x->SetFloat("level", 0.25f); }, "Hidden"},      // less than 0.5
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        cases[i].set(a);
        Step(kDt);
        EXPECT_EQ(a->CurrentStateName(), cases[i].state);
    }
    EXPECT_EQ(a->GetInteger("buttonState"), 0);
    EXPECT_FLOAT_EQ(a->GetFloat("level"), 0.25f);
}

TEST_F(AnimatorTest, PlayJumpsToTheNamedStateAtOnce) {
    Animator* a = Make("Anim/Panel");
    Step(kDt, 3);
    // Play takes effect without a Step: the name and the time are already those of the new state,
    // but its clip has not been sampled and its events have not fired.
    a->Play("Out");
    EXPECT_EQ(a->CurrentStateName(), "Out");
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.0f);
    Step(kDt);  // samples the start of the out clip
    EXPECT_FLOAT_EQ(a->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_EQ(g_calls, std::vector<std::string>({"OutAnimationStart"}));
    // An unknown name leaves the current state alone and costs one warning.
    a->Play("Nowhere");
    EXPECT_EQ(a->CurrentStateName(), "Out");
    EXPECT_EQ(WarningsMentioning("Nowhere"), 1);
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateAndParameterDefaults) {
    Animator* a = Make("Anim/Panel");
    a->SetBool("PanelIn", true);
    a->SetInteger("buttonState", 5);
    // Five frames are enough to reach Shown; the rest only let it settle.
    Step(kDt, 8);
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    a->Rebind();
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(a->CurrentStateNormalizedTime(), 0.0f);
    EXPECT_FALSE(a->GetBool("PanelIn"));
    EXPECT_EQ(a->GetInteger("buttonState"), 1);
    // Had the old PanelIn value survived the Rebind, the panel would open again within these
    // frames.
    Step(kDt, 8);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndIsIgnored) {
    Animator* a = Make("Anim/Panel");
    a->SetBool("Missing", true);
    // The warning is given once per name, not per call: two SetBool calls, a SetTrigger and the
    // GetBool below yield a single message.
    a->SetBool("Missing", false);
    a->SetTrigger("Missing");
    EXPECT_FALSE(a->GetBool("Missing"));
    EXPECT_EQ(WarningsMentioning("'Missing'"), 1);
    // A parameter of another type counts as unknown for that setter.
    a->SetBool("buttonState", true);
    EXPECT_EQ(WarningsMentioning("'buttonState'"), 1);
    // The rejected SetBool must not have altered the integer, which keeps its default of 1.
    EXPECT_EQ(a->GetInteger("buttonState"), 1);
    Step(kDt, 4);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, ParametersSetBeforeTheFirstEvaluationTakeEffect) {
    // The batch holds back the Awakes until EndBatch. Without it PanelOpener could wake before the
    // Animator it looks up has been added.
    World::Get().BeginBatch();
    GameObject* go = World::Get().CreateObject("Panel");
    go->AddComponent<PanelOpener>();
    Animator* a = go->AddComponent<Animator>();
    // The controller has to be assigned before EndBatch, because PanelOpener's SetBool needs the
    // PanelIn parameter to exist by then.
    a->controller = AnimatorController::Load("Anim/Panel");
    World::Get().EndBatch();  // PanelOpener's Awake runs first and sets PanelIn
    // The animator's own Awake runs after the parameter was set and must not put it back to its
    // default.
    EXPECT_TRUE(a->GetBool("PanelIn"));
    Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "In");
}

TEST_F(AnimatorTest, InactiveAnimatorHoldsAndReactivationStartsOver) {
    struct Case {
        const char* name;
        std::function<void(Animator*, bool)> setActive;
    };
    // Disabling the component and deactivating its object are separate paths into the same
    // behaviour, so both run through the same checks.
    const Case cases[] = {
        {"disabled component", [](Animator* a, bool on) { a->SetEnabled(on); }},
        {"inactive object", [](Animator* a, bool on) { a->GetGameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        Animator* a = Make("Anim/Panel");
        a->SetBool("PanelIn", true);
        Step(kDt, 2);
        EXPECT_EQ(a->CurrentStateName(), "In");
        c.setActive(a, false);
        // 0.3 differs from what the Hidden clip writes (0), so a write by the stopped animator
        // would show, and so does the first write after reactivation.
        a->GetTransform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        Step(kDt, 10);
        EXPECT_FLOAT_EQ(a->GetTransform()->GetLocalScale().x, 0.3f) << "an inactive animator writes nothing";
        c.setActive(a, true);
        // Checked before any Step: the return to the default state and the parameter defaults
        // happens in the activation itself.
        EXPECT_EQ(a->CurrentStateName(), "Hidden");
        EXPECT_FALSE(a->GetBool("PanelIn"));
        // If PanelIn were still true, this frame would already lead to In.
        Step(kDt);
        EXPECT_EQ(a->CurrentStateName(), "Hidden");
        EXPECT_FLOAT_EQ(a->GetTransform()->GetLocalScale().x, 0.0f);
    }
}

TEST_F(AnimatorTest, ClipSamplingWritesEachKindOfProperty) {
    GameObject* go = World::Get().CreateObject("Slider");
    // The object names and the nesting are part of the test, since the clip finds its targets
    // through them; a renamed object would leave its curves unbound.
    GameObject* child = World::Get().CreateObject("Child", go->GetTransform());
    GameObject* flag = World::Get().CreateObject("Flag", child->GetTransform());
    auto* tint = go->AddComponent<AnimTint>();
    auto* image = go->AddComponent<Image>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimatorController::Load("Anim/Slide"));
    const float step = 0.25f;
    // Five frames cover t = 0, 0.25, 0.5, 0.75 and 1. These values are exact in binary, so the
    // comparisons at 0.5 and 0.75 fall precisely on the keys.
    for (int k = 0; k <= 4; ++k) {
        const float t = step * static_cast<float>(k);
        SCOPED_TRACE("t = " + std::to_string(t));
        World::Get().Step(step);  // the first evaluation samples time 0
        // The rotation eases in and out between its keys: at t = 0.25 the factor is 0.0625 * 2.5 =
        // 0.15625, giving about 14.06 degrees where a linear curve would give 22.5.
        const float smooth = t * t * (3 - 2 * t);
        EXPECT_NEAR(go->GetTransform()->GetLocalPosition().x, 10.0f * t, 1e-4f);
        EXPECT_NEAR(child->GetTransform()->GetLocalEulerAngles().z, 90.0f * smooth, 1e-3f);
        const Vec3 scale = child->GetTransform()->GetLocalScale();
        // Stepped keys do not blend, and the new value already holds at the key's own time, hence
        // < 0.5 and an exact comparison.
        EXPECT_EQ(scale, t < 0.5f ? Vec3(1, 1, 1) : Vec3(2, 3, 4));
        // The object is inactive at first and is switched on at 0.5, so the animator has to reach
        // targets that are inactive.
        EXPECT_EQ(flag->IsActiveSelf(), t >= 0.5f);
        EXPECT_NEAR(tint->color.r, 1.0f - t, 1e-5f);
        EXPECT_NEAR(tint->color.b, t, 1e-5f);
        EXPECT_NEAR(tint->color.a, 1.0f - t, 1e-5f);
        // The component is disabled from 0.75 on, yet its colour is still expected to follow the
        // curves in the last two rounds.
        EXPECT_EQ(tint->IsEnabled(), t < 0.75f);
        // Only the alpha channel of the Image's colour is animated.
        EXPECT_NEAR(image->color.a, 1.0f - t, 1e-5f);
        EXPECT_FLOAT_EQ(image->color.r, 1.0f);
        // The fill waits at 0 until 0.5 and then rises to 1: at t = 0.75 it is 0.25 * 2 = 0.5.
        EXPECT_NEAR(image->fillAmount, t < 0.5f ? 0.0f : (t - 0.5f) * 2.0f, 1e-5f);
    }
    // A curve that found no target would have logged a warning.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AnimatorTest, SpriteKeysSwapTheSpriteAndColourKeysTint) {
    GameObject* go = World::Get().CreateObject("Blinker");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    go->AddComponent<Animator>()->SetController(AnimatorController::Load("Anim/Blink"));
    for (int k = 0; k <= 4; ++k) {
        const float t = 0.25f * static_cast<float>(k);
        SCOPED_TRACE("t = " + std::to_string(t));
        World::Get().Step(0.25f);
        // The key at 0.5 sets no sprite, so the renderer's pointer must become null instead of
        // keeping "Dot". The ASSERT protects the access to the name.
        if (t < 0.5f) {
            ASSERT_NE(renderer->sprite, nullptr);
            EXPECT_EQ(renderer->sprite->name, "Dot");
        } else {
            EXPECT_EQ(renderer->sprite, nullptr);
        }
        EXPECT_NEAR(renderer->color.r, 1.0f, 1e-6f);
        EXPECT_NEAR(renderer->color.g, 1.0f - t, 1e-5f);
        // Alpha runs from 1 to 128/255: about 0.751 at t = 0.5 and 0.502 at t = 1.
        EXPECT_NEAR(renderer->color.a, 1.0f - t * (1.0f - 128.0f / 255.0f), 1e-5f);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AnimatorTest, MissingTargetsAreSkippedWithOneWarning) {
    // No child "Child", no AnimTint, no Image: only the root's position is bound.
    Animator* a = Make("Anim/Slide", "Bare");
    Step(0.25f, 3);
    // Three frames reach 0.5 s, half way to x = 10, so the one bound curve keeps working beside
    // the unbound ones.
    EXPECT_NEAR(a->GetTransform()->GetLocalPosition().x, 5.0f, 1e-4f);
    // One message for each unbound curve: the child's rotation and scale, the flag's active state,
    // the tint's colour and enabled state, and the image's alpha and fill. Three frames have run,
    // so a warning per frame would give a higher count.
    EXPECT_EQ(WarningsMentioning("curve"), 7);
    a->Play("Slide");
    Step(0.25f, 2);
    EXPECT_EQ(WarningsMentioning("curve"), 7) << "re-entering a state does not warn again";
}

TEST_F(AnimatorTest, EventsFireOnceEachWhateverTheFrameSteps) {
    struct Case {
        const char* name;
        std::vector<float> frames;
    };
    // The first frame of each list only samples time 0, so its length does not count: 70 sixtieths
    // advance 69/60 = 1.15 s, five frames of 0.3 s advance 1.2 s, and the 0.016 s frames merely
    // start the state before a jump. A jump must fire every event it passes, in time order.
    const Case cases[] = {
        {"sixtieths", std::vector<float>(70, 1.0f / 60.0f)},
        {"exact hits", std::vector<float>(9, 0.25f)},
        {"0.3 s frames", std::vector<float>(5, 0.3f)},
        {"one big jump", {0.016f, 2.0f}},
        {"two jumps", {0.016f, 0.6f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        g_calls.clear();
        Animator* a = Make("Anim/Events");
        for (float dt : c.frames) World::Get().Step(dt);
        Step(0.5f, 4);  // well past the end: nothing fires again
        EXPECT_EQ(g_calls, std::vector<std::string>({"InAnimationStart", "Quarter:4", "Named:half", "OutAnimationEnd"}));
        EXPECT_GE(a->CurrentStateNormalizedTime(), 1.0f);
        // The log is new in each round, so its records start out empty. The size is asserted
        // because the lines below index into it.
        ASSERT_EQ(log->records.size(), 4u);
        const AnimationEvent& named = log->records[2];
        EXPECT_EQ(named.functionName, "Named");
        EXPECT_EQ(named.stringParameter, "half");
        EXPECT_EQ(named.objectParameter, "PanelContent");
        EXPECT_FLOAT_EQ(named.floatParameter, 0.5f);
        EXPECT_EQ(log->records[1].intParameter, 4);
        ASSERT_NE(named.clip, nullptr);
        EXPECT_EQ(named.clip->Name(), "Events");
    }
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLoop) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int ticks;
    };
    // A tick falls every 0.5 s, starting at 0.25. A jump may span several loops and must fire each
    // one's event: 2.6 s passes 0.25, 0.75, 1.25, 1.75 and 2.25, while 2.75 lies beyond it. The
    // 121 frames advance 120/60 = 2 s, as the first does not advance.
    const Case cases[] = {
        {"2 s of sixtieths", std::vector<float>(121, 1.0f / 60.0f), 4},  // ticks at 0.25, 0.75, 1.25, 1.75
        {"a 1.1 s jump", {0.016f, 1.1f}, 2},                              // 0.25 and 0.75
        {"a 2.6 s jump", {0.016f, 2.6f}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        g_calls.clear();
        Make("Anim/Ticker");
        for (float dt : c.frames) World::Get().Step(dt);
        EXPECT_EQ(Count("Tick"), c.ticks);
    }
}

TEST_F(AnimatorTest, EventThatDestroysTheObjectEndsTheStep) {
    // The returned pointer is dropped on purpose, since the animator will not survive the second
    // frame.
    Make("Anim/DestroyHalfway");
    Step(0.016f);
    Step(2.0f);  // both events lie in this frame; the first destroys the object
    // The world must keep stepping after an animator was destroyed from inside its own event call,
    // and the second event must never arrive.
    Step(0.5f, 2);
    EXPECT_EQ(g_calls, std::vector<std::string>({"DestroySelf"}));
}

TEST_F(AnimatorTest, SceneDataSetsTheControllerAndCallbacksReachTheAnimator) {
    const std::string scene = R"({ "objects": [
        { "name": "Panel", "components": [
            { "type": "AnimEventLog" },
            { "type": "Animator", "controller": "Anim/Panel", "speed": 2.0 } ] } ] })";
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::LoadSceneText(scene, "anim.scene", &roots));
    ASSERT_EQ(roots.size(), 1u);
    Animator* a = roots[0]->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->controller, nullptr);
    EXPECT_EQ(a->controller->Name(), "Panel");
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    // Play works here as a callback by method name with a string argument, and the state has
    // changed before the next Step.
    EXPECT_EQ(Callback::InvokeMethod(roots[0], "Play", CallArg::String("Shown")), 1);
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    EXPECT_EQ(Callback::InvokeMethod(roots[0], "SetTrigger", CallArg::String("shake")), 1);
    // Shown's first evaluation after Play already uses the waiting trigger, so Shake is entered in
    // this frame and starts at time 0.
    Step(kDt);
    EXPECT_EQ(a->CurrentStateName(), "Shake");
    Step(kDt);  // at speed 2 the 0.25 s shake ends after 0.125 s
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    EXPECT_EQ(g_calls, std::vector<std::string>({"ShakeStart"}));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AnimatorTest, AnIntParameterDefaultTakesOnlyWholeNumbersAnIntHolds) {
    struct Case {
        const char* value;
        bool taken;
        int expected;
    };
    // The values are pasted into the JSON unquoted, so the last one is a JSON string and is
    // refused although it reads as a number. 2.0 is whole and accepted. The bounds are tested on
    // both sides, because converting an out-of-range floating-point value to int is undefined in
    // C++ and a narrowed integer could wrap to a plausible number.
    const Case cases[] = {
        {"7", true, 7},
        {"2.0", true, 2},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483647", true, std::numeric_limits<int>::max()},
        {"2.5", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"7.77778e+80", false, 0},
        {"-1e300", false, 0},
        {"\"7\"", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const std::string text = std::string(R"({ "parameters": [ { "name": "n", "type": "int", "default": )") + c.value +
                                 R"( } ], "states": [ { "name": "Idle" } ], "defaultState": "Idle" })";
        auto controller = AnimatorController::Parse(text, "Numbers", problems);
        // A refused default does not fail the parse: the parameter remains, its default is 0 and a
        // problem is reported.
        ASSERT_NE(controller, nullptr) << c.value;
        ASSERT_EQ(controller->Parameters().size(), 1u) << c.value;
        EXPECT_EQ(controller->Parameters()[0].defaultInt, c.expected) << c.value;
        EXPECT_EQ(problems.empty(), c.taken) << c.value << (problems.empty() ? "" : ": " + problems.front());
    }
}

TEST_F(AnimatorTest, ClipFileProblemsAreReportedAndSkipped) {
    std::vector<std::string> problems;
    // Holds five mistakes, each reported once: a key whose value is an array, a curve without a
    // property, an event after the clip's end, an event without a function and an unknown field.
    auto clip = AnimationClip::Parse(R"({
        "length": 2,
        "curves": [ { "property": "localPosition.x", "keys": [[0, 1], [1, [1, 2]]] },
                    { "keys": [[0, 1]] } ],
        "events": [ { "time": 3, "function": "Late" }, { "time": 1 } ],
        "extra": 1 })",
                                     "Bad", problems);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Curves().size(), 1u);
    EXPECT_EQ(clip->Curves()[0].times.size(), 1u);
    ASSERT_EQ(clip->Events().size(), 1u);
    // The event at time 3 is kept but moved back to the clip's length of 2; only the one without a
    // function is dropped.
    EXPECT_FLOAT_EQ(clip->Events()[0].time, 2.0f);
    EXPECT_EQ(problems.size(), 5u);
    problems.clear();
    // Text that is not JSON gives no clip at all, unlike the faulty entries above.
    EXPECT_EQ(AnimationClip::Parse("{ not json", "Broken", problems), nullptr);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(AnimationClip::Load("Anim/DoesNotExist"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // Load reports the absent file through the log, where the listener collects it; without this
    // the check in TearDown would fail the test.
    errors.clear();
}

}  // namespace
