/*
 * Sizes an image from its sprite and draws it. Draw gathers the fields into ImageOptions, picks a
 * sprite and blend mode, and hands them to the renderer with the rectangle and world matrix.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Canvas units per sprite pixel at 100 sprite pixels per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;
}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

// The size is the sprite's pixel size scaled by 100 / pixelsPerUnit: a 64 x 32 sprite at 50
// becomes 128 x 64 canvas units. A value of zero or less counts as 100, which avoids dividing by
// zero.
void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : kReferencePixelsPerUnit;
    Vec2 size = Vec2(sprite->rect.width, sprite->rect.height) * (kReferencePixelsPerUnit / ppu);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void Image::Draw(const GraphicDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color c = EffectiveColor(context.alpha);
    if (c.a <= 0.0f) return;
    const Sprite* drawn = sprite.get();
    std::shared_ptr<Sprite> fromMaterial;  // the material's texture stands in for a missing sprite
    if (!drawn && material && material->mainTexture) {
        // The shared pointer must outlive the DrawImage call, since drawn is only a raw pointer to
        // the sprite it owns.
        fromMaterial = Sprite::FromTexture(material->mainTexture);
        drawn = fromMaterial.get();
    }
    ImageOptions options;
    options.type = type;
    options.fillMethod = fillMethod;
    options.fillOrigin = fillOrigin;
    // Clamped again, because fillAmount can be set directly without going through SetFillAmount.
    options.fillAmount = Mathf::Clamp01(fillAmount);
    options.fillClockwise = fillClockwise;
    options.preserveAspect = preserveAspect;
    float ppu = drawn && drawn->pixelsPerUnit > 0 ? drawn->pixelsPerUnit : kReferencePixelsPerUnit;
    float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    // A larger multiplier gives a smaller border scale: 200 pixels per unit with a multiplier of 2
    // gives 100 / 400 = 0.25.
    options.borderScale = kReferencePixelsPerUnit / (ppu * multiplier);
    const BlendMode blend = (material && material->kind == ShaderKind::Additive) ? BlendMode::Additive : BlendMode::Alpha;
    // Without a sprite or a material texture, drawn is still null here and the call is made all
    // the same.
    Renderer::DrawImage(drawn, rt->GetRect(), c, options, GetTransform()->LocalToWorldMatrix(), blend);
}

ENGINE_COMPONENT(Image) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Enum("imageType", &Image::type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", FillMethod::Horizontal},
               {"Vertical", FillMethod::Vertical},
               {"Radial90", FillMethod::Radial90},
               {"Radial180", FillMethod::Radial180},
               {"Radial360", FillMethod::Radial360}})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

}  // namespace Engine
