// Start-up from whichever scene loads first, the persistent objects, the
// scene controllers' order and music, and the scene manager: its four
// transition types, back stack, refusals and timings, on the real
// transition templates and the Test_Scene* scenes of the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseSceneController.h"
#include "framework/GameManager.h"
#include "framework/ISceneMusic.h"
#include "framework/InitManager.h"
#include "framework/JSONSerializer.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"
#include "framework/PersistentCanvas.h"
#include "framework/SceneManager.h"
#include "framework/TransitionChanger.h"
#include "framework/TransitionSettings.h"
#include "framework/transitionTwoImages.h"
#include "tests/FrameworkTestScenes.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace FrameworkTest;
using TT = SceneManager::TransitionType;

namespace {

// ----- stand-ins for the managers of the layers above -----

// What the stand-ins saw when they were created.
std::vector<std::string> g_created;

// These two types are empty, but they must stay distinct. FakeEntry decides existence by component
// type, so if the UI and input entries shared one class, the input entry's Exists would find the
// UI manager and report that an input manager is already there.
class FakeManager : public KavroBehaviour {};
class FakeInput : public KavroBehaviour {};

class FakeLocalization : public KavroBehaviour {
public:
    // Goes into the same list as the creations, so a test can check where the refresh falls among
    // the managers' turns.
    void RefreshCurrenteLanguage() { g_created.push_back("RefreshCurrenteLanguage"); }
};

// A sound manager with a scripted main-theme state that records its calls.
class FakeSound : public KavroBehaviour, public ISceneMusic {
public:
    // The state is static because start-up creates the component through its factory: a test has
    // to script these values before there is an instance to set them on. They also outlive the
    // instance, which is why Reset runs around each test and before each music case.
    static inline bool musicOn = true;
    static inline std::shared_ptr<AudioClip> clip;
    static inline bool playing = false;
    static inline float volume = 0.5f;
    static inline std::vector<std::string> calls;

