/*
 * Both buttons feed the one Clicked, and the answer bound to each, YES or CANCEL, is what tells
 * them apart for the OnClicked subscribers.
 */
#include "ui/PanelOkCancel.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void PanelOkCancel::Awake() {
    PanelBase::Awake();
    SubscribeDestroyAtCreation();
    BindButton(BUTTON_OK, [this] { Clicked(PossibleResponses::YES); });
    BindButton(BUTTON_CANCEL, [this] { Clicked(PossibleResponses::CANCEL); });
}

void PanelOkCancel::OnDestroy() {
    PanelBase::OnDestroy();
    OnClicked.Clear();
}

void PanelOkCancel::Clicked(PossibleResponses value) {
    // Covers both buttons: once OK has led to Hide, a late press on cancel sends nothing.
    if (IsLeaving()) return;
    OnClicked.Invoke(value, this);
}

void PanelOkCancel::SetText(const std::string& text) { WritePartText(FindPart(TEXT), text); }
std::string PanelOkCancel::GetText() const { return ReadPartText(FindPart(TEXT)); }

ENGINE_COMPONENT(PanelOkCancel) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
