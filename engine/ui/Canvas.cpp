/*
 * Flattens the object tree below each root canvas into one draw list and draws it. RenderAll asks
 * CollectAllItems for the list, which takes the sorted canvases from RootCanvases, lays each one
 * out and walks its objects with Collect. Layout has to come first, because clip rectangles are
 * read from the laid-out screen rectangles. Alpha, raycast blocking and clipping pass down the
 * walk by value, so each item carries its final state and drawing needs no look back at the tree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// What the ancestors of an object impose on the graphics below it.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    // Set once in CollectItems and unchanged further down, so objects under a nested canvas keep
    // the root's factor.
    float scaleFactor = 1.0f;
};

// `state` is a copy, so what one child changes never reaches its siblings. An inactive or
// destroyed object drops its whole subtree.
void Collect(GameObject* go, Inherited state, std::vector<CanvasItem>& out) {
    if (go->IsDestroyed() || !go->IsActiveSelf()) return;
    const Mask* mask = nullptr;
    bool clips = false;
    // Groups and masks are gathered in a pass of their own before any graphic is emitted, so the
    // order of components on the object doesn't matter between them.
    for (const auto& c : go->Components()) {
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            // With 0.5 inherited and 0.8 here, the result is 0.4, or 0.8 when parent groups are
            // ignored.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        } else if (auto* m = dynamic_cast<Mask*>(c.get())) {
            mask = m;
            clips = true;
        } else if (dynamic_cast<RectMask2D*>(c.get())) {
            clips = true;
        }
    }
    for (const auto& c : go->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || graphic->IsDestroyed() || !graphic->IsEnabled()) continue;
        CanvasItem item;
        item.graphic = graphic;
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocksRaycasts;
        item.visible = !(mask && !mask->showMaskGraphic);
        item.clipped = state.clipped;
        item.clip = state.clip;
        item.scaleFactor = state.scaleFactor;
        out.push_back(item);
    }
    // Applied after the object's own graphics are listed, so a mask limits its descendants and not
    // itself. Nested clips shrink to their overlap; without a RectTransform the inherited clip
    // stays as it was.
    if (clips) {
        if (RectTransform* rt = go->GetComponent<RectTransform>()) {
            Rect r = rt->GetScreenRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (Transform* child : go->GetTransform()->Children()) Collect(child->GetGameObject(), state, out);
}

// Rounds the edges, not the width, so touching rectangles still touch: at kx = 1.5, x 1..3 becomes
// 2..5 and x 3..5 becomes 5..8.
PixelRect ToTargetPixels(const Rect& screenRect, float kx, float ky) {
    int x0 = static_cast<int>(std::lround(screenRect.x * kx)), y0 = static_cast<int>(std::lround(screenRect.y * ky));
    int x1 = static_cast<int>(std::lround(screenRect.XMax() * kx)), y1 = static_cast<int>(std::lround(screenRect.YMax() * ky));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

float Canvas::ComputeScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Written as negated comparisons so that NaN is rejected too.
    if (!(screen.x > 0) || !(screen.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 1.0f;
    const float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = Mathf::Clamp01(match);
            // Opposite ratios cancel in log space: sx = 2 and sy = 0.5 at t = 0.5 give 1, where a
            // plain average would give 1.25.
            return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
        }
    }
    return 1.0f;
}

float Canvas::ScaleFactor() const {
    return ComputeScaleFactor(Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())),
                              referenceResolution, screenMatchMode, matchWidthOrHeight);
}

Vec2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / s;
}

// An ancestor canvas counts whether or not it is enabled; the enabled state isn't checked here.
bool Canvas::IsRootCanvas() const {
    const Transform* t = GetTransform();
    for (const Transform* p = t ? t->GetParent() : nullptr; p; p = p->GetParent())
        if (p->GetGameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    GameObject* go = GetGameObject();
    // UpdateLayout does nothing without a RectTransform, so one is added first.
    if (go && !go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    GameObject* go = GetGameObject();
    if (!go || IsDestroyed()) return;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) rt->ApplyLayout();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    // The canvases of the active objects, found again only when the world's
    // structure changed; enabled state, nesting and order are read each call.
    static uint64_t version = ~uint64_t{0};
    static std::vector<Canvas*> found;
    // The cached pointers are dereferenced on every call, so this relies on the version changing
    // whenever a canvas goes away.
    if (version != World::Get().StructureVersion()) {
        found = World::Get().FindObjectsOfType<Canvas>();
        version = World::Get().StructureVersion();
    }
    // Filter a copy: a canvas that is disabled now must still be in `found` when it is enabled
    // again.
    std::vector<Canvas*> all = found;
    all.erase(std::remove_if(all.begin(), all.end(), [](Canvas* c) { return !c->IsEnabled() || !c->IsRootCanvas(); }),
              all.end());
    std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void Canvas::UpdateLayouts() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void Canvas::CollectItems(std::vector<CanvasItem>& out) {
    GameObject* go = GetGameObject();
    if (!go) return;
    Inherited state;
    state.scaleFactor = ScaleFactor();
    Collect(go, state, out);
}

std::vector<CanvasItem> Canvas::CollectAllItems() {
    std::vector<CanvasItem> items;
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayout();
        c->CollectItems(items);
    }
    return items;
}

void Canvas::RenderAll(int targetWidth, int targetHeight) {
    if (!Renderer::IsInitialized() || targetWidth <= 0 || targetHeight <= 0) return;
    const std::vector<CanvasItem> items = CollectAllItems();
    if (items.empty()) return;
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    const float kx = static_cast<float>(targetWidth) / sw, ky = static_cast<float>(targetHeight) / sh;
    Renderer::SetViewport(PixelRect{0, 0, targetWidth, targetHeight});
    Renderer::SetCamera2D(sw, sh);
    Renderer::SetDepthTest2D(false);
    bool pushed = false;
    Rect current;
    for (const CanvasItem& item : items) {
        // The list was built before drawing began, so each graphic is checked again in case it
        // changed meanwhile; IsDead comes before any use of the pointer.
        if (!item.visible || IsDead(item.graphic) || !item.graphic->IsActiveAndEnabled()) continue;
        // Consecutive items with the same clip share one push. At most one rectangle is pushed at
        // a time, since item.clip already holds the overlap of all clips above it.
        if (item.clipped != pushed || (item.clipped && !(item.clip == current))) {
            if (pushed) Renderer::PopClipRect();
            pushed = item.clipped;
            current = item.clip;
            if (pushed) Renderer::PushClipRect(ToTargetPixels(item.clip, kx, ky));
        }
        GraphicDrawContext context;
        context.alpha = item.alpha;
        // Target pixels per canvas unit along the width: factor 0.75 on a half-width target gives
        // 0.375.
        context.rasterScale = item.scaleFactor * kx;
        item.graphic->Draw(context);
    }
    if (pushed) Renderer::PopClipRect();
}

// These strings are the keys and enum values scene files use, so renaming one breaks existing
// data.
ENGINE_COMPONENT(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Enum("screenMatchMode", &Canvas::screenMatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace Engine
