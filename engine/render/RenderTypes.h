#pragma once
// Small value types shared by the renderer's API: rectangles, the 2D vertex,
// blend modes, the light description and the UI image options.
//
// Coordinate conventions (the whole render module):
// - World and camera space are whatever the caller's view and projection
//   matrices say; the renderer only multiplies. Target pixels (viewports,
//   clip rectangles, read-backs before flipping) have their origin at the
//   bottom-left corner, y up, as GL has them.
// - Texture coordinates: (0, 0) is the bottom-left corner of the image as a
//   viewer sees it, (1, 1) the top-right. Pixel rectangles inside a texture
//   (sprite rects, 9-slice borders) are measured from the bottom-left too.
// - UI rectangles passed to the renderer are in the caller's current 2D
//   space (after SetCamera), y up; the caller does the anchor/pivot math.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned rectangle: (x, y) is the minimum corner (bottom-left with
// y up), width and height are non-negative. Units depend on use (pixels of a
// texture, design pixels of a canvas, world units).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A rectangle in whole target pixels, origin bottom-left, y up.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    // The overlap of two rectangles (zero size when they do not meet).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

// An 8-bit-per-channel straight-alpha colour, as stored in 2D vertices.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Components clamped to [0, 1] and rounded (NaN gives 0). Inline: the
    // particle and line paths convert a colour per vertex.
    static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    bool operator==(const Color32&) const = default;

private:
    static uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0;  // also catches NaN
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(v * 255.0f + 0.5f);  // round half up, as lround for positives
    }
};

// One vertex of the batched 2D path. pos is in the current camera space.
struct Vertex2D {
    Vec3 pos{0};
    Vec2 uv{0};
    Color32 color;
};

// How a 2D draw combines with the target. Alpha and Additive take straight
// (non-premultiplied) colours; Premultiplied expects a texture whose colour
// is already multiplied by its alpha (the vertex colour stays straight).
enum class BlendMode { Alpha, Additive, Premultiplied };

// One camera-facing quad of Renderer::DrawBillboards (a particle): centre in
// the current camera space, size in the same units, rotation about the view
// axis in degrees (counter-clockwise as seen), straight colour.
struct Billboard {
    Vec3 center{0};
    Vec2 size{1.0f, 1.0f};
    float rotationDegrees = 0.0f;
    Color32 color;
};

// One directional light plus ambient, given to every DrawMesh call.
// direction is the way the light travels (its forward axis), world space;
// it need not be normalised. intensity multiplies color. enabled = false
// leaves only the ambient term.
struct LightState {
    Vec3 direction{0, 0, 1};
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    bool enabled = true;
};

// How a UI image maps its sprite onto its rectangle.
enum class ImageType { Simple, Sliced, Filled };

// The shape of a Filled image's reveal. Origins, by method:
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner).
// Radial180: 0 bottom, 1 left, 2 top, 3 right (the pivot edge's middle).
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction the sweep starts at).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Options of Renderer::DrawImage; the defaults draw the whole sprite stretched.
struct ImageOptions {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;   // 0..1 of the sweep or length
    bool fillClockwise = true; // radial methods only
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect, centred
    // Sliced: rect units per sprite border pixel (1 = a border of 10 sprite
    // pixels is 10 units of the rect).
    float borderScale = 1.0f;
};

}  // namespace Engine
