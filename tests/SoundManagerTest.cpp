// The sound manager's channels, fades and switches, on a fixed 60 fps frame
// clock with the software mixer pulled by hand: creation state, volume
// glides ending exactly on their target, clip changes through fade-out and
// fade-in, music off stopping at once and music on rising to 0.18, the
// speaker's end announcement (also when paused), the effects switch,
// switches surviving a restart, and the SoundPlayer component.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "app/SoundLevels.h"
#include "ui/SoundManager.h"
#include "ui/SoundPlayer.h"
#include "tests/FreshRuntime.h"
#include "tests/TestContent.h"
#include "tests/WavSamples.h"

using namespace Engine;
using namespace Kavro::Framework;
namespace fs = std::filesystem;

namespace {

// Frames stand for seconds throughout the fixture tests: 60 calls of Frame() make one second, and
// one frame moves a fade by 0.7 / 60 = 0.0117 of volume. The frame counts expected below rest on
// this step.
constexpr double kDt = 1.0 / 60.0;
constexpr int kRate = AudioClip::kSampleRate;
using FadeState = SoundManager::FadeState;

// The samples are interleaved left and right, so a clip of n frames needs 2n floats. The cast
// truncates to whole frames before doubling, which keeps the pairs complete. Since every sample
// has the same value, the peak of a mix is simply value times volume, wherever in the clip it is
// taken.
std::shared_ptr<AudioClip> Constant(const std::string& name, float seconds, float value) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * kRate) * 2, value));
}

// Records every evMusicEnded: its parameter and the frame clock.
class MusicEndWatcher : public KavroBehaviour, public EventManager::IListener {
public:
    // The time is the frame clock's, read inside the event call, so tests can compare it with a
    // TimeSinceStart() taken just before a clip was started.
    struct Seen {
        std::string clip;
        double time;
    };
    std::vector<Seen> seen;
    void Start() override {
        KavroBehaviour::Start();
        // Registers with the bus through its singleton, so the EventManager has to exist before
        // this object's first frame. StartRun() creates it first for that reason.
        EventManager::Instance()->AddListener(&EventBase::evMusicEnded, this);
    }
    void OnEvent(const EventBase*, const std::string&, Component*, const EventParam& param) override {
        const std::string* name = param.Get<std::string>();
        seen.push_back({name ? *name : std::string("<none>"), Time::TimeSinceStart()});
    }
};

// The content folder is made once per suite and shared by its tests, while the runtime, the mixer,
// the log listener and the preferences are set up anew for each test. SoundPlayerTest inherits the
// suite hooks, so it gets a folder of its own in the same static field.
class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "lumivarra-sound-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string's own buffer, so the real path can
        // be read from the pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "content" / "resources");
        // The default theme of this content: one second of a constant 0.5.
        WavWriter wav;
        ASSERT_TRUE(wav.Open((root / "content" / "resources" / "OuterSpace.wav").string()));
        // One second of stereo: kRate frames are kRate * 2 floats. Append() below is given the
        // number of frames, not of floats.
        std::vector<float> samples(static_cast<size_t>(kRate) * 2, 0.5f);
        wav.Append(samples.data(), kRate);
        // Closed before any test runs, so that the file is complete when the sound manager loads
        // it as a resource.
        wav.Close();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void SetUp() override {
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        AudioMixer::Get().SetMuted(false);
        Log::SetPrintLevel(LogLevel::Error);
        Log::SetPrintEnabled(false);
        DLog::SetLogEnable(true);
        // Printing is off, so errors reach the tests through this listener only. It captures the
        // fixture, which is why TearDown() must remove it by its id before the fixture goes away.
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        // The folder is deleted before the store is opened. The other way round, the store could
        // start with the switches an earlier test saved.
        fs::remove_all(PrefsDir());
        Preferences::Open(PrefsDir().string());
        Resources::SetContentRoot((root / "content").string());
    }
    void TearDown() override {
        // The world is reset while the log listener is still registered and the fixture still
        // whole. The print settings and the content root are put back afterwards because they
        // outlive the fixture.
        TestSupport::ResetRuntime();
        AudioMixer::Get().StopAll();
        Log::RemoveListener(logId_);
        Log::SetPrintEnabled(true);
        Log::SetPrintLevel(LogLevel::Info);
        DLog::SetLogEnable(false);
        Resources::SetContentRoot("");
    }

    static fs::path PrefsDir() { return root / "prefs"; }
    static void Frame() { World::Get().Step(kDt); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The managers of a run: bus, listener, sound manager, a watcher of
    // evMusicEnded; one frame so that every first-frame hook has run.
    SoundManager* StartRun() {
        // The bus comes first because the objects created after it may use it from their first
        // frame, as the watcher does. The frame at the end lets the watcher register before a test
        // starts a clip.
        World::Get().CreateObject("EventManager")->AddComponent<EventManager>();
        World::Get().CreateObject("Ears")->AddComponent<AudioListener>();
        SoundManager* sound = World::Get().CreateObject("SoundManager")->AddComponent<SoundManager>();
        watcher = World::Get().CreateObject("Watcher")->AddComponent<MusicEndWatcher>();
        Frame();
        return sound;
    }

    // Frames until the fade state is None (at most `limit`); the volumes seen
    // after each frame.
    static std::vector<float> RunFade(SoundManager* sound, int limit = 600) {
        std::vector<float> volumes;
        // The limit of 600 frames is ten seconds, far more than a full fade of 1.0 / 0.7 = 1.43 s,
        // so a fade that hangs ends the loop and fails the caller's checks. With no fade under way
        // the result is empty, so callers that read back() must have started one.
        for (int i = 0; i < limit && sound->GetFadeState() != FadeState::None; ++i) {
            Frame();
            volumes.push_back(sound->VolumeMainTheme());
        }
        return volumes;
    }

    // Mixes `frames` stereo frames and answers the largest absolute sample.
    static float MixPeak(int frames) {
        // Pulling the mixer is what moves the playing voices forward, apart from the frame clock:
        // a test can pass time for the fades without consuming samples, and the reverse. The peak
        // covers both channels.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
        AudioMixer::Get().Mix(out.data(), frames);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }

    static inline fs::path root;
    MusicEndWatcher* watcher = nullptr;
    std::vector<std::string> errors;
    int logId_ = 0;
};

}  // namespace

