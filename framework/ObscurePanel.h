#pragma once
// ObscurePanel: an optional component on a panel's darkening image. Its
// OutAnimationEnded() (bound to the end of the image's disappear animation
// in scene data) calls the static callback OnOutAnimationEnded, if one is
// set. Destroying any ObscurePanel clears the callback.
#include <functional>

#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// Reports the end of a darkening image's disappear animation.
class ObscurePanel : public KavroBehaviour {
public:
    // The subscriber, or empty. Shared by every ObscurePanel.
    static inline std::function<void()> OnOutAnimationEnded;

    void OutAnimationEnded();
    void OnDestroy() override;
};

}  // namespace Kavro::Framework
