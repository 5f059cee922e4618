/*
 * Converts the target's position from world to screen pixels to canvas units, once a frame in
 * LateUpdate, and leaves the rectangle where it was when a needed object is missing.
 */
#include "app/ScreenLabelFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Lumivarra {

void ScreenLabelFollower::LateUpdate() {
    const Engine::GameObject* target = Target.Get();
    const Engine::Camera* cam = Engine::Camera::Main();
    auto* rect = GetGameObject()->GetComponent<Engine::RectTransform>();
    if (!target || !cam || !rect) return;
    const Engine::Canvas* canvas = nullptr;
    // Starts at the parent and stops at the nearest ancestor that carries a Canvas.
    for (Engine::Transform* t = GetTransform()->GetParent(); t && !canvas; t = t->GetParent())
        canvas = t->GetGameObject()->GetComponent<Engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(scale > 0.0f)) return;
    const Engine::Vec3 screen = cam->WorldToScreenPoint(target->GetTransform()->GetPosition() + Offset);
    const Engine::Vec2 centre(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f);
    // On a 1920x1080 screen at scale 2, the point (1160, 640) becomes (200, 100) from the centre,
    // then (100, 50).
    rect->SetAnchoredPosition((Engine::Vec2(screen.x, screen.y) - centre) / scale);
}

ENGINE_COMPONENT(ScreenLabelFollower) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("Target", &ScreenLabelFollower::Target)
        .Field("Offset", &ScreenLabelFollower::Offset);
}

}  // namespace Lumivarra
