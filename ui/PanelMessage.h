#pragma once
// PanelMessage: a pop-up message without buttons; its owner hides it. While
// it is up it tells the scene through the bus: evShowPanel when its
// appearing animation starts, evHidePanel when its disappearing animation
// ends (TouchDisabler switches scene touchables off in between).
#include <string>

#include "ui/PanelBase.h"

namespace Kavro::Framework {

// The message panel ("PanelPrefabs/PanelMessage"; child "Text").
class PanelMessage : public PanelBase {
public:
    static constexpr const char* TEXT = "Text";

    PanelMessage() = default;

    // Writes the UI text of the child "Text" ("<br>" breaks a line).
    void SetText(const std::string& text);
    // The text shown ("" without the child).
    std::string GetText() const;

    void InAnimationStart() override;
    void OutAnimationEnd() override;
    // Also subscribes DestroyPanel once more.
    void Register() override;
    void Unregister() override;

private:
    int extraDestroy_ = 0;
};

}  // namespace Kavro::Framework
