#pragma once
// SceneRenderer: the per-frame render pass of the scene: every camera's
// meshes and sprites, then the overlay passes (the UI canvases).
#include <functional>

namespace Engine {

// Static pass (main thread, GL context current).
//
// Render(w, h) on the bound target of w x h pixels:
// 1. starts the frame cleared to black;
// 2. for each enabled camera on an active object, by depth (lower first):
//    its viewport, its clear (colour and depth, depth only, or nothing),
//    its view and projection; then the opaque meshes (depth-tested and
//    writing depth), then blending meshes, sprites, particle systems and
//    line renderers (BlendedRenderer) together, sorted by
//    sortingOrder (lower first), then by distance along the camera's
//    forward axis (farther first), then hierarchy order; sprites are
//    depth-tested against the meshes. Only objects whose layer is in the
//    camera's cullingMask are drawn;
// 3. the overlay passes in the order they were added, over the whole target
//    (the UI adds the canvases), also when there is no camera;
// 4. ends the frame (the caller swaps or reads back).
class SceneRenderer {
public:
    using OverlayPass = std::function<void(int targetWidth, int targetHeight)>;

    static void Render(int targetWidth, int targetHeight);
    // Adds a pass drawn after every camera; returns an id for RemoveOverlayPass.
    static int AddOverlayPass(OverlayPass pass);
    static void RemoveOverlayPass(int id);
};

}  // namespace Engine
