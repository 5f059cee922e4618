/*
 * Awake binds the OK button to Clicked, which hands YES to the OnClicked subscribers as long as
 * the panel is not leaving.
 */
#include "ui/PanelOk.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void PanelOk::Awake() {
    PanelBase::Awake();
    SubscribeDestroyAtCreation();
    BindButton(BUTTON_OK, [this] { Clicked(PossibleResponses::YES); });
}

void PanelOk::OnDestroy() {
    PanelBase::OnDestroy();
    OnClicked.Clear();
}

void PanelOk::Clicked(PossibleResponses value) {
    // True as soon as a handler calls Hide, so a second click is dropped.
    if (IsLeaving()) return;
    OnClicked.Invoke(value, this);
}

void PanelOk::SetText(const std::string& text) { WritePartText(FindPart(TEXT), text); }
std::string PanelOk::GetText() const { return ReadPartText(FindPart(TEXT)); }

ENGINE_COMPONENT(PanelOk) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
