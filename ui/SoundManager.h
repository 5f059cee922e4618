#pragma once
// SoundManager: the application's three global audio channels and the user's
// two sound switches.
//   - main theme: the looping background music, changed with a fade-out, a
//     switch of clip and a fade-in, or glided to a new volume;
//   - single effect: short one-shot sounds on one shared channel;
//   - speaker: one spoken clip at a time; its end is posted on the bus as
//     evMusicEnded with the clip's name.
// The music switch ("MusicOn") governs the main theme, the effects switch
// ("EffectsOn") governs effects and the speaker; both are integers in the
// preference store (1 on, 0 off, absent = on), written at once.
//
// Fades run in the frame step (Update): every fade and glide moves the volume
// by FadeSpeed per second of frame time. A fade-in never passes its target,
// and a switch to a new clip while nothing is audible starts it from silence,
// so "music on" always rises smoothly to exactly its volume.
//
// A Singleton created at start-up on the scene object "SoundManager"; it
// lives for the whole run. Main thread only. Volumes are linear gains (1 =
// unity), times are seconds.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ISceneMusic.h"
#include "framework/Singleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Kavro::Framework {

// The global music, effect and speaker channels (see the header comment).
class SoundManager : public Singleton<SoundManager>, public ISceneMusic {
public:
    // What the main-theme channel is doing.
    enum class FadeState {
        None = 0,          // nothing in progress
        FadingOut = 1,     // fading out before a clip change
        FadingIn = 2,      // the (new) theme is rising to its volume
        VolumeChange = 3,  // gliding to a new volume
    };

    // Preference keys of the switches.
    static constexpr const char* PREF_MUSICON = "MusicOn";
    static constexpr const char* PREF_EFFECTSON = "EffectsOn";
    // Resource path of the default theme, loaded at creation and started
    // when music is switched on.
    static constexpr const char* DEFAULT_THEME = "OuterSpace";
    // Volume at which switching music on plays the default theme.
    static constexpr float MUSIC_ON_VOLUME = 0.18f;
    // Volume the main-theme channel is set to at creation.
    static constexpr float INITIAL_THEME_VOLUME = 0.5f;
    // Name of the clip IsMainThemeInPlaying looks for.
    static constexpr const char* MAIN_THEME_CLIP_NAME = "maintheme";

    // Scene data. Volume at or below which a fade-out is complete.
    float FadeOutThreshold = 0.05f;
    // Scene data. Volume change per second of every fade and glide.
    float FadeSpeed = 0.7f;

    SoundManager() = default;
    ~SoundManager() override;

    // ----- switches -----
    bool MusicOn() const override { return musicOn; }
    // Stores and saves both switches; on: fades the default theme in to
    // MUSIC_ON_VOLUME (whatever the scene's own theme was; a default theme
    // that is already playing with music on is left alone); off: stops the
    // theme at once.
    void SetMusicOn(bool on);
    bool EffectsOn() const { return effectsOn; }
    // Stores and saves both switches. Nothing already playing is stopped.
    void SetEffectsOn(bool on);
    // Writes both switches to the preference store.
    void SavePref();

    // ----- main theme -----
    // The main-theme channel's clip (null when none), whether it is playing
    // (a pending or audible voice), its looping flag and current volume.
    std::shared_ptr<Engine::AudioClip> ClipMainTheme() const override;
    bool IsPlayingMainTheme() const override;
    bool LoopMainTheme() const;
    float VolumeMainTheme() const override;

    // Changes the music to `clip`: fades out what plays, then switches and
    // fades in to `volume`; with nothing playing it switches at once and
    // fades in from silence. Ignored while music is off or without a clip.
    // Passing the clip that already plays restarts it after the fade-out.
    void FadeMaintTheme(std::shared_ptr<Engine::AudioClip> clip, float volume, bool loop) override;
    // The same with a clip resource by path; a missing one logs
    // "ATTENZIONE: non è stata trovata alcuna soundtrack nel percorso
    // specificato!" and changes nothing.
    void FadeMaintTheme(const std::string& clipName, float volume, bool loop);
    // Glides the current music to `newvolume`, ending exactly there.
    void FadeVolumeMainTheme(float newvolume) override;
    // Sets the channel's volume (unless `volume` is 0); then, if music is on
    // and the channel is not playing, starts it with a fade-in from silence
    // to that volume.
    void PlayMainTheme(float volume);
    // Stops the channel (playing or paused) at once and ends any fade.
    void StopMainTheme();
    // Holds / continues the channel where it is.
    void PauseMainTheme();
    void ResumeMainTheme();
    // True while the channel plays a clip named "maintheme".
    bool IsMainThemeInPlaying() const;

    // ----- effects -----
    // Puts `clip` on the single-effect channel (replacing what it played)
    // and, if effects are on, plays it at `volume`. A null clip logs
    // "ATTENZIONE: effetto singolo non trovato".
    void ReproduceSingleEffect(std::shared_ptr<Engine::AudioClip> clip, float volume);
    // The same with a clip resource by path.
    void ReproduceSingleEffect(const std::string& nomeClip, float volume);
    // If effects are on, plays the caller's own source at `volume`.
    void ReproduceSingleEffect(Engine::AudioSource* source, float volume);

    // ----- speaker -----
    // If effects are on: plays `clip` once on the speaker channel at
    // `volume`, replacing any clip there, and posts evMusicEnded (parameter:
    // the clip's name) once the clip's length has passed on the frame clock
    // since this call, whether or not it was paused meanwhile. A null clip is
    // logged and ignored.
    void ReproduceSpeakerClip(std::shared_ptr<Engine::AudioClip> clip, float volume);
    // Stops the speaker and cancels its end announcement.
    void StopSpeaker();
    void PauseSpeaker();
    // Continues a paused speaker clip, unless it has already been announced
    // as finished.
    void ResumeSpeaker();
    std::shared_ptr<Engine::AudioClip> GetSpeakerClip() const;

    // Silent trace hook.
    void writeLog(const std::string& message) const;

    // ----- state, for the scene layer and tests -----
    FadeState GetFadeState() const { return fadeState; }
    // Target of the fade-in in progress or last started.
    float NextClipVolume() const { return nextClipVolume; }
    // True once the current speaker clip has played its full length.
    bool IsCurrentClipFinished() const { return isCurrentClipFinished; }
    // The channels (owned by this object; null once destroyed).
    Engine::AudioSource* MainThemeSource() const { return mainThemeSource.Get(); }
    Engine::AudioSource* SingleEffectSource() const { return singleEffectSource.Get(); }
    Engine::AudioSource* SpeakerAudioSource() const { return speakerAudioSource.Get(); }

    void Awake() override;
    void Update() override;

private:
    // Puts nextClip on the channel, enters FadingIn and plays.
    void SwitchToNextClip();
    // Waits `seconds`, then announces the end of `clipname`.
    Engine::Routine WaitForClipEnd(float seconds, std::string clipname);
    void StepFade(Engine::AudioSource* channel, float step);

    Engine::WeakRef<Engine::AudioSource> mainThemeSource;
    Engine::WeakRef<Engine::AudioSource> singleEffectSource;
    Engine::WeakRef<Engine::AudioSource> speakerAudioSource;

    FadeState fadeState = FadeState::None;
    std::shared_ptr<Engine::AudioClip> nextClip;
    bool nextClipLoop = false;
    float nextClipVolume = 0.0f;
    float newVolume = 0.0f;
    bool musicOn = true;
    bool effectsOn = true;
    bool isCurrentClipFinished = false;
    Engine::RoutineHandle WaitCor;
};

}  // namespace Kavro::Framework
