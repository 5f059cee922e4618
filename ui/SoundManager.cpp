/*
 * Drives three audio channels added to the owning object and changes the main theme by moving its
 * volume a little on each Update. While music plays, a request such as FadeMaintTheme or
 * FadeVolumeMainTheme only records a target and sets fadeState; StepFade acts on it frame by frame
 * and calls SwitchToNextClip once a fade-out is deep enough. There is one fadeState, so the latest
 * request replaces the fade in progress. The speaker relies on a timed routine instead, cancelled
 * before another clip starts. Awake must run first, because it creates the channels that the other
 * methods reach through weak references.
 */
#include "ui/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"

namespace Kavro::Framework {
namespace {

// A glide is over once the volume is this close to its target.
constexpr float kVolumeEpsilon = 0.0001f;

// Returns null when the component can't be added; the channel's weak reference then stays empty
// and the methods that use it do nothing. With playOnAwake off, sound starts only through an
// explicit Play.
Engine::AudioSource* AddChannel(Engine::GameObject* owner, const char* label) {
    Engine::AudioSource* source = owner->AddComponent<Engine::AudioSource>();
    if (!source) return nullptr;
    source->playOnAwake = false;
    source->label = label;
    source->spatialBlend = 0.0f;
    return source;
}

}  // namespace


SoundManager::~SoundManager() = default;

// ----- creation and frame step -----

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    // The base Awake can leave this instance destroyed. Returning here keeps such an instance from
    // adding channels of its own.
    if (IsDestroyed()) return;
    Engine::GameObject* owner = GetGameObject();
    mainThemeSource = AddChannel(owner, "MainTheme");
    singleEffectSource = AddChannel(owner, "SingleEffect");
    speakerAudioSource = AddChannel(owner, "Speaker");

    if (Engine::AudioSource* main = mainThemeSource.Get()) {
        // A missing theme is logged but not fatal: volume and looping are still set below, so a
        // clip supplied later through PlayMainTheme or a fade finds the channel ready. Nothing is
        // played here.
        if (Engine::Resources::Exists(DEFAULT_THEME, Engine::ResourceKind::Clip)) {
            if (auto theme = Engine::Resources::Load<Engine::AudioClip>(DEFAULT_THEME)) main->SetClip(theme);
        } else {
            DLog::error("ATTENZIONE: non è stata trovata alcuna soundtrack nel percorso specificato!");
        }
        main->SetVolume(INITIAL_THEME_VOLUME);
        main->SetLoop(true);
    }
    // The default of 1 makes a switch with no stored value read as on. A stored value other than 1
    // reads as off.
    musicOn = Engine::Preferences::GetInt(PREF_MUSICON, 1) == 1;
    effectsOn = Engine::Preferences::GetInt(PREF_EFFECTSON, 1) == 1;
}

// Moves the volume by one frame's step, as fadeState asks. Each step is clamped to its target, so
// a long frame can't overshoot: gliding from 0.51 to 0.5 with a step of 0.014 gives max(0.5,
// 0.496) = 0.5. Glides and fade-ins return to None one call after arriving, because the test uses
// the volume read on entry.
void SoundManager::StepFade(Engine::AudioSource* channel, float step) {
    const float volume = channel->GetVolume();
    switch (fadeState) {
        case FadeState::VolumeChange:
            if (std::fabs(volume - newVolume) <= kVolumeEpsilon) {
                fadeState = FadeState::None;
                return;
            }
            if (volume > newVolume) channel->SetVolume(std::max(newVolume, volume - step));
            else channel->SetVolume(std::min(newVolume, volume + step));
            return;
        case FadeState::FadingIn:
            if (volume < nextClipVolume) {
                channel->SetVolume(std::min(nextClipVolume, volume + step));
            } else {
                // A clip that starts above its target (a fade-out threshold
                // above it) settles on it instead of staying louder.
                if (volume > nextClipVolume) channel->SetVolume(nextClipVolume);
                fadeState = FadeState::None;
            }
            return;
        case FadeState::FadingOut:
            // The threshold is tested before stepping, so the switch comes one frame after the
            // volume gets there. With 20 ms frames and a FadeSpeed of 0.7 the step is 0.014: from
            // 0.5, 33 steps lead to about 0.038, which is below 0.05, and the next frame switches.
            // The new clip then rises from 0.038, not from zero.
            if (volume > FadeOutThreshold) channel->SetVolume(std::max(0.0f, volume - step));
            else SwitchToNextClip();
            return;
        case FadeState::None:
            return;
    }
}