// ----- creation -----

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOnAndTheDefaultThemeReadyButSilent) {
    SoundManager* sound = StartRun();
    EXPECT_TRUE(sound->MusicOn());
    EXPECT_TRUE(sound->EffectsOn());
    // HasKey() is asked after both getters have run, so a getter that wrote its default would be
    // caught here.
    EXPECT_FALSE(Preferences::HasKey("MusicOn")) << "reading the switches stores nothing";
    ASSERT_NE(sound->ClipMainTheme(), nullptr);
    EXPECT_EQ(sound->ClipMainTheme()->Name(), "OuterSpace");
    EXPECT_FALSE(sound->IsPlayingMainTheme());
    EXPECT_FLOAT_EQ(sound->VolumeMainTheme(), 0.5f);
    EXPECT_TRUE(sound->LoopMainTheme());
    EXPECT_EQ(sound->GetFadeState(), FadeState::None);
    ASSERT_NE(sound->SingleEffectSource(), nullptr);
    ASSERT_NE(sound->SpeakerAudioSource(), nullptr);
    EXPECT_EQ(sound->SingleEffectSource()->spatialBlend, 0.0f);
    EXPECT_EQ(sound->SpeakerAudioSource()->spatialBlend, 0.0f);
    // One source each for the main theme, the single effects and the speaker, all on the manager's
    // own object.
    EXPECT_EQ(sound->GetGameObject()->GetComponents<AudioSource>().size(), 3u);
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
}

TEST_F(SoundManagerTest, ASecondManagerIsRejectedAndTheFirstKeepsItsChannels) {
    SoundManager* sound = StartRun();
    GameObject* second = World::Get().CreateObject("SoundManager2");
    // The weak reference is taken before the component is added, because adding it destroys the
    // object. The raw pointer must not be used after that line.
    WeakRef<GameObject> secondRef(second);
    second->AddComponent<SoundManager>();
    EXPECT_FALSE(secondRef) << "the duplicate's object is destroyed at once";
    EXPECT_EQ(SoundManager::Instance(), sound);
}

// ----- volume glides -----

struct GlideCase {
    float from, to;
};

TEST_F(SoundManagerTest, VolumeGlideEndsExactlyOnItsTargetAndReturnsToNone) {
    // One glide down, one up and one down to silence, where a target of zero must neither
    // overshoot nor stop the music.
    const GlideCase cases[] = {{0.5f, 0.18f}, {0.18f, 0.5f}, {0.3f, 0.0f}};
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        TestSupport::ResetRuntime();
        SoundManager* sound = StartRun();
        // Starting from silence, this fades in to the case's first volume. That fade has to finish
        // before the glide starts, or the glide would begin from some level in between.
        sound->PlayMainTheme(c.from);
        RunFade(sound);
        ASSERT_FLOAT_EQ(sound->VolumeMainTheme(), c.from);

        sound->FadeVolumeMainTheme(c.to);
        EXPECT_EQ(sound->GetFadeState(), FadeState::VolumeChange);
        const std::vector<float> volumes = RunFade(sound);
        ASSERT_FALSE(volumes.empty());
        EXPECT_EQ(volumes.back(), c.to) << "exactly the target, not one step past it";
        EXPECT_EQ(sound->GetFadeState(), FadeState::None);
        // The largest change allowed in one frame, 0.7 / 60 = 0.01167. The last step before the
        // target may be shorter, hence the check below is an upper bound and not an equality.
        const float step = static_cast<float>(0.7 * kDt);
        float previous = c.from;
        for (float v : volumes) {
            EXPECT_LE(std::fabs(v - previous), step + 1e-6f) << "moves at FadeSpeed per second";
            EXPECT_GE(v, std::min(c.from, c.to));
            EXPECT_LE(v, std::max(c.from, c.to));
            previous = v;
        }
        // |to - from| / 0.7 seconds, plus the frame that notices the arrival.
        const int expected = static_cast<int>(std::ceil(std::fabs(c.to - c.from) / step - 1e-4f)) + 1;
        // For 0.5 to 0.18 the way is 0.32, which is 27.4 steps, so 28 frames of movement and one
        // more to notice the arrival: 29. The small amount taken off before rounding up keeps a
        // quotient that is whole but for float error from counting an extra frame.
        EXPECT_NEAR(static_cast<int>(volumes.size()), expected, 1);
        EXPECT_TRUE(sound->IsPlayingMainTheme()) << "a glide never stops the music";
    }
}

// ----- changing the music -----

TEST_F(SoundManagerTest, ClipChangeWhilePlayingFadesOutSwitchesThenFadesInToItsVolume) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("First", 30, 0.25f), 0.5f, true);
    RunFade(sound);
    ASSERT_FLOAT_EQ(sound->VolumeMainTheme(), 0.5f);

    auto second = Constant("Second", 30, 0.25f);
    sound->FadeMaintTheme(second, 0.3f, false);
    EXPECT_EQ(sound->GetFadeState(), FadeState::FadingOut);
    // From 0.5 down to 0.05 is 0.45, or 38.6 steps: 39 frames of fading and one for the switch
    // give the 40 expected below. The limit of 200 keeps a fade-out that never ends from hanging
    // the test.
    int frames = 0;
    while (sound->GetFadeState() == FadeState::FadingOut && frames < 200) {
        EXPECT_EQ(sound->ClipMainTheme()->Name(), "First") << "the old clip plays until the fade-out ends";
        Frame();
        ++frames;
    }
    // (0.5 - 0.05) / 0.7 s = 0.64 s of fading, then the switch frame.
    EXPECT_NEAR(frames, 40, 1);
    EXPECT_EQ(sound->GetFadeState(), FadeState::FadingIn);
    EXPECT_EQ(sound->ClipMainTheme(), second);
    // The loop flag given with the second clip takes effect at the switch, together with the clip
    // itself.
    EXPECT_FALSE(sound->LoopMainTheme());
    EXPECT_TRUE(sound->IsPlayingMainTheme());
    EXPECT_LE(sound->VolumeMainTheme(), 0.05f) << "the new clip starts from the low level the fade-out left";

    const std::vector<float> rise = RunFade(sound);
    EXPECT_EQ(rise.back(), 0.3f);
    // The clip is a constant 0.25, so at volume 0.3 the peak must be 0.075. This proves that the
    // channel's volume reaches the mixer and is not just a stored number.
    EXPECT_NEAR(MixPeak(256), 0.25f * 0.3f, 1e-4f) << "heard at the new volume";
}

