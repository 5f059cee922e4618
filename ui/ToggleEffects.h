#pragma once
// ToggleEffects: the sound-effects switch. At creation it shows the sound
// manager's effects switch (stored under "EffectsOn"); every click writes its
// new state back (SoundManager::SetEffectsOn).
#include "ui/ToggleBase.h"

namespace Kavro::Framework {

// The effects switch (see the header comment).
class ToggleEffects : public ToggleBase {
public:
    ToggleEffects() = default;

    void Awake() override;
    void Toggled() override;
};

}  // namespace Kavro::Framework