void SoundManager::Update() {
    Engine::AudioSource* channel = mainThemeSource.Get();
    // An inactive channel suspends the fade: fadeState is kept, and stepping goes on once the
    // channel is active again.
    if (!channel || !channel->IsActiveAndEnabled()) return;
    // Scaling by the frame time makes a fade last equally long at different frame rates.
    StepFade(channel, FadeSpeed * Engine::Time::DeltaTime());
}

// Leaves the volume alone, so the caller decides where the fade-in begins: StepFade arrives with
// the volume at or below FadeOutThreshold, FadeMaintTheme with zero.
void SoundManager::SwitchToNextClip() {
    Engine::AudioSource* channel = mainThemeSource.Get();
    if (!channel) return;
    channel->SetClip(nextClip);
    channel->SetLoop(nextClipLoop);
    fadeState = FadeState::FadingIn;
    if (channel->IsActiveAndEnabled() && nextClip) channel->Play();
}

// ----- switches -----

void SoundManager::SetMusicOn(bool on) {
    const bool wasOn = musicOn;
    // The new value must be stored before FadeMaintTheme is called below, since that method
    // ignores requests while musicOn is false.
    musicOn = on;
    SavePref();
    if (!on) {
        StopMainTheme();
        return;
    }
    // Switching on while the default theme already plays must not restart it.
    auto clip = ClipMainTheme();
    // The check needs the old switch value, which is why wasOn is taken before the assignment.
    // After an off, the channel has been stopped, so switching on again goes from 0 to 0.18 in
    // about 0.26 s at a FadeSpeed of 0.7.
    if (wasOn && clip && clip->Name() == DEFAULT_THEME && IsPlayingMainTheme()) return;
    FadeMaintTheme(std::string(DEFAULT_THEME), MUSIC_ON_VOLUME, true);
}

void SoundManager::SetEffectsOn(bool on) {
    effectsOn = on;
    SavePref();
}

void SoundManager::SavePref() {
    Engine::Preferences::SetInt(PREF_MUSICON, musicOn ? 1 : 0);
    Engine::Preferences::SetInt(PREF_EFFECTSON, effectsOn ? 1 : 0);
}

// ----- main theme -----

std::shared_ptr<Engine::AudioClip> SoundManager::ClipMainTheme() const {
    // A destroyed channel reads as silent in these queries: no clip, not playing, not looping,
    // volume 0.
    Engine::AudioSource* channel = mainThemeSource.Get();
    return channel ? channel->GetClip() : nullptr;
}

bool SoundManager::IsPlayingMainTheme() const {
    Engine::AudioSource* channel = mainThemeSource.Get();
    return channel && channel->IsPlaying();
}

bool SoundManager::LoopMainTheme() const {
    Engine::AudioSource* channel = mainThemeSource.Get();
    return channel && channel->loop;
}

float SoundManager::VolumeMainTheme() const {
    Engine::AudioSource* channel = mainThemeSource.Get();
    return channel ? channel->GetVolume() : 0.0f;
}

void SoundManager::FadeMaintTheme(std::shared_ptr<Engine::AudioClip> clip, float volume, bool loop) {
    if (!musicOn || !clip) return;
    // The target is replaced even when a fade-out is already running. Two requests in quick
    // succession therefore share one fade-out, and only the later clip is heard.
    nextClip = std::move(clip);
    nextClipVolume = volume;
    nextClipLoop = loop;
    Engine::AudioSource* channel = mainThemeSource.Get();
    if (!channel) return;
    if (channel->IsActiveAndEnabled() && channel->IsPlaying()) {
        // The old clip keeps playing for now; StepFade brings in nextClip when the fade-out ends.
        fadeState = FadeState::FadingOut;
        return;
    }
    // Nothing audible: the new clip rises from silence.
    channel->SetVolume(0.0f);
    SwitchToNextClip();
}

void SoundManager::FadeMaintTheme(const std::string& clipName, float volume, bool loop) {
    std::shared_ptr<Engine::AudioClip> clip;
    if (Engine::Resources::Exists(clipName, Engine::ResourceKind::Clip)) clip = Engine::Resources::Load<Engine::AudioClip>(clipName);
    // Covers both a path that doesn't exist and a resource that fails to load as a clip. The
    // current music and any fade go on untouched.
    if (!clip) {
        DLog::error("ATTENZIONE: non è stata trovata alcuna soundtrack nel percorso specificato!");
        return;
    }
    FadeMaintTheme(clip, volume, loop);
}

