#pragma once
// PanelADV: a picture with a close button. "ButtonClose" calls
// OnClicked(CLOSE, this panel); the handler hides the panel. Clicks after
// Hide() are ignored.
#include <memory>

#include "ui/PanelBase.h"

namespace Engine {
struct Sprite;
}

namespace Kavro::Framework {

// The picture panel ("PanelPrefabs/PanelADV"; children "Image", "ButtonClose").
class PanelADV : public PanelBase {
public:
    using ClickEvent = Multicast<PossibleResponses, PanelADV*>;
    using ClickAction = ClickEvent::Callback;

    static constexpr const char* IMAGE = "Image";
    static constexpr const char* BUTTON_CLOSE = "ButtonClose";

    ClickEvent OnClicked;

    PanelADV() = default;

    void Awake() override;
    void OnDestroy() override;
    // Shows `sprite` (shared) on the image of the child "Image".
    void SetImage(std::shared_ptr<Engine::Sprite> sprite);
    // The picture shown (null without one).
    std::shared_ptr<Engine::Sprite> GetImage() const;

private:
    void Clicked(PossibleResponses value);
};

}  // namespace Kavro::Framework
