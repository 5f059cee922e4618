#pragma once
// CAMainHologram: a part of the main scene's hologram. It plays its intro by
// itself (the animation controller's initial state), goes idle with the
// others and stays when the main buttons leave.
#include "app/CAMainButtonInterface.h"

namespace Lumivarra {

// The hologram's animation (see the header comment).
class CAMainHologram : public CAMainButtonInterface {
public:
    // Nothing: the hologram does not leave.
    void PlayButtonTouchedAnimation() override;
};

}  // namespace Lumivarra
