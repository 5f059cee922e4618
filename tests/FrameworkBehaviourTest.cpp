// The behaviour base: registration protocol across enable/disable and the
// first frame, singletons (first wins, null after the live one is gone),
// timed move/scale helpers, hierarchy and interface lookups, layers, aspect
// interpolation, the persistent flags and the checked component lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/GameManager.h"
#include "framework/KavroBehaviour.h"
#include "framework/KavroExtensions.h"
#include "framework/Singleton.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;

namespace {

// Exercises the behaviour base, singletons, timed routines and lookups inside the test process, on
// a real world with no window or script. A test builds objects, advances them with Frame() in
// steps of 1/60 s, and reads the outcome from counters in Subscriber, from frame numbers and tags
// in FinishWatcher, or from the log. World, singletons, log listeners and screen size are shared
// state of the process, so the fixture resets the runtime on both sides of a test. The event bus
// has to be created before the first Frame() of a subscriber, because subscribing looks it up at
// that moment.
constexpr double kDt = 1.0 / 60.0;

// Counts the registration hooks; listens to evTap while registered.
class Subscriber : public KavroBehaviour, public EventManager::IListener {
public:
    int registers = 0;
    int unregisters = 0;
    int taps = 0;
    // Points to a counter owned by the test; null means that no outside count is kept.
    int* unregisterSink = nullptr;  // counts past the object's lifetime
    // The count goes up whether or not a bus exists, so the counter measures calls of the hook and
    // CountListeners measures real subscriptions.
    void Register() override {
        KavroBehaviour::Register();
        ++registers;
        if (auto* bus = EventManager::Instance()) bus->AddListener(&EventBase::evTap, this);
    }
    // Counted before the bus lookup, so a call is still recorded when the bus is already gone, as
    // can happen while everything is torn down at quit.
    void Unregister() override {
        KavroBehaviour::Unregister();
        ++unregisters;
        if (unregisterSink) ++*unregisterSink;
        if (auto* bus = EventManager::Instance()) bus->RemoveListener(this);
    }
    // Counts evTap alone, so another event delivered here would leave taps unchanged.
    void OnEvent(const EventBase* ev, const std::string&, Component*, const EventParam&) override {
        if (ev->Equals(&EventBase::evTap)) ++taps;
    }
};

// Registered so that Instantiate can copy it.
ENGINE_COMPONENT_AS(Subscriber, "FrameworkTestSubscriber") { t.Base<KavroBehaviour>(); }

// Records the frame and tag of every evCameraStopped it receives.
class FinishWatcher : public KavroBehaviour, public EventManager::IListener {
public:
    // The frame number is taken at delivery, which lets a test compare it with the frame in which
    // a movement arrived. The entries of frames and tags with the same index belong to the same
    // event.
    std::vector<uint64_t> frames;
    std::vector<std::string> tags;
    void OnEvent(const EventBase*, const std::string& tag, Component*, const EventParam&) override {
        frames.push_back(Time::FrameCount());
        tags.push_back(tag);
    }
};

// A second singleton type, to show that each type has its own instance.
class OtherManager : public Singleton<OtherManager> {};

// A component without behaviour: something to look up by type, and a plain passenger of a scene.
class Marker : public Component {};

// Fixture that gives a test an empty runtime and collects the warnings logged meanwhile. Tests
// that need events call MakeBus() themselves, since some check a world with no objects in it.
class FrameworkBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        // Keeps expected warnings off the console. The listener below still receives them, because
        // the print level does not filter what listeners get.
        Log::SetPrintLevel(LogLevel::Error);
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        Log::RemoveListener(logId_);
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Info);
        // The aspect test changes the global screen size; later tests get the usual one back.
        Screen::SetSize(1920, 1080);
    }
    // One fixed step, independent of the real clock, so frame counts in the tests are repeatable.
    static void Frame() { World::Get().Step(kDt); }
    static EventManager* MakeBus() { return GameObject::Create("EventManager")->AddComponent<EventManager>(); }
    // Creates an object with one T on it and returns the component; the object is reached through
    // GetGameObject(). T's creation hooks have run by the time this returns, but not its first
    // frame.
    template <class T>
    static T* Make(const std::string& name, Transform* parent = nullptr) {
        return World::Get().CreateObject(name, parent)->AddComponent<T>();
    }

    std::vector<std::string> warnings;
    int logId_ = 0;
};

}  // namespace

