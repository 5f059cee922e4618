#pragma once
// TransitionSettings: sits on the root of the single-image transition
// template ("PanelPrefabs/TransitionImage"). It drives the object's animation
// controller through the bool "IsLoading" (true: cover, false: uncover) and
// plays the "down" and "up" sounds on the object's own audio source. A
// missing animator, audio source or clip is a content fault: that part is
// left out.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
struct Sprite;
}  // namespace Engine

namespace Kavro::Framework {

// The single-image transition's controls (see the header comment).
class TransitionSettings : public KavroBehaviour {
public:
    // The animation parameter driven by Appear / Disappear.
    static inline const std::string IsLoadingID = "IsLoading";

    // Scene data: the covering and uncovering sounds.
    std::shared_ptr<Engine::AudioClip> audioDown;
    std::shared_ptr<Engine::AudioClip> audioUp;
    // Scene data, not read by code: the artwork variants.
    std::shared_ptr<Engine::Sprite> Transition_4_3;
    std::shared_ptr<Engine::Sprite> Transition_16_9;
    std::shared_ptr<Engine::Sprite> EffectiveImage;

    // Finds the object's animator and audio source.
    void Awake() override;

    // playDown(), then "IsLoading" = true.
    void Appear();
    // "IsLoading" = false, then playUp().
    void Disappear();
    // Stop the audio source, give it audioDown / audioUp, play it.
    void playDown();
    void playUp();

private:
    void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);
    Engine::WeakRef<Engine::Animator> animator_;
    Engine::WeakRef<Engine::AudioSource> source_;
};

}  // namespace Kavro::Framework