    bool MusicOn() const override { return musicOn; }
    std::shared_ptr<AudioClip> ClipMainTheme() const override { return clip; }
    bool IsPlayingMainTheme() const override { return playing; }
    float VolumeMainTheme() const override { return volume; }
    void FadeMaintTheme(std::shared_ptr<AudioClip> c, float v, bool loop) override {
        // std::to_string prints six decimals, so a fade to "Theme" at 0.4f with looping is
        // recorded as "FadeMaintTheme Theme 0.400000 loop". The expected strings in the music
        // table must follow this format exactly. A null clip is written as "none".
        calls.push_back("FadeMaintTheme " + (c ? c->Name() : std::string("none")) + " " + std::to_string(v) + (loop ? " loop" : ""));
    }
    void FadeVolumeMainTheme(float v) override { calls.push_back("FadeVolumeMainTheme " + std::to_string(v)); }
    static void Reset() {
        musicOn = true;
        clip.reset();
        playing = false;
        volume = 0.5f;
        calls.clear();
    }
};

// Replaces factory entries for one test and puts the previous ones back.
class FactoryOverride {
public:
    // Save has to come before Register; the other way round it would store the replacement as the
    // entry to restore.
    void Set(const std::string& name, ManagerFactories::Entry entry) {
        Save(name);
        ManagerFactories::Register(name, std::move(entry));
    }
    void Remove(const std::string& name) {
        Save(name);
        ManagerFactories::Unregister(name);
    }
    // The entry that was registered before the first override of `name`.
    const ManagerFactories::Entry* Original(const std::string& name) const {
        // Saved entries are searched before the registry, so a name overridden several times still
        // yields its first entry and a wrapper is never wrapped again. The result is null if
        // nothing was registered. The pointer may lead into saved_, which a later Set or Remove
        // can reallocate, so copy the entry before overriding anything else.
        for (auto& [n, e] : saved_)
            if (n == name) return e ? &*e : nullptr;
        return ManagerFactories::Find(name);
    }
    ~FactoryOverride() {
        // An empty optional means that the name had no entry before the test, so restoring it
        // means unregistering it. Each name is saved once, so the order of the loop doesn't
        // matter.
        for (auto& [n, e] : saved_) {
            if (e) ManagerFactories::Register(n, *e);
            else ManagerFactories::Unregister(n);
        }
    }

private:
    void Save(const std::string& name) {
        // The first save for a name wins. Without this early return, a second Set on the same name
        // would append the test's own replacement, and the destructor would put that one back
        // last.
        for (auto& [n, e] : saved_)
            if (n == name) return;
        const ManagerFactories::Entry* cur = ManagerFactories::Find(name);
        saved_.emplace_back(name, cur ? std::optional<ManagerFactories::Entry>(*cur) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<ManagerFactories::Entry>>> saved_;
};

template <class T>
ManagerFactories::Entry FakeEntry(const std::string& name) {
    ManagerFactories::Entry e;
    // Existence is a search of the world for a component of type T, whatever its object is called.
    // Two entries built with the same T therefore answer for each other.
    e.Exists = [] { return World::Get().FindObjectOfType<T>() != nullptr; };
    // The name is captured by copy because the entry stays registered long after this function has
    // returned, when the reference parameter may no longer be valid.
    e.Create = [name](GameObject& go) -> Component* {
        g_created.push_back(name);
        return go.AddComponent<T>();
    };
    return e;
}

// Records wake and first-frame order, and whether start-up had happened
// when it woke.
std::vector<std::string> g_order;
class OrderProbe : public KavroBehaviour {
public:
    // Looks for InitManager at the very moment of waking, which tells whether the framework was
    // already up when an ordinary scene object woke.
    void Awake() override {
        KavroBehaviour::Awake();
        g_order.push_back(std::string("probe awake, init ") + (World::Get().FindObjectOfType<InitManager>() ? "present" : "absent"));
    }
    void Start() override {
        KavroBehaviour::Start();
        g_order.push_back("probe start");
    }
};
class OrderController : public BaseSceneController {
public:
    void Awake() override {
        // Logged before the base Awake, which runs start-up, so this line comes ahead of whatever
        // that call wakes or creates. Start does the reverse and logs after the base call.
        g_order.push_back("controller awake");
        BaseSceneController::Awake();
    }
    void Start() override {
        BaseSceneController::Start();
        g_order.push_back("controller start");
    }
};

// Records every evChangeWithDouble with its parameter.
class DoubleWatcher : public KavroBehaviour, public EventManager::IListener {
public:
    std::vector<std::string> params;
    void OnEvent(const EventBase* ev, const std::string&, Component*, const EventParam& p) override {
        // Events of other kinds are dropped, so params can be compared as a whole list with the
        // expected parameters.
        if (ev->Equals(&EventBase::evChangeWithDouble)) params.push_back(p.ToText());
    }
};

class FrameworkSceneTest : public FrameworkSceneFixture {
protected:
    // The recording lists and FakeSound's state are globals that outlive a test, so they are
    // emptied here; entries left by an earlier test would break the exact list comparisons.
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        g_created.clear();
        g_order.clear();
        FakeSound::Reset();
    }
    // The factories member is destroyed after TearDown has returned, so the overrides are still
    // registered while the base fixture cleans up.
    void TearDown() override {
        FakeSound::Reset();
        FrameworkSceneFixture::TearDown();
    }

    static SceneManager* Manager() { return SceneManager::Instance(); }
    // Steps frames until the scene manager accepts changes again.
    static int UntilIdle() {
        // Passes on the number of frames stepped. Callers assert that it is above zero before they
        // check the scene, and the fade test multiplies it by kDt to measure the duration.
        return FramesUntil([] { return !Manager()->IsLoadingLevel(); });
    }
    // A forward change that is waited out.
    static void Change(const std::string& scene, TT type) {
        // A failed ASSERT leaves this helper and not the test that called it; the failure is
        // recorded and the test carries on. The three checks cover acceptance, completion and
        // arrival in the requested scene.
        ASSERT_TRUE(Manager()->StartLoadingLevel(scene, type, false)) << scene;
        ASSERT_GT(UntilIdle(), 0);
        ASSERT_EQ(Scenes::GetActiveSceneName(), scene);
    }

    // GoogleTest builds a new fixture object for each test, so its destructor puts the factory
    // entries back before the next test begins.
    FactoryOverride factories;
};

}  // namespace

// ----- start-up -----

TEST_F(FrameworkSceneTest, ASceneLoadedDirectlyBootsTheFramework) {
    Boot(kSceneB);  // not through any splash scene
    for (const char* name : {"InitManager", "SceneManager", "EventManager", "JsonManager", "SingletonCanvas", "QuizManager",
                             "InfoManager", "GameManager"}) {
        // "QuizManager" switches itself off once the questions are read; it is still there.
        GameObject* go = nullptr;
        // Compares the names of the root objects directly, so that an object which is switched off
        // still counts as present.
        for (GameObject* root : World::Get().Roots())
            if (root->GetName() == name) go = root;
        ASSERT_NE(go, nullptr) << name;
        EXPECT_EQ(go->GetSceneHandle(), World::kSurvivorScene) << name << " survives scene loads";
    }
    EXPECT_NE(GameObject::Find("InitManager")->GetComponent<InitManager>(), nullptr);
    EXPECT_NE(GameObject::Find("InitManager")->GetComponent<InitManager>()->GetLog(), nullptr);
    EXPECT_EQ(SceneManager::Instance(), GameObject::Find("SceneManager")->GetComponent<SceneManager>());
    EXPECT_EQ(EventManager::Instance(), GameObject::Find("EventManager")->GetComponent<EventManager>());
    EXPECT_EQ(JSONSerializer::Instance(), GameObject::Find("JsonManager")->GetComponent<JSONSerializer>());
    EXPECT_EQ(PersistentCanvas::Instance(), GameObject::Find("SingletonCanvas")->GetComponent<PersistentCanvas>());
    EXPECT_EQ(GameManager::Instance(), GameObject::Find("GameManager")->GetComponent<GameManager>());
    // The persistent canvas and the scene's own canvas are separate objects, and a higher
    // sortingOrder draws on top. With equal or lower order, a fade could run underneath the
    // interface that it has to hide.
    Canvas* overlay = GameObject::Find("SingletonCanvas")->GetComponent<Canvas>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->sortingOrder, GameObject::Find("Canvas")->GetComponent<Canvas>()->sortingOrder)
        << "the fade panel draws above the scene's interface";
    // The streamed message is evaluated only when the check fails, that is when errors has at
    // least one entry, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrameworkSceneTest, LaterScenesCreateNoSecondSetOfManagersOrPersistentObjects) {
    Boot(kSceneA);
    SceneManager* sm = SceneManager::Instance();
    EventManager* bus = EventManager::Instance();
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    // The route B, A, C returns to the scene that booted the framework, so a controller that has
    // already run start-up once is loaded a second time as well.
    for (const char* next : {kSceneB, kSceneA, kSceneC}) {
        ASSERT_TRUE(Scenes::LoadScene(next));
        Frames(2);
        ASSERT_EQ(Scenes::GetActiveSceneName(), next);
        for (const char* name : {"InitManager", "SceneManager", "EventManager", "JsonManager", "SingletonCanvas", "QuizManager",
                                 "InfoManager", "GameManager", "SceneController"})
            EXPECT_EQ(CountNamed(name), 1) << name << " after loading " << next;
    }
    // Comparing the pointers shows that the same instances survived. The name counts alone would
    // also pass if an old manager had been destroyed and replaced by a new one.
    EXPECT_EQ(SceneManager::Instance(), sm);
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_EQ(PersistentCanvas::Instance(), canvas);
}

