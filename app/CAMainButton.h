#pragma once
// CAMainButton: the "Masse" and "Dimensioni" main buttons. Their intro,
// EnableElement(), restarts the animation controller from its initial state,
// sets the buttons' own intro trigger and sets the idle trigger 1.4 s later.
#include <string>

#include "app/CAMainButtonInterface.h"

namespace Lumivarra {

// The mass and size buttons' animation (see the header comment).
class CAMainButton : public CAMainButtonInterface {
public:
    // Scene data: the trigger of the button's own intro animation.
    std::string IntroTrigger = "start_intro_anim";

    void PlayIntroAnimation() override;
    // Rebinds the animator, sets IntroTrigger and starts the idle delay.
    void EnableElement();
};

}  // namespace Lumivarra
