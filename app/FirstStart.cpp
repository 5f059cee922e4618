/*
 * Waits for the back event, stores the first-start preference and then asks the persistent canvas
 * to open the main scene.
 */
#include "app/FirstStart.h"

#include "app/Constants.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void FirstStart::Register() {
    KavroBehaviour::Register();
    // The listener is added only if the event manager exists; without one the scene does not react
    // to the event.
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evBackToPrevious, this);
}

void FirstStart::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void FirstStart::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (!EventBase::evBackToPrevious.Equals(Event_Type)) return;
    // Written before the transition, so the first start is recorded even when no canvas exists and
    // only the error is logged.
    Engine::Preferences::SetInt(Constants::FIRST_START, 1);
    if (PersistentCanvas* canvas = PersistentCanvas::Instance()) {
        canvas->TransitionIn(Constants::MAIN_SCENE, Engine::Color(0, 0, 0, 0), true);
    } else {
        Engine::Log::Error("FirstStart: no PersistentCanvas; cannot open the main scene");
    }
}

ENGINE_COMPONENT(FirstStart) { t.Base<KavroBehaviour>(); }

}  // namespace Lumivarra
