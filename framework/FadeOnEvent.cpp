/*
 * Subscribes to one event named in scene data and answers it with a scene change through
 * PersistentCanvas. The subscription lasts from Register to Unregister, and an unknown name leaves
 * nothing subscribed.
 */
#include "framework/FadeOnEvent.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"

namespace Kavro::Framework {

void FadeOnEvent::Register() {
    KavroBehaviour::Register();
    // The resolved event outlives Unregister, so registering again skips the lookup.
    if (!event_) event_ = EventBase::FromName(EventName);
    if (!event_) {
        Engine::Log::Error("FadeOnEvent: unknown event '" + EventName + "'", GetGameObject());
        return;
    }
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(event_, this);
}

void FadeOnEvent::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void FadeOnEvent::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    // BroadcastNotification also calls listeners with events they did not subscribe to; without
    // this test such a broadcast would start the fade.
    if (!Event_Type->Equals(event_)) return;
    if (PersistentCanvas* canvas = PersistentCanvas::Instance()) canvas->TransitionIn(SceneName, PanelColor, Previous);
}

ENGINE_COMPONENT(FadeOnEvent) {
    t.Base<KavroBehaviour>()
        .Field("EventName", &FadeOnEvent::EventName)
        .Field("SceneName", &FadeOnEvent::SceneName)
        .Field("PanelColor", &FadeOnEvent::PanelColor)
        .Field("Previous", &FadeOnEvent::Previous);
}

}  // namespace Kavro::Framework
