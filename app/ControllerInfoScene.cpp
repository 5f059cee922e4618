/*
 * Builds the information scene for one body and then waits for its opening to end. Start() finds
 * the body's row, fills the texts, and creates the inner view, the symbol and finally the model,
 * whose last step starts AlignPlanetToAxis(). That routine polls endInit, which OnEvent() sets
 * when evEndInfoPlanetInit arrives, and only then lets the model spin and be turned. The member
 * body is the shared sign of success: it is empty when nothing could be shown, and the surface
 * event is then ignored.
 */
#include "app/ControllerInfoScene.h"

#include "app/AxisButton.h"
#include "app/AxisFollower.h"
#include "app/Constants.h"
#include "app/InfoAsteroidsTransformer.h"
#include "app/InfoCometTransformer.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/InfoPlanetTransformer.h"
#include "app/InfoSunTransformer.h"
#include "app/InfoUiAxis.h"
#include "app/ObjectRotation.h"
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/PersistentCanvas.h"
#include "input/TouchRotator.h"
#include "ui/LocalizationManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;
using Kavro::Framework::LocalizationManager;

namespace {

// Marks a smorzatura that leaves the scene's value alone. The exact float comparison in Start()
// works because the table stores this very constant, with no arithmetic in between.
constexpr float KEEP = -1.0f;

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Localized(const std::string& key) {
    LocalizationManager* loc = LocalizationManager::Instance();
    return loc ? loc->GetTextFromDictionary(key) : std::string();
}

std::string WithLineBreaks(std::string text) {
    // Each four-character tag shrinks to one newline, so the search resumes one past it. In
    // "a<br>b" the tag is at 1, the text becomes a, newline, b, and the next search starts at 2.
    // Adjacent tags are found as well.
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1)) text.replace(at, 4, "\n");
    return text;
}

void SetText(const Engine::WeakRef<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

const std::vector<ControllerInfoScene::BodyRow>& ControllerInfoScene::Bodies() {
    // Built once and never changed, so the pointers FindBody() returns stay valid. The special
    // bodies are also listed by name in ModelPath() and BuildModel(); a new one has to be added
    // there too.
    static const std::vector<BodyRow> rows = {
        {"Sun", 67.23f, KEEP, 0.0f, true},      {"Mercury", 0.034f, KEEP, 0.0f, false},
        {"Venus", 177.36f, KEEP, 0.0f, false},  {"Earth", 23.44f, 0.5f, 1.0f, false},
        {"Moon", 6.687f, KEEP, 1.0f, false},    {"Mars", 25.19f, 0.5f, 2.0f, false},
        {"Jupiter", 3.13f, KEEP, 0.0f, false},  {"Saturn", 26.63f, 0.5f, 0.0f, false},
        {"Uranus", 97.77f, KEEP, 0.0f, false},  {"Neptune", 28.32f, 0.5f, 0.0f, false},
        {"Pluto", 122.54f, KEEP, 1.0f, false},  {"Comet", 52.0f, KEEP, 0.0f, true},
        {"Asteroids", 0.0f, KEEP, 0.0f, true},
    };
    return rows;
}

// The match is exact, including case: "Earth" is found, while "earth" and an empty name give
// nullptr.
const ControllerInfoScene::BodyRow* ControllerInfoScene::FindBody(const std::string& name) {
    for (const BodyRow& row : Bodies())
        if (name == row.name) return &row;
    return nullptr;
}

void ControllerInfoScene::Post(const EventBase* ev) {
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(ev, EventTagName, this);
}

void ControllerInfoScene::SetActiveByName(const char* name, bool active) {
    if (Engine::GameObject* o = Engine::GameObject::Find(name)) o->SetActive(active);
}

void ControllerInfoScene::Register() {
    BaseSceneController::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evSurfacePressed, this);
        bus->AddListener(&EventBase::evEndInfoPlanetInit, this);
    }
}

void ControllerInfoScene::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void ControllerInfoScene::Start() {
    BaseSceneController::Start();
    // Announced before the body is looked up, so that the evEndInfoTransition posted by NoBody()
    // comes after it even when there is no body.
    Post(&EventBase::evStartInfoTransition);
    const InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance();
    const std::string B = info ? info->GetPlanet() : std::string();
    const BodyRow* row = FindBody(B);
    if (!row) {
        NoBody(B);
        return;
    }
    // Has to be set before FillTexts(), which compares it with "Comet".
    body = B;
    // Two spellings are used from here on: B as it stands for resource paths and the preference
    // key, b for dictionary keys. "Earth" thus reads the text "earth_name".
    const std::string b = Lower(B);
    // The flag is written only while it is still 0, so later visits leave the stored value
    // untouched.
    if (Engine::Preferences::GetInt(B, 0) == 0) Engine::Preferences::SetInt(B, 1);

    std::string name = Localized(b + "_name");
    if (LocalizationManager* loc = LocalizationManager::Instance()) name = loc->ToUpper(name);
    SetText(Name, name);
    SetText(TitleInfo, name);

    if (InfoUiAxis* axis = Axis.Get()) {
        axis->Degrees = row->degrees;
        if (row->smorzatura != KEEP) axis->Smorzatura = row->smorzatura;
    }
    if (row->lightBoost != 0.0f)
        if (Engine::Light* light = Directional.Get()) light->SetIntensity(light->GetIntensity() + row->lightBoost);

    FillTexts(b);
    BuildInner(B, b);
    BuildSymbol(B);
    // Comes last because it posts evSetPlanetInfo, by which time the axis values and texts must be
    // in place. It can also end in NoBody(), which clears body again.
    BuildModel(B);
}

