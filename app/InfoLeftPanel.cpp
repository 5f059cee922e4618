/*
 * Toggles a sliding panel and tells the rest of the scene about it. Events arrive in OnEvent,
 * which uses state to decide between opening and closing; Slide then updates the state, the
 * animator flag and the arrow together. The notifications go out before Slide runs.
 */
#include "app/InfoLeftPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void InfoLeftPanel::Start() {
    KavroBehaviour::Start();
    // Holds an empty reference when the object has no Animator; Slide then skips the animation but
    // still changes the state.
    animator = Engine::WeakRef<Engine::Animator>(GetGameObject()->GetComponent<Engine::Animator>());
    state = InternalState::Outside;
}

void InfoLeftPanel::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evPanelInfoLeft, this);
        bus->AddListener(&EventBase::evButtonInternoPressed, this);
    }
}

void InfoLeftPanel::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

// Keeps state and the animator flag in step, so change the state through here after start.
void InfoLeftPanel::Slide(bool in) {
    state = in ? InternalState::Inside : InternalState::Outside;
    if (Engine::Animator* a = animator.Get()) a->SetBool(GO_IN, in);
    const std::shared_ptr<Engine::Sprite>& face = in ? ArrowRight : ArrowLeft;
    // The arrow keeps its present sprite if either the image or the new sprite is missing.
    if (Engine::Image* arrow = ArrowImage.Get(); arrow && face) arrow->sprite = face;
}

void InfoLeftPanel::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                            const Kavro::Framework::EventParam&) {
    EventManager* bus = EventManager::Instance();
    if (Event_Type->Equals(&EventBase::evPanelInfoLeft)) {
        // The same event opens and closes, so the state alone picks the branch. Without an event
        // manager the panel still slides, but nobody is notified.
        if (state == InternalState::Outside) {
            if (bus) {
                bus->PostNotification(&EventBase::evInfoUIDisappear, EventTagName, this);
                bus->PostNotification(&EventBase::evDisableWithLeftIn, EventTagName, this);
            }
            Slide(true);
            if (Engine::GameObject* g = GiantButton.Get()) g->SetActive(true);
        } else {
            if (bus) {
                bus->PostNotification(&EventBase::evInfoUIAppear, EventTagName, this);
                bus->PostNotification(&EventBase::evEnableWithLeftOut, EventTagName, this);
            }
            Slide(false);
            if (Engine::GameObject* g = GiantButton.Get()) g->SetActive(false);
        }
    } else if (Event_Type->Equals(&EventBase::evButtonInternoPressed) && state == InternalState::Inside) {
        // The state returns to Outside, so the next evPanelInfoLeft opens the panel again. When
        // the panel is already outside, the inner button changes nothing here.
        Slide(false);
    }
}

ENGINE_COMPONENT(InfoLeftPanel) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("ArrowImage", &InfoLeftPanel::ArrowImage)
        .Field("ArrowLeft", &InfoLeftPanel::ArrowLeft)
        .Field("ArrowRight", &InfoLeftPanel::ArrowRight)
        .Field("GiantButton", &InfoLeftPanel::GiantButton);
}

}  // namespace Lumivarra
