#pragma once
// PanelOk: a message with one OK button. The release of "ButtonOk" calls
// OnClicked(YES, this panel); the handler hides the panel when it should go
// (a click does not hide it). Clicks after Hide() are ignored, so a finger
// drumming on the button while the panel leaves answers once.
#include <string>

#include "ui/PanelBase.h"

namespace Kavro::Framework {

// The OK panel ("PanelPrefabs/PanelOk"; children "Text", "ButtonOk").
class PanelOk : public PanelBase {
public:
    using ClickEvent = Multicast<PossibleResponses, PanelOk*>;
    // A click handler: the answer and the panel (valid during the call).
    using ClickAction = ClickEvent::Callback;

    static constexpr const char* TEXT = "Text";
    static constexpr const char* BUTTON_OK = "ButtonOk";

    ClickEvent OnClicked;

    PanelOk() = default;

    // Creation hook: the base's, DestroyPanel at the end of the disappearing
    // animation, and the button.
    void Awake() override;
    void OnDestroy() override;
    // Writes the UI text of the child "Text".
    void SetText(const std::string& text);
    std::string GetText() const;

private:
    void Clicked(PossibleResponses value);
};

}  // namespace Kavro::Framework
