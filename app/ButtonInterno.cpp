/*
 * Runs a two-state button that opens and closes the inner view. A counted release flips the state,
 * changes the face and posts two events for the rest of the scene. An event from the left panel
 * resets the button through the same SetState, but posts nothing.
 */
#include "app/ButtonInterno.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void ButtonInterno::Start() {
    ButtonBase::Start();
    // An image assigned in the scene wins; otherwise the one on the button's own object is used.
    if (!imRender.Get()) imRender = Engine::WeakRef<Engine::Image>(GetGameObject()->GetComponent<Engine::Image>());
    // Sets the state only; the sprite stays as the scene has it until the first SetState.
    state = InternalState::On;
}

void ButtonInterno::Register() {
    ButtonBase::Register();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evPanelInfoLeft, this);
}

void ButtonInterno::Unregister() {
    ButtonBase::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void ButtonInterno::SetState(InternalState newState) {
    state = newState;
    Engine::Image* image = imRender.Get();
    // The state changes even when the image or the face is missing; the old sprite then stays.
    const std::shared_ptr<Engine::Sprite>& face = newState == InternalState::On ? ButtonOn : ButtonOff;
    if (image && face) image->sprite = face;
}

void ButtonInterno::ButtonReleased() {
    // Only a release that counts as a press (on the button, interactable)
    // switches the view, as only such a release posts the button's event.
    const bool counts = ReleaseWouldCount();
    // The check above is made before the base class handles the release, so nothing the base
    // changes can affect the answer.
    ButtonBase::ButtonReleased();
    if (!counts) return;
    EventManager* bus = EventManager::Instance();
    if (state == InternalState::On) {
        SetState(InternalState::Off);
        // The face and state have already changed when listeners hear of it, and without an event
        // manager the button still toggles.
        if (bus) {
            bus->PostNotification(&EventBase::evInfoUIDisappear, EventTagName, this);
            bus->PostNotification(&EventBase::evDisableWithInnerIn, EventTagName, this);
        }
    } else {
        SetState(InternalState::On);
        if (bus) {
            bus->PostNotification(&EventBase::evInfoUIAppear, EventTagName, this);
            bus->PostNotification(&EventBase::evEnableWithInnerOut, EventTagName, this);
        }
    }
}

void ButtonInterno::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                            const Kavro::Framework::EventParam&) {
    if (Event_Type->Equals(&EventBase::evPanelInfoLeft)) SetState(InternalState::On);
}

ENGINE_COMPONENT(ButtonInterno) {
    t.Base<Kavro::Framework::ButtonBase>()
        .Field("ButtonOn", &ButtonInterno::ButtonOn)
        .Field("ButtonOff", &ButtonInterno::ButtonOff)
        .Field("imRender", &ButtonInterno::imRender);
}

}  // namespace Lumivarra
