#pragma once
// A sprite: a rectangle of a texture with a pivot, a size in world units and
// optional 9-slice borders.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Texture;

// A region of a texture drawn as a sprite or UI image. Plain data, copyable;
// the texture is shared. Without a texture it draws as a white rectangle of
// rect's size.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                    // pixels of the texture, from its bottom-left corner
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of rect; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f; // texture pixels per world unit when drawn as a sprite
    Vec4 border{0};               // 9-slice borders in pixels: x left, y bottom, z right, w top
    std::string name;

    // A sprite covering the whole texture, pivot centred, named after it.
    // nullptr when texture is null.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& pixelRect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vec4 border = Vec4(0));

    // rect divided by the texture size: uv min in x, y and uv max in z, w.
    // (0, 0, 1, 1) without a texture.
    Vec4 UvRect() const;
    // Drawn size in world units: rect size / pixelsPerUnit.
    Vec2 WorldSize() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace Engine

// Fields of this type are read from scene data as resource paths.
ENGINE_RESOURCE_FIELD_CODEC(Sprite, "a sprite resource path")
