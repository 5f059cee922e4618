#pragma once
// ISceneMusic: what a scene controller asks of the sound manager at creation
// (the music switch and the main theme), so that the framework does not
// include the interface-services layer. The sound manager implements it:
//
//   class SoundManager : public Singleton<SoundManager>, public ISceneMusic { ... };
//
// Scene controllers look it up among the live components; without one they
// leave the listener and the music alone.
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Kavro::Framework {

// The sound manager's main-theme channel and music switch.
class ISceneMusic {
public:
    virtual ~ISceneMusic() = default;
    // The user's music switch.
    virtual bool MusicOn() const = 0;
    // The main-theme channel's current clip (null when none), whether it is
    // playing, and its current volume (linear gain).
    virtual std::shared_ptr<Engine::AudioClip> ClipMainTheme() const = 0;
    virtual bool IsPlayingMainTheme() const = 0;
    virtual float VolumeMainTheme() const = 0;
    // Cross-fades the main theme to `clip` at `volume`.
    virtual void FadeMaintTheme(std::shared_ptr<Engine::AudioClip> clip, float volume, bool loop) = 0;
    // Glides the current main theme to `newvolume`.
    virtual void FadeVolumeMainTheme(float newvolume) = 0;
};

}  // namespace Kavro::Framework