void ControllerInfoScene::FillTexts(const std::string& b) {
    SetText(AxisText, Localized(b + "_axis"));
    SetText(RadiusText, Localized(b + "_radius"));
    // The comet has no bottom panel, so its three texts are not looked up and the panel, its mask
    // and its button are hidden instead.
    if (body == "Comet") {
        SetActiveByName("InfoBottomMask", false);
        SetActiveByName("InfoBottom", false);
        SetActiveByName("ButtonInfoBottom", false);
    } else {
        SetText(Periodo, Localized(b + "_rotazione"));
        SetText(Velocita, Localized(b + "_rivoluzione"));
        SetText(Distanza, Localized(b + "_distanza"));
    }
    SetText(LeftInfoTop, WithLineBreaks(Localized(b + "_left_info_top")));
    SetText(LeftInfoCurios, WithLineBreaks(Localized(b + "_left_info_cur")));
}

std::string ControllerInfoScene::InnerPath(const std::string& B) { return std::string(Constants::INNER_PATH) + B; }

std::string ControllerInfoScene::SymbolPath(const std::string& B) { return B + Constants::SYMBOL_PATH; }

std::string ControllerInfoScene::ModelPath(const std::string& B) {
    const bool special = B == "Sun" || B == "Comet" || B == "Asteroids";
    return std::string(special ? Constants::PLANETS_PATH_SPECIAL : Constants::PLANETS_PATH) + B;
}

std::vector<std::string> ControllerInfoScene::ReadAheadPaths(const std::string& B) {
    if (!FindBody(B)) return {};
    // Uses the same helpers as the Build methods, so a changed path cannot make the reading ahead
    // and the actual loading disagree.
    return {InnerPath(B), SymbolPath(B), ModelPath(B)};
}

void ControllerInfoScene::BuildInner(const std::string& B, const std::string& b) {
    const std::string path = InnerPath(B);
    Engine::GameObject* tpl =
        Engine::Resources::Exists(path, Engine::ResourceKind::Template) ? Engine::Resources::LoadTemplate(path) : nullptr;
    // A body without an inner view is a normal case, not an error: its button disappears and Inner
    // stays unset.
    if (!tpl) {
        if (Engine::GameObject* button = ButtonInner.Get()) button->SetActive(false);
        return;
    }
    Engine::GameObject* inner = Engine::World::Get().Instantiate(tpl);
    Inner = Engine::WeakRef<Engine::GameObject>(inner);
    if (Engine::GameObject* canvas = Engine::GameObject::Find("Canvas")) {
        inner->GetTransform()->SetParent(canvas->GetTransform(), true);
        // The index places the view among the children of Canvas, so adding or reordering children
        // there changes what it lies between.
        inner->GetTransform()->SetSiblingIndex(6);
    } else {
        Engine::Log::Error("ControllerInfoScene: no \"Canvas\" for the inner view of " + B);
    }
    if (auto* rect = inner->GetComponent<Engine::RectTransform>()) {
        // Anchored position and local scale are relative to the parent, so both are set after the
        // view has been moved under Canvas.
        if (Engine::RectTransform* place = InnerTemplate.Get()) rect->SetAnchoredPosition(place->GetAnchoredPosition());
    }
    inner->GetTransform()->SetLocalScale(Engine::Vec3(1.0f));
    int n = 1;
    // Texts are numbered from 1 in the order the children are returned: for Earth the first gets
    // "earth_inner_1", the second "earth_inner_2". Reordering the texts in a template therefore
    // swaps their contents.
    for (Engine::Text* text : inner->GetComponentsInChildren<Engine::Text>(true))
        text->SetText(WithLineBreaks(Localized(b + "_inner_" + std::to_string(n++))));
}

