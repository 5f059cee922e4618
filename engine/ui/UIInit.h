#pragma once
// UIInit: wires the interface and the scene render pass into the application.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

// Install() runs once at program start from a static registrar in UIInit.cpp
// (the engine is linked as object files, so it always runs); calling it
// again does nothing. It:
// - adds the canvases as an overlay pass of SceneRenderer,
// - makes SceneRenderer::Render the application's render function,
// - adds EventSystem::Process as an application input system,
// - adds LocateObject as an automation object locator (tap-object),
// - adds the script lines "bounds NAME" (a "bounds" trace line with the
//   object's screen rectangle: x0 y0 x1 y1 in pixels, origin top-left) and
//   "touch-targets" (one such line, with "kind":"touch", for every active
//   2D hit shape and every active interface graphic that takes pointer hits
//   for a handler on its object), which layout tests read, and
//   "clear-colour NAME" (a colour name such as magenta: every camera of the scene clears to that colour,
//   so that whatever the background leaves uncovered stands out).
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
};

}  // namespace Engine
