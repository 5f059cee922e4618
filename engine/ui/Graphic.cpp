/*
 * Finds the rectangle and root canvas behind a UI element, tests points against that rectangle and
 * mixes its colour with the material's. Without a RectTransform the lookups give null and the hit
 * test fails.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    GameObject* go = GetGameObject();
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->RootCanvas() : nullptr;
}

bool Graphic::HitTest(Vec2 screenPoint) {
    RectTransform* rt = GetRectTransform();
    return rt && RectTransform::RectangleContainsScreenPoint(rt, screenPoint);
}

// Channels are multiplied, so each factor scales the others: alpha 0.8 with material alpha 0.5 and
// context alpha 0.5 gives 0.2.
Color Graphic::EffectiveColor(float alpha) const {
    Color c = color;
    if (material) {
        c.r *= material->color.r;
        c.g *= material->color.g;
        c.b *= material->color.b;
        c.a *= material->color.a;
    }
    c.a *= alpha;
    return c;
}

ENGINE_COMPONENT(Graphic) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("material", &Graphic::material);
}

}  // namespace Engine
