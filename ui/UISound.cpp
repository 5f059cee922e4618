/*
 * Gives a source its clip, then plays it if effects are allowed and the source is active.
 */
#include "ui/UISound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ui/SoundManager.h"

namespace Kavro::Framework {

bool UISound::EffectsAllowed() {
    SoundManager* sound = SoundManager::Instance();
    return !sound || sound->EffectsOn();
}

void UISound::Play(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::IsDead(source) || !clip) return;
    // Done before the effects check, so a muted source still holds the right clip.
    if (source->GetClip() != clip) source->SetClip(clip);
    if (!EffectsAllowed()) return;
    if (!source->IsActiveAndEnabled()) return;
    source->Play();
}

}  // namespace Kavro::Framework
