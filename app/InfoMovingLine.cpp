/*
 * Fades a sprite by changing its material's alpha a step per frame. Start records the alpha to
 * fade up to, and Show and Hide run until that value or 0 is reached.
 */
#include "app/InfoMovingLine.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace Lumivarra {

void InfoMovingLine::Start() {
    InfoUIElement::Start();
    if (!render.Get() && GetGameObject())
        render = Engine::WeakRef<Engine::SpriteRenderer>(GetGameObject()->GetComponent<Engine::SpriteRenderer>());
    // Must follow the renderer lookup above: without a renderer or material this stores 0, and
    // Show then has nothing to do.
    maxAlpha = MaterialAlpha();
}

// A missing renderer or material counts as alpha 0.
float InfoMovingLine::MaterialAlpha() {
    Engine::SpriteRenderer* r = render.Get();
    Engine::Material* m = r ? r->GetMaterial() : nullptr;
    return m ? m->color.a : 0.0f;
}

void InfoMovingLine::AddMaterialAlpha(float delta) {
    Engine::SpriteRenderer* r = render.Get();
    if (Engine::Material* m = r ? r->GetMaterial() : nullptr) m->color.a += delta;
}

Engine::Routine InfoMovingLine::Show() {
    // Without a sprite there is nothing to fade (and nothing would ever
    // reach maxAlpha).
    while (render.Get() && MaterialAlpha() < maxAlpha) {
        AddMaterialAlpha(StepIn());
        co_await Engine::NextFrame{};
    }
}

Engine::Routine InfoMovingLine::Hide() {
    // Both conditions are tested again after each wait, so the routine ends if the sprite or its
    // material disappears during the fade.
    while (render.Get() && MaterialAlpha() > 0.0f) {
        AddMaterialAlpha(-StepOut());
        co_await Engine::NextFrame{};
    }
}

ENGINE_COMPONENT(InfoMovingLine) { t.Base<InfoUIElement>().Field("render", &InfoMovingLine::render); }

}  // namespace Lumivarra
