// AudioSource and AudioListener components driving the software mixer, which
// the tests pull with AudioMixer::Mix as the headless app does: delayed
// starts, pause / resume, stopping by disable or destruction, trace lines,
// and the listener muting everything (survivors of scene loads included).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Builds sources and listeners in the game world and checks what they do to the shared mixer: the
// samples heard, the voice count, the mute state and the trace lines. The fixture resets world and
// mixer around each test and collects trace lines as JSON. MakeSource creates a silent, ready
// source together with a listener, since the mixer is muted without an active one. Clip time
// advances through Mix, while World::Step is used where a change takes effect with the frame, such
// as a write to the volume field.
constexpr int kRate = AudioClip::kSampleRate;

// Left sample of frame i is (i+1)/65536, so any output sample names the clip
// frame it came from.
std::shared_ptr<AudioClip> MakeRamp(const std::string& name, int frames) {
    // Both channels carry the same value here, so a test can read any element without caring which
    // side it is.
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) s[i * 2] = s[i * 2 + 1] = static_cast<float>(i + 1) / 65536.0f;
    return AudioClip::FromSamples(name, std::move(s));
}

std::shared_ptr<AudioClip> MakeConstant(const std::string& name, int frames, float value) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(frames) * 2, value));
}

// Pulls the mixer once for the given number of frames. The buffer starts at zero because the mixer
// adds to it.
std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    AudioMixer::Get().Mix(out.data(), frames);
    return out;
}

bool Silent(const std::vector<float>& v) {
    for (float x : v)
        if (x != 0.0f) return false;
    return true;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world goes first and the mixer after it: losing the last listener mutes the mixer,
        // so unmuting before the reset could be undone by it. TearDown keeps the same order.
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        AudioMixer::Get().SetMuted(false);
        Log::SetPrintLevel(LogLevel::Error);
        // Registered last, so lines written by the reset above are not collected. The callback
        // holds a pointer to this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        traceId_ = Trace::AddListener([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        AudioMixer::Get().SetMuted(false);
        Trace::RemoveListener(traceId_);
        Log::SetPrintLevel(LogLevel::Info);
    }

    // A source that does not play by itself, with `clip`, on a new object;
    // a listener exists unless told otherwise.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "Speaker", bool withListener = true) {
        // The listener is created once and remembered, so several sources in a test share it.
        if (withListener && !listener) listener = World::Get().CreateObject("Ears")->AddComponent<AudioListener>();
        GameObject* go = World::Get().CreateObject(name);
        // The object is inactive while the source is set up. Added to an active object, the source
        // could start by itself before playOnAwake is cleared and the clip assigned.
        go->SetActive(false);
        AudioSource* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        go->SetActive(true);
        return s;
    }
    // Picks the audio lines out of the collected trace and returns their actions in the order they
    // were written.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& j : trace)
            if (j["type"] == "audio") out.push_back(j["action"].get<std::string>());
        return out;
    }

    // Points into the world without owning the object, so it must be cleared when the world is
    // reset, or MakeSource would take the old listener for a live one.
    AudioListener* listener = nullptr;
    std::vector<nlohmann::json> trace;
    int traceId_ = 0;
};

TEST_F(AudioSourceTest, DelayedPlayIsPendingThenStartsAfterTheDelay) {
    AudioSource* s = MakeSource(MakeConstant("hum", kRate, 0.5f));
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->IsPlaying()) << "pending counts as playing";
    EXPECT_FLOAT_EQ(s->GetTime(), 0.0f);
    // Exactly the 22050 frames of the delay, so the next frame mixed is the first audible one.
    EXPECT_TRUE(Silent(Mix(kRate / 2)));
    const std::vector<float> after = Mix(100);
    EXPECT_FLOAT_EQ(after.front(), 0.5f);
    EXPECT_FLOAT_EQ(after.back(), 0.5f);
    EXPECT_NEAR(s->GetTime(), 100.0f / kRate, 1e-6f);
}

TEST_F(AudioSourceTest, StopCancelsAPendingDelayedStart) {
    AudioSource* s = MakeSource(MakeConstant("rain", kRate, 0.5f));
    s->PlayDelayed(0.5f);
    Mix(1000);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // 1000 of the 22050 delay frames have passed, so this full second covers the moment at which
    // the source would have started.
    EXPECT_TRUE(Silent(Mix(kRate)));
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayReplacesAPendingDelayedStart) {
    // Two seconds long, so the clip is still sounding at the end of the one second mixed below.
    AudioSource* s = MakeSource(MakeConstant("rain", 2 * kRate, 0.5f));
    s->PlayDelayed(0.5f);
    s->Play();
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 1);
    const std::vector<float> out = Mix(kRate);
    EXPECT_FLOAT_EQ(out.front(), 0.5f) << "sounds at once";
    // The delayed voice would have joined at frame 22050 and doubled the level to 1.0 by now.
    EXPECT_FLOAT_EQ(out.back(), 0.5f) << "the delayed voice never joins in";
}

