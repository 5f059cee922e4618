/*
 * Turns an image rectangle into coloured, textured triangles added to the caller's vertex and
 * index lists. Append chooses the shape: a nine-part grid for a sliced sprite with borders, a
 * plain quad, or the part of the rectangle left by a fill amount, which is a shorter quad or a fan
 * from Radial. Every shape is written through one Builder, which applies the model matrix and
 * numbers vertices after those already in the list, so several images can share the same lists.
 * Bottom is r.y and top is r.YMax() throughout.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine::ImageGeometry {

namespace {

// Holds references to the caller's matrix and lists, so it must not outlive the Append call that
// makes it.
struct Builder {
    const Mat4& model;
    Color32 color;
    std::vector<Vertex2D>& verts;
    std::vector<uint32_t>& indices;

    uint32_t Vertex(float x, float y, float u, float v) {
        Vec4 p = model * Vec4(x, y, 0.0f, 1.0f);
        verts.push_back({Vec3(p), Vec2(u, v), color});
        return static_cast<uint32_t>(verts.size() - 1);
    }
    // A quad from (x0, y0) to (x1, y1) with uv (u0, v0) to (u1, v1).
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // Empty or inverted quads add nothing, so a border of zero width simply loses its strip of
        // the sliced grid.
        if (x1 <= x0 || y1 <= y0) return;
        uint32_t a = Vertex(x0, y0, u0, v0);
        uint32_t b = Vertex(x1, y0, u1, v0);
        uint32_t c = Vertex(x1, y1, u1, v1);
        uint32_t d = Vertex(x0, y1, u0, v1);
        indices.insert(indices.end(), {a, b, c, c, d, a});
    }
};

// Maps a point of rect to the sprite's uv rectangle.
Vec2 UvAt(const Rect& r, const Vec4& uv, Vec2 p) {
    // A flat rect maps to the low uv edge instead of dividing by zero.
    float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
    float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

// Where a ray from c (inside or on the border of r) in direction d leaves r.
Vec2 RayExit(const Rect& r, Vec2 c, Vec2 d) {
    float t = 1e30f;
    // Components this small count as parallel to the edge. The cosine of 90 degrees comes out near
    // -4e-8 in float; without the margin, a ray going straight up the left edge would seem to
    // leave at once, with t = 0.
    const float eps = 1e-7f;
    if (d.x > eps) t = std::min(t, (r.XMax() - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > eps) t = std::min(t, (r.YMax() - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, (r.y - c.y) / d.y);
    // No edge was hit, or c lies slightly outside through rounding: the ray ends where it starts.
    if (t > 1e29f || t < 0) t = 0;
    Vec2 p = c + d * t;
    return {std::clamp(p.x, r.x, r.XMax()), std::clamp(p.y, r.y, r.YMax())};
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Builds a triangle fan around a pivot: the centre for 360, an edge's midpoint for 180, a corner
// for 90. Angles are in degrees, counter-clockwise from +x. Append handles empty and full fills,
// so fill is strictly between 0 and 1 here.
void Radial(Builder& b, const Rect& r, const Vec4& uv, FillMethod method, int origin, float fill, bool clockwise) {
    Vec2 center = r.Center();
    float start = 0, range = 360;
    // Wraps any integer into 0..3, negative ones too: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[origin];
    } else if (method == FillMethod::Radial180) {
        range = 180;
        const Vec2 pivots[4] = {{center.x, r.y}, {r.x, center.y}, {center.x, r.YMax()}, {r.XMax(), center.y}};
        const float outward[4] = {-90, 180, 90, 0};  // bottom, left, top, right
        center = pivots[origin];
        // The outward direction points out of the rect, so a quarter turn from it runs along the
        // pivot's edge. From the bottom, counter-clockwise starts at 0 and sweeps up to 180;
        // clockwise starts at -180 and sweeps back.
        start = clockwise ? outward[origin] - 90.0f : outward[origin] + 90.0f;
    } else {  // Radial90
        range = 90;
        const Vec2 pivots[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
        const float lower[4] = {0, -90, -180, 90};  // the quadrant each corner opens onto
        center = pivots[origin];
        start = clockwise ? lower[origin] + 90.0f : lower[origin];
    }
    const float sweep = fill * range;
    const float dir = clockwise ? -1.0f : 1.0f;
    auto dirOf = [](float deg) {
        float rad = deg * Mathf::Deg2Rad;
        return Vec2(std::cos(rad), std::sin(rad));
    };

    // The sector's outline: where the start ray leaves the rect, the corners
    // swept past (in sweep order), and where the end ray leaves it.
    Vec2 points[8];
    float deltas[8];
    int count = 0;
    // Listed counter-clockwise from the bottom left. A clockwise sweep or another start angle
    // meets them in a different order, hence the sort below.
    const Vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    for (const Vec2& k : corners) {
        Vec2 v = k - center;
        // A Radial90 pivot is itself a corner and has no angle.
        if (glm::length(v) < 1e-5f) continue;
        float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        float delta = Wrap360(clockwise ? start - a : a - start);
        // Corners on the start or end ray are left out, since RayExit already yields those points.
        // Example: a square, Radial360 from the bottom, clockwise, fill 0.5 has start -90 and
        // sweep 180; the corners' deltas are 45, 315, 225 and 135, so only the two left corners
        // are kept and the left half is drawn.
        if (delta > 1e-3f && delta < sweep - 1e-3f) {
            points[count] = k;
            deltas[count] = delta;
            ++count;
        }
    }
    // Insertion sort by how far along the sweep each corner lies.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && deltas[j] < deltas[j - 1]; --j) {
            std::swap(deltas[j], deltas[j - 1]);
            std::swap(points[j], points[j - 1]);
        }
    }
    uint32_t c = b.Vertex(center.x, center.y, UvAt(r, uv, center).x, UvAt(r, uv, center).y);
    auto vertexAt = [&](Vec2 p) {
        Vec2 t = UvAt(r, uv, p);
        return b.Vertex(p.x, p.y, t.x, t.y);
    };
    uint32_t prev = vertexAt(RayExit(r, center, dirOf(start)));
    for (int i = 0; i < count; ++i) {
        uint32_t next = vertexAt(points[i]);
        // Triangles follow the sweep, so a clockwise fill winds them opposite to Quad's.
        b.indices.insert(b.indices.end(), {c, prev, next});
        prev = next;
    }
    uint32_t last = vertexAt(RayExit(r, center, dirOf(start + dir * sweep)));
    b.indices.insert(b.indices.end(), {c, prev, last});
}

}  // namespace

Rect FitAspect(const Rect& rect, float spriteWidth, float spriteHeight) {
    if (spriteWidth <= 0 || spriteHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = spriteWidth / spriteHeight;
    float w = rect.width, h = rect.height;
    // The rect is wider than the sprite, so height decides: a square sprite in a 200x100 rect
    // becomes 100x100, moved 50 to the right.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

void Append(const Sprite* sprite, const Rect& rectIn, Color color, const ImageOptions& options, const Mat4& model,
            std::vector<Vertex2D>& verts, std::vector<uint32_t>& indices) {
    // Written as a negation so that NaN sizes are refused as well.
    if (!(rectIn.width > 0) || !(rectIn.height > 0)) return;
    Builder b{model, Color32::From(color), verts, indices};
    const Vec4 uv = sprite ? sprite->UvRect() : Vec4(0, 0, 1, 1);
    Rect r = rectIn;

    if (options.type == ImageType::Sliced && sprite && sprite->HasBorder()) {
        float tw = sprite->texture ? static_cast<float>(sprite->texture->Width()) : sprite->rect.width;
        float th = sprite->texture ? static_cast<float>(sprite->texture->Height()) : sprite->rect.height;
        if (tw <= 0 || th <= 0) return;
        float scale = options.borderScale > 0 ? options.borderScale : 1.0f;
        float l = sprite->border.x * scale, bo = sprite->border.y * scale;
        float rr = sprite->border.z * scale, t = sprite->border.w * scale;
        // Borders wider than the rect shrink together, keeping their ratio.
        if (l + rr > r.width && l + rr > 0) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, and the middle
            // column vanishes.
            float k = r.width / (l + rr);
            l *= k;
            rr *= k;
        }
        if (bo + t > r.height && bo + t > 0) {
            float k = r.height / (bo + t);
            bo *= k;
            t *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.XMax() - rr, r.XMax()};
        const float ys[4] = {r.y, r.y + bo, r.YMax() - t, r.YMax()};
        // The uv cuts use the unscaled border: borderScale and the shrinking above change the
        // drawn size of a border, not which texels it shows.
        const float us[4] = {uv.x, uv.x + sprite->border.x / tw, uv.z - sprite->border.z / tw, uv.z};
        const float vs[4] = {uv.y, uv.y + sprite->border.y / th, uv.w - sprite->border.w / th, uv.w};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) b.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        }
        return;
    }

    // A Sliced sprite without borders also gets here and is stretched over the whole rect,
    // ignoring preserveAspect.
    if (options.preserveAspect && sprite && options.type != ImageType::Sliced) {
        r = FitAspect(r, sprite->rect.width, sprite->rect.height);
    }
    if (options.type != ImageType::Filled) {
        b.Quad(r.x, r.y, r.XMax(), r.YMax(), uv.x, uv.y, uv.z, uv.w);
        return;
    }

    const float fill = std::clamp(options.fillAmount, 0.0f, 1.0f);
    // Also stops a NaN fill, which clamp lets through.
    if (!(fill > 0.0f)) return;
    if (fill >= 1.0f) {
        b.Quad(r.x, r.y, r.XMax(), r.YMax(), uv.x, uv.y, uv.z, uv.w);
        return;
    }
    switch (options.fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * fill;
            // Origin 1 keeps the right edge fixed, any other value the left. The uvs are cut along
            // with the quad, so the image is uncovered rather than squeezed: at fill 0.25 from the
            // right, a rect 200 wide shows its last 50 units with the last quarter of the uv
            // range.
            float x0 = options.fillOrigin == 1 ? r.XMax() - w : r.x;
            Vec2 a = UvAt(r, uv, {x0, r.y}), c = UvAt(r, uv, {x0 + w, r.YMax()});
            b.Quad(x0, r.y, x0 + w, r.YMax(), a.x, a.y, c.x, c.y);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.height * fill;
            // As for Horizontal, with origin 1 anchoring the top and any other value the bottom.
            float y0 = options.fillOrigin == 1 ? r.YMax() - h : r.y;
            Vec2 a = UvAt(r, uv, {r.x, y0}), c = UvAt(r, uv, {r.XMax(), y0 + h});
            b.Quad(r.x, y0, r.XMax(), y0 + h, a.x, a.y, c.x, c.y);
            break;
        }
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            Radial(b, r, uv, options.fillMethod, options.fillOrigin, fill, options.fillClockwise);
            break;
    }
}

}  // namespace Engine::ImageGeometry