void ControllerInfoScene::BuildSymbol(const std::string& B) {
    if (Symbols.empty()) return;
    const std::string path = SymbolPath(B);
    std::shared_ptr<Engine::Sprite> sprite =
        Engine::Resources::Exists(path, Engine::ResourceKind::Sprite) ? Engine::Resources::Load<Engine::Sprite>(path) : nullptr;
    // All places share one sprite. Without a sprite each place is hidden, so no placeholder image
    // remains visible.
    for (auto& place : Symbols) {
        Engine::Image* image = place.Get();
        if (!image) continue;
        if (sprite) image->sprite = sprite;
        else image->GetGameObject()->SetActive(false);
    }
}

Engine::GameObject* ControllerInfoScene::Create(const std::string& path, bool atCentre) {
    Engine::GameObject* tpl = Engine::Resources::LoadTemplate(path);
    if (!tpl) return nullptr;
    // With atCentre the model gets a fixed position at depth -5 and a fixed rotation; otherwise it
    // is instantiated without a given pose. Planet is set only on success.
    Engine::GameObject* model = atCentre
        ? Engine::World::Get().Instantiate(tpl, Engine::Vec3(0.0f, 0.0f, -5.0f), Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
        : Engine::World::Get().Instantiate(tpl);
    Planet = Engine::WeakRef<Engine::GameObject>(model);
    return model;
}

// Never returns null, so BuildModel() uses the result unchecked. An existing ObjectRotation wins;
// otherwise one is added to the first part found, in the order Globe, Nucleus, Belt, or to the
// model itself when it has none of them.
ObjectRotation* ControllerInfoScene::FindSpin(Engine::GameObject* model, const std::string& B) {
    if (ObjectRotation* spin = model->GetComponentInChildren<ObjectRotation>(true)) return spin;
    // A template without its spin still turns: about the part that carries
    // the body's globe.
    Engine::GameObject* spinning = model;
    for (const char* part : {"Globe", "Nucleus", "Belt"})
        if (Engine::Transform* t = model->GetTransform()->Find(part)) {
            spinning = t->GetGameObject();
            break;
        }
    Engine::Log::Info("ControllerInfoScene: model of " + B + " has no ObjectRotation; spinning " + spinning->GetName());
    ObjectRotation* spin = spinning->AddComponent<ObjectRotation>();
    spin->planetSpeedRotation = DEFAULT_SPIN;
    return spin;
}

void ControllerInfoScene::BuildModel(const std::string& B) {
    const bool special = B == "Sun" || B == "Comet" || B == "Asteroids";
    const std::string path = ModelPath(B);
    Engine::GameObject* model = Create(path, B != "Asteroids");
    if (!model) {
        Engine::Log::Error("ControllerInfoScene: no model " + path + " for " + B);
        // The texts, inner view and symbol are already built at this point, so NoBody() also has
        // to hide what no longer makes sense without a model.
        NoBody(B);
        return;
    }
    ObjectRotation* spin = FindSpin(model, B);
    rotateComponent = Engine::WeakRef<ObjectRotation>(spin);
    // Done before the branches below, so a special model has its transformer by the time
    // evSetPlanetInfo is posted.
    if (special && !model->GetComponent<InfoPlanetTransformer>()) {
        Engine::Log::Info("ControllerInfoScene: model of " + B + " has no transformer; adding its own");
        if (B == "Sun") model->AddComponent<InfoSunTransformer>();
        else if (B == "Comet") model->AddComponent<InfoCometTransformer>();
        else model->AddComponent<InfoAsteroidsTransformer>();
    }

    Engine::GameObject* tilted = model;
    // The belt has no axis to align: it spins at once and returns before the alignment routine and
    // the finger rotation are set up. Because no evEndInfoTransition is posted on this path,
    // StoppingTouches has to be switched off here by name.
    if (B == "Asteroids") {
        for (const char* name : {"InfoBottomMask", "InfoBottom", "ButtonInfoBottom", "AxisWhiteLine", "Axis",
                                 "StoppingTouches", "Radius", "DancingLine"})
            SetActiveByName(name, false);
        spin->SetEnabled(true);
        return;
    }
    if (B == "Comet") {
        spin->SetEnabled(false);
        // Only the third child follows the axis handle, so the order of children in the comet's
        // template matters. Without that child the whole model is tilted.
        if (Engine::Transform* third = model->GetTransform()->GetChild(2)) tilted = third->GetGameObject();
        Post(&EventBase::evSetPlanetInfo);
    } else if (B == "Sun") {
        spin->SetEnabled(false);
        Post(&EventBase::evSetPlanetInfo);
    } else {
        if (B == "Saturn") model->GetTransform()->SetEulerAngles(Engine::Vec3(-5.0f, 0.0f, 0.0f));
        model->GetTransform()->SetLocalScale(Engine::Vec3(ORDINARY_SCALE));
        model->AddComponent<InfoPlanetTransformer>();
        // The spin stays off during the opening, as it would otherwise turn the model while the
        // axis handle is tilting it. AlignPlanetToAxis() switches it on.
        spin->SetEnabled(false);
        Post(&EventBase::evSetPlanetInfo);
    }
    StartRoutine(AlignPlanetToAxis(Engine::WeakRef<Engine::GameObject>(tilted)));
    if (Engine::GameObject* parent = PlanetParent.Get()) {
        auto* touch = parent->AddComponent<Kavro::Framework::TouchRotator>();
        // Disabled until the opening ends, so that a finger cannot turn the model against the axis
        // handle.
        touch->SetEnabled(false);
        rotator = Engine::WeakRef<Kavro::Framework::TouchRotator>(touch);
        model->GetTransform()->SetParent(parent->GetTransform(), true);
    }
}

// Reached from Start() for an unknown body and from BuildModel() when the model cannot be created.
// Clearing body makes OnEvent() ignore evSurfacePressed, and the final event ends the transition
// that Start() announced.
void ControllerInfoScene::NoBody(const std::string& B) {
    Engine::Log::Error("ControllerInfoScene: no body to show for \"" + B + "\"; only the way back is offered");
    for (const char* name : {"InfoBottomMask", "InfoBottom", "ButtonInfoBottom", "AxisWhiteLine", "Axis", "Radius",
                             "DancingLine", "ButtonSurface", "ButtonLeft"})
        SetActiveByName(name, false);
    if (Engine::GameObject* button = ButtonInner.Get()) button->SetActive(false);
    for (auto& place : Symbols)
        if (Engine::Image* image = place.Get()) image->GetGameObject()->SetActive(false);
    body.clear();
    Post(&EventBase::evEndInfoTransition);
}

Engine::Routine ControllerInfoScene::AlignPlanetToAxis(Engine::WeakRef<Engine::GameObject> target) {
    while (!endInit) {
        // The references are resolved again each frame, since either object may be destroyed while
        // the routine is suspended. A missing one skips the tilt but not the wait.
        Engine::GameObject* t = target.Get();
        AxisButton* handle = AxisRotator.Get();
        if (t && handle) AxisFollower::TiltTo(t->GetTransform(), handle->angle);
        co_await Engine::NextFrame{};
    }
    // rotateComponent and rotator were filled by BuildModel(). Without a PlanetParent there is no
    // rotator, and only the spin starts.
    if (ObjectRotation* spin = rotateComponent.Get()) spin->SetEnabled(true);
    if (Kavro::Framework::TouchRotator* touch = rotator.Get()) touch->SetEnabled(true);
}

void ControllerInfoScene::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                  const Kavro::Framework::EventParam&) {
    if (Event_Type->Equals(&EventBase::evEndInfoPlanetInit)) {
        Post(&EventBase::evEndInfoTransition);
        // Ends the loop in AlignPlanetToAxis(), which sees the flag the next time it resumes.
        endInit = true;
    } else if (Event_Type->Equals(&EventBase::evSurfacePressed)) {
        if (body.empty()) return;
        Kavro::Framework::PersistentCanvas* canvas = Kavro::Framework::PersistentCanvas::Instance();
        if (!canvas) {
            Engine::Log::Error("ControllerInfoScene: no PersistentCanvas; cannot open the surface of " + body);
            return;
        }
        // The body's name is part of the scene name, so every body that offers its surface needs a
        // scene with the matching suffix.
        canvas->TransitionIn(std::string(Constants::SURFACE_SCENE) + "_" + body, Engine::Color(0, 0, 0, 0), false);
    }
}

