#pragma once
// AxisButton: the handle of the axis gauge. Every frame its angle follows the
// gauge's arc (angle = fill x 180 degrees) and the handle is turned to the
// world rotation (0, 0, -angle).
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Lumivarra {

// The axis handle (see the header comment).
class AxisButton : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::Image> Axis;
    Engine::WeakRef<Engine::RectTransform> btn_rect;
    float angle = 0.0f;

    void Update() override;
};

}  // namespace Lumivarra
