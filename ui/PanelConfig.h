#pragma once
// PanelConfig: the settings sheet (the music and effects switches are
// ToggleMusic / ToggleEffects in its template). "ButtonClose" calls
// OnClicked(CLOSE, this panel); the handler hides the panel. Clicks after
// Hide() are ignored.
#include "ui/PanelBase.h"

namespace Kavro::Framework {

// The settings panel ("PanelPrefabs/PanelConfig"; child "ButtonClose").
class PanelConfig : public PanelBase {
public:
    using ClickEvent = Multicast<PossibleResponses, PanelConfig*>;
    using ClickAction = ClickEvent::Callback;

    static constexpr const char* BUTTON_CLOSE = "ButtonClose";

    ClickEvent OnClicked;

    PanelConfig() = default;

    void Awake() override;
    void OnDestroy() override;

private:
    void Clicked(PossibleResponses value);
};

}  // namespace Kavro::Framework
