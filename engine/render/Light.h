#pragma once
// Light: a directional light on an object; it shines along the object's
// forward (+z) axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

struct LightState;

// A directional light. The first enabled light on an active object (in
// hierarchy order) lights every Lit mesh of the frame; with none, Lit meshes
// get only the default ambient.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;  // multiplies color
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};  // added everywhere, lit or not

    float GetIntensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }

    // What the renderer needs of this light (direction = world forward).
    LightState ToState() const;
    // The light of the frame: the first enabled light, or an unlit state
    // with the default ambient.
    static LightState Current();
};

}  // namespace Engine
