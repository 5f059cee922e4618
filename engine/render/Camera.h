#pragma once
// Camera: what part of the world a view shows, and the conversions between
// world points, viewport points and screen pixels. No drawing here (the
// renderer reads ViewMatrix/ProjectionMatrix and the clear settings).
//
// Conventions:
// - The camera looks along its object's +z (forward) with +y up; only the
//   object's world position and rotation count, not its scale.
// - Screen points are pixels of the whole screen (Screen::Width/Height),
//   origin bottom-left, y up; viewport points run 0..1 across this camera's
//   `rect`, (0, 0) bottom-left. In both, z is the distance in world units in
//   front of the camera, measured along its forward axis.
// - ViewMatrix maps world to GL eye space (x right, y up, looking down -z, so
//   a point d units in front has eye z = -d); ProjectionMatrix maps eye space
//   to GL clip space (depth -1 at the near plane, +1 at the far plane).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

// What a camera does to its target before drawing.
enum class CameraClearFlags {
    Color,    // clear colour (to backgroundColor) and depth
    Depth,    // clear depth only: draws over the cameras drawn before it
    Nothing,  // clear nothing
};

// An orthographic or perspective view of the world, attached to an object.
class Camera : public Component {
public:
    // Projection: orthographic (parallel) or perspective.
    bool orthographic = true;
    // Orthographic: half the visible height in world units. 5.4 frames the
    // design's 19.2 world units across the width of a 16:9 screen.
    float orthographicSize = 5.4f;
    // Perspective: vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Visible depth range in front of the camera, world units (near < far).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Black();
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    // Draw order among cameras: lower depth draws first.
    float depth = 0.0f;
    // Layers drawn: bit n set = objects on layer n are drawn. Default all.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Part of the screen drawn into, in screen fractions (0..1), origin
    // bottom-left. Default the whole screen.
    Rect rect{0, 0, 1, 1};

    // ----- geometry -----
    // The viewport in screen pixels (rect times the screen size).
    Rect GetPixelRect() const;
    // The same in whole pixels (edges rounded), for the renderer's viewport.
    PixelRect PixelViewport() const;
    // Width / height of the viewport in pixels.
    float Aspect() const;
    // Half the visible width and height in world units: of the whole view when
    // orthographic, at 1 world unit in front of the camera when perspective.
    Vec2 HalfExtent() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // ----- conversions (see the header comment for the spaces) -----
    // World -> screen: x, y in pixels; z = distance along forward.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Screen (x, y pixels, z = distance in front) -> world. Orthographic: z = 0
    // gives the point on the camera's own plane with the right x and y.
    // Perspective: z = 0 gives the camera position itself.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // Rays through a screen or viewport point (z ignored), unit direction.
    // Orthographic: parallel rays along forward starting on the near plane.
    // Perspective: from the camera position through the point.
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;

    // ----- lookup -----
    // The enabled camera on the first active object tagged "MainCamera" that
    // has one; null if none. Valid for the current frame.
    static Camera* Main();
    // Every active, enabled camera, sorted by depth (stable: equal depths keep
    // hierarchy order). Valid for the current frame.
    static std::vector<Camera*> AllCameras();
};

}  // namespace Engine
