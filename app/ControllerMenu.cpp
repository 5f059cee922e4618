/*
 * Moves the strip to its return place at the start, then turns bus events into scene changes.
 * OnEvent maps one event to a caption, a remembered name and a scene, and hands them to
 * ChangeScene, which drives the fade through the persistent canvas. ChangeScene also sets
 * lockEvent, the flag OnEvent tests first. The remembered names live in two data handlers, where
 * PlaceStrip reads them back.
 */
#include "app/ControllerMenu.h"

#include <nlohmann/json.hpp>

#include "activities/QuizPersistentDataHandler.h"
#include "app/BodyEvents.h"
#include "app/Constants.h"
#include "app/InfoPlanetDataHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelMessage.h"
#include "ui/UIManager.h"

namespace Engine {

// {"Name": "Sun", "Structure": 0, "Background": 0}.
template <>
struct FieldCodec<Lumivarra::CorrectPosition> {
    static std::string Expected() { return "{\"Name\": name, \"Structure\": x, \"Background\": x}"; }
    // Fills a local copy and hands it over after the last key, so a failed read leaves out
    // untouched. Keys may come in any order or be absent: {"Name": "Sun", "Structure": 2} gives
    // Background 0. An unknown key warns but does not fail the read.
    static bool Read(const Json& value, Lumivarra::CorrectPosition& out, FieldContext& ctx) {
        if (!value.is_object()) return false;
        Lumivarra::CorrectPosition p;
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool ok = true;
            if (it.key() == "Name") ok = FieldCodec<std::string>::Read(it.value(), p.Name, ctx);
            else if (it.key() == "Structure") ok = FieldCodec<float>::Read(it.value(), p.Structure, ctx);
            else if (it.key() == "Background") ok = FieldCodec<float>::Read(it.value(), p.Background, ctx);
            else ctx.Warn("unknown key " + it.key());
            if (!ok) return false;
        }
        out = std::move(p);
        return true;
    }
};

}  // namespace Engine

namespace Lumivarra {

using namespace Kavro::Framework;

namespace {

// Register and OnEvent both walk this list, so a quiz event added here is subscribed and
// recognised together.
const EventBase* const kQuizEvents[] = {&EventBase::evQuiz_1_Pressed, &EventBase::evQuiz_2_Pressed,
                                        &EventBase::evQuiz_3_Pressed, &EventBase::evQuiz_Finale_Pressed};

}  // namespace

void ControllerMenu::Start() {
    BaseSceneController::Start();
    lockEvent = false;
    listaPos = posizioni;
    PlaceStrip();
}

// Resolves the name in up to two steps: with currentPlanet "QUIZ" and currentQuiz "Quiz_2", the
// entry named "Quiz_2" is looked up. A missing body handler counts as nothing remembered, and if
// listaPos is empty as well, entry stays null and nothing moves.
void ControllerMenu::PlaceStrip() {
    const CorrectPosition* entry = nullptr;
    const InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance();
    const std::string current = info ? info->currentPlanet : std::string();
    if (current.empty()) {
        if (!listaPos.empty()) entry = &listaPos.front();
    } else {
        std::string name = current;
        if (current == InfoPlanetDataHandler::QUIZ) {
            const QuizPersistentDataHandler* quiz = QuizPersistentDataHandler::Instance();
            name = quiz ? quiz->currentQuiz : std::string();
        }
        entry = FindPosition(name);
        if (!entry) Engine::Log::Warning("Cannot find position for: " + current);
    }
    if (!entry) return;
    if (Engine::GameObject* strip = Structure.Get()) {
        // Reading the whole position first keeps y and z; x alone is replaced.
        Engine::Vec3 p = strip->GetTransform()->GetPosition();
        p.x = entry->Structure;
        strip->GetTransform()->SetPosition(p);
    }
    if (Engine::GameObject* back = Background.Get()) {
        Engine::Vec3 p = back->GetTransform()->GetPosition();
        p.x = entry->Background;
        back->GetTransform()->SetPosition(p);
    }
}

// The first match wins on duplicate names. The pointer leads into listaPos, so it must not be kept
// across a change to that vector.
const CorrectPosition* ControllerMenu::FindPosition(const std::string& name) const {
    for (const CorrectPosition& p : listaPos)
        if (p.Name == name) return &p;
    return nullptr;
}

void ControllerMenu::Register() {
    BaseSceneController::Register();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(&EventBase::evPlanetButtonPressed, this);
    for (const BodyEvents::Row& row : BodyEvents::Rows()) bus->AddListener(row.event, this);
    for (const EventBase* ev : kQuizEvents) bus->AddListener(ev, this);
}

void ControllerMenu::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void ControllerMenu::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam& Param) {
    if (lockEvent) return;
    if (EventBase::evPlanetButtonPressed.Equals(Event_Type)) {
        // The default of 0 keeps the orbit scene locked while the preference has never been
        // written.
        if (Engine::Preferences::GetInt(ORBIT_KEY, 0) != 1) {
            ShowPopup();
            return;
        }
        // The empty planet argument makes ChangeScene leave the remembered body as it is.
        ChangeScene(BodyEvents::Localized("planetario", false), true, "", "", Constants::PLANET_SCENE);
        return;
    }
    for (const BodyEvents::Row& row : BodyEvents::Rows()) {
        if (row.event->Equals(Event_Type)) {
            ChangeScene(BodyEvents::Localized(row.key, true), true, row.name, "", Constants::INFO_PLANET_SCENE);
            return;
        }
    }
    for (const EventBase* ev : kQuizEvents) {
        if (ev->Equals(Event_Type)) {
            const std::string* quiz = Param.Get<std::string>();
            ChangeScene("", false, InfoPlanetDataHandler::QUIZ, quiz ? *quiz : std::string(), Constants::QUIZ_SCENE);
            return;
        }
    }
}

