/*
 * Toggles a renderer and a touch button between on and off as bus events arrive. Start turns the
 * two event names into pointers; Register subscribes to a fixed set of plate events whatever those
 * names are, and OnEvent picks out the two that concern this instance. The activated flag holds
 * the current state between events.
 */
#include "activities/ActivateCancel.h"

#include "activities/TouchButtonDimension.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

namespace {
const EventBase* const kPlateEvents[] = {&EventBase::evActivateCancelLeft, &EventBase::evActivateCancelRight,
                                         &EventBase::evCancelLeftPosPressed, &EventBase::evCancelRightPosPressed};
}

void ActivateCancel::Start() {
    // Resolved before the base's Start subscribes, so the first event counts.
    activationEvent = EventBase::FromName(ActivationEvent);
    disableEvent = EventBase::FromName(DisableEvent);
    // With an unknown activation event, OnEvent never sets activated, so neither branch runs; with
    // an unknown disable event the symbol stays on once shown. If both names are unknown, the
    // message gives ActivationEvent.
    if (!activationEvent || !disableEvent)
        Engine::Log::Warning("ActivateCancel: unknown event \"" + (activationEvent ? DisableEvent : ActivationEvent) + "\"");
    KavroBehaviour::Start();
}

void ActivateCancel::Register() {
    KavroBehaviour::Register();
    if (auto* bus = EventManager::Instance())
        for (const EventBase* e : kPlateEvents) bus->AddListener(e, this);
}

void ActivateCancel::Unregister() {
    KavroBehaviour::Unregister();
    if (auto* bus = EventManager::Instance())
        for (const EventBase* e : kPlateEvents) bus->RemoveListener(e, this);
}

void ActivateCancel::Show(bool shown) {
    // Each reference is checked on its own, so a missing button does not keep the renderer from
    // switching.
    if (TouchButtonDimension* t = touch.Get()) t->SetEnabled(shown);
    if (Engine::SpriteRenderer* r = sRender.Get()) r->SetEnabled(shown);
}

void ActivateCancel::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                             const Kavro::Framework::EventParam&) {
    if (!Event_Type) return;
    // Testing activated makes repeats harmless: a second activation changes nothing, and a cancel
    // event while the symbol is hidden plays no sound.
    if (activationEvent && Event_Type->Equals(activationEvent) && !activated) {
        activated = true;
        Show(true);
    } else if (disableEvent && Event_Type->Equals(disableEvent) && activated) {
        activated = false;
        Show(false);
        if (Engine::AudioSource* s = DeletePlanet.Get()) s->Play();
    }
}

ENGINE_COMPONENT(ActivateCancel) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("ActivationEvent", &ActivateCancel::ActivationEvent)
        .Field("DisableEvent", &ActivateCancel::DisableEvent)
        .Field("sRender", &ActivateCancel::sRender)
        .Field("touch", &ActivateCancel::touch)
        .Field("DeletePlanet", &ActivateCancel::DeletePlanet);
}

}  // namespace Lumivarra
