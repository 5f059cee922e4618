/*
 * Keeps a switch and the sound manager's music setting in step: read at creation, written back
 * after a toggle.
 */
#include "ui/ToggleMusic.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/SoundManager.h"

namespace Kavro::Framework {

void ToggleMusic::Awake() {
    ToggleBase::Awake();
    if (SoundManager* sound = SoundManager::Instance()) {
        ToggleState = sound->MusicOn();
        ShowState(ToggleState);
    }
}

void ToggleMusic::Toggled() {
    // The base must flip ToggleState before it is stored.
    ToggleBase::Toggled();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicOn(ToggleState);
}

ENGINE_COMPONENT(ToggleMusic) { t.Base<ToggleBase>(); }

}  // namespace Kavro::Framework