TEST_F(SoundManagerTest, ClipChangeWithNothingPlayingStartsAtOnceFromSilence) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("Theme", 30, 0.25f), 0.18f, true);
    EXPECT_EQ(sound->GetFadeState(), FadeState::FadingIn);
    EXPECT_TRUE(sound->IsPlayingMainTheme());
    // The channel stood at its default of 0.5 before the call. Without the drop to zero the theme
    // would begin with a jump and then fall to 0.18.
    EXPECT_EQ(sound->VolumeMainTheme(), 0.0f);
    const std::vector<float> rise = RunFade(sound);
    EXPECT_EQ(rise.back(), 0.18f);
    for (size_t i = 1; i < rise.size(); ++i) EXPECT_GE(rise[i], rise[i - 1]);
}

TEST_F(SoundManagerTest, MissingThemeByNameIsLoggedAndChangesNothing) {
    SoundManager* sound = StartRun();
    auto theme = Constant("Theme", 30, 0.25f);
    sound->FadeMaintTheme(theme, 0.18f, true);
    // The first fade is finished here, so a state of None further down means that the failed
    // lookup did not begin a fade-out.
    RunFade(sound);
    sound->FadeMaintTheme(std::string("Music/NoSuchTheme"), 0.5f, true);
    EXPECT_EQ(sound->GetFadeState(), FadeState::None);
    EXPECT_EQ(sound->ClipMainTheme(), theme);
    EXPECT_TRUE(sound->IsPlayingMainTheme());
    ASSERT_FALSE(errors.empty());
    // The whole message is compared, accent included, so changing its wording or the encoding of
    // either source file fails this test.
    EXPECT_EQ(errors.back(), "ATTENZIONE: non è stata trovata alcuna soundtrack nel percorso specificato!");
}

TEST_F(SoundManagerTest, IsMainThemeInPlayingAnswersOnlyForTheClipNamedMaintheme) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("Other", 30, 0.1f), 0.18f, true);
    EXPECT_FALSE(sound->IsMainThemeInPlaying());
    // Stopping first makes the next theme start at once. If "Other" were still playing, the
    // channel would hold it until its fade-out ended and the check right after the call would see
    // the wrong clip.
    sound->StopMainTheme();
    sound->FadeMaintTheme(Constant("maintheme", 30, 0.1f), 0.18f, true);
    EXPECT_TRUE(sound->IsMainThemeInPlaying());
    sound->PauseMainTheme();
    EXPECT_FALSE(sound->IsMainThemeInPlaying());
    sound->ResumeMainTheme();
    EXPECT_TRUE(sound->IsMainThemeInPlaying());
}

// ----- the music switch -----

TEST_F(SoundManagerTest, SwitchingMusicOffStopsTheThemeAtOnceAndIgnoresMusicCallsWhileOff) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("Theme", 30, 0.25f), 0.5f, true);
    RunFade(sound);
    ASSERT_GT(MixPeak(64), 0.1f);

    // A glide is put under way on purpose, so that switching music off has to cancel a fade as
    // well as stop the clip.
    sound->FadeVolumeMainTheme(0.2f);
    Frame();
    sound->SetMusicOn(false);
    EXPECT_FALSE(sound->IsPlayingMainTheme()) << "no fade-out";
    EXPECT_EQ(sound->GetFadeState(), FadeState::None);
    EXPECT_EQ(MixPeak(256), 0.0f);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 0);
    EXPECT_EQ(Preferences::GetInt("EffectsOn", -1), 1) << "both switches are saved";

    sound->FadeMaintTheme(Constant("Other", 30, 0.25f), 0.5f, true);
    sound->PlayMainTheme(0.5f);
    Frames(5);
    EXPECT_FALSE(sound->IsPlayingMainTheme());
    // The refused call must not even replace the clip: the channel keeps the theme it had when
    // music went off.
    EXPECT_EQ(sound->ClipMainTheme()->Name(), "Theme");
}

TEST_F(SoundManagerTest, SwitchingMusicOnFadesTheDefaultThemeInToExactly018WhateverTheSceneTheme) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("SceneTheme", 30, 0.25f), 0.5f, true);
    RunFade(sound);
    // Music off stops the scene's theme, so music on finds nothing playing and can start the
    // default theme right away from zero. The next test covers the other path, where a theme still
    // plays and is faded out first.
    sound->SetMusicOn(false);
    sound->SetMusicOn(true);
    EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 1);
    ASSERT_NE(sound->ClipMainTheme(), nullptr);
    EXPECT_EQ(sound->ClipMainTheme()->Name(), "OuterSpace");
    EXPECT_TRUE(sound->LoopMainTheme());
    EXPECT_EQ(sound->VolumeMainTheme(), 0.0f) << "rises from silence";

    const std::vector<float> rise = RunFade(sound);
    EXPECT_EQ(rise.back(), 0.18f);
    // The small allowance is for the last frame, which only notices the arrival and leaves the
    // volume where it was, so two neighbouring values may be equal.
    for (size_t i = 1; i < rise.size(); ++i) EXPECT_GT(rise[i], rise[i - 1] - 1e-7f);
    // 0.18 / 0.7 s = 0.26 s: 16 frames of rise and the frame that ends it.
    EXPECT_NEAR(static_cast<int>(rise.size()), 17, 1);
    // The theme file is a constant 0.5 (16-bit): heard at 0.5 * 0.18.
    EXPECT_NEAR(MixPeak(512), 0.5f * 0.18f, 1e-3f);
}