// ----- registration protocol -----

TEST_F(FrameworkBehaviourTest, SubscribesAtTheFirstFrameNotAtCreation) {
    MakeBus();
    auto* s = Make<Subscriber>("s");
    EXPECT_EQ(s->registers, 0);
    Frame();
    EXPECT_EQ(s->registers, 1);
    // A second frame shows that subscribing belongs to the first frame only and is not repeated.
    Frame();
    EXPECT_EQ(s->registers, 1);
    EXPECT_EQ(s->unregisters, 0);
}

TEST_F(FrameworkBehaviourTest, EventPostedInTheCreationFrameDoesNotReachTheNewObject) {
    EventManager* bus = MakeBus();
    auto* s = Make<Subscriber>("s");
    // Posted between creation and first frame, when the subscriber is not yet on the bus.
    bus->PostNotification(&EventBase::evTap);
    Frame();
    EXPECT_EQ(s->taps, 0);
    // Delivery is immediate: the tap is counted with no Frame() in between. The zero above
    // therefore means that the first event was missed, not that it was still queued.
    bus->PostNotification(&EventBase::evTap);
    EXPECT_EQ(s->taps, 1);
}

// Disabling by deactivating the object or by disabling the component, then
// enabling again in the same frame.
struct ToggleCase {
    // Plain function pointers are enough, as the lambdas below capture nothing. The name labels
    // failures through SCOPED_TRACE.
    const char* name;
    void (*disable)(Subscriber*);
    void (*enable)(Subscriber*);
};
const ToggleCase kToggles[] = {
    {"object", [](Subscriber* s) { s->GetGameObject()->SetActive(false); }, [](Subscriber* s) { s->GetGameObject()->SetActive(true); }},
    {"component", [](Subscriber* s) { s->SetEnabled(false); }, [](Subscriber* s) { s->SetEnabled(true); }},
};

// Traces the counts through one toggle: registers is 1 after the first frame, disabling makes
// unregisters 1, and enabling makes registers 2 at once, without waiting for a frame. The later
// frames must add nothing.
TEST_F(FrameworkBehaviourTest, DisableAndEnableInOneFrameResubscribesExactlyOnce) {
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.name);
        // Each case needs its own empty world; otherwise the bus and subscriber of the previous
        // case would still be there and disturb the counts. Pointers from the previous round are
        // invalid after this, which is why they are declared inside the loop.
        TestSupport::ResetRuntime();
        EventManager* bus = MakeBus();
        auto* s = Make<Subscriber>("s");
        Frame();
        ASSERT_EQ(s->registers, 1);
        c.disable(s);
        EXPECT_EQ(s->unregisters, 1);
        c.enable(s);
        EXPECT_EQ(s->registers, 2);
        Frame();
        Frame();
        EXPECT_EQ(s->registers, 2);
        EXPECT_EQ(s->unregisters, 1);
        // One entry and one tap per post: a double subscription would show here even if the hook
        // counters agreed.
        EXPECT_EQ(bus->CountListeners(&EventBase::evTap), 1);
        bus->PostNotification(&EventBase::evTap);
        EXPECT_EQ(s->taps, 1);
    }
}

