#pragma once
// BlendedRenderer: the base of world-space renderers that draw through the
// batched 2D path (particles, lines). The scene's render pass draws them in
// each camera's blended list together with sprites and blending meshes,
// sorted by sortingOrder (higher on top), then farther first, then
// hierarchy order, depth-tested against opaque meshes without writing depth.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class BlendedRenderer : public Component {
public:
    int sortingOrder = 0;

    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // The world point whose distance along the camera's forward axis sorts
    // this renderer among others of the same sortingOrder. Default: the
    // object's position.
    virtual Vec3 SortPoint() const;
    // Whether there is anything to draw this frame (skips the sort entry).
    virtual bool HasContent() const { return true; }
    // Draws with the renderer's current camera (Renderer::View/Projection).
    virtual void DrawBlended() = 0;
};

}  // namespace Engine