TEST_F(SoundManagerTest, SwitchingMusicOnWhileAnotherThemePlaysFadesItOutFirst) {
    SoundManager* sound = StartRun();
    sound->FadeMaintTheme(Constant("SceneTheme", 30, 0.25f), 0.5f, true);
    RunFade(sound);
    // The switch is already on here. Setting it again still changes the scene's theme to the
    // default one, so the call does more than store a flag.
    sound->SetMusicOn(true);
    EXPECT_EQ(sound->GetFadeState(), FadeState::FadingOut);
    RunFade(sound);
    EXPECT_EQ(sound->ClipMainTheme()->Name(), "OuterSpace");
    EXPECT_EQ(sound->VolumeMainTheme(), 0.18f);

    // Switching on again while the default theme plays does not restart it.
    sound->SetMusicOn(true);
    EXPECT_EQ(sound->GetFadeState(), FadeState::None);
    EXPECT_EQ(sound->VolumeMainTheme(), 0.18f);
}

TEST_F(SoundManagerTest, PlayMainThemeStartsTheChannelClipWithAFadeInToTheGivenVolume) {
    SoundManager* sound = StartRun();
    sound->PlayMainTheme(0.18f);
    EXPECT_TRUE(sound->IsPlayingMainTheme());
    EXPECT_EQ(sound->ClipMainTheme()->Name(), "OuterSpace");
    EXPECT_EQ(sound->GetFadeState(), FadeState::FadingIn);
    EXPECT_EQ(RunFade(sound).back(), 0.18f);
    // Already playing: only the volume changes.
    sound->PlayMainTheme(0.3f);
    // Read with no frame in between: on a theme that already plays, the volume is set directly and
    // not by a glide.
    EXPECT_EQ(sound->VolumeMainTheme(), 0.3f);
    EXPECT_EQ(sound->GetFadeState(), FadeState::None);
}

TEST_F(SoundManagerTest, FadesPauseWhileTheMainThemeChannelIsDisabled) {
    SoundManager* sound = StartRun();
    sound->PlayMainTheme(0.5f);
    RunFade(sound);
    sound->FadeVolumeMainTheme(0.18f);
    sound->MainThemeSource()->SetEnabled(false);
    Frames(10);
    // Ten frames of an active glide would have moved the volume by about 0.117, to 0.383.
    // Unchanged volume and unchanged state together show that the fade is held, not dropped, and
    // it goes on once the source is enabled.
    EXPECT_EQ(sound->VolumeMainTheme(), 0.5f);
    EXPECT_EQ(sound->GetFadeState(), FadeState::VolumeChange);
    sound->MainThemeSource()->SetEnabled(true);
    EXPECT_EQ(RunFade(sound).back(), 0.18f);
}

// ----- switches across a restart -----

TEST_F(SoundManagerTest, SwitchesSurviveARestartOnTheSameDataFolder) {
    struct Case {
        bool music, effects;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    // The preferences folder is not emptied between the cases, so each one also has to overwrite
    // what the one before it saved. Going through all four pairs shows that neither switch is
    // stored in the other's place.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.effects ? "on" : "off"));
        TestSupport::ResetRuntime();
        SoundManager* first = StartRun();
        first->SetMusicOn(c.music);
        first->SetEffectsOn(c.effects);

        // A new run: everything gone, the store read back from its folder.
        TestSupport::ResetRuntime();
        // Opened again from the same folder, so the values the second manager reads come from disk
        // and not from the first run's memory.
        Preferences::Open(PrefsDir().string());
        SoundManager* second = StartRun();
        EXPECT_EQ(second->MusicOn(), c.music);
        EXPECT_EQ(second->EffectsOn(), c.effects);
    }
}

// ----- effects -----

TEST_F(SoundManagerTest, SingleEffectPlaysOnlyWithEffectsOnButTheChannelAlwaysTakesTheClip) {
    SoundManager* sound = StartRun();
    auto ping = Constant("Ping", 0.5f, 0.5f);
    sound->ReproduceSingleEffect(ping, 0.4f);
    EXPECT_TRUE(sound->SingleEffectSource()->IsPlaying());
    // The main theme is silent, so the effect is all that is heard: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(MixPeak(128), 0.2f, 1e-5f);

    sound->SetEffectsOn(false);
    EXPECT_TRUE(sound->SingleEffectSource()->IsPlaying()) << "switching effects off stops nothing";
    auto pong = Constant("Pong", 0.5f, 0.5f);
    sound->ReproduceSingleEffect(pong, 0.4f);
    // The clip is assigned even though it is not played, which also ends the effect that was
    // sounding. The speaker channel differs: with effects off it does not take the clip at all.
    EXPECT_EQ(sound->SingleEffectSource()->GetClip(), pong);
    EXPECT_FALSE(sound->SingleEffectSource()->IsPlaying()) << "the new clip replaced the old one, silently";

    GameObject* owner = World::Get().CreateObject("Own");
    // The object is inactive while the source is configured, so playOnAwake is already false and
    // the clip set when it wakes. Otherwise the source could start by itself and spoil the check
    // that effects off keeps it quiet.
    owner->SetActive(false);
    AudioSource* own = owner->AddComponent<AudioSource>();
    own->playOnAwake = false;
    own->clip = ping;
    owner->SetActive(true);
    sound->ReproduceSingleEffect(own, 0.3f);
    EXPECT_FALSE(own->IsPlaying());
    sound->SetEffectsOn(true);
    sound->ReproduceSingleEffect(own, 0.3f);
    EXPECT_TRUE(own->IsPlaying());
    // This overload plays the caller's own source and writes the volume into it; the manager's
    // effect channel is not the one that sounds.
    EXPECT_EQ(own->GetVolume(), 0.3f);
}

TEST_F(SoundManagerTest, MissingSingleEffectIsLogged) {
    SoundManager* sound = StartRun();
    sound->ReproduceSingleEffect(std::shared_ptr<AudioClip>(), 1.0f);
    sound->ReproduceSingleEffect(std::string("Effects/NoSuchEffect"), 1.0f);
    // An ASSERT, since the next line indexes with size() - 2, which would wrap around to a huge
    // number if fewer than two errors were logged.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2], "ATTENZIONE: effetto singolo non trovato");
    EXPECT_EQ(errors.back(), "ATTENZIONE: effetto singolo non trovato");
    EXPECT_FALSE(sound->SingleEffectSource()->IsPlaying());
}