TEST_F(FrameworkBehaviourTest, DisabledBeforeItsFirstFrameSubscribesOnItsNextEnableAndNotTwice) {
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        EventManager* bus = MakeBus();
        auto* s = Make<Subscriber>("s");
        // Disabled before any frame, so there is no subscription to undo, and unregisters has to
        // stay 0 as well.
        c.disable(s);
        Frame();
        EXPECT_EQ(s->registers, 0);
        EXPECT_EQ(s->unregisters, 0);
        c.enable(s);
        // Enabling subscribes immediately, although the first frame of the component has not run
        // yet.
        EXPECT_EQ(s->registers, 1);
        Frame();  // its first frame now runs, and must not subscribe again
        Frame();
        EXPECT_EQ(s->registers, 1);
        EXPECT_EQ(bus->CountListeners(&EventBase::evTap), 1);
    }
}

TEST_F(FrameworkBehaviourTest, CopyOfASubscribedObjectSubscribesAtItsOwnFirstFrame) {
    EventManager* bus = MakeBus();
    auto* s = Make<Subscriber>("s");
    // Set before copying, to show that the tag travels with the copy.
    s->EventTagName = "authored";
    Frame();
    ASSERT_EQ(bus->CountListeners(&EventBase::evTap), 1);
    GameObject* copy = Instantiate(s->GetGameObject());
    auto* c = copy->GetComponent<Subscriber>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetEventTag(), "authored");
    // Compared with a starting value, so the check holds whatever count the copy begins with.
    const int before = c->registers;
    Frame();
    EXPECT_EQ(c->registers, before + 1);
    // The original keeps its subscription and the copy adds its own.
    EXPECT_EQ(bus->CountListeners(&EventBase::evTap), 2);
}

TEST_F(FrameworkBehaviourTest, ApplicationQuitUnsubscribesOnce) {
    MakeBus();
    auto* s = Make<Subscriber>("s");
    int unregisters = 0;
    // Quit releases s, so its own counter cannot be read afterwards; the local variable outlives
    // it.
    s->unregisterSink = &unregisters;
    // Without this frame s would never have subscribed, and there would be nothing to unsubscribe
    // at quit.
    Frame();
    World::Get().Quit();  // releases s
    // Quit runs the quit hook and then the disable hook of the destruction:
    // only one of them may unsubscribe.
    EXPECT_EQ(unregisters, 1);
}

// ----- singletons -----

TEST_F(FrameworkBehaviourTest, InstanceIsNullUntilTheFirstCreationAndNeverCreatesOne) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // Asking for the instance must have no side effect: the world is still empty after the call.
    EXPECT_EQ(World::Get().ObjectCount(), 0);
    auto* first = Make<GameManager>("GameManager");
    EXPECT_EQ(GameManager::Instance(), first);
    // The instance is kept per type, so creating a GameManager leaves OtherManager without one.
    EXPECT_EQ(OtherManager::Instance(), nullptr);
}

TEST_F(FrameworkBehaviourTest, DuplicateSingletonIsDestroyedAtOnceAndInstanceKeepsTheFirst) {
    auto* first = Make<GameManager>("GameManager");
    GameObject* dupObject = GameObject::Create("Duplicate");
    auto* dup = dupObject->AddComponent<GameManager>();
    // The duplicate is only marked as destroyed here; its memory lasts until the next frame step,
    // so dup and dupObject may be read before Frame() but not after it.
    EXPECT_TRUE(dup->IsDestroyed());
    EXPECT_TRUE(dupObject->IsDestroyed());
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
    Frame();  // the duplicate's memory goes; the first stays the instance
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_FALSE(first->IsDestroyed());
    // The end of a duplicate must not count as the end of the live instance, which would bring the
    // warning about a destroyed singleton.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FrameworkBehaviourTest, SingletonSurvivesSceneLoads) {
    auto* gm = Make<GameManager>("GameManager");
    // Creation alone moves the object to the survivor scene, which ReplaceScene leaves in place;
    // SceneObject stays in the ordinary scene and goes with it.
    EXPECT_EQ(gm->GetGameObject()->GetSceneHandle(), World::kSurvivorScene);
    Make<Marker>("SceneObject");
    World::Get().ReplaceScene("Next");
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(GameObject::Find("SceneObject"), nullptr);
    EXPECT_EQ(GameObject::Find("GameManager"), gm->GetGameObject());
}

