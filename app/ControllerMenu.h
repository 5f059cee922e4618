#pragma once
// ControllerMenu: the controller of "Menu_Scene", the solar-system strip.
//
// At its first frame it places the strip (and the parallax background) at
// the return position of what was opened last: currentPlanet of
// InfoPlanetDataHandler, or, when that is "QUIZ", currentQuiz of
// QuizPersistentDataHandler; nothing remembered gives the first entry of
// posizioni; an unknown name is logged ("Cannot find position for: " + name)
// and leaves both where the scene put them.
//
// The elements' events choose the next scene:
//   evPlanetButtonPressed       "Planets_Scene", only once "Quiz_Finale_Ok"
//                               is 1; before that a message for 2.5 s
//   evPlanet<Body>Pressed, evAsteroidsPressed, evCometPressed
//                               "InfoPlanet_Scene" for that body
//   evQuiz_<n>_Pressed          "Quiz_Scene" for the quiz in the parameter
// The caption (Description) shows what was tapped while the fade runs. The
// first change that starts locks every later event for the rest of the
// visit; events that come while a fade runs are dropped without a trace. A
// change the fade changer refuses (its scene does not exist) leaves the menu
// as it was, caption cleared, so the child can keep exploring.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Kavro::Framework {
class PanelMessage;
}

namespace Lumivarra {

// One return position of the strip (scene data).
struct CorrectPosition {
    std::string Name;         // a body name or "Quiz_1" ... "Quiz_Finale"
    float Structure = 0.0f;   // world x of the strip
    float Background = 0.0f;  // world x of the background layer
    bool operator==(const CorrectPosition&) const = default;
};

// The menu scene's controller (see the header comment).
class ControllerMenu : public Kavro::Framework::BaseSceneController, public Kavro::Framework::EventManager::IListener {
public:
    // Seconds the locked-orbit message stays up.
    static constexpr float POPUP_TIME = 2.5f;
    // Preference that opens the orbit scene.
    static constexpr const char* ORBIT_KEY = "Quiz_Finale_Ok";

    // ----- scene data -----
    Engine::WeakRef<Engine::Text> Description;
    Engine::WeakRef<Engine::GameObject> Structure;
    Engine::WeakRef<Engine::GameObject> Background;
    std::vector<CorrectPosition> posizioni;

    // ----- run time -----
    bool lockEvent = false;
    std::vector<CorrectPosition> listaPos;
    Engine::WeakRef<Kavro::Framework::PanelMessage> pm;

    void Start() override;
    // Subscribes, in order, to evPlanetButtonPressed, the thirteen body events
    // (Sun to Comet) and the four quiz events.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // The locked-orbit message: a new modal message panel, hidden again
    // POPUP_TIME seconds later.
    void ShowPopup();
    void DisposePopup();
    // A routine: waits `delay` seconds, then posts `eventBase` with no tag,
    // sender or parameter.
    Engine::Routine SendDelayedEvent(const Kavro::Framework::EventBase* eventBase, float delay);

    // The entry of listaPos named `name`, or null.
    const CorrectPosition* FindPosition(const std::string& name) const;

private:
    // Places strip and background at the remembered element.
    void PlaceStrip();
    // Caption, remembered values, then the fade to `scene`.
    void ChangeScene(const std::string& caption, bool setCaption, const std::string& planet, const std::string& quiz,
                     const char* scene);
    // Hides one message panel (the timer of each panel hides its own).
    void DisposePanel(Engine::WeakRef<Kavro::Framework::PanelMessage> panel);
};

}  // namespace Lumivarra
