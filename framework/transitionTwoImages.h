#pragma once
// transitionTwoImages: sits on the left half of the double-image transition
// template ("PanelPrefabs/TransitionDoubleImage"); the right half is the
// object named "imageDx". Both halves' animation controllers have the bool
// "runTransition" (true: close over the old scene, false: open on the new
// one). The closing and opening sounds play on the left half's own audio
// source from playClose / playOpen, which the halves' animation clips call
// at the right moments. A missing half, animator, source or clip is left out.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Kavro::Framework {

// The double-image transition's controls (see the header comment).
class transitionTwoImages : public KavroBehaviour {
public:
    static inline const std::string RunTransitionID = "runTransition";
    static constexpr const char* RightHalfName = "imageDx";

    // Scene data: the closing and opening sounds.
    std::shared_ptr<Engine::AudioClip> audioChiusura;
    std::shared_ptr<Engine::AudioClip> audioApertura;

    // Finds the own animator and audio source, and the right half's animator
    // ("imageDx": first inside the same transition object, else anywhere).
    void Awake() override;

    // "runTransition" = true on both halves, left first.
    void Appear();
    // "runTransition" = false on both halves.
    void Disappear();
    // Stop the source, give it audioApertura / audioChiusura, play it.
    void playOpen();
    void playClose();

    // The source the sounds play on (null if the object has none).
    Engine::AudioSource* GetSource() const { return source.Get(); }

private:
    void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);
    Engine::WeakRef<Engine::Animator> leftAnimator_;
    Engine::WeakRef<Engine::Animator> rightAnimator_;
    Engine::WeakRef<Engine::AudioSource> source;
};

}  // namespace Kavro::Framework