TEST_F(FrameworkSceneTest, ManagersAreCreatedInTheFixedOrderEachOnlyWhenAbsent) {
  for (bool busBefore : {false, true}) {
    SCOPED_TRACE(busBefore ? "a bus exists before start-up" : "nothing exists before start-up");
    TestSupport::ResetRuntime();
    g_created.clear();
    // Wrap the framework's own entries to see their turn; stand-ins for the rest.
    for (const char* name : {KavroConstants::SceneManagerName, KavroConstants::EventManagerName, KavroConstants::JsonManagerName}) {
        // Original keeps returning the framework's entry on the second pass, when the registry
        // already holds the wrapper from the first. Reading the registry here would nest the
        // wrappers and record each name twice.
        ManagerFactories::Entry real = *factories.Original(name);
        ManagerFactories::Entry wrapped = real;
        // The real entry and the name are captured by value because the wrapper runs in Boot,
        // after this loop iteration and its locals are gone.
        wrapped.Create = [real, n = std::string(name)](GameObject& go) {
            g_created.push_back(n);
            return real.Create(go);
        };
        factories.Set(name, wrapped);
    }
    factories.Set(KavroConstants::SoundManagerName, FakeEntry<FakeSound>(KavroConstants::SoundManagerName));
    factories.Set(KavroConstants::UIManagerName, FakeEntry<FakeManager>(KavroConstants::UIManagerName));
    ManagerFactories::Entry loc = FakeEntry<FakeLocalization>(KavroConstants::LocalizationManagerName);
    // Replaces the stock Create so that the refresh runs straight after the component is added. In
    // the expected list it therefore sits between LocalizationManager and EventManager.
    loc.Create = [](GameObject& go) -> Component* {
        g_created.push_back(KavroConstants::LocalizationManagerName);
        FakeLocalization* m = go.AddComponent<FakeLocalization>();
        m->RefreshCurrenteLanguage();
        return m;
    };
    factories.Set(KavroConstants::LocalizationManagerName, loc);
    factories.Set(KavroConstants::InputManagerName, FakeEntry<FakeInput>(KavroConstants::InputManagerName));

    // A bus that already exists is kept: no second one is made.
    EventManager* existing = busBefore ? GameObject::Create("MyBus")->AddComponent<EventManager>() : nullptr;
    Boot(kSceneA);
    std::vector<std::string> expected = {"SceneManager", "SoundManager", "UIManager", "LocalizationManager",
                                         "RefreshCurrenteLanguage", "EventManager", "JsonManager", "InputManager"};
    // Index 5 is "EventManager", counting from zero and including the refresh entry at index 4.
    // With a bus already present, its Create must not run, so it is missing from the record.
    if (busBefore) expected.erase(expected.begin() + 5);
    EXPECT_EQ(g_created, expected);
    // The existing bus sits on an object called "MyBus", so the count for the name "EventManager"
    // is 0 in that pass. This shows that presence is judged by the component and not by the
    // object's name.
    EXPECT_EQ(CountNamed("EventManager"), busBefore ? 0 : 1);
    if (busBefore) {
        EXPECT_EQ(EventManager::Instance(), existing);
    }
    for (const char* name : {"SceneManager", "SoundManager", "UIManager", "LocalizationManager", "JsonManager", "InputManager"})
        EXPECT_EQ(CountNamed(name), 1) << name;
  }
}