ENGINE_COMPONENT(ControllerInfoScene) {
    // Only the scene data is registered. The run-time members Planet, Inner, rotateComponent,
    // rotator and endInit are left out because the code fills them itself.
    t.Base<Kavro::Framework::BaseSceneController>()
        .Field("Name", &ControllerInfoScene::Name)
        .Field("TitleInfo", &ControllerInfoScene::TitleInfo)
        .Field("Symbols", &ControllerInfoScene::Symbols)
        .Field("Axis", &ControllerInfoScene::Axis)
        .Field("AxisRotator", &ControllerInfoScene::AxisRotator)
        .Field("AxisText", &ControllerInfoScene::AxisText)
        .Field("RadiusText", &ControllerInfoScene::RadiusText)
        .Field("Periodo", &ControllerInfoScene::Periodo)
        .Field("Velocita", &ControllerInfoScene::Velocita)
        .Field("Distanza", &ControllerInfoScene::Distanza)
        .Field("LeftInfoTop", &ControllerInfoScene::LeftInfoTop)
        .Field("LeftInfoCurios", &ControllerInfoScene::LeftInfoCurios)
        .Field("ButtonInner", &ControllerInfoScene::ButtonInner)
        .Field("Directional", &ControllerInfoScene::Directional)
        .Field("InnerTemplate", &ControllerInfoScene::InnerTemplate)
        .Field("PlanetParent", &ControllerInfoScene::PlanetParent);
}

}  // namespace Lumivarra