TEST_F(FrameworkBehaviourTest, AfterTheLiveInstanceIsDestroyedAtQuitInstanceIsNullWithTheWarning) {
    Make<GameManager>("GameManager");
    Frame();
    World::Get().Quit();
    // Drops anything logged during the quit itself, so the single warning below must come from the
    // Instance() call.
    warnings.clear();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "[Singleton] Instance 'Kavro::Framework::GameManager' already destroyed on application quit. "
              "Won't create again - returning null.");
    // Final for the run: a new one does not bring it back.
    Make<GameManager>("Late");
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// ----- timed helpers -----

TEST_F(FrameworkBehaviourTest, MoveToPositionEndsExactlyAtTheTargetAndPostsOneFrameLater) {
    MakeBus();
    auto* watcher = Make<FinishWatcher>("watcher");
    EventManager::Instance()->AddListener(&EventBase::evCameraStopped, watcher);
    auto* mover = Make<KavroBehaviour>("mover");
    mover->EventTagName = "moverTag";
    // Most of these fractions have no exact binary form, so a position built up from steps could
    // miss the target by a rounding error. The exact comparison in the loop needs the last step to
    // land on the target itself.
    const Vec3 from{0.1f, -2.3f, 0.7f}, to{3.3f, 1.1f, -0.9f};
    Frame();
    mover->StartRoutine(mover->MoveToPosition(from, to, 0.5f, nullptr, &EventBase::evCameraStopped));
    Transform* t = mover->GetTransform();
    uint64_t arrived = 0;
    float lastX = t->GetPosition().x;
    // The limit of 120 frames is 2 s, four times the length of the move, so a routine that never
    // arrives fails the test instead of hanging it. The loop stops in the arrival frame, before
    // the event is due.
    for (int i = 0; i < 120 && !arrived; ++i) {
        Frame();
        Vec3 p = t->GetPosition();
        if (p == to) {
            arrived = Time::FrameCount();
        } else {
            EXPECT_GE(p.x, lastX);  // monotonic along the way
            EXPECT_LT(p.x, to.x);
        }
        lastX = p.x;
    }
    ASSERT_NE(arrived, 0u);
    // 0.5 s at 60 frames per second after the start in frame 1, give or take
    // the rounding of the sum.
    EXPECT_NEAR(static_cast<double>(arrived), 30.0, 1.0);
    // Arrival and event are separate steps: the target is reached in one frame and the event
    // follows in the next.
    EXPECT_TRUE(watcher->frames.empty());
    Frame();
    ASSERT_EQ(watcher->frames.size(), 1u);
    EXPECT_EQ(watcher->frames[0], arrived + 1);
    // The event carries the tag of the behaviour whose routine ran, not that of the watcher.
    EXPECT_EQ(watcher->tags[0], "moverTag");
    // One more frame, to show that the event is posted once and the position stays put.
    Frame();
    EXPECT_EQ(watcher->frames.size(), 1u);
    EXPECT_EQ(t->GetPosition(), to);
}

TEST_F(FrameworkBehaviourTest, MoveWithTempoZeroJumpsAtTheFirstStep) {
    MakeBus();
    auto* watcher = Make<FinishWatcher>("watcher");
    EventManager::Instance()->AddListener(&EventBase::evCameraStopped, watcher);
    auto* mover = Make<KavroBehaviour>("mover");
    GameObject* target = GameObject::Create("target");
    Frame();
    const Vec3 to{5, 6, 7};
    // An explicit target is moved in place of the mover, which stays at the origin.
    mover->StartRoutine(mover->MoveToPosition({0, 0, 0}, to, 0.0f, target, &EventBase::evCameraStopped));
    // No frame has run since the start: StartRoutine carries the routine to its first pause, and
    // with a duration of zero that already includes the jump.
    EXPECT_EQ(target->GetTransform()->GetPosition(), to);
    EXPECT_EQ(mover->GetTransform()->GetPosition(), Vec3(0));
    EXPECT_TRUE(watcher->frames.empty());
    Frame();
    EXPECT_EQ(watcher->frames.size(), 1u);
}

