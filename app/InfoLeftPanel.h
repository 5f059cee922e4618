#pragma once
// InfoLeftPanel: the sliding left panel (general information and
// curiosities). evPanelInfoLeft opens it (evInfoUIDisappear, then
// evDisableWithLeftIn; "GoIn" true; arrow to ArrowRight; GiantButton, the
// area that closes it, on) or closes it (evInfoUIAppear, then
// evEnableWithLeftOut; "GoIn" false; ArrowLeft; GiantButton off).
// evButtonInternoPressed while open closes it silently, GiantButton kept.
#include <memory>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
struct Sprite;
}  // namespace Engine

namespace Lumivarra {

// The left panel (see the header comment).
class InfoLeftPanel : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    enum class InternalState { Outside = 0, Inside = 1 };
    static constexpr const char* GO_IN = "GoIn";

    Engine::WeakRef<Engine::Image> ArrowImage;
    std::shared_ptr<Engine::Sprite> ArrowLeft;
    std::shared_ptr<Engine::Sprite> ArrowRight;
    Engine::WeakRef<Engine::GameObject> GiantButton;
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
