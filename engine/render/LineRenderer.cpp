/*
 * Stores a polyline's points and turns them into the per-point colours and widths that
 * Renderer::DrawLine takes. The position methods edit one array, in world or object space
 * depending on useWorldSpace, and both SortPoint and DrawBlended convert object-space points
 * through the transform. Drawing measures the line first, then gives each point its share of that
 * length, which drives both the gradient and the taper.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(count, 0);
    // Copied before the resize, so growing cannot leave it pointing into freed storage. Negative
    // counts have become 0 and empty the line.
    const Vec3 fill = positions.empty() ? Vec3(0.0f) : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Warning("LineRenderer '" + GetName() + "': SetPosition(" + std::to_string(index) + ") outside " +
                     std::to_string(GetPositionCount()) + " points, ignored");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) return Vec3(0.0f);
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const Vec3* points, int count) {
    if (!points || count <= 0) {
        positions.clear();
        return;
    }
    positions.assign(points, points + count);
}

Vec3 LineRenderer::SortPoint() const {
    if (positions.empty()) return BlendedRenderer::SortPoint();
    // The centre of the bounds, not the mean of the points: x values 0, 0 and 4 give 2, however
    // unevenly the points are spaced.
    Vec3 lo = positions.front(), hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 c = (lo + hi) * 0.5f;
    if (!useWorldSpace && GetTransform()) c = GetTransform()->TransformPoint(c);
    return c;
}

void LineRenderer::DrawBlended() {
    const int n = GetPositionCount();
    if (n < 2) return;
    const Vec3* points = positions.data();
    if (!useWorldSpace && GetTransform()) {
        const Mat4& m = GetTransform()->LocalToWorldMatrix();
        // Converted points go to a scratch array, leaving positions in object space for the next
        // frame. Lengths below are then measured in world units, with the object's scale included.
        worldScratch_.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) worldScratch_[i] = Vec3(m * Vec4(positions[i], 1.0f));
        points = worldScratch_.data();
    }
    // Share of the length at each point; a loop's closing segment counts.
    float total = 0.0f;
    // For a closed unit square the total is 4, so the fourth point has share 0.75; left open, the
    // total is 3 and its share is 1.
    for (int i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
    if (loop) total += glm::length(points[0] - points[n - 1]);
    const bool varyWidth = startWidth != endWidth;
    const bool useGradient = !colorGradient.IsEmpty();
    colorScratch_.resize(static_cast<size_t>(n));
    widthScratch_.resize(static_cast<size_t>(n));
    const float maxWidth = std::max(startWidth, endWidth);
    float run = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (i > 0) run += glm::length(points[i] - points[i - 1]);
        // When all points coincide the total is 0; every share is then 0 instead of a division by
        // zero.
        const float s = total > 1e-9f ? run / total : 0.0f;
        Color c = color;
        if (useGradient) {
            const Color k = colorGradient.Evaluate(s);
            c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
        }
        colorScratch_[static_cast<size_t>(i)] = c;
        const float w = varyWidth ? startWidth + (endWidth - startWidth) * s : startWidth;
        // Widths are passed as fractions of the wider end. From 0.1 to 0.05, the midpoint is 0.075
        // wide and stores 0.75.
        widthScratch_[static_cast<size_t>(i)] = maxWidth > 0.0f ? w / maxWidth : 0.0f;
    }
    // Written as a negation so that a NaN maximum is rejected along with zero and negative widths.
    if (!(maxWidth > 0.0f)) return;
    Renderer::DrawLine(points, n, maxWidth, colorScratch_.data(), color, loop, blend, widthScratch_.data(),
                       texture.get());
}

ENGINE_COMPONENT(LineRenderer) {
    t.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("texture", &LineRenderer::texture)
        .Enum("blend", &LineRenderer::blend, {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}})
        .Field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace Engine
