/*
 * Runs the two phases of a transition by flipping one animator bool and playing one sound for
 * each. Awake caches weak handles to the animator and the audio source, and later calls test them,
 * so a missing one drops only its own part. Both sounds share the single source.
 */
#include "framework/TransitionSettings.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"

namespace Kavro::Framework {

// Has to run before Appear or Disappear; until then both handles are empty and those calls do
// nothing.
void TransitionSettings::Awake() {
    KavroBehaviour::Awake();
    animator_ = GetGameObject()->GetComponent<Engine::Animator>();
    source_ = GetGameObject()->GetComponent<Engine::AudioSource>();
}

void TransitionSettings::Appear() {
    playDown();
    if (Engine::Animator* a = animator_.Get()) a->SetBool(IsLoadingID, true);
}

void TransitionSettings::Disappear() {
    if (Engine::Animator* a = animator_.Get()) a->SetBool(IsLoadingID, false);
    playUp();
}

void TransitionSettings::playDown() { PlayClip(audioDown); }
void TransitionSettings::playUp() { PlayClip(audioUp); }

void TransitionSettings::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    Engine::AudioSource* s = source_.Get();
    if (!s) return;
    // Stopping comes before the clip test, so a phase without a clip still silences the previous
    // phase's sound.
    s->Stop();
    s->SetClip(clip);
    if (clip) s->Play();
}

ENGINE_COMPONENT(TransitionSettings) {
    t.Base<KavroBehaviour>()
        .Field("audioDown", &TransitionSettings::audioDown)
        .Field("audioUp", &TransitionSettings::audioUp)
        .Field("Transition_4_3", &TransitionSettings::Transition_4_3)
        .Field("Transition_16_9", &TransitionSettings::Transition_16_9)
        .Field("EffectiveImage", &TransitionSettings::EffectiveImage)
        .Method("Appear", &TransitionSettings::Appear)
        .Method("Disappear", &TransitionSettings::Disappear)
        .Method("playDown", &TransitionSettings::playDown)
        .Method("playUp", &TransitionSettings::playUp);
}

}  // namespace Kavro::Framework