TEST_F(FrameworkSceneTest, ManagersWithoutARegisteredFactoryAreSkippedWithoutALogLine) {
    // Removing a name that has no entry is harmless: Save stores an empty optional, and the
    // destructor unregisters the name again.
    for (const char* name : {KavroConstants::SoundManagerName, KavroConstants::UIManagerName, KavroConstants::LocalizationManagerName,
                             KavroConstants::InputManagerName, BaseSceneController::QuizManagerName,
                             BaseSceneController::InfoManagerName})
        factories.Remove(name);
    Boot(kSceneA);
    for (const char* name : {"SoundManager", "UIManager", "LocalizationManager", "InputManager"}) EXPECT_EQ(CountNamed(name), 0) << name;
    EXPECT_NE(GameObject::Find("EventManager"), nullptr);
    // The persistent data objects are still made (empty), once.
    EXPECT_EQ(CountNamed("QuizManager"), 1);
    EXPECT_EQ(CountNamed("InfoManager"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A manager without a factory is an accepted setup, so skipping it must leave no warning as
    // well as no error.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(FrameworkSceneTest, RegisteredDataHoldersAreCreatedOnThePersistentObjects) {
    // The two holders use different component types on purpose. With a shared type, the Exists of
    // one entry would find the other's component.
    factories.Set(BaseSceneController::QuizManagerName, FakeEntry<FakeManager>("QuizManager"));
    factories.Set(BaseSceneController::InfoManagerName, FakeEntry<FakeLocalization>("InfoManager"));
    Boot(kSceneA);
    ASSERT_NE(GameObject::Find("QuizManager"), nullptr);
    EXPECT_NE(GameObject::Find("QuizManager")->GetComponent<FakeManager>(), nullptr);
    EXPECT_NE(GameObject::Find("InfoManager")->GetComponent<FakeLocalization>(), nullptr);
    ASSERT_TRUE(Scenes::LoadScene(kSceneB));
    Frames(2);
    EXPECT_EQ(CountNamed("QuizManager"), 1);
    EXPECT_EQ(CountNamed("InfoManager"), 1);
}

TEST_F(FrameworkSceneTest, WithoutTheCanvasTemplateTheNextSceneStillMakesNoSecondPersistentObjects) {
    Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR_TESTS);  // scenes without any templates
    factories.Set(BaseSceneController::QuizManagerName, FakeEntry<FakeManager>("QuizManager"));
    auto boot = [] {
        // Adds a bare controller by hand, since the scenes under this content root bring none of
        // the templates. Each call stands for the controller of one loaded scene.
        World::Get().CreateObject("SceneController")->AddComponent<BaseSceneController>();
    };
    boot();
    Frame();
    ASSERT_TRUE(Scenes::LoadScene("Beta"));
    Frame();
    boot();  // the next scene's controller
    Frame();
    // There is no SingletonCanvas for the second controller to find, yet the data objects from the
    // first boot must still be recognised: QuizManager and GameManager stay at one each.
    EXPECT_EQ(CountNamed("SingletonCanvas"), 0);
    EXPECT_EQ(CountNamed("QuizManager"), 1);
    EXPECT_EQ(CountNamed("GameManager"), 1);
    EXPECT_FALSE(errors.empty()) << "the missing template is logged";
}

TEST_F(FrameworkSceneTest, ControllersWakeBeforeTheirSceneAndStartAfterIt) {
    World& world = World::Get();
    // The batch holds waking back until EndBatch, when both objects exist. The probe is created
    // first but the controller must wake first, so the order tested doesn't follow from the order
    // of creation.
    world.BeginBatch();  // built like a scene file: the probe comes first
    world.CreateObject("Probe")->AddComponent<OrderProbe>();
    world.CreateObject("SceneController")->AddComponent<OrderController>();
    world.EndBatch();
    Frame();
    // The controller brackets its scene: it wakes first, so other objects find the framework
    // ready, and it starts last, after their Start has run.
    const std::vector<std::string> expected = {"controller awake", "probe awake, init present", "probe start", "controller start"};
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameworkSceneTest, UnloadingAControllerTellsTheManagersOnce) {
    int resets = 0;
    ManagerFactories::Entry input = FakeEntry<FakeManager>(KavroConstants::InputManagerName);
    input.OnPageUnloaded = [&resets] { ++resets; };
    factories.Set(KavroConstants::InputManagerName, input);
    Boot(kSceneA);
    // The counter is cumulative: booting must give 0, the load of the second scene 1 and that of
    // the third 2. A higher number would mean that one unload reported more than once.
    EXPECT_EQ(resets, 0);
    ASSERT_TRUE(Scenes::LoadScene(kSceneB));
    Frame();
    EXPECT_EQ(resets, 1);
    ASSERT_TRUE(Scenes::LoadScene(kSceneC));
    Frame();
    EXPECT_EQ(resets, 2);
}

// ----- the scene's listener and music -----

struct MusicCase {
    const char* name;
    bool musicOn;
    const char* playingClip;  // null: no clip on the channel
    bool playing;
    float playingVolume;
    const char* sceneTheme;   // null: the scene keeps the music
    // Goes into the controller's Volume, while playingVolume is what the sound manager reports for
    // the channel. The glide row differs in just these two, 0.5 against 0.25.
    float sceneVolume;
    bool listenerEnabled;
    // The exact calls expected on the sound manager, in order. An empty list means that the
    // controller must not touch the music.
    std::vector<std::string> calls;
};

TEST_F(FrameworkSceneTest, ControllersSetTheListenerAndTheMainThemeFromTheSoundManager) {
    // The rows follow one decision. A scene without a theme changes nothing. A different clip, a
    // stopped one or none at all leads to FadeMaintTheme with looping. The same clip already
    // playing leads to FadeVolumeMainTheme if the volumes differ, for example 0.5 to 0.25, and to
    // no call if both are 0.25.
    const MusicCase cases[] = {
        {"music off disables the listener", false, nullptr, false, 0.5f, nullptr, 1.0f, false, {}},
        {"another clip playing: cross-fade", true, "OuterSpace", true, 0.5f, "Theme", 0.4f, true, {"FadeMaintTheme Theme 0.400000 loop"}},
        {"same clip stopped: start it", true, "Theme", false, 0.4f, "Theme", 0.4f, true, {"FadeMaintTheme Theme 0.400000 loop"}},
        {"nothing on the channel: start", true, nullptr, false, 0.5f, "Theme", 1.0f, true, {"FadeMaintTheme Theme 1.000000 loop"}},
        {"same clip, other volume: glide", true, "Theme", true, 0.5f, "Theme", 0.25f, true, {"FadeVolumeMainTheme 0.250000"}},
        {"same clip, same volume: nothing", true, "Theme", true, 0.25f, "Theme", 0.25f, true, {}},
        {"no theme: keep the music", true, "OuterSpace", true, 0.5f, nullptr, 0.3f, true, {}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        FakeSound::Reset();
        factories.Set(KavroConstants::SoundManagerName, FakeEntry<FakeSound>(KavroConstants::SoundManagerName));
        // The channel state must be in place before EndBatch, because the controller creates the
        // sound manager and reads its answers as it wakes.
        FakeSound::musicOn = c.musicOn;
        if (c.playingClip) FakeSound::clip = AudioClip::FromSamples(c.playingClip, std::vector<float>(200, 0.0f));
        FakeSound::playing = c.playing;
        FakeSound::volume = c.playingVolume;

        World& world = World::Get();
        world.BeginBatch();
        AudioListener* listener = world.CreateObject("Main Camera")->AddComponent<AudioListener>();
        auto* ctrl = world.CreateObject("SceneController")->AddComponent<BaseSceneController>();
        // The theme is built by a separate FromSamples call from the clip on the channel, and in
        // the "same clip" rows the two have the name "Theme" in common. Theme and Volume are set
        // inside the batch so that the waking controller already sees them.
        if (c.sceneTheme) ctrl->MainTheme = AudioClip::FromSamples(c.sceneTheme, std::vector<float>(200, 0.0f));
        ctrl->Volume = c.sceneVolume;
        world.EndBatch();

        // No frame has been stepped, so the listener and the music must already be settled when
        // EndBatch returns.
        EXPECT_EQ(ctrl->GetListener(), listener);
        EXPECT_EQ(listener->IsEnabled(), c.listenerEnabled);
        EXPECT_EQ(FakeSound::calls, c.calls);
    }
}

TEST_F(FrameworkSceneTest, WithoutASoundManagerTheListenerAndMusicAreLeftAlone) {
    factories.Remove(KavroConstants::SoundManagerName);
    World& world = World::Get();
    world.BeginBatch();
    AudioListener* listener = world.CreateObject("Main Camera")->AddComponent<AudioListener>();
    auto* ctrl = world.CreateObject("SceneController")->AddComponent<BaseSceneController>();
    ctrl->MainTheme = AudioClip::FromSamples("Theme", std::vector<float>(200, 0.0f));
    world.EndBatch();
    // Called directly as well as through waking, since the method can be used at any time and has
    // to cope without a sound manager even though a theme is set.
    ctrl->PlayMainTheme();
    EXPECT_TRUE(listener->IsEnabled());
    EXPECT_EQ(ctrl->GetListener(), listener);
}

// ----- scene manager: back stack and refusals -----

TEST_F(FrameworkSceneTest, ASecondChangeInTheSameFrameIsRefusedAndPushesNothing) {
    for (TT type : {TT::RAW, TT::IMAGE, TT::DOUBLE_IMAGE, TT::FADE}) {
        SCOPED_TRACE(SceneManager::TransitionTypeName(type));
        TestSupport::ResetRuntime();
        Boot(kSceneA);
        EXPECT_TRUE(Manager()->StartLoadingLevel(kSceneB, type, false));
        EXPECT_TRUE(Manager()->IsLoadingLevel());
        // The refusal is tried with another type and with the same type, so it can't depend on
        // which transition is running.
        EXPECT_FALSE(Manager()->StartLoadingLevel(kSceneC, TT::RAW, false));
        EXPECT_FALSE(Manager()->StartLoadingLevel(kSceneC, type, false));
        ASSERT_EQ(Manager()->SceneHistorical.size(), 1u);
        // An entry holds the scene that was entered and then the scene to return to, here B and A.
        // The refused requests for C must have left no entry, or a later back move would go to the
        // wrong scene.
        EXPECT_EQ(Manager()->SceneHistorical.back(), SceneStructure(kSceneB, kSceneA));
        ASSERT_GT(UntilIdle(), 0);
        EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    }
}

TEST_F(FrameworkSceneTest, ForwardThenBackReturnsWithTheSameTypeAndRestoresTheStack) {
    for (TT type : {TT::RAW, TT::IMAGE, TT::DOUBLE_IMAGE, TT::FADE}) {
        SCOPED_TRACE(SceneManager::TransitionTypeName(type));
        TestSupport::ResetRuntime();
        Boot(kSceneA);
        Change(kSceneB, type);
        EXPECT_EQ(Manager()->GetPreviousSceneName(), kSceneA);
        Manager()->BackToPreviousScene(1);
        EXPECT_TRUE(Manager()->IsLoadingLevel());
        // The back move has no type argument, so the type must come from the forward change. It is
        // read while the move is still running.
        EXPECT_EQ(Manager()->GetChosenType(), type);
        ASSERT_GT(UntilIdle(), 0);
        EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
        EXPECT_TRUE(Manager()->SceneHistorical.empty());
        EXPECT_EQ(Manager()->GetPreviousSceneName(), "");
    }
}

TEST_F(FrameworkSceneTest, BackTwiceAlongABCAndBackTwoAtOnce) {
    Boot(kSceneA);
    Change(kSceneB, TT::RAW);
    Change(kSceneC, TT::RAW);
    ASSERT_EQ(Manager()->SceneHistorical.size(), 2u);
    EXPECT_EQ(Manager()->GetPreviousSceneName(), kSceneB);
    Manager()->BackToPreviousScene(1);
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    Manager()->BackToPreviousScene(1);
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
    EXPECT_TRUE(Manager()->SceneHistorical.empty());

    Change(kSceneB, TT::RAW);
    Change(kSceneC, TT::RAW);
    // The stack holds A to B at the bottom and B to C on top. Going back two discards the top
    // entry and uses the one below, so the target is A.
    Manager()->BackToPreviousScene(2);  // B->C is dropped, A->B is used
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
    EXPECT_TRUE(Manager()->SceneHistorical.empty());
    EXPECT_EQ(loads.back(), kSceneA);
}

TEST_F(FrameworkSceneTest, BackWithTooShortAStackLogsAndChangesNothing) {
    Boot(kSceneA);
    DLog::SetLogEnable(false);  // the back-stack messages skip the framework's switch
    Change(kSceneB, TT::RAW);
    // Two steps are asked for with one entry on the stack. The request is refused as a whole: no
    // partial step is taken and the entry stays.
    Manager()->BackToPreviousScene(2);
    EXPECT_FALSE(Manager()->IsLoadingLevel());
    EXPECT_EQ(Manager()->SceneHistorical.size(), 1u);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Non ci sono abbastanza scene precedenti!!"), std::string::npos) << errors.back();
    // Steps a few frames because a change loads its scene at a later frame; a load requested by
    // mistake would show up here.
    Frames(3);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
}

TEST_F(FrameworkSceneTest, BackMovesTellThePlatformLogAndAMissingSceneKeepsTheStack) {
    Boot(kSceneA);
    DLog::SetLogEnable(false);
    std::vector<std::string> infos;
    const int id = Log::AddListener([&infos](LogLevel level, const std::string& text) {
        if (level == LogLevel::Info) infos.push_back(text);
    });
    Change(kSceneB, TT::RAW);
    Change(kSceneC, TT::RAW);
    // Adds by hand an entry whose return scene doesn't exist. The target must be checked before
    // the stack is popped, so after the failed move all three entries are still there.
    Manager()->SceneHistorical.emplace_back("Test_SceneD", "Gone_Scene");
    errors.clear();
    Manager()->BackToPreviousScene(1);
    EXPECT_FALSE(Manager()->IsLoadingLevel());
    ASSERT_EQ(Manager()->SceneHistorical.size(), 3u) << "nothing popped";
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Gone_Scene"), std::string::npos) << errors.back();
    // Takes the false entry off again, so the next back move uses the genuine B to C entry.
    Manager()->SceneHistorical.pop_back();
    Manager()->BackToPreviousScene(1);
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    Log::RemoveListener(id);
    // Exactly one pair is expected, from the move that succeeded. The refused move to the missing
    // scene must not have written such lines.
    const std::vector<std::string> btp = {std::string("btp, curr: ") + kSceneC, std::string("btp, prev: ") + kSceneB};
    std::vector<std::string> seen;
    // rfind with position 0 matches just at the start of the line, so this keeps the lines that
    // begin with "btp" and skips other info output.
    for (const std::string& line : infos)
        if (line.rfind("btp", 0) == 0) seen.push_back(line);
    EXPECT_EQ(seen, btp);
}

TEST_F(FrameworkSceneTest, ZeroBacksActAsOneAndDoNothingOnAnEmptyStack) {
    Boot(kSceneA);
    errors.clear();
    Manager()->BackToPreviousScene(0);
    EXPECT_FALSE(Manager()->IsLoadingLevel());
    // Zero steps on an empty stack is silent, unlike a request for more steps than a filled stack
    // holds, which logs an error.
    EXPECT_TRUE(errors.empty());
    Change(kSceneB, TT::RAW);
    Manager()->BackToPreviousScene(0);
    EXPECT_TRUE(Manager()->IsLoadingLevel());
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
}

TEST_F(FrameworkSceneTest, BackIsIgnoredWhileAChangeRuns) {
    Boot(kSceneA);
    Change(kSceneB, TT::RAW);
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneC, TT::IMAGE, false));
    Manager()->BackToPreviousScene(1);
    // The two entries are A to B and the running change B to C. A back move that got through would
    // have removed one and sent the player to B.
    EXPECT_EQ(Manager()->SceneHistorical.size(), 2u);
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneC);
}

