#pragma once
// ControllerPlanets: the controller of "Planets_Scene", the orbits.
//
// It listens to the body events (evPlanetSunPressed ... evCometPressed,
// evAsteroidsPressed), evResetSelection and evGoToInfoPlanet; registering
// hides the pop-up.
// - A body event (its parameter: the tapped ControllerSinglePlanet) selects
//   that body: the previous one's highlight goes off, the caption shows the
//   body's localized name in upper case, its highlight and the pop-up show,
//   and the remembered body (InfoPlanetDataHandler.currentPlanet) becomes
//   its name, so the menu opens at it on the way back. evPlanetMoonPressed
//   changes nothing: the Moon is not selectable here.
// - evResetSelection, only with a body selected: highlight off, caption
//   empty, no selection, pop-up hidden; the remembered body stays.
// - evGoToInfoPlanet fades to "InfoPlanet_Scene" (the fade changer itself
//   refuses a second change while one runs). From then on the selection is
//   frozen for the rest of the visit: a tap during the fade would otherwise
//   change the remembered body, and the information scene would open on a
//   body other than the one the pop-up showed.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Lumivarra {

class ControllerSinglePlanet;

// The orbit scene's controller (see the header comment).
class ControllerPlanets : public Kavro::Framework::BaseSceneController, public Kavro::Framework::EventManager::IListener {
public:
    // ----- scene data -----
    Engine::WeakRef<Engine::GameObject> Popup;
    Engine::WeakRef<Engine::Text> Description;

    // ----- run time -----
    Engine::WeakRef<ControllerSinglePlanet> currentSelectedPlanet;
    bool leaving = false;  // a change to the information scene has started

    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    void SwitchCurrentPlanet(const std::string& desc, ControllerSinglePlanet* newPlanet);
    void ResetSelection();
    // A routine: waits `delay` seconds, then posts `eventBase` with no tag,
    // sender or parameter.
    Engine::Routine SendDelayedEvent(const Kavro::Framework::EventBase* eventBase, float delay);

private:
    void SetCaption(const std::string& text);
    void ShowPopup(bool shown);
};

}  // namespace Lumivarra