TEST_F(FrameworkBehaviourTest, ScaleToValueWaitsItsDelayThenEndsExactlyAndPostsOneFrameLater) {
    MakeBus();
    auto* watcher = Make<FinishWatcher>("watcher");
    EventManager::Instance()->AddListener(&EventBase::evCameraStopped, watcher);
    auto* owner = Make<KavroBehaviour>("owner");
    GameObject* target = GameObject::Create("target");
    const Vec3 from{1, 1, 1}, to{0.3f, 2.7f, 1.9f};
    target->GetTransform()->SetLocalScale(from);
    Frame();
    // The first 0.25f is the delay and the second the duration, so at 60 frames per second each
    // takes about 15 frames.
    owner->StartRoutine(owner->ScaleToValue(0.25f, from, to, 0.25f, target, &EventBase::evCameraStopped));
    // The delay: 15 frames at 60 per second leave the scale alone.
    for (int i = 0; i < 14; ++i) {
        // Checks 14 frames and not 15, because the summed frame times may round to either side of
        // 0.25 s on the fifteenth.
        Frame();
        EXPECT_EQ(target->GetTransform()->GetLocalScale(), from) << "frame " << i;
    }
    uint64_t arrived = 0;
    // Sixty frames are ample for the end of the delay and the 15 or so frames of scaling.
    for (int i = 0; i < 60 && !arrived; ++i) {
        Frame();
        if (target->GetTransform()->GetLocalScale() == to) arrived = Time::FrameCount();
    }
    ASSERT_NE(arrived, 0u);
    EXPECT_TRUE(watcher->frames.empty());
    Frame();
    ASSERT_EQ(watcher->frames.size(), 1u);
    EXPECT_EQ(watcher->frames[0], arrived + 1);
}

TEST_F(FrameworkBehaviourTest, MoveEndsAndStillPostsWhenItsTargetIsDestroyed) {
    MakeBus();
    auto* watcher = Make<FinishWatcher>("watcher");
    EventManager::Instance()->AddListener(&EventBase::evCameraStopped, watcher);
    auto* owner = Make<KavroBehaviour>("owner");
    GameObject* target = GameObject::Create("target");
    Frame();
    // At 10 s the move would last about 600 frames, so an event within the next few frames can
    // only come from the loss of the target.
    owner->StartRoutine(owner->MoveToPosition({0, 0, 0}, {1, 0, 0}, 10.0f, target, &EventBase::evCameraStopped));
    Frame();
    Destroy(target);
    Frame();
    Frame();
    EXPECT_EQ(watcher->frames.size(), 1u);
    EXPECT_EQ(owner->GetTransform()->GetPosition(), Vec3(0));  // never falls back to its own object
}

TEST_F(FrameworkBehaviourTest, DelayMethodOfZeroRunsAtTheNextFrameStep) {
    auto* owner = Make<KavroBehaviour>("owner");
    Frame();
    int calls = 0;
    // Unlike a move of zero duration, a delay of zero still waits for the next frame step and does
    // not run inside StartRoutine.
    owner->StartRoutine(owner->DelayMethod([&calls] { ++calls; }, 0.0f));
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    owner->StartRoutine(owner->DelayMethod([&calls] { ++calls; }, 0.1f));
    // 0.1 s is six frames of 1/60 s: five pass without a call, and the sixth makes it.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 2);
}

// ----- lookups -----