TEST_F(FrameworkSceneTest, AChangeToAnUnknownSceneOrTypeIsRefusedWithALogLine) {
    Boot(kSceneA);
    EXPECT_FALSE(Manager()->StartLoadingLevel("No_Such_Scene", TT::RAW, false));
    // The value 0 is cast in because it is none of the valid types. The scene itself exists, so
    // the refusal here can come from the type alone.
    EXPECT_FALSE(Manager()->StartLoadingLevel(kSceneB, static_cast<TT>(0), false));
    EXPECT_FALSE(Manager()->IsLoadingLevel());
    EXPECT_TRUE(Manager()->SceneHistorical.empty());
    // One line for each refusal, so neither is silent and neither is logged twice.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::RAW, false)) << "nothing was left blocked";
}

// ----- scene manager: timings -----

TEST_F(FrameworkSceneTest, RawAcceptsTheNextChangeAsSoonAsTheSceneHasLoaded) {
    Boot(kSceneA);
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::RAW, false));
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA) << "the load happens at the next frame";
    Frame();
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    // Raw has no animation to wait for, so the block ends in the same frame that loads the scene.
    EXPECT_FALSE(Manager()->IsLoadingLevel());
    EXPECT_TRUE(Manager()->StartLoadingLevel(kSceneC, TT::RAW, false));
}

