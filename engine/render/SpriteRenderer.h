#pragma once
// SpriteRenderer: draws a sprite in the world at its object's transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Material;
struct Sprite;

// A world-space sprite, its size the sprite's world size (pixels / pixels
// per unit) times the object's scale, centred on the sprite's pivot.
// Sprites draw after opaque meshes, depth-tested against them, sorted by
// sortingOrder (higher on top), then farther first.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;

    std::shared_ptr<Sprite> sprite;  // shared; null draws nothing
    Color color = Color::White();    // tint, straight alpha
    int sortingOrder = 0;
    bool flipX = false, flipY = false;  // mirror about the pivot
    // Optional, shared with other renderers: its colour multiplies `color`
    // and the Additive kind draws additively.
    std::shared_ptr<Material> material;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // This renderer's own copy of its material, made on first use from the
    // shared one (a white Sprite material when there is none); edits affect
    // only this renderer. Owned by it.
    Material* GetMaterial();
    // Copies made while the original already had its own material instance
    // (changed by code) start with a copy of that instance.
    void CopyMaterialInstanceFrom(const SpriteRenderer& source);
    // The material drawn with: the own copy once made, else the shared one (may be null).
    const Material* GetDrawMaterial() const;
    // Replaces the shared material and drops the own copy.
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // Draws with the renderer's current camera.
    void Draw() const;

private:
    std::unique_ptr<Material> instance_;
};

}  // namespace Engine
