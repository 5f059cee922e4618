#pragma once
// OtherInfoPanel: the sliding bottom panel (rotation, speed, distance).
// evInfoBottomPressed toggles it ("GoIn"; the arrow turned to world (0, 0,
// 270) when open, (0, 0, 90) when closed); opening the left panel or the
// inner view (evPanelInfoLeft, evButtonInternoPressed) closes it.
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class RectTransform;
}  // namespace Engine

namespace Lumivarra {

// The bottom panel (see the header comment).
class OtherInfoPanel : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    enum class InternalState { Outside = 0, Inside = 1 };

    Engine::WeakRef<Engine::RectTransform> ArrowImage;
    InternalState state = InternalState::Outside;
    Engine::WeakRef<Engine::Animator> animator;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    void Slide(bool in);
};

}  // namespace Lumivarra
