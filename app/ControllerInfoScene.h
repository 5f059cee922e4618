#pragma once
// ControllerInfoScene: the information scene's controller. At its first
// frame (controllers start after every other script, so the gauges and the
// touch blocker already listen) it builds the scene for the remembered body
// (InfoPlanetDataHandler::currentPlanet):
//   evStartInfoTransition (touch blocker on); the body's visited flag; name,
//   data and left-panel texts; the per-body row (axis degrees, damping,
//   light boost); the inner-structure view "InnerZone/Inner<Body>" under
//   "Canvas" (hidden button when there is none); the symbol "<Body>/simbol";
//   the model (ordinary "PrefabPlanets/<Body>" with an InfoPlanetTransformer,
//   special "SpecialInfoPlanets/Sun|Comet|Asteroids" with their own), placed
//   under PlanetParent; evSetPlanetInfo starts the gauges.
// While the opening runs the model (the comet: its nucleus) is tilted with the
// axis handle; evEndInfoPlanetInit ends it: evEndInfoTransition, then the
// model spins and a finger turns it (TouchRotator on PlanetParent).
// The asteroid belt has no opening: its gauges go and the blocker is
// switched off directly.
// evSurfacePressed opens "Surface_Scene_<Body>".
// A missing or unknown body is logged; the blocker is switched off and the
// body's gauges hidden, so the back button and back key keep working.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class GameObject;
class Image;
class Light;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Kavro::Framework {
class TouchRotator;
}

namespace Lumivarra {

class AxisButton;
class InfoUiAxis;
class ObjectRotation;

// The information-scene controller (see the header comment).
class ControllerInfoScene : public Kavro::Framework::BaseSceneController, public Kavro::Framework::EventManager::IListener {
public:
    // One row of the per-body table. smorzatura < 0: keep the scene's value.
    struct BodyRow {
        const char* name;
        float degrees;
        float smorzatura;
        float lightBoost;
        bool special;
    };
    static const std::vector<BodyRow>& Bodies();
    static const BodyRow* FindBody(const std::string& name);
    // What Start loads for body B, by resource path: the inner view's
    // template, the symbol's sprite and the model's template. The scene's
    // reading ahead reads them with its own files.
    static std::string InnerPath(const std::string& B);
    static std::string SymbolPath(const std::string& B);
    static std::string ModelPath(const std::string& B);
    static std::vector<std::string> ReadAheadPaths(const std::string& B);

    // Default spin (degrees per second) given to a model whose template
    // carries no ObjectRotation.
    static constexpr float DEFAULT_SPIN = 12.0f;
    static constexpr float ORDINARY_SCALE = 3.0f;

    // ----- scene data -----
    Engine::WeakRef<Engine::Text> Name;
    Engine::WeakRef<Engine::Text> TitleInfo;
    std::vector<Engine::WeakRef<Engine::Image>> Symbols;
    Engine::WeakRef<InfoUiAxis> Axis;
    Engine::WeakRef<AxisButton> AxisRotator;
    Engine::WeakRef<Engine::Text> AxisText;
    Engine::WeakRef<Engine::Text> RadiusText;
    Engine::WeakRef<Engine::Text> Periodo;
    Engine::WeakRef<Engine::Text> Velocita;
    Engine::WeakRef<Engine::Text> Distanza;
    Engine::WeakRef<Engine::Text> LeftInfoTop;
    Engine::WeakRef<Engine::Text> LeftInfoCurios;
    Engine::WeakRef<Engine::GameObject> ButtonInner;
    Engine::WeakRef<Engine::Light> Directional;
    Engine::WeakRef<Engine::RectTransform> InnerTemplate;
    Engine::WeakRef<Engine::GameObject> PlanetParent;

    // ----- run time -----
    Engine::WeakRef<Engine::GameObject> Planet;
    Engine::WeakRef<Engine::GameObject> Inner;
    Engine::WeakRef<ObjectRotation> rotateComponent;
    Engine::WeakRef<Kavro::Framework::TouchRotator> rotator;
    bool endInit = false;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // Tilts `target` with the axis handle until the opening ends, then
    // switches on the spin and the finger rotation.
    Engine::Routine AlignPlanetToAxis(Engine::WeakRef<Engine::GameObject> target);

    // The body this scene was built for ("" when none).
    const std::string& Body() const { return body; }

private:
    std::string body;

    void Post(const Kavro::Framework::EventBase* ev);
    void FillTexts(const std::string& b);
    void BuildInner(const std::string& B, const std::string& b);
    void BuildSymbol(const std::string& B);
    void BuildModel(const std::string& B);
    void NoBody(const std::string& B);
    static void SetActiveByName(const char* name, bool active);
    Engine::GameObject* Create(const std::string& path, bool atCentre);
    ObjectRotation* FindSpin(Engine::GameObject* model, const std::string& B);
};

}  // namespace Lumivarra
