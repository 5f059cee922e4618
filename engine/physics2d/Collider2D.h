#pragma once
// Collider2D: base of the 2D hit shapes (box, circle, polygon). Shapes answer
// point-containment and bounds queries on the x/y plane; there is no
// simulation. A shape lies in its object's local x/y plane, moved by
// `offset`, and is seen through the object's full transform (parents'
// position, rotation and scale) projected along z onto the world x/y plane.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Bounds.h"

namespace Engine {

class GameObject;

// Common part of every 2D hit shape: the offset, the enabled rule and the
// world queries.
class Collider2D : public Component {
public:
    // Shape centre in the object's local space (local units, scaled and rotated
    // with the object).
    Vec2 offset{0};

    // True when the shape contains `worldPoint` (world x and y, edges
    // included). A disabled shape, or one whose object is inactive, destroyed
    // or a template, contains nothing.
    bool OverlapPoint(Vec2 worldPoint) const;

    // World-space axis-aligned box around the shape after its object's full
    // transform; z is the shape centre's world z, with zero depth. Reported
    // whether or not the shape is enabled.
    virtual Bounds GetBounds() const = 0;

    // Every active, enabled shape in the world containing `worldPoint`, in
    // hierarchy order, on objects whose layer is in `layerMask` (bit n =
    // layer n). Pointers are valid for the current frame.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = 0xFFFFFFFFu);

protected:
    // The shape test alone, without the enabled/active rule.
    virtual bool ShapeContains(Vec2 worldPoint) const = 0;

    // The affine map from the shape's local x/y plane (offset not applied) to
    // world x/y: world = linear * local + translation.
    struct Affine2 {
        glm::mat2 linear{1};
        Vec2 translation{0};
        Vec2 Apply(Vec2 p) const { return linear * p + translation; }
    };
    Affine2 LocalToWorld2D() const;
    // World x/y to local x/y; false when the object is flattened to a line
    // (a zero scale, or a 90-degree turn about x or y), which contains nothing.
    bool WorldToLocal2D(Vec2 worldPoint, Vec2& local) const;
    // World z of the shape's centre.
    float CenterWorldZ() const;
};

// True when any 2D hit shape on `object` itself (not its children) contains
// `worldPoint`: an object with several shapes is hit when any one of them
// contains the point. False for a null or destroyed object.
bool AnyShapeContains(const GameObject* object, Vec2 worldPoint);

}  // namespace Engine
