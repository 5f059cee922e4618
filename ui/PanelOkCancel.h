#pragma once
// PanelOkCancel: a question with an OK and a cancel button. "ButtonOk" calls
// OnClicked(YES, this panel), "ButtonCancel" OnClicked(CANCEL, this panel);
// the handler hides the panel. Clicks after Hide() are ignored.
#include <string>

#include "ui/PanelBase.h"

namespace Kavro::Framework {

// The OK / cancel panel ("PanelPrefabs/PanelOkCancel"; children "Text",
// "ButtonOk", "ButtonCancel").
class PanelOkCancel : public PanelBase {
public:
    using ClickEvent = Multicast<PossibleResponses, PanelOkCancel*>;
    using ClickAction = ClickEvent::Callback;

    static constexpr const char* TEXT = "Text";
    static constexpr const char* BUTTON_OK = "ButtonOk";
    static constexpr const char* BUTTON_CANCEL = "ButtonCancel";

    ClickEvent OnClicked;

    PanelOkCancel() = default;

    void Awake() override;
    void OnDestroy() override;
    void SetText(const std::string& text);
    std::string GetText() const;

private:
    void Clicked(PossibleResponses value);
};

}  // namespace Kavro::Framework
