#pragma once
// UIInit: wires the interface and the scene render pass into the application.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

// Install() runs once at program start from a static registrar in UIInit.cpp
// (the engine is linked as object files, so it always runs); calling it
// again does nothing. It:
// - adds the canvases as an overlay pass of SceneRenderer,
// - makes SceneRenderer::Render the application's render function,
// - adds EventSystem::Process as an application input system.
// The automation driver finds objects to tap and measures them through
// LocateObject, LocateBounds and TouchTargets.
class UIInit {
public:
    static void Install();
    static bool IsInstalled();

    // Where to tap the active object called `name`, in screen pixels with
    // the origin at the TOP-left: the centre of its UI rectangle if it has a
    // RectTransform, else the centre of its first enabled 2D hit shape's
    // bounds seen through Camera::Main(). False when there is no such
    // object, it has neither, or a shape but no main camera.
    static bool LocateObject(const std::string& name, Vec2& screenTopLeft);
    // The screen rectangle (pixels, origin top-left) of the active object
    // called `name`: its UI rectangle, else the union of its enabled 2D hit
    // shapes' bounds, else its sprite's bounds, seen through Camera::Main().
    static bool LocateBounds(const std::string& name, Rect& screenTopLeft);
    // Every active 2D hit shape and every active interface graphic that
    // takes pointer hits for a handler on its object, with its screen
    // rectangle (pixels, origin top-left), in scene order; a graphic under a
    // mask is cut to what the mask shows (left out when none of it shows).
    static std::vector<std::pair<std::string, Rect>> TouchTargets();
};

}  // namespace Engine