TEST_F(FrameworkSceneTest, ImageChangesAcceptTheNextChangeOneSecondAfterTheNewSceneArrived) {
    for (TT type : {TT::IMAGE, TT::DOUBLE_IMAGE}) {
        SCOPED_TRACE(SceneManager::TransitionTypeName(type));
        TestSupport::ResetRuntime();
        Boot(kSceneA);
        // Booting may have recorded loads of its own. Clearing both lists makes index 0 the load
        // of this change.
        loads.clear();
        loadTimes.clear();
        ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, type, false));
        Frame();
        ASSERT_EQ(loads.size(), 1u);
        const double arrival = loadTimes[0];
        EXPECT_TRUE(Manager()->IsLoadingLevel());
        int frames = FramesUntil([] { return !Manager()->IsLoadingLevel(); });
        ASSERT_GT(frames, 0);
        // The wait is counted from the arrival of the scene and not from the request. Frames come
        // in steps of kDt, so acceptance may fall up to one step after the full second; 1e-6
        // absorbs rounding.
        const double accepted = Time::TimeSinceStart() - arrival;
        EXPECT_GE(accepted, 1.0 - 1e-6);
        EXPECT_LE(accepted, 1.0 + kDt + 1e-6);
        Frame();  // the destruction of the old interface takes effect at the end of that frame
        EXPECT_EQ(CountNamed("OldCanvas"), 0);
        EXPECT_EQ(Manager()->GetTransitionImage(), nullptr);
    }
}

TEST_F(FrameworkSceneTest, ImageChangeCoversWithTheTemplateOverTheOldInterfaceThenTheNewOne) {
    Boot(kSceneA);
    // The pointer is kept because the change renames this object to "OldCanvas". After the load, a
    // search for "Canvas" finds the new scene's interface instead.
    GameObject* oldUi = GameObject::Find("Canvas");
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::IMAGE, false));
    GameObject* img = Manager()->GetTransitionImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetName(), "TransitionImage(Clone)");
    EXPECT_EQ(oldUi->GetName(), "OldCanvas");
    EXPECT_EQ(img->GetTransform()->GetParent(), oldUi->GetTransform());
    // The old interface is moved out of its scene so that the load doesn't destroy it along with
    // the image that hangs below it.
    EXPECT_EQ(oldUi->GetSceneHandle(), World::kSurvivorScene);
    Animator* anim = img->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->GetBool("IsLoading"));
    ASSERT_NE(img->GetComponent<AudioSource>()->GetClip(), nullptr);
    EXPECT_EQ(img->GetComponent<AudioSource>()->GetClip()->Name(), "Down");

    Frame();  // the new scene arrives
    ASSERT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    GameObject* newUi = GameObject::Find("Canvas");
    ASSERT_NE(newUi, nullptr);
    // The image changes parent on arrival, from the old canvas to the new one, and goes in as the
    // last child. Later siblings are drawn on top, so with n children its index must be n - 1.
    EXPECT_EQ(img->GetTransform()->GetParent(), newUi->GetTransform());
    EXPECT_EQ(img->GetTransform()->GetSiblingIndex(), newUi->GetTransform()->GetChildCount() - 1) << "drawn over the new interface";
    EXPECT_FALSE(anim->GetBool("IsLoading"));
    EXPECT_EQ(img->GetComponent<AudioSource>()->GetClip()->Name(), "Up");
    EXPECT_NE(GameObject::Find("OldCanvas"), nullptr) << "kept until 1 s after the arrival";

    // The curtain covers the screen at once and its planet drops in; then it
    // rises off the new scene.
    auto* rect = img->GetComponent<RectTransform>();
    EXPECT_EQ(anim->CurrentStateName(), "Down");
    EXPECT_EQ(rect->GetAnchoredPosition(), Vec2(0, 0)) << "covering from the arrival frame on";
    const double downStart = Time::TimeSinceStart();
    ASSERT_GT(FramesUntil([&] { return anim->CurrentStateName() == "Up"; }, 40), 0);
    // The drop lasts 0.3 s and state changes are seen once per frame, hence the tolerance of one
    // step. A shorter time would mean that "Up" cut the drop short.
    EXPECT_NEAR(Time::TimeSinceStart() - downStart, 0.3, kDt + 1e-6) << "the planet's drop completes first";
    Frames(4);
    EXPECT_GT(rect->GetAnchoredPosition().y, 0.0f) << "rising";
    ASSERT_GT(FramesUntil([&] { return anim->CurrentStateName() == "Hidden"; }, 40), 0);
    EXPECT_TRUE(Manager()->IsLoadingLevel()) << "the curtain is off screen before it is destroyed";
}

