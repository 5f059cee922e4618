#pragma once
// TouchRotator: spins a body model with horizontal finger drags. While a
// finger that began on the object (no user-interface gate) is down, the
// model's own rotation component is switched off and every step turns the
// model about its own up axis by (squared length of the step in world
// units) x ROTATION_GAIN degrees, against the direction of the horizontal
// motion (with it for Pluto's model). A purely vertical step turns nothing.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input/TouchObject2D.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Kavro::Framework {

// Finger rotation of a body model (see the header comment).
class TouchRotator : public TouchObject2D {
public:
    // Degrees per squared world unit of finger motion in one step.
    static constexpr float ROTATION_GAIN = 50.0f;
    // Scene-data type name of the continuous self-rotation of a body model.
    static constexpr const char* ROTATION_COMPONENT_TYPE = "ObjectRotation";
    // Names copies of the comet and Pluto models receive.
    static constexpr const char* COMET_MODEL_NAME = "Comet(Clone)";
    static constexpr const char* PLUTO_MODEL_NAME = "Pluto(Clone)";

    // Run time, found at the first frame (and again at a touch when missing):
    // the first ObjectRotation on the object or its children, and the model
    // turned (the first child; the third child of the first child for the
    // comet).
    Engine::WeakRef<Engine::Component> rotateComponent;
    Engine::WeakRef<Engine::GameObject> Planet;
    Engine::Vec3 PreviousTouchPosition{0};

    TouchRotator() = default;

    void Start() override;
    bool TouchBegan(MyTouch t) override;
    void TouchMoved(MyTouch t) override;
    void TouchEnded(MyTouch t) override;

    // Sign of dot(cross(fwd, targetDir), up): +1, -1 or 0.
    static float AngleDir(const Engine::Vec3& fwd, const Engine::Vec3& targetDir, const Engine::Vec3& up);

private:
    void FindParts();
};

}  // namespace Kavro::Framework
