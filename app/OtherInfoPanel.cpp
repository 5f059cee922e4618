/*
 * Opens and closes the panel in answer to events from the bus. Register subscribes to three of
 * them, and OnEvent turns them into calls to Slide, which changes the state, the animator's flag
 * and the arrow together. Start fetches the animator and sets the state to Outside without calling
 * Slide.
 */
#include "app/OtherInfoPanel.h"

#include "app/InfoLeftPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void OtherInfoPanel::Start() {
    KavroBehaviour::Start();
    animator = Engine::WeakRef<Engine::Animator>(GetGameObject()->GetComponent<Engine::Animator>());
    state = InternalState::Outside;
}

void OtherInfoPanel::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evPanelInfoLeft, this);
        bus->AddListener(&EventBase::evButtonInternoPressed, this);
        bus->AddListener(&EventBase::evInfoBottomPressed, this);
    }
}

void OtherInfoPanel::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void OtherInfoPanel::Slide(bool in) {
    state = in ? InternalState::Inside : InternalState::Outside;
    // Animator and arrow are each optional; the state changes even when both are absent.
    if (Engine::Animator* a = animator.Get()) a->SetBool(InfoLeftPanel::GO_IN, in);
    if (Engine::RectTransform* arrow = ArrowImage.Get())
        arrow->GetTransform()->SetEulerAngles(Engine::Vec3(0.0f, 0.0f, in ? 270.0f : 90.0f));
}

void OtherInfoPanel::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                             const Kavro::Framework::EventParam&) {
    // The bottom event toggles. The other two only close, and leave animator and arrow alone when
    // the panel is already outside.
    if (Event_Type->Equals(&EventBase::evInfoBottomPressed)) Slide(state == InternalState::Outside);
    else if (state == InternalState::Inside) Slide(false);
}

ENGINE_COMPONENT(OtherInfoPanel) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("ArrowImage", &OtherInfoPanel::ArrowImage);
}

}  // namespace Lumivarra
