#pragma once
// SoundPlayer: plays the sounds of one scene object on one audio source, for
// objects that own their sounds (surface scenes, state-machine actions). Its
// sounds do not depend on the effects switch of SoundManager; the scene's
// audio listener still silences them.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Kavro::Framework {

// Direct control of one audio source (see the header comment). Volumes are
// linear gains, times seconds.
class SoundPlayer : public KavroBehaviour {
public:
    // Scene data: the source to play on. When none is set, the object's own
    // audio source is taken at creation. Not owned.
    Engine::WeakRef<Engine::AudioSource> source;

    SoundPlayer() = default;

    void Awake() override;

    // Sets `clip` on the source and plays it from the start.
    void PlayAlreadySetClip(std::shared_ptr<Engine::AudioClip> clip);
    // Sets volume and looping, then as PlayAlreadySetClip.
    void PlayAndSetClip(std::shared_ptr<Engine::AudioClip> clip, float volume, bool loop);
    void SetVolume(float volume);
    // 0 without a source.
    float GetVolume() const;
    void MuteSource(bool mute);
    void StopClip();
    // Plays the clip already on the source from the start.
    void PlayClip();
    // Whether the source is playing (or waiting for a delayed start).
    bool IsReproducing() const;
    // Plays a uniformly random clip with index lowIndex .. highIndex - 1
    // through PlayAndSetClip. Does nothing unless 0 <= lowIndex < highIndex
    // <= clips.size().
    void ReproduceRandomClip(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, int lowIndex, int highIndex,
                             float volume, bool loop);
    // Plays `clip` and stops the source `time` seconds later; a later call
    // replaces the pending stop.
    void PlayClipForCertainTime(std::shared_ptr<Engine::AudioClip> clip, float time);

private:
    Engine::Routine StopAfter(float time);
    Engine::RoutineHandle stopRoutine_;
};

}  // namespace Kavro::Framework
