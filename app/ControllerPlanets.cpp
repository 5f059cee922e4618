/*
 * Keeps at most one body selected and matches the caption, highlight and pop-up to it. Events
 * arrive through OnEvent, which passes body taps to SwitchCurrentPlanet and deselection to
 * ResetSelection, both working on the weak reference currentSelectedPlanet. The leaving flag, set
 * once the fade to the information scene runs, shuts both paths.
 */
#include "app/ControllerPlanets.h"

#include "app/BodyEvents.h"
#include "app/Constants.h"
#include "app/ControllerSinglePlanet.h"
#include "app/InfoPlanetDataHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void ControllerPlanets::Register() {
    BaseSceneController::Register();
    if (EventManager* bus = EventManager::Instance()) {
        for (const BodyEvents::Row& row : BodyEvents::Rows()) bus->AddListener(row.event, this);
        bus->AddListener(&EventBase::evResetSelection, this);
        bus->AddListener(&EventBase::evGoToInfoPlanet, this);
    }
    // Runs even without an event bus, so the pop-up starts hidden either way.
    ShowPopup(false);
}

void ControllerPlanets::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void ControllerPlanets::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam& Param) {
    if (EventBase::evGoToInfoPlanet.Equals(Event_Type)) {
        PersistentCanvas* canvas = PersistentCanvas::Instance();
        if (!canvas) {
            Engine::Log::Error("ControllerPlanets: no PersistentCanvas; cannot open the information scene");
            return;
        }
        canvas->TransitionIn(Constants::INFO_PLANET_SCENE, Engine::Color(0, 0, 0, 0), false);
        // Set after asking the canvas, so a refused change leaves the selection usable.
        if (canvas->IsTransitioning()) leaving = true;
        return;
    }
    if (leaving) return;
    if (EventBase::evResetSelection.Equals(Event_Type)) {
        ResetSelection();
        return;
    }
    for (const BodyEvents::Row& row : BodyEvents::Rows()) {
        if (!row.event->Equals(Event_Type)) continue;
        // The Moon cannot be selected here.
        if (&EventBase::evPlanetMoonPressed == row.event) return;
        // The parameter carries a base Object pointer, hence the two checks: a missing parameter
        // and an object of another type both end as a null planet. The return below then keeps the
        // old selection and the remembered body.
        Engine::Object* const* sender = Param.Get<Engine::Object*>();
        auto* planet = sender ? dynamic_cast<ControllerSinglePlanet*>(*sender) : nullptr;
        if (!planet) {
            Engine::Log::Warning(std::string("ControllerPlanets: ") + row.name + "'s event came without its body");
            return;
        }
        SwitchCurrentPlanet(BodyEvents::Localized(row.key, true), planet);
        if (InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance()) info->SetPlanet(row.name);
        return;
    }
}

// The old highlight goes off before the new one goes on. If the same body is tapped twice, old and
// newPlanet are the same object, and this order leaves it highlighted; the reverse would leave it
// dark.
void ControllerPlanets::SwitchCurrentPlanet(const std::string& desc, ControllerSinglePlanet* newPlanet) {
    if (ControllerSinglePlanet* old = currentSelectedPlanet.Get()) old->ChangeSelection(false);
    currentSelectedPlanet = Engine::WeakRef<ControllerSinglePlanet>(newPlanet);
    SetCaption(desc);
    if (newPlanet) newPlanet->ChangeSelection(true);
    ShowPopup(true);
}

// The weak reference is read once at the top: with no living selection, the caption and pop-up are
// not touched.
void ControllerPlanets::ResetSelection() {
    ControllerSinglePlanet* current = currentSelectedPlanet.Get();
    if (!current) return;
    current->ChangeSelection(false);
    SetCaption("");
    currentSelectedPlanet.Reset();
    ShowPopup(false);
}

void ControllerPlanets::SetCaption(const std::string& text) {
    if (Engine::Text* description = Description.Get()) description->SetText(text);
}

void ControllerPlanets::ShowPopup(bool shown) {
    if (Engine::GameObject* popup = Popup.Get()) popup->SetActive(shown);
}

Engine::Routine ControllerPlanets::SendDelayedEvent(const EventBase* eventBase, float delay) {
    // The pointer in eventBase is kept across the wait, so the event must still exist when the
    // delay ends; the bus is fetched only then, and without one nothing is posted.
    co_await Engine::WaitSeconds{delay};
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(eventBase);
}

ENGINE_COMPONENT(ControllerPlanets) {
    t.Base<BaseSceneController>()
        .Field("Popup", &ControllerPlanets::Popup)
        .Field("Description", &ControllerPlanets::Description);
}

}  // namespace Lumivarra
