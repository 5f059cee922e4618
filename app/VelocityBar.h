#pragma once
// VelocityBar: the fill gauge of the speed control. FillingBar(v) sets the
// fill amount of the object's own Image (a Filled image) to v, 0..1.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
}

namespace Lumivarra {

// Speed gauge (see the header comment).
class VelocityBar : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::Image> bar;  // the own image, taken at start

    void Start() override;
    void FillingBar(float value);
};

}  // namespace Lumivarra