// Both early returns come before the first write, so a change dropped there touches neither the
// caption nor the remembered names. The names are stored before TransitionIn, so they are in place
// when the fade starts.
void ControllerMenu::ChangeScene(const std::string& caption, bool setCaption, const std::string& planet,
                                 const std::string& quiz, const char* scene) {
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    if (!canvas) {
        Engine::Log::Error(std::string("ControllerMenu: no PersistentCanvas; cannot open ") + scene);
        return;
    }
    if (canvas->IsTransitioning()) return;
    Engine::Text* description = Description.Get();
    const std::string previousCaption = description ? description->text : std::string();
    if (setCaption && description) description->SetText(caption);
    InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance();
    const std::string previousPlanet = info ? info->currentPlanet : std::string();
    if (!planet.empty() && info) info->SetPlanet(planet);
    const bool isQuiz = planet == InfoPlanetDataHandler::QUIZ;
    if (isQuiz)
        if (QuizPersistentDataHandler* q = QuizPersistentDataHandler::Instance()) q->SetQuiz(quiz);
    canvas->TransitionIn(scene, Engine::Color(0, 0, 0, 0), false);
    // A running fade is the sign that the change was accepted. Without one, events stay open and
    // the saved caption returns: "A" replaced by "SUN" becomes "A" again.
    lockEvent = canvas->IsTransitioning();
    if (!lockEvent && description) description->SetText(previousCaption);
}

void ControllerMenu::ShowPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        Engine::Log::Warning("ControllerMenu: no UIManager; the orbit scene stays locked without a message");
        return;
    }
    PanelMessage* panel = ui->CreatePanelMessage(BodyEvents::Localized("warningPlanetario", false));
    if (!panel) return;
    pm = Engine::WeakRef<PanelMessage>(panel);
    panel->Show(true);
    // The lambda keeps its own reference because the next popup overwrites pm. With taps at 0 s
    // and 1 s, the first panel is hidden at 2.5 s and the second at 3.5 s; going through pm would
    // hide the second one early.
    StartRoutine(DelayMethod([this, mine = pm] { DisposePanel(mine); }, POPUP_TIME));
}

void ControllerMenu::DisposePopup() { DisposePanel(pm); }

// A panel that is already gone yields null, so a late timer then does nothing.
void ControllerMenu::DisposePanel(Engine::WeakRef<PanelMessage> panel) {
    if (PanelMessage* p = panel.Get()) p->Hide();
}

Engine::Routine ControllerMenu::SendDelayedEvent(const EventBase* eventBase, float delay) {
    // The bus is looked up after the wait, not before, so the routine holds no bus pointer while
    // suspended. It does hold eventBase, which must outlive the delay.
    co_await Engine::WaitSeconds{delay};
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(eventBase);
}

ENGINE_COMPONENT(ControllerMenu) {
    t.Base<BaseSceneController>()
        .Field("Description", &ControllerMenu::Description)
        .Field("Structure", &ControllerMenu::Structure)
        .Field("Background", &ControllerMenu::Background)
        .Field("posizioni", &ControllerMenu::posizioni);
}

}  // namespace Lumivarra
