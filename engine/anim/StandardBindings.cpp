// Animatable properties of the engine's own components (UI graphics, sprites,
// canvas groups, rectangles, audio sources). The modules that own these
// components may register more with AnimationBindings::Register from their
// own files.
#include "engine/anim/AnimationBindings.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_ANIMATION_BINDINGS(Ui) {
    // Image and Text (and any other Graphic).
    AnimationBindings::Register<Graphic>("color", &Graphic::SetColor, &Graphic::GetColor);
    AnimationBindings::Register<Image>("fillAmount", &Image::SetFillAmount, &Image::GetFillAmount);
    AnimationBindings::Register<Image, std::shared_ptr<Sprite>>(
        "sprite", [](Image& i, const std::shared_ptr<Sprite>& s) { i.sprite = s; }, [](const Image& i) { return i.sprite; });
    AnimationBindings::Register<CanvasGroup>("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::GetAlpha);
    // The getters bring the rectangle up to date, hence not const.
    AnimationBindings::Register<RectTransform, Vec2>("anchoredPosition", &RectTransform::SetAnchoredPosition,
                                                     [](const RectTransform& r) { return const_cast<RectTransform&>(r).GetAnchoredPosition(); });
    AnimationBindings::Register<RectTransform>("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::GetSizeDelta);
}

ENGINE_ANIMATION_BINDINGS(Render) {
    AnimationBindings::Register<SpriteRenderer, Color>(
        "color", [](SpriteRenderer& r, const Color& c) { r.color = c; }, [](const SpriteRenderer& r) { return r.color; });
    AnimationBindings::Register<SpriteRenderer>("sprite", &SpriteRenderer::SetSprite, &SpriteRenderer::GetSprite);
}

ENGINE_ANIMATION_BINDINGS(Audio) {
    AnimationBindings::Register<AudioSource>("volume", &AudioSource::SetVolume, &AudioSource::GetVolume);
    AnimationBindings::Register<AudioSource, bool>("mute", &AudioSource::SetMute, [](const AudioSource& s) { return s.mute; });
}

}  // namespace Engine
