#include "app/ControllerPlanets.h"

#include "app/Constants.h"
#include "app/ControllerSinglePlanet.h"
#include "app/InfoPlanetDataHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"
#include "ui/LocalizationManager.h"

namespace Lumivarra {

using namespace Kavro::Framework;

namespace {

// One selectable body: its event, the localization key of its caption and
// its name. The Moon's event is listened to but selects nothing.
struct BodyRow {
    const EventBase* event;
    const char* key;
    const char* name;
};

const BodyRow kBodies[] = {
    {&EventBase::evPlanetSunPressed, "sun_name", "Sun"},
    {&EventBase::evPlanetMercuryPressed, "mercury_name", "Mercury"},
    {&EventBase::evPlanetVenusPressed, "venus_name", "Venus"},
    {&EventBase::evPlanetEarthPressed, "earth_name", "Earth"},
    {&EventBase::evPlanetMarsPressed, "mars_name", "Mars"},
    {&EventBase::evAsteroidsPressed, "asteroids_name", "Asteroids"},
    {&EventBase::evPlanetJupiterPressed, "jupiter_name", "Jupiter"},
    {&EventBase::evPlanetSaturnPressed, "saturn_name", "Saturn"},
    {&EventBase::evPlanetUranusPressed, "uranus_name", "Uranus"},
    {&EventBase::evPlanetNeptunePressed, "neptune_name", "Neptune"},
    {&EventBase::evPlanetPlutoPressed, "pluto_name", "Pluto"},
    {&EventBase::evCometPressed, "comet_name", "Comet"},
};

std::string UpperCaption(const std::string& key) {
    LocalizationManager* loc = LocalizationManager::Instance();
    if (!loc) return key;
    return loc->ToUpper(loc->GetTextFromDictionary(key));
}

}  // namespace

void ControllerPlanets::Register() {
    BaseSceneController::Register();
    if (EventManager* bus = EventManager::Instance()) {
        for (const BodyRow& row : kBodies) bus->AddListener(row.event, this);
        bus->AddListener(&EventBase::evPlanetMoonPressed, this);
        bus->AddListener(&EventBase::evResetSelection, this);
        bus->AddListener(&EventBase::evGoToInfoPlanet, this);
    }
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
        if (canvas->IsTransitioning()) leaving = true;
        return;
    }
    if (leaving) return;
    if (EventBase::evResetSelection.Equals(Event_Type)) {
        ResetSelection();
        return;
    }
    for (const BodyRow& row : kBodies) {
        if (!row.event->Equals(Event_Type)) continue;
        Engine::Object* const* sender = Param.Get<Engine::Object*>();
        auto* planet = sender ? dynamic_cast<ControllerSinglePlanet*>(*sender) : nullptr;
        if (!planet) {
            Engine::Log::Warning(std::string("ControllerPlanets: ") + row.name + "'s event came without its body");
            return;
        }
        SwitchCurrentPlanet(UpperCaption(row.key), planet);
        if (InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance()) info->SetPlanet(row.name);
        return;
    }
}

void ControllerPlanets::SwitchCurrentPlanet(const std::string& desc, ControllerSinglePlanet* newPlanet) {
    if (ControllerSinglePlanet* old = currentSelectedPlanet.Get()) old->ChangeSelection(false);
    currentSelectedPlanet = Engine::WeakRef<ControllerSinglePlanet>(newPlanet);
    SetCaption(desc);
    if (newPlanet) newPlanet->ChangeSelection(true);
    ShowPopup(true);
}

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
    co_await Engine::WaitSeconds{delay};
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(eventBase);
}

ENGINE_COMPONENT(ControllerPlanets) {
    t.Base<BaseSceneController>()
        .Field("Popup", &ControllerPlanets::Popup)
        .Field("Description", &ControllerPlanets::Description);
}

}  // namespace Lumivarra
