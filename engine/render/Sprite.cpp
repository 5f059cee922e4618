/*
 * Builds sprites over a shared texture and turns their pixel rectangle into texture coordinates
 * and world units. FromTexture goes through Create, so both share its defaults and naming. The two
 * measuring methods work from the current fields on each call, so edits to those fields count at
 * once.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // Read before the move below, which leaves the parameter empty.
    Rect r(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    auto s = Create(std::move(texture), r);
    s->name = s->texture->Name();
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& pixelRect, Vec2 pivot,
                                       float pixelsPerUnit, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = pixelRect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    if (s->texture) s->name = s->texture->Name();
    return s;
}

// A 64 x 32 rect at (64, 0) of a 256 x 128 texture gives (0.25, 0, 0.5, 0.25).
Vec4 Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(texture->Width());
    float th = static_cast<float>(texture->Height());
    return {rect.x / tw, rect.y / th, rect.XMax() / tw, rect.YMax() / th};
}

Vec2 Sprite::WorldSize() const {
    // The field can be changed after Create, so its fallback is repeated here.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

}  // namespace Engine
