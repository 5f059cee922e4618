/*
 * Works out a UI object's rectangle from its anchors and its parent's rectangle, and keeps its
 * Transform and anchoredPosition in agreement in both directions. Sync does this for one object by
 * comparing the present values with those it saw last time. An object's place on screen is right
 * only once its ancestors are in line too, so the calls that read or change a position start with
 * SyncChain. Changes to the rectangle itself end with ApplyLayout, which carries on into the
 * descendants. Hierarchy lookups are cached per world structure version.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

RectTransform* RectOf(const GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

// The root canvas on `go` itself, if it carries one.
Canvas* OwnRootCanvas(const GameObject* go) {
    Canvas* c = go ? go->GetComponent<Canvas>() : nullptr;
    return (c && c->IsRootCanvas()) ? c : nullptr;
}

}  // namespace

// The cached pointers are raw and are refilled only when the structure version changes, so layout
// code calls this before it uses them.
void RectTransform::RefreshLookups() const {
    const uint64_t version = World::Get().StructureVersion();
    if (lookupVersion_ == version) return;
    lookupVersion_ = version;
    const Transform* t = GetTransform();
    const Transform* parent = t ? t->GetParent() : nullptr;
    parentRect_ = parent ? RectOf(parent->GetGameObject()) : nullptr;
    ownRootCanvas_ = OwnRootCanvas(GetGameObject());
    rootCanvas_ = nullptr;
    // The walk does not stop at the first hit: a canvas found higher up replaces the one before,
    // so the topmost remains.
    for (; t; t = t->GetParent())
        if (Canvas* c = t->GetGameObject()->GetComponent<Canvas>()) rootCanvas_ = c;
}

RectTransform* RectTransform::ParentRect() const {
    RefreshLookups();
    return parentRect_;
}

Canvas* RectTransform::RootCanvas() const {
    RefreshLookups();
    return rootCanvas_;
}

Rect RectTransform::ParentRectValue() const {
    if (const RectTransform* p = ParentRect()) return p->GetRect();
    return Rect{};
}

Rect RectTransform::GetRect() const {
    Vec2 size;
    RefreshLookups();
    if (const Canvas* canvas = ownRootCanvas_) {
        size = canvas->CanvasSize();
    } else {
        Rect parent = ParentRectValue();
        // With a parent 1920 wide, anchors 0 to 1 and sizeDelta.x = -100, the width is 1920 * 1 -
        // 100 = 1820.
        size = Vec2(parent.width, parent.height) * (anchorMax - anchorMin) + sizeDelta;
    }
    // A sizeDelta more negative than the anchor span would give a negative size. The result is cut
    // to zero, while sizeDelta keeps its value.
    size = glm::max(size, Vec2(0.0f));
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vec2 RectTransform::GetSize() const {
    Rect r = GetRect();
    return {r.width, r.height};
}

// For a parent spanning x from -100 to 100, anchors 0 and 1 with pivot 0.25 give lo = -100, hi =
// 100 and a reference of -50.
Vec2 RectTransform::AnchorReference() const {
    Rect p = ParentRectValue();
    Vec2 lo(p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y);
    Vec2 hi(p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y);
    return lo + (hi - lo) * pivot;
}

void RectTransform::Sync() {
    Transform* t = GetTransform();
    if (!t || IsDestroyed()) return;
    RefreshLookups();
    if (Canvas* canvas = ownRootCanvas_) {
        // A root canvas covers the screen: its pivot at the pivot's screen
        // point, one canvas unit = ScaleFactor() screen pixels.
        float s = canvas->ScaleFactor();
        Vec3 want(pivot.x * static_cast<float>(Screen::Width()), pivot.y * static_cast<float>(Screen::Height()),
                  t->GetPosition().z);
        // Values are written only where they differ, so a settled canvas causes no Transform
        // writes. anchoredPosition plays no part in placing a root canvas.
        if (t->GetPosition() != want) t->SetPosition(want);
        if (t->GetLocalScale() != Vec3(s, s, 1.0f)) t->SetLocalScale(Vec3(s, s, 1.0f));
        if (t->GetRotation() != Quat(1, 0, 0, 0)) t->SetRotation(Quat(1, 0, 0, 0));
        synced_ = true;
        lastLocal_ = Vec2(t->GetLocalPosition());
        lastReference_ = Vec2(0.0f);
        lastAnchored_ = anchoredPosition;
        return;
    }
    const Vec2 reference = AnchorReference();
    Vec3 local = t->GetLocalPosition();
    const Vec2 localXY(local);
    // This test comes first, so if the Transform and anchoredPosition both changed since the last
    // sync, the direct write to anchoredPosition is lost. Before the first sync there is nothing
    // to compare with, and anchoredPosition places the object.
    if (synced_ && localXY != lastLocal_) {
        // Moved through the Transform (or reparented keeping the world
        // position): the Transform wins.
        anchoredPosition = localXY - reference;
    } else if (!synced_ || reference != lastReference_ || anchoredPosition != lastAnchored_) {
        Vec2 want = reference + anchoredPosition;
        if (want != localXY) {
            local.x = want.x;
            local.y = want.y;
            t->SetLocalPosition(local);
        }
    }
    synced_ = true;
    // Read back from the Transform rather than taken from `want`, because the next call tests for
    // exact equality with what the Transform returns.
    lastLocal_ = Vec2(t->GetLocalPosition());
    lastReference_ = reference;
    lastAnchored_ = anchoredPosition;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (Transform* t = GetTransform(); t; t = t->GetParent())
        if (RectTransform* r = RectOf(t->GetGameObject())) chain.push_back(r);
    // The chain was collected from this object upwards, so walking it backwards starts at the
    // topmost ancestor.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

// Syncs every RectTransform below `go`, parents before children.
void RectTransform::SyncSubtree(GameObject* go) {
    for (Transform* child : go->GetTransform()->Children()) {
        GameObject* c = child->GetGameObject();
        // An inactive child is skipped with everything below it. OnEnable runs the layout for it
        // later.
        if (c->IsDestroyed() || !c->IsActiveSelf()) continue;
        if (RectTransform* r = c->GetComponent<RectTransform>()) r->Sync();
        SyncSubtree(c);
    }
}

void RectTransform::ApplyLayout() {
    SyncChain();
    if (GameObject* go = GetGameObject()) SyncSubtree(go);
}

void RectTransform::OnEnable() { ApplyLayout(); }

Vec2 RectTransform::GetAnchoredPosition() {
    SyncChain();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Takes in a pending Transform move first. Otherwise the Sync below would let that move win
    // and discard the new position. Descendants need no pass, since their references depend on
    // this rectangle's size and pivot, not on where it stands.
    SyncChain();
    anchoredPosition = position;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    SyncChain();
    sizeDelta = size;
    ApplyLayout();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SyncChain();
    anchorMin = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SyncChain();
    anchorMax = anchor;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 newPivot) {
    SyncChain();
    pivot = newPivot;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncChain();
    Rect parent = ParentRectValue();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = i == 0 ? parent.width : parent.height;
    // Solves GetRect's size formula for sizeDelta. With a parent 400 wide, anchors 0.25 to 0.75
    // and size 300, it is 300 - 400 * 0.5 = 100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    ApplyLayout();
}

Vec2 RectTransform::GetOffsetMin() {
    SyncChain();
    // With anchoredPosition 10, sizeDelta 100 and pivot 0.5 on an axis, the offsets are 10 - 50 =
    // -40 here and 10 + 50 = 60 in GetOffsetMax.
    return anchoredPosition - sizeDelta * pivot;
}

Vec2 RectTransform::GetOffsetMax() {
    SyncChain();
    return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    SyncChain();
    // Moves one corner and keeps the other. Raising the minimum from -40 to -20 in that example
    // gives change 20, sizeDelta 80 and anchoredPosition 20, so the maximum stays 20 + 40 = 60.
    Vec2 change = offset - (anchoredPosition - sizeDelta * pivot);
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1.0f) - pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    SyncChain();
    // The mirror case: raising the maximum from 60 to 80 gives sizeDelta 120 and anchoredPosition
    // 20, so the minimum stays 20 - 60 = -40.
    Vec2 change = offset - (anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot));
    sizeDelta += change;
    anchoredPosition += change * pivot;
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) {
    SyncChain();
    Rect r = GetRect();
    const Transform* t = GetTransform();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = t ? t->TransformPoint(Vec3(local[i], 0.0f)) : Vec3(local[i], 0.0f);
}

Rect RectTransform::GetScreenRect() {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screenPoint, Vec2& localPoint) {
    // On a false return localPoint is left unwritten.
    if (!rect || rect->IsDestroyed() || !rect->GetTransform()) return false;
    rect->SyncChain();
    // The overlay is seen straight along z: solve the x/y part of the
    // object's affine map for the local x/y plane.
    const Mat4& m = rect->GetTransform()->LocalToWorldMatrix();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const Vec2 p = screenPoint - Vec2(m[3][0], m[3][1]);
    // With scale 2, no rotation and the pivot at (960, 540), the screen point (1000, 540) gives p
    // = (40, 0), det = 4 and a local x of 2 * 40 / 4 = 20.
    localPoint = Vec2((d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det);
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(RectTransform* rect, Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    // A tolerance of a thousandth of a unit keeps edge points inside after
    // the round trip through the matrices.
    Rect r = rect->GetRect();
    const float eps = 1e-3f;
    return local.x >= r.x - eps && local.x <= r.XMax() + eps && local.y >= r.y - eps && local.y <= r.YMax() + eps;
}

// Only the authored layout inputs are listed; the cached lookups and the values remembered by Sync
// are rebuilt at run time.
ENGINE_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace Engine
