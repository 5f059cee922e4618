/*
 * Awake binds the close button to Clicked, which passes CLOSE to the OnClicked subscribers unless
 * the panel is leaving; OnDestroy drops those subscribers after the base's cleanup.
 */
#include "ui/PanelConfig.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void PanelConfig::Awake() {
    PanelBase::Awake();
    SubscribeDestroyAtCreation();
    BindButton(BUTTON_CLOSE, [this] { Clicked(PossibleResponses::CLOSE); });
}

void PanelConfig::OnDestroy() {
    PanelBase::OnDestroy();
    OnClicked.Clear();
}

void PanelConfig::Clicked(PossibleResponses value) {
    if (IsLeaving()) return;
    OnClicked.Invoke(value, this);
}

ENGINE_COMPONENT(PanelConfig) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