TEST_F(FrameworkSceneTest, DoubleImageChangeClosesAndOpensBothHalvesWithTheirSounds) {
    Boot(kSceneA);
    auto* watcher = World::Get().CreateObject("Watcher")->AddComponent<DoubleWatcher>();
    EventManager::Instance()->AddListener(&EventBase::evChangeWithDouble, watcher);
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::DOUBLE_IMAGE, false));
    // No frame has passed since the request, so the event is raised inside StartLoadingLevel
    // itself, once, with the target scene as its parameter.
    EXPECT_EQ(watcher->params, std::vector<std::string>{kSceneB});
    GameObject* img = Manager()->GetTransitionImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetName(), "TransitionDoubleImage(Clone)");
    auto* halves = img->GetComponentInChildren<transitionTwoImages>();
    ASSERT_NE(halves, nullptr);
    Transform* right = img->GetTransform()->Find("imageDx");
    ASSERT_NE(right, nullptr);
    // The left half's animator is on the object that carries transitionTwoImages, the right one's
    // on the child "imageDx". They are separate state machines, so the flag has to be checked on
    // both and their states must change together.
    Animator* leftAnim = halves->GetGameObject()->GetComponent<Animator>();
    Animator* rightAnim = right->GetGameObject()->GetComponent<Animator>();
    EXPECT_TRUE(leftAnim->GetBool("runTransition"));
    EXPECT_TRUE(rightAnim->GetBool("runTransition"));

    Frame();  // arrival; the closing clips start and call playClose
    EXPECT_FALSE(leftAnim->GetBool("runTransition"));
    EXPECT_FALSE(rightAnim->GetBool("runTransition"));
    ASSERT_NE(halves->GetSource()->GetClip(), nullptr);
    EXPECT_EQ(halves->GetSource()->GetClip()->Name(), "Close");
    EXPECT_EQ(leftAnim->CurrentStateName(), "Closing");
    EXPECT_EQ(rightAnim->CurrentStateName(), "Closing");
    // The result is not checked here; if "Opening" is never reached within 40 frames, the state
    // and clip checks that follow fail instead.
    FramesUntil([&] { return leftAnim->CurrentStateName() == "Opening"; }, 40);
    EXPECT_EQ(rightAnim->CurrentStateName(), "Opening");
    EXPECT_EQ(halves->GetSource()->GetClip()->Name(), "Open");
    ASSERT_GT(FramesUntil([&] { return leftAnim->CurrentStateName() == "Open"; }, 40), 0);
    EXPECT_EQ(rightAnim->CurrentStateName(), "Open");
    EXPECT_TRUE(Manager()->IsLoadingLevel()) << "both doors are off screen before they are destroyed";
}

TEST_F(FrameworkSceneTest, ATransitionChangerReplacesTheDoubleImageTemplate) {
    Boot(kSceneA);
    GameObject* doors = World::Get().CreateAssetObject("StarDoors");
    // This template has the child "imageSx" but neither animators nor a transitionTwoImages. The
    // change must still run to its end with such a plain replacement.
    World::Get().CreateAssetObject("imageSx", doors->GetTransform());
    auto* changer = World::Get().CreateObject("Changer")->AddComponent<TransitionChanger>();
    changer->TransizioneNormale = doors;
    EXPECT_EQ(changer->GetGameObject()->GetSceneHandle(), World::kSurvivorScene);
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::DOUBLE_IMAGE, false));
    ASSERT_NE(Manager()->GetTransitionImage(), nullptr);
    EXPECT_EQ(Manager()->GetTransitionImage()->GetName(), "StarDoors(Clone)");
    EXPECT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    World::Get().DestroyImmediate(doors);  // templates outlive World::Reset
}