// ----- speaker -----

TEST_F(SoundManagerTest, PausedSpeakerClipStillAnnouncesItsEndWhenItsLengthHasPassed) {
    SoundManager* sound = StartRun();
    // Taken before the clip starts, with no frame in between, so the differences below are exact
    // multiples of the frame step.
    const double started = Time::TimeSinceStart();
    sound->ReproduceSpeakerClip(Constant("Narration", 1.0f, 0.3f), 0.8f);
    EXPECT_TRUE(sound->SpeakerAudioSource()->IsPlaying());
    EXPECT_FALSE(sound->SpeakerAudioSource()->loop);
    EXPECT_EQ(sound->SpeakerAudioSource()->GetVolume(), 0.8f);
    Frames(30);
    // Half the one-second clip has passed. The pause lasts through the other half, and the
    // announcement must still come at about frame 60: the end follows the frame clock from the
    // start of the clip, not the samples played. The test never calls Mix().
    sound->PauseSpeaker();
    EXPECT_TRUE(sound->SpeakerAudioSource()->IsPaused());
    while (watcher->seen.empty() && Time::TimeSinceStart() < started + 3) Frame();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].clip, "Narration");
    EXPECT_GE(watcher->seen[0].time - started, 1.0 - 1e-6);
    EXPECT_LT(watcher->seen[0].time - started, 1.0 + kDt + 1e-6) << "announced in the frame its length is reached";
    EXPECT_TRUE(sound->IsCurrentClipFinished());

    sound->ResumeSpeaker();
    EXPECT_TRUE(sound->SpeakerAudioSource()->IsPaused()) << "resuming after the announcement does nothing";
    // One and a half seconds more, longer than the whole clip, to catch a second announcement.
    Frames(90);
    EXPECT_EQ(watcher->seen.size(), 1u);
}

TEST_F(SoundManagerTest, ResumedSpeakerContinuesWhereItWasPaused) {
    SoundManager* sound = StartRun();
    sound->ReproduceSpeakerClip(Constant("Narration", 2.0f, 0.3f), 1.0f);
    std::vector<float> out(static_cast<size_t>(kRate / 2) * 2, 0.0f);
    AudioMixer::Get().Mix(out.data(), kRate / 2);
    sound->PauseSpeaker();
    // A quarter of a second is pulled while the speaker is paused. The position must stay at 0.5
    // s; 0.75 s would mean that a paused voice still advances.
    AudioMixer::Get().Mix(out.data(), kRate / 4);
    sound->ResumeSpeaker();
    EXPECT_TRUE(sound->SpeakerAudioSource()->IsPlaying());
    EXPECT_NEAR(sound->SpeakerAudioSource()->GetTime(), 0.5f, 1e-3f);
}

TEST_F(SoundManagerTest, NewSpeakerClipReplacesThePlayingOneAndOnlyItsEndIsAnnounced) {
    SoundManager* sound = StartRun();
    const double started = Time::TimeSinceStart();
    sound->ReproduceSpeakerClip(Constant("First", 1.0f, 0.3f), 1.0f);
    // The first clip has half a second left when it is replaced. It would have ended at 1.0 s and
    // the second ends at 1.5 s, so waiting until 3 s after the start gives a stray announcement
    // for the first one time to show up.
    Frames(30);
    auto second = Constant("Second", 1.0f, 0.3f);
    const double secondStarted = Time::TimeSinceStart();
    sound->ReproduceSpeakerClip(second, 1.0f);
    EXPECT_EQ(sound->GetSpeakerClip(), second);
    while (Time::TimeSinceStart() < started + 3) Frame();
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].clip, "Second");
    EXPECT_NEAR(watcher->seen[0].time - secondStarted, 1.0, kDt + 1e-6);
}

TEST_F(SoundManagerTest, StoppedSpeakerAnnouncesNothing) {
    SoundManager* sound = StartRun();
    sound->ReproduceSpeakerClip(Constant("Narration", 0.5f, 0.3f), 1.0f);
    Frames(10);
    sound->StopSpeaker();
    EXPECT_FALSE(sound->SpeakerAudioSource()->IsPlaying());
    // With the 10 frames before the stop this makes 70, well past the clip's 30, so an end timer
    // left running after the stop would have fired.
    Frames(60);
    EXPECT_TRUE(watcher->seen.empty());
    // A clip that was stopped does not count as finished; only reaching its length does.
    EXPECT_FALSE(sound->IsCurrentClipFinished());
}

TEST_F(SoundManagerTest, SpeakerPlaysNothingWhileEffectsAreOff) {
    SoundManager* sound = StartRun();
    sound->SetEffectsOn(false);
    sound->ReproduceSpeakerClip(Constant("Narration", 0.5f, 0.3f), 1.0f);
    EXPECT_FALSE(sound->SpeakerAudioSource()->IsPlaying());
    EXPECT_EQ(sound->GetSpeakerClip(), nullptr);
    Frames(60);
    EXPECT_TRUE(watcher->seen.empty());
}

// ----- SoundPlayer -----

class SoundPlayerTest : public SoundManagerTest {
protected:
    SoundPlayer* MakePlayer() {
        if (!ears) ears = World::Get().CreateObject("Ears")->AddComponent<AudioListener>();
        GameObject* go = World::Get().CreateObject("Rover");
        // The object stays inactive until both components are on it and playOnAwake is off, so
        // that the player and its source wake together and nothing sounds yet. The frame before
        // the return runs the player's first-frame work.
        go->SetActive(false);
        go->AddComponent<AudioSource>()->playOnAwake = false;
        SoundPlayer* player = go->AddComponent<SoundPlayer>();
        go->SetActive(true);
        Frame();
        return player;
    }
    AudioListener* ears = nullptr;
};

