#pragma once
// BoxCollider2D: a rectangular 2D hit shape, `size` wide and high in the
// object's local units, centred on `offset`. It turns and scales with its
// object, so a rotated box contains exactly the points of its rotated outline.
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A rectangle in the object's local x/y plane.
class BoxCollider2D : public Collider2D {
public:
    // Full width and height in local units; negative values act as their
    // absolute value.
    Vec2 size{1, 1};

    Bounds GetBounds() const override;

protected:
    bool ShapeContains(Vec2 worldPoint) const override;
};

}  // namespace Engine
