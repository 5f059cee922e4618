#pragma once
// ButtonInterno: the on/off button of the inner-structure view. After the
// usual button release (which posts the configured released event,
// evButtonInternoPressed): On -> Off (ButtonOff face, evInfoUIDisappear then
// evDisableWithInnerIn), Off -> On (ButtonOn face, evInfoUIAppear then
// evEnableWithInnerOut). evPanelInfoLeft puts it back to On silently (the
// left panel closes the inner view).
#include <memory>

#include "framework/EventManager.h"
#include "ui/ButtonBase.h"

namespace Engine {
struct Sprite;
}

namespace Lumivarra {

// The inner-view button (see the header comment).
class ButtonInterno : public Kavro::Framework::ButtonBase, public Kavro::Framework::EventManager::IListener {
public:
    enum class InternalState { On = 1, Off = 2 };

    InternalState state = InternalState::On;
    std::shared_ptr<Engine::Sprite> ButtonOn;
    std::shared_ptr<Engine::Sprite> ButtonOff;
    Engine::WeakRef<Engine::Image> imRender;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void ButtonReleased() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    void SetState(InternalState newState);
};

}  // namespace Lumivarra
