/*
 * Keeps each object's local position, rotation and scale, and derives world values through the
 * parent chain. The world matrix is cached: changes mark the transform and its descendants dirty,
 * and the next read rebuilds what it needs. World setters convert their argument into the parent's
 * space and then go through the local setters. Parent links and child lists are changed together,
 * and World is told of changes to the hierarchy.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

// Only the local values are copied; the copy does not take over the parent or children.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_), localScale_(other.localScale_) {}

void Transform::MarkDirty() {
    // Holds because rebuilding a matrix also rebuilds its ancestors' matrices, so a clean
    // transform never sits below a dirty one.
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    // Clearing the flag first gets past the early return in MarkDirty, so the children are visited
    // even if this transform was already dirty.
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Normalised so that rounding errors do not build up over repeated rotations.
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}
Vec3 Transform::GetLocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { SetLocalRotation(QuatFromEuler(d)); }

const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Applies scale first, then rotation, then translation: with scale 2 and position (1, 0,
        // 0), the local point (1, 0, 0) becomes (2, 0, 0) and then (3, 0, 0).
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}
// Inverted anew on each call, not cached.
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::GetPosition() const { return Vec3(LocalToWorldMatrix()[3]); }
void Transform::SetPosition(const Vec3& p) {
    if (parent_) SetLocalPosition(Vec3(parent_->WorldToLocalMatrix() * Vec4(p, 1)));
    else SetLocalPosition(p);
}
// Multiplies the local rotations up to the root instead of extracting one from the matrix, where
// scale would be mixed in.
Quat Transform::GetRotation() const {
    Quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return glm::normalize(q);
}
void Transform::SetRotation(const Quat& q) {
    // Undoes the parent's world rotation, so that parent rotation times local rotation gives q.
    if (parent_) SetLocalRotation(glm::inverse(parent_->GetRotation()) * q);
    else SetLocalRotation(q);
}
Vec3 Transform::GetEulerAngles() const { return EulerFromQuat(GetRotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(QuatFromEuler(d)); }
// A per-axis product of the scales up the chain; rotations between the levels are not taken into
// account.
Vec3 Transform::GetLossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1)); }
// Rotates only, so unlike TransformPoint it ignores position and scale.
Vec3 Transform::TransformDirection(const Vec3& d) const { return GetRotation() * d; }
Vec3 Transform::Forward() const { return GetRotation() * Vec3(0, 0, 1); }
Vec3 Transform::Up() const { return GetRotation() * Vec3(0, 1, 0); }
Vec3 Transform::Right() const { return GetRotation() * Vec3(1, 0, 0); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace) SetPosition(GetPosition() + delta);
    else SetPosition(GetPosition() + TransformDirection(delta));
}

// Multiplying on the left turns about the world axes, on the right about the object's own axes.
void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat r = QuatFromEuler(eulerDegrees);
    if (worldSpace) SetRotation(r * GetRotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::RotateWorld(float degrees, const Vec3& axis) { SetRotation(QuatAngleAxis(degrees, axis) * GetRotation()); }

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = QuatAngleAxis(degrees, axis);
    Vec3 pos = GetPosition();
    // Rotates the offset from the pivot: half a turn about the y axis through (3, 0, 0) takes (1,
    // 0, 0) to (5, 0, 0), as the offset -2 becomes 2.
    SetPosition(point + q * (pos - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) { SetRotation(QuatLookRotation(target - GetPosition(), worldUp)); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Descends one name per path segment: "A/B" looks for A among the children, then for B below it.
// Only the first match at each level is followed, so a second A is not tried if the first has no
// B. Destroyed objects are skipped.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->GetGameObject()->IsDestroyed() && c->GetGameObject()->GetName() == part) {
                next = c;
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vec3 wp;
    Quat wr;
    Vec3 ws;
    // World values must be read before the parent changes, since they are computed through it.
    // Without worldPositionStays the local values are kept and the object moves into the new
    // parent's space.
    if (worldPositionStays) {
        wp = GetPosition();
        wr = GetRotation();
        ws = GetLossyScale();
    }
    Transform* old = parent_;
    if (old) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    // Called once both child lists and parent_ are up to date; a null `old` means the object was a
    // root.
    World::Get().OnParentChanged(GetGameObject(), old);
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->GetLossyScale() : Vec3(1);
        // A parent scale of 0 cannot be divided out, so the world scale is used as it is.
        // Otherwise a world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootIndex(GetGameObject());
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        World::Get().MoveRoot(GetGameObject(), index);
        return;
    }
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Clamped after the removal, so the index is the final position: with three children, index 10
    // becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    World::Get().StructureChanged();
}

// Far larger than any real child count, so under a parent the clamp turns it into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace Engine