TEST_F(FrameworkBehaviourTest, FindObjectsOfTypeInHierarchySearchesChildrenAndGrandchildrenOnly) {
    // The root carries a Marker too, so its absence from the result shows that the search starts
    // below it.
    auto* root = Make<Marker>("root");
    Transform* r = root->GetTransform();
    auto* c1 = Make<Marker>("c1", r);
    auto* g1 = Make<Marker>("g1", c1->GetTransform());
    Make<Marker>("gg1", g1->GetTransform());  // great-grandchild: not searched
    auto* c2 = Make<Marker>("c2", r);
    auto* g2 = Make<Marker>("g2", c2->GetTransform());
    c2->GetGameObject()->SetActive(false);  // inactive children are searched
    World::Get().CreateObject("plain", r);  // no Marker
    std::vector<Marker*> found = KavroBehaviour::FindObjectsOfTypeInHierarchy<Marker>(root->GetGameObject());
    // The order matters as well: a child comes first, then its own children, then the next child.
    EXPECT_EQ(found, (std::vector<Marker*>{c1, g1, c2, g2}));
}

// An interface implemented by some components.
class IProbe {
public:
    // Not a Component itself, so lookups have to get from a component to this interface by its
    // runtime type.
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};
class ProbeA : public KavroBehaviour, public IProbe {
public:
    int Value() const override { return 1; }
};
// Derives from Component directly, which shows that the interface search is not limited to
// KavroBehaviour types.
class ProbeB : public Component, public IProbe {
public:
    int Value() const override { return 2; }
};

TEST_F(FrameworkBehaviourTest, InterfaceLookupsFindImplementersOnTheObjectAndInActiveObjects) {
    GameObject* go = GameObject::Create("holder");
    auto* own = go->AddComponent<Marker>();
    (void)own;
    auto* a = go->AddComponent<ProbeA>();
    auto* b = go->AddComponent<ProbeB>();
    // Compared as IProbe pointers, since the interface part of a ProbeA can lie at a different
    // address from the object itself.
    EXPECT_EQ(a->GetInterfaceComponent<IProbe>(), static_cast<IProbe*>(a));
    auto* other = Make<ProbeB>("other");
    auto* hidden = Make<ProbeA>("hidden");
    // In contrast to the hierarchy search, this one skips inactive objects, so hidden must be
    // missing from the list.
    hidden->GetGameObject()->SetActive(false);
    std::vector<IProbe*> all = KavroBehaviour::FindObjectsOfInterface<IProbe>();
    // Both implementers on the one object are listed, followed by the one created later; the
    // Marker is left out.
    EXPECT_EQ(all, (std::vector<IProbe*>{a, b, other}));
    auto* lone = Make<Marker>("lone");
    (void)lone;
    auto* noProbe = Make<KavroBehaviour>("kb");
    // Other objects in the world do implement IProbe, so null shows that this lookup stays on the
    // component's own object.
    EXPECT_EQ(noProbe->GetInterfaceComponent<IProbe>(), nullptr);
}

TEST_F(FrameworkBehaviourTest, MoveToLayerKeepsNoChangeObjectsButVisitsTheirChildren) {
    const int noChange = Layers::NameToLayer("NoChange");
    // An unknown layer name would make the comparisons below meaningless, so the test stops here
    // if the project has no such layer.
    ASSERT_GE(noChange, 0);
    const int ui = Layers::NameToLayer("UI");
    GameObject* root = GameObject::Create("root");
    GameObject* kept = World::Get().CreateObject("kept", root->GetTransform());
    kept->SetLayer(noChange);
    GameObject* underKept = World::Get().CreateObject("underKept", kept->GetTransform());
    GameObject* deep = World::Get().CreateObject("deep", underKept->GetTransform());
    GameObject* sibling = World::Get().CreateObject("sibling", root->GetTransform());
    // Inactive objects change layer like the others.
    sibling->SetActive(false);
    KavroBehaviour::MoveToLayer(root, ui);
    EXPECT_EQ(root->GetLayer(), ui);
    EXPECT_EQ(kept->GetLayer(), noChange);
    // The exempt layer protects just the object that is on it; the walk goes on through its
    // children and below.
    EXPECT_EQ(underKept->GetLayer(), ui);
    EXPECT_EQ(deep->GetLayer(), ui);
    EXPECT_EQ(sibling->GetLayer(), ui);
}