TEST_F(SoundPlayerTest, UsesItsObjectsSourceAndIgnoresTheEffectsSwitch) {
    SoundManager* sound = StartRun();
    sound->SetEffectsOn(false);
    SoundPlayer* player = MakePlayer();
    ASSERT_NE(player->source.Get(), nullptr);
    EXPECT_EQ(player->source.Get(), player->GetGameObject()->GetComponent<AudioSource>());
    player->PlayAndSetClip(Constant("Beep", 1.0f, 0.5f), 0.5f, true);
    EXPECT_TRUE(player->IsReproducing());
    EXPECT_EQ(player->GetVolume(), 0.5f);
    EXPECT_TRUE(player->source->loop);
    // 0.5 * 0.5 = 0.25, although the effects switch is off: the player goes straight to its own
    // source and does not ask the manager.
    EXPECT_NEAR(MixPeak(64), 0.25f, 1e-5f);
    player->MuteSource(true);
    EXPECT_EQ(MixPeak(64), 0.0f);
    EXPECT_TRUE(player->IsReproducing()) << "muted still advances";
    player->StopClip();
    EXPECT_FALSE(player->IsReproducing());
    player->PlayClip();
    EXPECT_TRUE(player->IsReproducing());
}

TEST_F(SoundPlayerTest, RandomClipComesFromTheRequestedRangeAndBadRangesPlayNothing) {
    SoundPlayer* player = MakePlayer();
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 4; ++i) clips.push_back(Constant("Clip" + std::to_string(i), 0.2f, 0.1f));
    // A fixed seed makes the 200 draws the same on every run, so the counts below cannot fail by
    // chance from one run to the next.
    Random::Seed(7);
    std::vector<int> counts(4, 0);
    for (int i = 0; i < 200; ++i) {
        player->ReproduceRandomClip(clips, 1, 3, 0.5f, false);
        const std::string name = player->source->GetClip()->Name();
        // The clips are named "Clip0" to "Clip3", so the last character less '0' is the index:
        // "Clip2" gives 2.
        ++counts[name.back() - '0'];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[3], 0) << "the high index is excluded";
    // The range 1 to 3 leaves two clips, about 100 draws each. A floor of 50 catches a clear
    // preference without asking for an even split.
    EXPECT_GT(counts[1], 50);
    EXPECT_GT(counts[2], 50);

    struct Bad {
        int low, high;
    };
    // A negative low, an empty range, a reversed one, a high past the four clips, and an empty
    // range just at the end of the list. None may start a clip or index outside the vector.
    for (const Bad& b : {Bad{-1, 2}, Bad{2, 2}, Bad{3, 1}, Bad{0, 5}, Bad{4, 4}}) {
        SCOPED_TRACE(std::to_string(b.low) + ".." + std::to_string(b.high));
        player->StopClip();
        // The clip is cleared as well as stopped, so a bad range that only assigned a clip without
        // playing it would be noticed too.
        player->source->SetClip(nullptr);
        player->ReproduceRandomClip(clips, b.low, b.high, 0.5f, false);
        EXPECT_FALSE(player->IsReproducing());
        EXPECT_EQ(player->source->GetClip(), nullptr);
    }
}

TEST_F(SoundPlayerTest, ClipPlayedForACertainTimeStopsThen) {
    SoundPlayer* player = MakePlayer();
    const double started = Time::TimeSinceStart();
    player->PlayClipForCertainTime(Constant("Drill", 5.0f, 0.1f), 0.5f);
    EXPECT_TRUE(player->IsReproducing());
    double stoppedAt = -1;
    // Two seconds at most, far short of the five-second clip, so a stop seen here comes from the
    // time limit of 0.5 s and not from the clip's end. If it never stops, stoppedAt stays at -1
    // and the check fails.
    for (int i = 0; i < 120 && stoppedAt < 0; ++i) {
        Frame();
        if (!player->IsReproducing()) stoppedAt = Time::TimeSinceStart() - started;
    }
    EXPECT_NEAR(stoppedAt, 0.5, kDt + 1e-6);
}

// ----- the default theme -----

// The app's own "OuterSpace" as the engine decodes it: at least a minute,
// moderate, and its end flows into its start (the step across the seam is
// an ordinary step of the music, not a click).
TEST(DefaultThemeTest, OuterSpaceIsAModerateLoopOfAtLeastAMinuteWithoutASeam) {
    Resources::SetContentRoot("");
    std::shared_ptr<AudioClip> theme = Resources::Load<AudioClip>(SoundManager::DEFAULT_THEME);
    ASSERT_NE(theme, nullptr);
    EXPECT_GE(theme->Length(), 60.0f);
    EXPECT_TRUE(theme->IsStreamed()) << "a minute of music is not decoded into memory";
    // The whole theme is decoded here because the test walks every sample. The raw pointer taken
    // from it is valid only while this shared pointer is held.
    const std::shared_ptr<const AudioClip> decoded = theme->Decoded();
    const int frames = decoded->Frames();
    ASSERT_EQ(frames, theme->Frames());
    const float* x = decoded->Data();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        float peak = 0;
        double energy = 0;
        std::vector<float> steps;
        steps.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const float v = x[i * 2 + c];
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
            // Steps are taken within one channel, hence the distance of two floats between
            // neighbours. The first frame has no predecessor, so there are frames - 1 steps.
            if (i > 0) steps.push_back(std::fabs(v - x[(i - 1) * 2 + c]));
        }
        const double rms = std::sqrt(energy / frames);
        EXPECT_LE(peak, 0.8f);
        EXPECT_GT(rms, 0.05);
        EXPECT_LT(rms, 0.25);
        // Puts the value at the 99.9% position in its place without sorting millions of steps: of
        // 10,000 steps it is the one at index 9,990 in rising order. The vector is reordered,
        // which is fine because the steps' order is not used again.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const float ordinary = steps[steps.size() * 999 / 1000];
        // From the last frame to the first in the same channel: the step a listener hears when the
        // loop starts over.
        const float seam = std::fabs(x[c] - x[(frames - 1) * 2 + c]);
        EXPECT_LT(seam, ordinary) << "the seam steps less than 99.9% of the music's own steps";
        // No gap: the last and first 50 ms are both sounding, at similar levels.
        auto level = [&](int from) {
            double e = 0;
            for (int i = from; i < from + kRate / 20; ++i) e += static_cast<double>(x[i * 2 + c]) * x[i * 2 + c];
            return std::sqrt(e / (kRate / 20));
        };
        const double last = level(frames - kRate / 20), first = level(0);
        EXPECT_GT(last, 0.02);
        EXPECT_GT(first, 0.02);
        // Dividing by the first level cannot fail, since it was checked to be above 0.02 just
        // before when the music is as expected. The ratio may lie between 0.75 and 1.25.
        EXPECT_NEAR(last / first, 1.0, 0.25);
    }
    Resources::Unload(SoundManager::DEFAULT_THEME);
}

