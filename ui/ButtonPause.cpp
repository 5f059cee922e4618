#include "ui/ButtonPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

void ButtonPause::Start() {
    ButtonBase::Start();
    Engine::GameObject* play = nullptr;
    if (Engine::Transform* child = GetTransform()->Find(PlayImageName)) play = child->GetGameObject();
    if (!play) play = Engine::GameObject::Find(PlayImageName);
    if (!play) {
        DLog::warning("ButtonPause: nessun oggetto PlayImage", this);
        return;
    }
    PlayImage = play->GetComponent<Engine::Image>();
    play->SetActive(false);
}

void ButtonPause::ButtonReleased() {
    // Only a release that counts flips the picture: a finger sliding off
    // changes nothing, so the picture always matches the pause state.
    const bool counts = ReleaseWouldCount();
    ButtonBase::ButtonReleased();
    if (!counts) return;
    if (Engine::Image* play = PlayImage.Get()) {
        Engine::GameObject* go = play->GetGameObject();
        go->SetActive(!go->IsActiveSelf());
    }
}

bool ButtonPause::IsShowingPlay() const {
    Engine::Image* play = PlayImage.Get();
    return play && play->GetGameObject()->IsActiveSelf();
}

ENGINE_COMPONENT(ButtonPause) { t.Base<ButtonBase>(); }

}  // namespace Kavro::Framework