void SoundManager::FadeVolumeMainTheme(float newvolume) {
    // Only the target is stored; the volume starts to move on the next Update with an active
    // channel.
    newVolume = newvolume;
    fadeState = FadeState::VolumeChange;
}

void SoundManager::PlayMainTheme(float volume) {
    Engine::AudioSource* channel = mainThemeSource.Get();
    if (!channel) return;
    // A volume of 0 means keep the channel's present level. On a channel that is already playing,
    // a different volume takes effect at once, without a glide.
    if (volume != 0.0f && volume != channel->GetVolume()) channel->SetVolume(volume);
    if (!musicOn || channel->IsPlaying() || !channel->GetClip()) return;
    // The target has to be read before the volume is zeroed. PlayMainTheme(0.3) on a stopped
    // channel sets 0.3, remembers it in nextClipVolume, drops to 0 and lets StepFade climb back to
    // 0.3.
    nextClipVolume = channel->GetVolume();
    channel->SetVolume(0.0f);
    fadeState = FadeState::FadingIn;
    channel->Play();
}

void SoundManager::StopMainTheme() {
    Engine::AudioSource* channel = mainThemeSource.Get();
    if (channel && (channel->IsPlaying() || channel->IsPaused())) channel->Stop();
    // Without this, a pending fade-out would go on in Update, reach SwitchToNextClip and start
    // music again after the stop.
    fadeState = FadeState::None;
}

void SoundManager::PauseMainTheme() {
    if (Engine::AudioSource* channel = mainThemeSource.Get()) channel->Pause();
}

void SoundManager::ResumeMainTheme() {
    if (Engine::AudioSource* channel = mainThemeSource.Get()) channel->UnPause();
}

bool SoundManager::IsMainThemeInPlaying() const {
    auto clip = ClipMainTheme();
    return clip && clip->Name() == MAIN_THEME_CLIP_NAME && IsPlayingMainTheme();
}

// ----- effects -----

void SoundManager::ReproduceSingleEffect(std::shared_ptr<Engine::AudioClip> clip, float volume) {
    if (!clip) {
        DLog::error("ATTENZIONE: effetto singolo non trovato");
        return;
    }
    Engine::AudioSource* channel = singleEffectSource.Get();
    if (!channel) return;
    // The clip is placed before the switch is checked, so the channel holds the latest requested
    // effect even while effects are off.
    channel->SetClip(std::move(clip));
    if (!effectsOn) return;
    channel->SetVolume(volume);
    channel->Play();
}

void SoundManager::ReproduceSingleEffect(const std::string& nomeClip, float volume) {
    std::shared_ptr<Engine::AudioClip> clip;
    if (Engine::Resources::Exists(nomeClip, Engine::ResourceKind::Clip)) clip = Engine::Resources::Load<Engine::AudioClip>(nomeClip);
    // A path that wasn't found arrives as a null clip, and the overload for clips logs it.
    ReproduceSingleEffect(clip, volume);
}

void SoundManager::ReproduceSingleEffect(Engine::AudioSource* source, float volume) {
    // A dead or null source is skipped without a log. The source belongs to the caller, so its
    // clip is left as it is.
    if (!effectsOn || Engine::IsDead(source)) return;
    source->SetVolume(volume);
    source->Play();
}

// ----- speaker -----

void SoundManager::ReproduceSpeakerClip(std::shared_ptr<Engine::AudioClip> clip, float volume) {
    // The switch comes before the null check, so a missing clip is not logged while effects are
    // off.
    if (!effectsOn) return;
    if (!clip) {
        DLog::error("ATTENZIONE: clip dello speaker non trovata");
        return;
    }
    Engine::AudioSource* channel = speakerAudioSource.Get();
    if (!channel) return;
    isCurrentClipFinished = false;
    channel->SetLoop(false);
    channel->SetVolume(volume);
    channel->spatialBlend = 0.0f;
    channel->SetClip(clip);
    // Cancels the wait of the previous clip. Otherwise, if a 4 s clip were replaced after 3 s, its
    // end would be announced 1 s into the new one. This stops the other routines of this component
    // as well.
    StopAllRoutines();
    channel->Play();
    WaitCor = StartRoutine(WaitForClipEnd(clip->Length(), clip->Name()));
}

// The name is taken by value because the routine outlives the call that starts it; a reference to
// the caller's temporary would dangle after the wait.
Engine::Routine SoundManager::WaitForClipEnd(float seconds, std::string clipname) {
    co_await Engine::WaitSeconds{seconds};
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evMusicEnded, EventTagName, this, clipname);
    // Set even when there is no EventManager to notify, since ResumeSpeaker relies on it.
    isCurrentClipFinished = true;
}

