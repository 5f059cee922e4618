#pragma once
// InfoPlanetTransformer: moves and scales the information scene's body model
// between three layouts, each change taking one second:
//   Normal  the model in the middle, finger rotation on;
//   Small   the model to the right while the left panel is open;
//   Big     the model large at the lower left behind the inner view, not
//           spinning.
// evPanelInfoLeft toggles Normal <-> Small; evButtonInternoPressed goes to
// Big; from Big both events first post evDisapperInnerInfo and then go to
// Small (left panel) or Normal (inner button). Every change posts
// evStartInfoTransition; Normal and Small post evEndInfoTransition when their
// scaling ends, Big posts evAppearInnerInfo when the model arrives (the inner
// view's own appearance then ends the transition). The shading layer
// "PlanetGradient" follows the model at the layout's scale relative to
// Normal.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

namespace Lumivarra {

class ObjectRotation;

// Layouts of the body model (see the header comment).
class InfoPlanetTransformer : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    enum class InternalState { Normal = 1, Small = 2, Big = 3 };
    static constexpr float LAYOUT_TIME = 1.0f;  // seconds of every move and scaling

    InternalState state = InternalState::Normal;
    Engine::Vec3 NormalPlanetPosition{0.0f, 0.0f, -5.0f};
    Engine::Vec3 SmallPlanetPosition{4.0f, 0.0f, -5.0f};
    Engine::Vec3 BigPlanetPosition{-0.7f, -1.55f, -5.0f};
    float NormalPlanetScale = 3.0f;
    float SmallPlanetScale = 1.7f;
    float BigPlanetScale = 5.0f;

    Engine::WeakRef<Engine::GameObject> Gradient;
    Engine::WeakRef<ObjectRotation> rotateComponent;
    float currentRotation = 0.0f;
    Engine::WeakRef<Engine::Collider2D> collider;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    virtual void SetState(InternalState newState);

protected:
    // The subclasses' own layout values, set at start after the common part.
    virtual void SetLayouts() {}
    void SetSpin(float speed);
};

}  // namespace Lumivarra
