#pragma once
// ToggleMusic: the music switch. At creation it shows the sound manager's
// music switch (stored under "MusicOn"); every click writes its new state
// back (SoundManager::SetMusicOn).
#include "ui/ToggleBase.h"

namespace Kavro::Framework {

// The music switch (see the header comment).
class ToggleMusic : public ToggleBase {
public:
    ToggleMusic() = default;

    void Awake() override;
    void Toggled() override;
};

}  // namespace Kavro::Framework
