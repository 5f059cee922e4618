#pragma once
// UISound: how the interface plays its own short sounds (button presses and
// releases, panel whooshes, the gate's answers): on the control's own audio
// source, heard only while the user's effects switch is on. Without a
// SoundManager (tests, tools) the sounds play.
#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Kavro::Framework {

// Static helpers for interface sounds (see the header comment).
class UISound {
public:
    // True unless a SoundManager exists with its effects switch off.
    static bool EffectsAllowed();
    // Makes `clip` the source's clip and, when effects are allowed, plays it
    // from the start at the source's own volume. Nothing when either is
    // missing. Neither is owned; both may be null.
    static void Play(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip);
};

}  // namespace Kavro::Framework