TEST_F(AudioSourceTest, UnPauseContinuesFromThePausedPosition) {
    AudioSource* s = MakeSource(MakeRamp("ramp", kRate));
    s->Play();
    Mix(1000);
    EXPECT_NEAR(s->GetTime(), 1000.0f / kRate, 1e-6f);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // 5000 frames go by while the source is paused; the time checked next must still be that of
    // frame 1000.
    EXPECT_TRUE(Silent(Mix(5000)));
    EXPECT_NEAR(s->GetTime(), 1000.0f / kRate, 1e-6f);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    const std::vector<float> out = Mix(10);
    EXPECT_FLOAT_EQ(out[0], 1001.0f / 65536.0f) << "frame 1000 of the clip comes next";
}

TEST_F(AudioSourceTest, EveryActionWritesATraceLine) {
    AudioSource* s = MakeSource(MakeConstant("OuterSpace", kRate, 0.1f), "SoundManager");
    s->label = "main theme";
    s->Play();
    s->Pause();
    s->UnPause();
    s->Stop();
    s->PlayDelayed(1.0f);
    s->SetEnabled(false);  // stops the pending voice
    // Enabling writes no line, because the source was made with playOnAwake off and so does not
    // start again.
    s->SetEnabled(true);
    s->SetEnabled(false);  // nothing is playing: no line
    EXPECT_EQ(Actions(), std::vector<std::string>({"play", "pause", "resume", "stop", "play-delayed", "stop"}));
    ASSERT_FALSE(trace.empty());
    // The source is named by its object and its label, joined by a slash.
    EXPECT_EQ(trace[0]["source"], "SoundManager/main theme");
    EXPECT_EQ(trace[0]["clip"], "OuterSpace");
    EXPECT_TRUE(trace[0].contains("t"));
    EXPECT_TRUE(trace[0].contains("frame"));
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheVoice) {
    // One way of ending a source; each entry must silence it without a call to Stop.
    struct Case {
        const char* name;
        std::function<void(AudioSource*)> end;
    };
    const Case cases[] = {
        {"disable the component", [](AudioSource* s) { s->SetEnabled(false); }},
        {"deactivate the object", [](AudioSource* s) { s->GetGameObject()->SetActive(false); }},
        {"deactivate a parent", [](AudioSource* s) { s->GetTransform()->GetParent()->GetGameObject()->SetActive(false); }},
        {"destroy the component", [](AudioSource* s) {
             World::Get().Destroy(s);
             // Destroy is given one world step to take effect, while the DestroyImmediate case
             // below gets none.
             World::Get().Step(1.0 / 60.0);
         }},
        {"destroy the object now", [](AudioSource* s) { World::Get().DestroyImmediate(s->GetGameObject()); }},
        {"reset the world", [](AudioSource*) { World::Get().Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ResetRuntime();
        // The reset has just destroyed the previous case's listener. Clearing the pointer makes
        // MakeSource create a new one; without it the mixer would stay muted and the source
        // unheard.
        listener = nullptr;
        AudioSource* s = MakeSource(MakeConstant("loop", kRate, 0.5f));
        GameObject* parent = World::Get().CreateObject("Parent");
        // Each case gets a parent, which the "deactivate a parent" entry reaches through the
        // transform.
        s->GetTransform()->SetParent(parent->GetTransform());
        // Looping keeps a voice that was wrongly left behind audible for the whole second mixed at
        // the end; it could not simply run out.
        s->loop = true;
        s->Play();
        // Shows that the voice was really sounding before it is ended, so the silence afterwards
        // means something.
        EXPECT_FALSE(Silent(Mix(64)));
        c.end(s);
        // Checked before any further mix: the voice has to be gone at once and not when the mixer
        // is pulled next.
        EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
        EXPECT_TRUE(Silent(Mix(kRate)));
    }
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingVoice) {
    AudioSource* s = MakeSource(MakeConstant("hum", 2 * kRate, 0.5f));
    s->Play();
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.5f);
    s->SetVolume(0.5f);  // at once
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.25f);
    s->volume = 0.25f;  // a field write: applied by the frame's audio step
    // A plain field write does not tell the mixer, unlike SetVolume above. The step carries it
    // over: 0.5 x 0.25 = 0.125.
    World::Get().Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.125f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.0f);
    EXPECT_TRUE(s->IsPlaying()) << "muted sources keep playing";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceBecomesActive) {
    World::Get().CreateObject("Ears")->AddComponent<AudioListener>();
    GameObject* go = World::Get().CreateObject("Jingle");
    go->SetActive(false);
    AudioSource* s = go->AddComponent<AudioSource>();
    // playOnAwake is left at its default, which must be on for this test to pass. The clip is
    // assigned while the object is inactive, so it is there when activation starts playback.
    s->clip = MakeConstant("jingle", kRate, 0.5f);
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(Actions().size(), 1u);
    EXPECT_EQ(Actions()[0], "play");
}

