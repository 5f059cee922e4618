#pragma once
// CAExploreButton: the "Esplora" main button; its intro is the trigger
// "start_intro_anim" on its animation controller.
#include "app/CAMainButtonInterface.h"

namespace Lumivarra {

// The explore button's animation (see the header comment).
class CAExploreButton : public CAMainButtonInterface {
public:
    static constexpr const char* TRIGGER_INTRO = "start_intro_anim";

    void PlayIntroAnimation() override;
};

}  // namespace Lumivarra