// ----- the sound test scene under the real binary -----

namespace {

// 16-bit PCM stereo samples of a WAV file as floats (L, R, L, R...); empty
// when the file cannot be read.
std::vector<float> ReadWav(const fs::path& path) { return TestSupport::ReadWavSamples(path); }

// One headless run of a scene (the sound test scene unless told) on the data
// folder dir/data, recording to dir/<name>.wav with the trace in
// dir/<name>.jsonl.
int RunSoundScene(const fs::path& dir, const std::string& name, const std::string& script, std::string& output,
                  const std::string& scene = "Test_Sound") {
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "home");
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program is started.
    std::ofstream(dir / (name + ".txt")) << script;
    const std::string home = (dir / "home").string();
    // The run gets a home folder of its own and SDL's offscreen video and dummy audio drivers, so
    // it needs neither a display nor a sound device and leaves the user's settings alone. Error
    // output is merged into the captured text, which the callers print when the exit code is not
    // 0.
    const std::string cmd = "HOME=" + home + " XDG_CACHE_HOME=" + home + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                            std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.0166667 --seed 1 --lang it-IT --content " +
                            LUMIVARRA_CONTENT_DIR + TestContent::ExtraContentArgs() + " --scene " + scene + " --data-dir " + (dir / "data").string() + " --script " +
                            (dir / (name + ".txt")).string() + " --trace " + (dir / (name + ".jsonl")).string() +
                            " --audio-out " + (dir / (name + ".wav")).string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // Reached only after the output has been read to its end, so the program cannot block on a
    // full pipe while it is being waited for.
    const int raw = pclose(p);
    // A run killed by a signal has no exit code and is reported as -1, as is a failed popen(), so
    // a crash cannot pass for a success of 0.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadTrace(const fs::path& path) {
    std::stringstream trace;
    trace << std::ifstream(path).rdbuf();
    return trace.str();
}