TEST_F(AudioSourceTest, DisabledListenerMutesEverySourceIncludingSurvivors) {
    // A persistent channel (a survivor of scene loads) and a scene source.
    AudioSource* theme = MakeSource(MakeConstant("theme", 10 * kRate, 0.25f), "SoundManager");
    World::Get().DontDestroyOnLoad(theme->GetGameObject());
    AudioSource* effect = MakeSource(MakeConstant("effect", 10 * kRate, 0.125f), "Effect");
    theme->Play();
    effect->Play();
    // 0.25 + 0.125 = 0.375. The levels differ, so each sum tells which of the sources are being
    // heard.
    EXPECT_FLOAT_EQ(Mix(16)[0], 0.375f);

    listener->SetEnabled(false);  // at once, not at the next frame
    EXPECT_TRUE(AudioMixer::Get().IsMuted());
    const float before = theme->GetTime();
    EXPECT_TRUE(Silent(Mix(kRate / 10)));
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_GT(theme->GetTime(), before) << "muted voices keep advancing";
    // The frame's audio step works out the mute state too and must not undo what the listener set.
    World::Get().Step(1.0 / 60.0);
    EXPECT_TRUE(AudioMixer::Get().IsMuted());

    listener->SetEnabled(true);
    EXPECT_FLOAT_EQ(Mix(16)[0], 0.375f);
    listener->GetGameObject()->SetActive(false);  // an inactive listener hears nothing either
    EXPECT_TRUE(Silent(Mix(16)));
    listener->GetGameObject()->SetActive(true);

    // A scene load destroys the scene's listener and source: only the
    // survivor remains, unheard until the new scene's listener appears.
    World::Get().ReplaceScene("Next");
    // From here on the old listener and the effect are destroyed, so the test goes on with the
    // surviving theme and a new listener.
    EXPECT_TRUE(AudioMixer::Get().IsMuted());
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_TRUE(Silent(Mix(16)));
    AudioListener* next = World::Get().CreateObject("NextEars")->AddComponent<AudioListener>();
    // 0.25 is the theme alone; a surviving effect voice would bring it to 0.375.
    EXPECT_FLOAT_EQ(Mix(16)[0], 0.25f);
    next->SetEnabled(false);
    EXPECT_TRUE(Silent(Mix(16)));
    EXPECT_TRUE(theme->IsPlaying());
}

TEST_F(AudioSourceTest, NoListenerAtAllMeansSilence) {
    // Passing false skips the listener MakeSource normally adds, so the source plays into a muted
    // mixer.
    AudioSource* s = MakeSource(MakeConstant("alone", kRate, 0.5f), "Alone", /*withListener*/ false);
    s->Play();
    World::Get().Step(1.0 / 60.0);
    EXPECT_TRUE(AudioMixer::Get().IsMuted());
    EXPECT_TRUE(Silent(Mix(64)));
}

TEST_F(AudioSourceTest, SceneDataConfiguresASourceAndCallsReachIt) {
    const fs::path root = fs::path(__FILE__).parent_path() / "data" / "anim";
    // Clip names in scene data are looked up under this folder, so it must be set before the scene
    // is loaded. The setting is global and is changed back at the end of the test.
    Resources::SetContentRoot(root.string());
    const std::string scene = R"({ "objects": [
        { "name": "Ears", "components": [ { "type": "AudioListener" } ] },
        { "name": "Buttons", "components": [
            { "type": "AudioSource", "clip": "Sounds/Blip", "volume": 0.5, "loop": true, "playOnAwake": false,
              "spatialBlend": 0.0, "mute": false, "label": "ButtonsUp" } ] } ] })";
    std::vector<GameObject*> roots;
    ASSERT_TRUE(SceneLoader::LoadSceneText(scene, "audio.scene", &roots));
    ASSERT_EQ(roots.size(), 2u);
    AudioSource* s = roots[1]->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip, nullptr);
    // The clip carries the last part of "Sounds/Blip" as its name, without the folder.
    EXPECT_EQ(s->clip->Name(), "Blip");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->label, "ButtonsUp");
    EXPECT_FALSE(s->IsPlaying());
    // The method is found by its name at run time, so renaming it in AudioSource would still
    // compile and fail here.
    EXPECT_EQ(Callback::InvokeMethod(roots[1], "Play"), 1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(Mix(8)[0], 0.125f);  // the clip's 0.25 at volume 0.5
    EXPECT_EQ(Callback::InvokeMethod(roots[1], "Pause"), 1);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_EQ(Callback::InvokeMethod(roots[1], "UnPause"), 1);
    EXPECT_EQ(Callback::InvokeMethod(roots[1], "Stop"), 1);
    EXPECT_FALSE(s->IsPlaying());
    // The last line collected comes from the Stop call, and its label was read from the scene
    // data.
    EXPECT_EQ(trace.back()["source"], "Buttons/ButtonsUp");
    const RegisteredType* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These names are what scene data uses as keys; a field missing from the registered type could
    // not be set from a scene.
    for (const char* field : {"clip", "volume", "loop", "playOnAwake", "spatialBlend", "mute", "label"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_NE(ComponentRegistry::Find("AudioListener"), nullptr);
    Resources::SetContentRoot("");
}

}  // namespace
