#pragma once
// CircleCollider2D: a round 2D hit shape centred on `offset`. It stays round
// under non-uniform scale: its world radius is radius times the larger of the
// object's absolute world x and y scales.
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A disc in the object's local x/y plane.
class CircleCollider2D : public Collider2D {
public:
    // Radius in local units; a negative value acts as its absolute value.
    float radius = 0.5f;

    // Centre and radius after the object's transform (world units).
    Vec2 WorldCenter() const;
    float WorldRadius() const;

    Bounds GetBounds() const override;

protected:
    bool ShapeContains(Vec2 worldPoint) const override;
};

}  // namespace Engine
