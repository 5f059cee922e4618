#pragma once
// CPU geometry of UI images (simple, 9-sliced, filled) for the 2D batch.
// Pure math, no GL, so it is testable and reusable by hit tests.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

struct Sprite;

// Builders that append an image's triangles to vertex and index arrays.
namespace ImageGeometry {

// Appends the triangles of an image covering rect (current 2D space, y up)
// with the sprite (null = white, uv 0..1), tinted by color, positions taken
// through model. Indices are absolute into verts. Nothing is appended for a
// zero fill or an empty rect.
void Append(const Sprite* sprite, const Rect& rect, Color color, const ImageOptions& options, const Mat4& model,
            std::vector<Vertex2D>& verts, std::vector<uint32_t>& indices);

// The largest rect with the sprite's aspect ratio centred inside rect.
Rect FitAspect(const Rect& rect, float spriteWidth, float spriteHeight);

}  // namespace ImageGeometry
}  // namespace Engine