TEST_F(FrameworkBehaviourTest, FindFinalCoordInterpolatesBetweenFourThirdsAndWideAndExtrapolates) {
    struct Case {
        int w, h;
        float expected;
    };
    // min 10, max 20. 1024x768 is 4:3; 1775x1000 is the wide end; 2:1 is
    // beyond it; 5:4 is below 4:3.
    const Case cases[] = {{1024, 768, 10.0f}, {1775, 1000, 20.0f}, {2000, 1000, 10.0f + 10.0f * (2.0f - 1.3333334f) / (1.775f - 1.3333334f)},
                          {1280, 1024, 10.0f + 10.0f * (1.25f - 1.3333334f) / (1.775f - 1.3333334f)}};
    // The value is min + (max - min) * (aspect - 4/3) / (1.775 - 4/3), without clamping. For 2:1
    // that is 10 + 10 * 0.6667 / 0.4417, about 25.1; for 5:4 it is 10 - 10 * 0.0833 / 0.4417,
    // about 8.1.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(KavroBehaviour::FindFinalCoord(10, 20), c.expected, 1e-4) << c.w << "x" << c.h;
    }
    Screen::SetSize(2000, 1000);
    EXPECT_GT(KavroBehaviour::FindFinalCoord(10, 20), 20.0f);
    Screen::SetSize(1280, 1024);
    EXPECT_LT(KavroBehaviour::FindFinalCoord(10, 20), 10.0f);
}

// ----- small helpers -----

TEST_F(FrameworkBehaviourTest, GameManagerRemembersThatTheMainSceneWasShown) {
    auto* gm = Make<GameManager>("GameManager");
    EXPECT_FALSE(gm->HasMainLoaded());
    gm->MainLoaded();
    // Read through Instance() and not gm, the way another scene would ask.
    EXPECT_TRUE(GameManager::Instance()->HasMainLoaded());
}

TEST_F(FrameworkBehaviourTest, GetSafeComponentLogsAndAnswersNullWhenMissing) {
    std::vector<std::string> errors;
    int id = Log::AddListener([&errors](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    GameObject* go = GameObject::Create("Holder");
    auto* m = go->AddComponent<Marker>();
    // Logging is switched on for the two lookups and off again below, so the setting does not leak
    // into other tests.
    DLog::SetLogEnable(true);
    EXPECT_EQ(KavroExtensions::GetSafeComponent<Marker>(go), m);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(KavroExtensions::GetSafeComponent<GameManager>(go), nullptr);
    DLog::SetLogEnable(false);
    // The listener writes to a local vector, so it has to be removed before the test returns. That
    // is also why the ASSERT comes after it: a failing ASSERT leaves the function at once and
    // would skip the removal.
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Expected to find component of type Kavro::Framework::GameManager but found none (Holder)");
}

TEST_F(FrameworkBehaviourTest, SingleCoordinateSettersKeepTheOtherTwo) {
    GameObject* parent = GameObject::Create("parent");
    // The offset of the parent makes world and local coordinates differ, so a setter working in
    // the wrong space is caught. The child starts at world (11, 22, 33), and SetX to 0 gives (0,
    // 22, 33).
    parent->GetTransform()->SetPosition({10, 20, 30});
    GameObject* child = World::Get().CreateObject("child", parent->GetTransform());
    Transform* t = child->GetTransform();
    t->SetLocalPosition({1, 2, 3});
    KavroExtensions::SetX(t, 0);
    EXPECT_EQ(t->GetPosition(), Vec3(0, 22, 33));
    KavroExtensions::SetY(t, 5);
    KavroExtensions::SetZ(t, -1);
    EXPECT_EQ(t->GetPosition(), Vec3(0, 5, -1));
    // The local setters replace all three values in turn, so the result no longer depends on the
    // world position set above.
    KavroExtensions::SetLocalX(t, 7);
    KavroExtensions::SetLocalY(t, 8);
    KavroExtensions::SetLocalZ(t, 9);
    EXPECT_EQ(t->GetLocalPosition(), Vec3(7, 8, 9));
}