void SoundManager::StopSpeaker() {
    if (Engine::AudioSource* channel = speakerAudioSource.Get()) channel->Stop();
    StopRoutine(WaitCor);
    // Clearing the handle leaves no reference to the cancelled wait.
    WaitCor = {};
}

void SoundManager::PauseSpeaker() {
    if (Engine::AudioSource* channel = speakerAudioSource.Get()) channel->Pause();
}

void SoundManager::ResumeSpeaker() {
    Engine::AudioSource* channel = speakerAudioSource.Get();
    // The wait runs on through pauses. A 5 s clip paused at 2 s and resumed at 6 s was already
    // announced at 5 s, so it stays paused.
    if (!channel || isCurrentClipFinished) return;
    if (channel->IsPaused()) channel->UnPause();
}

std::shared_ptr<Engine::AudioClip> SoundManager::GetSpeakerClip() const {
    Engine::AudioSource* channel = speakerAudioSource.Get();
    return channel ? channel->GetClip() : nullptr;
}

void SoundManager::writeLog(const std::string& message) const { DLog::write(false, message); }

// ----- automation: "music on|off", "effects on|off" -----

namespace {

// Accepts exactly on, 1, off or 0, in lower case. With no argument the word is empty and takes the
// failure branch. On failure `on` keeps its value and `failure` holds the reason.
bool ParseSwitch(const std::vector<std::string>& args, bool& on, std::string& failure) {
    const std::string word = args.empty() ? std::string() : args[0];
    if (word == "on" || word == "1") on = true;
    else if (word == "off" || word == "0") on = false;
    else {
        failure = "expected on or off, got " + word;
        return false;
    }
    return true;
}

// Registers both commands from its constructor, which runs during static initialisation through
// g_switchCommands. The handlers look up SoundManager when a command runs, so registering needs no
// instance; a command without one fails with a message.
struct SwitchCommandRegistrar {
    SwitchCommandRegistrar() {
        Engine::ScriptRunner::RegisterCommand("music", 1, [](const std::vector<std::string>& args, std::string& failure) {
            bool on = false;
            if (!ParseSwitch(args, on, failure)) return false;
            SoundManager* sound = SoundManager::Instance();
            if (!sound) {
                failure = "no SoundManager to switch music";
                return false;
            }
            sound->SetMusicOn(on);
            return true;
        });
        Engine::ScriptRunner::RegisterCommand("effects", 1, [](const std::vector<std::string>& args, std::string& failure) {
            bool on = false;
            if (!ParseSwitch(args, on, failure)) return false;
            SoundManager* sound = SoundManager::Instance();
            if (!sound) {
                failure = "no SoundManager to switch effects";
                return false;
            }
            sound->SetEffectsOn(on);
            return true;
        });
    }
};
const SwitchCommandRegistrar g_switchCommands;

}  // namespace

// ----- start-up and scene data -----

namespace {
// The variable exists for its initialiser, which registers the type under its manager name during
// static initialisation.
const bool g_soundManagerFactory = ManagerFactories::RegisterType<SoundManager>(KavroConstants::SoundManagerName);
}  // namespace

// The registered names are strings separate from the C++ identifiers, so renaming a member leaves
// them unchanged. Data that refers to a member by name depends on the string.
ENGINE_COMPONENT(SoundManager) {
    t.Base<KavroBehaviour>()
        .Field("FadeOutThreshold", &SoundManager::FadeOutThreshold)
        .Field("FadeSpeed", &SoundManager::FadeSpeed)
        .Method("SetMusicOn", &SoundManager::SetMusicOn)
        .Method("SetEffectsOn", &SoundManager::SetEffectsOn)
        .Method("FadeVolumeMainTheme", &SoundManager::FadeVolumeMainTheme)
        .Method("PlayMainTheme", &SoundManager::PlayMainTheme)
        .Method("StopMainTheme", &SoundManager::StopMainTheme)
        .Method("PauseMainTheme", &SoundManager::PauseMainTheme)
        .Method("ResumeMainTheme", &SoundManager::ResumeMainTheme)
        .Method("StopSpeaker", &SoundManager::StopSpeaker)
        .Method("PauseSpeaker", &SoundManager::PauseSpeaker)
        .Method("ResumeSpeaker", &SoundManager::ResumeSpeaker);
}

}  // namespace Kavro::Framework
