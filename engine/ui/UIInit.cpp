/*
 * Connects the interface to the application's rendering and input, and answers where objects are
 * on screen. The lookups try a UI rectangle, 2D hit shapes or a sprite, and gather the projected
 * corners in an Extent to get an upright box. Results have their origin at the top left, whereas
 * the corner, camera and clip coordinates they come from count y from the bottom, hence the
 * repeated subtraction from the screen height. Rectangles of UI objects are read after a layout
 * update, so they reflect the current state.
 */
#include "engine/ui/UIInit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Initialised with a constant, so it is already set up when the registrar at the end calls Install
// during static initialisation.
bool g_installed = false;

// A rectangle growing to hold points.
struct Extent {
    // The limits start inverted, so the first point added sets both ends, and Empty can tell that
    // none was added.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool Empty() const { return x1 < x0; }
    Rect ToRect() const { return Rect{x0, y0, x1 - x0, y1 - y0}; }
};

// Screen point, origin top-left, of a world point seen through `cam`.
Vec2 TopLeftScreen(const Camera& cam, const Vec3& world) {
    Vec3 p = cam.WorldToScreenPoint(world);
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

// Projects the four corners at the centre's depth. The extents are half sizes: centre 5 with
// extent 2 covers 3 to 7.
void AddWorldBox(Extent& e, const Camera& cam, const Vec3& center, const Vec3& extents) {
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) e.Add(TopLeftScreen(cam, center + Vec3(sx * extents.x, sy * extents.y, 0)));
}

bool UIRect(GameObject* go, Rect& out) {
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    Canvas::UpdateLayouts();
    Vec3 c[4];
    rt->GetWorldCorners(c);
    const float height = static_cast<float>(Screen::Height());
    Extent e;
    // World corners of a UI rectangle are used as screen pixels directly, with no camera; just y
    // is flipped.
    for (const Vec3& corner : c) e.Add({corner.x, height - corner.y});
    out = e.ToRect();
    return true;
}

// Joins the boxes of the enabled shapes. Without a main camera or an enabled shape it returns
// false and leaves out unchanged.
bool ShapesRect(GameObject* go, Rect& out) {
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Extent e;
    for (Collider2D* shape : go->GetComponents<Collider2D>()) {
        if (!shape->IsEnabled()) continue;
        const Bounds b = shape->GetBounds();
        AddWorldBox(e, *cam, b.center, b.extents);
    }
    if (e.Empty()) return false;
    out = e.ToRect();
    return true;
}

bool SpriteRect(GameObject* go, Rect& out) {
    Camera* cam = Camera::Main();
    SpriteRenderer* renderer = go->GetComponentInChildren<SpriteRenderer>();
    if (!cam || !renderer || !renderer->sprite) return false;
    Transform* t = renderer->GetTransform();
    const Sprite& sprite = *renderer->sprite;
    const Vec2 size = sprite.WorldSize();
    Extent e;
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            // Measured from the pivot: with a pivot of 0.5 and a width of 2, local x runs from -1
            // to 1. Each corner is transformed separately, so a rotated sprite still gets an
            // enclosing box.
            Vec3 local((fx - sprite.pivot.x) * size.x, (fy - sprite.pivot.y) * size.y, 0);
            e.Add(TopLeftScreen(*cam, t->TransformPoint(local)));
        }
    out = e.ToRect();
    return true;
}

// True for a component that answers pointer presses or clicks.
bool TakesPointer(Component* c) {
    // The casts test the interfaces a component implements, so a new component type needs no
    // registration here.
    return dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IPointerUpHandler*>(c) ||
           dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IBeginDragHandler*>(c);
}

}  // namespace

std::vector<std::pair<std::string, Rect>> UIInit::TouchTargets() {
    std::vector<std::pair<std::string, Rect>> targets;
    // What a mask lets through of each graphic: a list item scrolled out of
    // its window cannot be touched, so only its visible part counts.
    const std::vector<CanvasItem> items = Canvas::CollectAllItems();
    const float height = static_cast<float>(Screen::Height());
    World::Get().ForEachActive([&](GameObject* go) {
        Rect r;
        bool target = false;
        // Hit shapes come first: an object that has one is listed by its shapes, and its graphic
        // is not looked at.
        if (ShapesRect(go, r)) {
            target = true;
        } else if (Graphic* g = go->GetComponent<Graphic>(); g && g->IsEnabled() && g->raycastTarget) {
            for (auto& c : go->Components())
                if (c->IsEnabled() && TakesPointer(c.get())) target = true;
            // UIRect runs only when a handler was found, which spares a layout update for plain
            // graphics.
            target = target && UIRect(go, r);
            for (const CanvasItem& item : items) {
                if (!target || item.graphic != g || !item.clipped) continue;
                // The clip is bottom-left based; the listed rectangles are top-left based.
                const float x0 = std::max(r.x, item.clip.x), x1 = std::min(r.XMax(), item.clip.XMax());
                // On a screen 1000 high, a clip from y = 200 to 500 above the bottom becomes 500
                // to 800 below the top.
                const float y0 = std::max(r.y, height - item.clip.YMax()), y1 = std::min(r.YMax(), height - item.clip.y);
                // No overlap drops the target; touching edges count as no overlap.
                if (x1 <= x0 || y1 <= y0) target = false;
                else r = Rect{x0, y0, x1 - x0, y1 - y0};
            }
        }
        if (target) targets.emplace_back(go->GetName(), r);
        return true;
    });
    return targets;
}

void UIInit::Install() {
    if (g_installed) return;
    g_installed = true;
    SceneRenderer::AddOverlayPass([](int w, int h) { Canvas::RenderAll(w, h); });
    Application::SetRenderFunction([](int w, int h) { SceneRenderer::Render(w, h); });
    Application::AddInputSystem([] { EventSystem::Process(); });
}

bool UIInit::IsInstalled() { return g_installed; }

bool UIInit::LocateObject(const std::string& name, Vec2& screenTopLeft) {
    GameObject* go = GameObject::Find(name);
    if (!go) return false;
    const float height = static_cast<float>(Screen::Height());
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        Canvas::UpdateLayouts();
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre even when the rectangle is
        // rotated.
        Vec2 centre = (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
        screenTopLeft = Vec2(centre.x, height - centre.y);
        return true;
    }
    // The first enabled shape decides; later ones are not considered.
    for (Collider2D* shape : go->GetComponents<Collider2D>()) {
        if (!shape->IsEnabled()) continue;
        Camera* cam = Camera::Main();
        if (!cam) return false;
        Vec3 p = cam->WorldToScreenPoint(shape->GetBounds().center);
        screenTopLeft = Vec2(p.x, height - p.y);
        return true;
    }
    return false;
}

bool UIInit::LocateBounds(const std::string& name, Rect& screenTopLeft) {
    GameObject* go = GameObject::Find(name);
    if (!go) return false;
    // Stops at the first kind that succeeds, and the helpers write the rectangle only on success.
    return UIRect(go, screenTopLeft) || ShapesRect(go, screenTopLeft) || SpriteRect(go, screenTopLeft);
}

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (UIInit::Install(), true);
}  // namespace

}  // namespace Engine
