/*
 * Keeps a switch and the sound manager's effects setting in step: read at creation, written back
 * after a toggle.
 */
#include "ui/ToggleEffects.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/SoundManager.h"

namespace Kavro::Framework {

void ToggleEffects::Awake() {
    ToggleBase::Awake();
    if (SoundManager* sound = SoundManager::Instance()) {
        ToggleState = sound->EffectsOn();
        ShowState(ToggleState);
    }
}

void ToggleEffects::Toggled() {
    // The base flips ToggleState first, so the value stored below is the new one.
    ToggleBase::Toggled();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectsOn(ToggleState);
}

ENGINE_COMPONENT(ToggleEffects) { t.Base<ToggleBase>(); }

}  // namespace Kavro::Framework