fs::path EndToEndDir(const std::string& label) {
    // The process id keeps test processes that run side by side apart. The folder is only named
    // and cleared here; RunSoundScene() creates it.
    const fs::path dir = fs::temp_directory_path() / ("lumivarra-sound-" + label + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

}  // namespace

// The recording of a scripted run: the scene asks for "OuterSpace" at 0.18,
// which rises from silence; steady, it is the theme itself at exactly 0.18
// (sample for sample); "music off" silences it within its frame; "music on"
// fades it in again from its start.
TEST(SoundSceneEndToEndTest, RecordingShowsTheFadeInTo018AndTheStopWhenMusicIsSwitchedOff) {
    const fs::path dir = EndToEndDir("e2e");
    std::string output;
    // The script sets the times used below: the theme plays from 0 s, is switched off at 3 s,
    // comes back at 4 s, and the recording ends at about 6 s.
    ASSERT_EQ(RunSoundScene(dir, "run", "wait 3\nmusic off\nwait 1\nmusic on\nwait 2\n", output), 0) << output;

    const std::vector<float> rec = ReadWav(dir / "run.wav");
    ASSERT_GE(rec.size(), static_cast<size_t>(6 * kRate * 2));
    Resources::SetContentRoot("");
    std::shared_ptr<AudioClip> theme = Resources::Load<AudioClip>(SoundManager::DEFAULT_THEME);
    ASSERT_NE(theme, nullptr);
    const std::shared_ptr<const AudioClip> decoded = theme->Decoded();
    const float* x = decoded->Data();

    auto rms = [&](double from, double to) {
        // Seconds become whole frames first and are doubled afterwards, so an index falls on a
        // left sample. Doubling before the cast could land on a right one.
        const size_t a = static_cast<size_t>(from * kRate) * 2, b = static_cast<size_t>(to * kRate) * 2;
        double e = 0;
        for (size_t i = a; i < b; ++i) e += static_cast<double>(rec[i]) * rec[i];
        return std::sqrt(e / static_cast<double>(b - a));
    };
    // The largest difference from the theme at 0.18 (times the output gain), the recording's frame
    // `offset` being the theme's frame 0.
    auto worst = [&](double from, double to, size_t offset) {
        // Compares sample by sample and not by level, so a theme that starts one frame late or
        // plays at a slightly different volume shows up as a large difference.
        float w = 0;
        for (size_t f = static_cast<size_t>(from * kRate); f < static_cast<size_t>(to * kRate); ++f)
            for (size_t c = 0; c < 2; ++c)
                w = std::max(w, std::fabs(rec[f * 2 + c] - 0.18f * Lumivarra::SoundLevels::OUTPUT_GAIN * x[(f - offset) * 2 + c]));
        return w;
    };

    // Rising from silence over about 0.26 s.
    const double steady = rms(0.5, 3.0);
    double previous = 0;
    // Five windows of 50 ms cover the first 0.25 s, just within the rise of 0.18 / 0.7 = 0.26 s,
    // so every window must be louder than the one before.
    for (int k = 0; k < 5; ++k) {
        const double window = rms(k * 0.05, (k + 1) * 0.05);
        EXPECT_GT(window, previous) << "window " << k;
        previous = window;
    }
    EXPECT_LT(rms(0.0, 0.05), 0.25 * steady);
    // Then the theme itself at exactly 0.18, through the app's output gain
    // (16-bit rounding apart).
    EXPECT_LT(worst(0.5, 3.0, 0), 2.0f / 32767.0f);
    // Music off at the frame starting at 3.0 s: nothing from there on.
    const size_t stopped = static_cast<size_t>(3.0 * kRate) * 2, restarted = static_cast<size_t>(4.0 * kRate) * 2;
    EXPECT_TRUE(std::all_of(rec.begin() + static_cast<long>(stopped), rec.begin() + static_cast<long>(restarted),
                            [](float v) { return v == 0.0f; }));
    // Music on: the theme again from its start, rising, then at 0.18.
    size_t onset = restarted / 2;
    while (onset < rec.size() / 2 && rec[onset * 2] == 0.0f && rec[onset * 2 + 1] == 0.0f) ++onset;
    // kRate / 30 samples are two frames at 60 fps. The search stops at the end of the recording,
    // so music that never returns gives a large distance and fails here.
    EXPECT_LT(onset - restarted / 2, static_cast<size_t>(kRate / 30)) << "sounding again within two frames";
    EXPECT_LT(rms(4.0, 4.05), 0.3 * rms(4.5, 6.0));
    // The theme's first sample lies where the 4 s mark falls in the recording, not at the onset
    // found above: the volume rises from zero, so the first samples may round to silence.
    const size_t themeStart = static_cast<size_t>(std::llround(4.0 * kRate));
    EXPECT_LT(worst(4.5, 6.0, themeStart), 2.0f / 32767.0f);

    const std::string trace = ReadTrace(dir / "run.jsonl");
    EXPECT_NE(trace.find("\"key\":\"MusicOn\",\"value\":\"0\""), std::string::npos);
    EXPECT_NE(trace.find("\"key\":\"MusicOn\",\"value\":\"1\""), std::string::npos);
    Resources::Unload(SoundManager::DEFAULT_THEME);
    fs::remove_all(dir);
}

// How loud the app is where it is heard: 20 s of each scene with its music
// (the main scene's first visit, with the intro's effects) measure about
// -20 dBFS RMS, the scenes within 2 dB of each other, and no peak reaches
// -1 dBFS. The same figures as "sox FILE -n stats" (RMS lev dB, Pk lev dB).
TEST(SoundSceneEndToEndTest, EveryScenePlaysAtAboutMinusTwentyDbfsWithPeaksBelowMinusOne) {
    const fs::path dir = EndToEndDir("loudness");
    const char* scenes[] = {"Main_Scene", "Info_Quarvelini", "Info_Quarvelini_PrimoAvvio"};
    std::vector<double> levels;
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        std::string output;
        // The data folder outlives a run, so it is removed to make every scene start as on a first
        // visit, with no switches or progress left by the scene before.
        fs::remove_all(dir / "data");
        ASSERT_EQ(RunSoundScene(dir, scene, "set-pref primo_avvio 1\nwait 20\nquit\n", output, scene), 0) << output;
        const std::vector<float> rec = ReadWav(dir / (std::string(scene) + ".wav"));
        ASSERT_GE(rec.size(), static_cast<size_t>(19 * kRate * 2));
        double energy = 0;
        float peak = 0;
        for (float v : rec) {
            energy += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        // The factor is 10 and not 20 because the mean of the squares goes in without a square
        // root: an RMS of 0.1 has a mean square of 0.01, which gives -20 dB. Both channels are
        // counted together.
        const double rmsDb = 10 * std::log10(energy / static_cast<double>(rec.size()));
        // The floor keeps the logarithm finite for a recording that is all zeros.
        const double peakDb = 20 * std::log10(std::max(peak, 1e-9f));
        EXPECT_NEAR(rmsDb, -20.0, 1.5) << "RMS";
        EXPECT_LT(peakDb, -0.99) << "peak";
        levels.push_back(rmsDb);
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    // Tighter than the check on each scene, which alone would let two scenes lie up to 3 dB apart.
    EXPECT_LT(*loudest - *quietest, 2.0) << "the same loudness across scenes";
    fs::remove_all(dir);
}

// Two runs of the app on the same data folder: music switched off in the
// first stays off in the second, whose scene then plays nothing; switched
// on again, the third run plays the theme at its start.
TEST(SoundSceneEndToEndTest, MusicSwitchSurvivesARestartOfTheApp) {
    const fs::path dir = EndToEndDir("restart");
    std::string output;
    // All three runs use this folder. RunSoundScene() does not clear the data folder, and that is
    // what carries the switch from one run to the next.
    ASSERT_EQ(RunSoundScene(dir, "first", "wait 0.5\nmusic off\nexpect-pref MusicOn 0\nwait 0.2\n", output), 0) << output;
    ASSERT_EQ(RunSoundScene(dir, "second", "expect-pref MusicOn 0\nwait 1\nmusic on\nwait 0.2\n", output), 0) << output;
    const std::vector<float> second = ReadWav(dir / "second.wav");
    ASSERT_GE(second.size(), static_cast<size_t>(kRate) * 2);
    // Only the first second is checked, as the script switches music on right after it.
    EXPECT_TRUE(std::all_of(second.begin(), second.begin() + kRate * 2, [](float v) { return v == 0.0f; }))
        << "the scene's theme is not started while music is off";
    const std::string trace = ReadTrace(dir / "second.jsonl");
    const size_t switchedOn = trace.find("\"key\":\"MusicOn\",\"value\":\"1\"");
    ASSERT_NE(switchedOn, std::string::npos);
    EXPECT_GT(trace.find("\"action\":\"play\""), switchedOn) << "nothing is played before music is switched on";
    ASSERT_EQ(RunSoundScene(dir, "third", "expect-pref MusicOn 1\nwait 1\n", output), 0) << output;
    const std::vector<float> third = ReadWav(dir / "third.wav");
    ASSERT_GE(third.size(), static_cast<size_t>(kRate) * 2);
    double energy = 0;
    // The first half second is skipped because it holds the fade-in. What is left is kRate / 2
    // frames of two channels, exactly kRate samples, so dividing by kRate below gives the true
    // mean.
    for (size_t i = static_cast<size_t>(kRate / 2) * 2; i < static_cast<size_t>(kRate) * 2; ++i) energy += third[i] * third[i];
    EXPECT_GT(std::sqrt(energy / kRate), 0.005) << "the theme plays again";
    fs::remove_all(dir);
}
