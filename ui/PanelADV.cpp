/*
 * Passes the release of the close button on to outside handlers through OnClicked, and gives
 * access to the panel's picture. Awake makes both connections the panel needs: the button to
 * Clicked, and the end of the out animation to the panel's destruction.
 */
#include "ui/PanelADV.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

void PanelADV::Awake() {
    PanelBase::Awake();
    SubscribeDestroyAtCreation();
    BindButton(BUTTON_CLOSE, [this] { Clicked(PossibleResponses::CLOSE); });
}

// The base class unbinds the button first, then the outside handlers are dropped.
void PanelADV::OnDestroy() {
    PanelBase::OnDestroy();
    OnClicked.Clear();
}

void PanelADV::Clicked(PossibleResponses value) {
    if (IsLeaving()) return;
    OnClicked.Invoke(value, this);
}

void PanelADV::SetImage(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::GameObject* part = FindPart(IMAGE);
    Engine::Image* image = part ? part->GetComponent<Engine::Image>() : nullptr;
    if (!image) {
        DLog::warning("PanelADV: nessuna immagine \"Image\" nel pannello", this);
        return;
    }
    image->sprite = std::move(sprite);
}

// Null means either no image component or an image without a sprite.
std::shared_ptr<Engine::Sprite> PanelADV::GetImage() const {
    Engine::GameObject* part = FindPart(IMAGE);
    Engine::Image* image = part ? part->GetComponent<Engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

ENGINE_COMPONENT(PanelADV) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
