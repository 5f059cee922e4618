#include "framework/ObscurePanel.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void ObscurePanel::OutAnimationEnded() {
    // A copy: the callback may replace or clear itself.
    if (auto callback = OnOutAnimationEnded) callback();
}

void ObscurePanel::OnDestroy() {
    KavroBehaviour::OnDestroy();
    OnOutAnimationEnded = nullptr;
}

ENGINE_COMPONENT(ObscurePanel) { t.Base<KavroBehaviour>().Method("OutAnimationEnded", &ObscurePanel::OutAnimationEnded); }

}  // namespace Kavro::Framework
