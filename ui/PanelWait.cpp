/*
 * Fills in the waiting notice's text and, when one is given, its picture.
 */
#include "ui/PanelWait.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

void PanelWait::Awake() {
    PanelBase::Awake();
    SubscribeDestroyAtCreation();
}

void PanelWait::SetContent(const std::string& text, std::shared_ptr<Engine::Sprite> sprite) {
    Engine::GameObject* label = FindPart(TEXT);
    WritePartText(label, text);
    // The text is already written by now; a missing label was logged by WritePartText, so this
    // return stays silent.
    if (!sprite || !label) return;
    // The search starts at the label, not at the content, so an "Animation" elsewhere in the panel
    // is not taken.
    Engine::Transform* animation = label->GetTransform()->Find(ANIMATION);
    Engine::Image* image = animation ? animation->GetGameObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image) {
        DLog::warning("PanelWait: nessuna immagine \"Animation\" sotto \"Text\"", this);
        return;
    }
    image->sprite = std::move(sprite);
}

std::string PanelWait::GetText() const { return ReadPartText(FindPart(TEXT)); }

ENGINE_COMPONENT(PanelWait) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