TEST_F(FrameworkSceneTest, ASceneWithoutCanvasStillGetsItsImageChange) {
    Boot(kSceneA);
    // Destroyed at once and not at the end of the frame, so the canvas is already gone when the
    // change starts and looks for one.
    World::Get().DestroyImmediate(GameObject::Find("Canvas"));
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::IMAGE, false));
    // With no interface to take over, the manager supplies a canvas of its own under the name
    // "OldCanvas", so the later cleanup by that name works the same way.
    GameObject* holder = GameObject::Find("OldCanvas");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(Manager()->GetTransitionImage()->GetTransform()->GetParent(), holder->GetTransform());
    ASSERT_GT(UntilIdle(), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    Frame();
    EXPECT_EQ(CountNamed("OldCanvas"), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrameworkSceneTest, FadeChangesGoThroughThePersistentPanelAndItsStackStaysAlone) {
    Boot(kSceneA);
    PersistentCanvas* fader = PersistentCanvas::Instance();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(Manager()->StartLoadingLevel(kSceneB, TT::FADE, false));
    EXPECT_TRUE(fader->IsTransitioning());
    // The panel keeps its own history. A change requested through the manager is recorded on the
    // manager's stack alone; if it were on both, one forward move could be undone twice.
    EXPECT_TRUE(fader->SceneHistorical.empty());
    EXPECT_EQ(Manager()->SceneHistorical.size(), 1u);
    // Requested directly on the panel in the middle of a fade. It has to be dropped without
    // disturbing the running change, which still ends in B.
    fader->TransitionIn(kSceneC, Color(0, 0, 0, 0), false);  // dropped: a change runs
    int frames = UntilIdle();
    EXPECT_FALSE(fader->IsTransitioning()) << "idle only once the fade-out has ended";
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    // 0.5 s in, the load, 0.5 s out, and the last step's event.
    EXPECT_NEAR(frames * kDt, 1.0 + 2 * kDt, kDt + 1e-6);
    EXPECT_TRUE(fader->SceneHistorical.empty());
}

TEST_F(FrameworkSceneTest, AFadeChangeIsRefusedWhileThePersistentPanelRunsOne) {
    Boot(kSceneA);
    PersistentCanvas::Instance()->TransitionIn(kSceneC, Color(0, 0, 0, 0), false);
    EXPECT_FALSE(Manager()->StartLoadingLevel(kSceneB, TT::FADE, false));
    // The panel's state must be checked before the manager pushes an entry or marks itself busy;
    // otherwise the refusal would leave a false entry or block later changes.
    EXPECT_TRUE(Manager()->SceneHistorical.empty());
    EXPECT_FALSE(Manager()->IsLoadingLevel());
}

// ----- the transition content -----

TEST_F(FrameworkSceneTest, TransitionControllersAndClipsReadCleanlyWithTheirParametersAndEvents) {
    struct ControllerCase {
        const char* path;
        const char* parameter;
        std::vector<std::string> states;
    };
    const ControllerCase controllers[] = {
        {"Transitions/Anim/TransitionImage", "IsLoading", {"Hidden", "Down", "Covered", "Up"}},
        {"Transitions/Anim/DoorLeft", "runTransition", {"Open", "Closing", "Closed", "Opening"}},
        {"Transitions/Anim/DoorRight", "runTransition", {"Open", "Closing", "Closed", "Opening"}},
    };
    for (const ControllerCase& c : controllers) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<TextAsset> text = Resources::LoadText(std::string(c.path) + ".controller");
        ASSERT_NE(text, nullptr);
        std::vector<std::string> problems;
        std::shared_ptr<AnimatorController> ctrl = AnimatorController::Parse(text->text, c.path, problems);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // A single Bool parameter with the exact name is needed: SetBool and GetBool address it by
        // text, so a renamed parameter in the content would break the link to the code.
        ASSERT_EQ(ctrl->Parameters().size(), 1u);
        EXPECT_EQ(ctrl->Parameters()[0].name, c.parameter);
        EXPECT_EQ(ctrl->Parameters()[0].type, AnimatorParameterType::Bool);
        for (const std::string& s : c.states) {
            int index = ctrl->FindState(s);
            // A fatal check, because a missing state gives a negative index, which must not be
            // used on States() in the next line.
            ASSERT_GE(index, 0) << s;
            ASSERT_NE(ctrl->States()[index].clip, nullptr) << s;
        }
    }
    // The doors' sound events sit at the start of the left door's moves.
    struct EventCase {
        const char* clip;
        const char* function;
    };
    for (const EventCase& e : {EventCase{"Transitions/Anim/DoorLeftClosing", "playClose"}, EventCase{"Transitions/Anim/DoorLeftOpening", "playOpen"}}) {
        std::shared_ptr<AnimationClip> clip = AnimationClip::Load(e.clip);
        ASSERT_NE(clip, nullptr) << e.clip;
        // Exactly one event at time 0 makes the sound begin together with the movement; a second
        // event would play it again.
        ASSERT_EQ(clip->Events().size(), 1u) << e.clip;
        EXPECT_EQ(clip->Events()[0].functionName, e.function);
        EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.0f);
    }
    // Every move ends before the transition object is destroyed.
    EXPECT_LE(AnimationClip::Load("Transitions/Anim/CurtainDown")->Length() + AnimationClip::Load("Transitions/Anim/CurtainUp")->Length(),
              SceneManager::DestroyCanvasDelay);
    // Closing and opening run one after the other, so their lengths are added before they are
    // compared with the delay. If the sum were longer, the doors would vanish while still moving.
    EXPECT_LE(AnimationClip::Load("Transitions/Anim/DoorLeftClosing")->Length() +
                  AnimationClip::Load("Transitions/Anim/DoorLeftOpening")->Length(),
              SceneManager::DestroyCanvasDelay);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(FrameworkSceneTest, TransitionSoundsLoadAsShortNonSilentClips) {
    for (const char* path : {"Transitions/Sounds/Down", "Transitions/Sounds/Up", "Transitions/Sounds/Close", "Transitions/Sounds/Open"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        // The bounds catch an empty or cut-off file on one side and, on the other, a sound that
        // goes on well after the transition is over.
        EXPECT_GT(clip->Length(), 0.3f);
        EXPECT_LT(clip->Length(), 1.2f);
        float peak = 0;
        // Data holds one value per channel for each frame, hence the product as the limit. The
        // absolute value lets negative swings count towards the peak, which must lie above 0.5 and
        // at most at 0.75.
        for (int i = 0; i < clip->Frames() * AudioClip::kChannels; ++i) peak = std::max(peak, std::abs(clip->Data()[i]));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 0.75f);
    }
}
