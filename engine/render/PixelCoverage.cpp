/*
 * Measures the pixel area that triangles cover by geometry alone, without rasterising. Triangles
 * fetches and transforms the vertices of each index triple, and SignedTriangle clips the result,
 * projects it to pixels, clips again to the bounds and takes the polygon's area. The sign of that
 * area carries the winding, which Triangles uses for culling before it sums absolute values.
 */
#include "engine/render/PixelCoverage.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Clipping a triangle by two planes then four edges adds at most one vertex
// per cut: 3 + 6.
constexpr int kMaxPolygon = 12;

struct Polygon {
    Vec4 v[kMaxPolygon];
    int n = 0;
};

// Keeps the part of the polygon where distance(v) >= 0.
template <typename Distance>
void ClipBy(Polygon& p, Distance distance) {
    if (p.n == 0) return;
    Polygon out;
    for (int i = 0; i < p.n; ++i) {
        const Vec4& a = p.v[i];
        const Vec4& b = p.v[(i + 1) % p.n];
        const float da = distance(a), db = distance(b);
        // Vertices are emitted in their input order, so the winding, and with it the sign of the
        // area, survives every cut.
        if (da >= 0 && out.n < kMaxPolygon) out.v[out.n++] = a;
        if ((da >= 0) != (db >= 0) && out.n < kMaxPolygon) {
            // The two distances lie on opposite sides, so the divisor is not zero. With da = 3 and
            // db = -1, t is 0.75: the cut lies three quarters of the way from a to b.
            const float t = da / (da - db);
            out.v[out.n++] = a + (b - a) * t;
        }
    }
    p = out;
}

}  // namespace

double PixelCoverage::SignedTriangle(const Vec4 clip[3], const PixelRect& viewport, const PixelRect& bounds) {
    if (bounds.width <= 0 || bounds.height <= 0) return 0.0;
    Polygon p;
    p.n = 3;
    for (int i = 0; i < 3; ++i) p.v[i] = clip[i];
    // The near and far planes, as the GPU clips.
    ClipBy(p, [](const Vec4& v) { return v.z + v.w; });
    ClipBy(p, [](const Vec4& v) { return v.w - v.z; });
    if (p.n < 3) return 0.0;
    // To target pixels (x, y in the first two components).
    const float vx = static_cast<float>(viewport.x), vy = static_cast<float>(viewport.y);
    const float vw = static_cast<float>(viewport.width), vh = static_cast<float>(viewport.height);
    for (int i = 0; i < p.n; ++i) {
        // Both depth cuts together leave w >= 0, up to rounding, so the floor only guards the
        // division where w reaches zero. Dividing before those cuts would mirror points behind the
        // eye.
        const float w = p.v[i].w > 1e-20f ? p.v[i].w : 1e-20f;
        p.v[i] = Vec4(vx + (p.v[i].x / w * 0.5f + 0.5f) * vw, vy + (p.v[i].y / w * 0.5f + 0.5f) * vh, 0, 1);
    }
    const float x0 = static_cast<float>(bounds.x), x1 = static_cast<float>(bounds.x + bounds.width);
    const float y0 = static_cast<float>(bounds.y), y1 = static_cast<float>(bounds.y + bounds.height);
    ClipBy(p, [x0](const Vec4& v) { return v.x - x0; });
    ClipBy(p, [x1](const Vec4& v) { return x1 - v.x; });
    ClipBy(p, [y0](const Vec4& v) { return v.y - y0; });
    ClipBy(p, [y1](const Vec4& v) { return y1 - v.y; });
    if (p.n < 3) return 0.0;
    double twice = 0.0;
    for (int i = 0; i < p.n; ++i) {
        const Vec4& a = p.v[i];
        const Vec4& b = p.v[(i + 1) % p.n];
        // Shoelace sum, in double because large pixel products cancel. For (0,0), (4,0), (0,2) the
        // terms are 0, 8 and 0, so the area is 4.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice * 0.5;
}

double PixelCoverage::Triangles(const Mat4& mvp, const PixelRect& viewport, const PixelRect& bounds,
                                const void* positions, size_t strideBytes, size_t vertexCount, const uint32_t* indices,
                                size_t indexCount, bool cullBack, bool mirrored) {
    if (!positions || !indices) return 0.0;
    const auto* base = static_cast<const unsigned char*>(positions);
    auto at = [&](uint32_t k) {
        Vec3 p;
        // Copied bytewise, so the stride need not keep positions aligned for Vec3.
        std::memcpy(&p, base + static_cast<size_t>(k) * strideBytes, sizeof p);
        return mvp * Vec4(p, 1.0f);
    };
    double total = 0.0;
    // Written as i + 2 so that a count below 3 cannot wrap around; one or two leftover indices are
    // ignored.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        const Vec4 clip[3] = {at(indices[i]), at(indices[i + 1]), at(indices[i + 2])};
        const double area = SignedTriangle(clip, viewport, bounds);
        if (cullBack && (mirrored ? area > 0 : area < 0)) continue;
        total += std::fabs(area);
    }
    return total;
}

}  // namespace Engine
