/*
 * Draws one sprite, tinted and blended by its own colour and an optional material. That material
 * is the shared one until GetMaterial makes a private copy; from then on drawing reads the copy,
 * until SetSharedMaterial drops it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {


Material* SpriteRenderer::GetMaterial() {
    // The copy is taken once, so later edits of the shared material no longer reach this renderer.
    if (!instance_) instance_ = material ? std::make_unique<Material>(*material) : std::make_unique<Material>(ShaderKind::Sprite);
    return instance_.get();
}

const Material* SpriteRenderer::GetDrawMaterial() const { return instance_ ? instance_.get() : material.get(); }

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material = std::move(m);
    // Pointers handed out earlier by GetMaterial are invalid after this.
    instance_.reset();
}

void SpriteRenderer::Draw() const {
    if (!sprite || !GetTransform()) return;
    Color tint = color;
    BlendMode blend = BlendMode::Alpha;
    if (const Material* m = GetDrawMaterial()) {
        // Alphas multiply too: 0.5 and 0.5 draw at 0.25, and a product of zero skips the draw.
        tint = Color(tint.r * m->color.r, tint.g * m->color.g, tint.b * m->color.b, tint.a * m->color.a);
        if (m->kind == ShaderKind::Additive) blend = BlendMode::Additive;
    }
    if (tint.a <= 0.0f) return;
    Renderer::DrawSprite(*sprite, GetTransform()->LocalToWorldMatrix(), tint, flipX, flipY, blend);
}

void SpriteRenderer::CopyMaterialInstanceFrom(const SpriteRenderer& source) {
    instance_ = source.instance_ ? std::make_unique<Material>(*source.instance_) : nullptr;
}

ENGINE_COMPONENT(SpriteRenderer) {
    // The private copy is not among the fields below, so cloning needs this hook to carry it over.
    t.AfterClone([](SpriteRenderer& copy, const SpriteRenderer& source) { copy.CopyMaterialInstanceFrom(source); })
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material);
}

}  // namespace Engine
