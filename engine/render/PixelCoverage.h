#pragma once
// How many target pixels a set of triangles covers: each triangle clipped as
// the GPU clips it (near and far planes, then the viewport and scissor
// rectangle) and its area summed. Overlaps count as often as they are drawn,
// so the sum over a frame is the fill work of the frame (every covered pixel
// shaded once per triangle over it, hidden or not).
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class PixelCoverage {
public:
    // Positions are read strideBytes apart from positions, three indices a
    // triangle; mvp maps them to clip space; viewport maps normalised device
    // coordinates to target pixels; bounds (target pixels) is where drawing
    // may land (the viewport, narrowed by a scissor). Out-of-range indices
    // are skipped. cullBack leaves out the triangles GL culls as back faces
    // (clockwise on the target, counter-clockwise when mirrored).
    static double Triangles(const Mat4& mvp, const PixelRect& viewport, const PixelRect& bounds, const void* positions,
                            size_t strideBytes, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                            bool cullBack = false, bool mirrored = false);
    // The area of one triangle given in clip space (same rules), positive
    // when it runs counter-clockwise on the target.
    static double SignedTriangle(const Vec4 clip[3], const PixelRect& viewport, const PixelRect& bounds);
};

}  // namespace Engine
