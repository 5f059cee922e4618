#pragma once
// Transform: local position / rotation / scale of a GameObject, its parent and
// ordered children. World values are derived through the parent chain.
// Units: world units and degrees. Child order is drawing order for UI.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local placement (relative to the parent).
    const Vec3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    const Vec3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World placement.
    Vec3 GetPosition() const;
    void SetPosition(const Vec3& p);
    Quat GetRotation() const;
    void SetRotation(const Quat& q);
    Vec3 GetEulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 GetLossyScale() const;

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 Forward() const;  // +z of the world rotation
    Vec3 Up() const;
    Vec3 Right() const;

    void Translate(const Vec3& delta, bool worldSpace = false);
    // Rotate by Euler degrees, about the local axes (default) or world axes.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    // Rotation by `degrees` about `axis` applied before the current rotation
    // (world space).
    void RotateWorld(float degrees, const Vec3& axis);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = {0, 1, 0});

    // Hierarchy. A null parent puts the object at the root of its scene.
    Transform* GetParent() const { return parent_; }
    // worldPositionStays: keep the world placement (true) or the local
    // placement (false).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name (active or not); "a/b" walks down; null if none.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    // An index beyond the child count moves to the last place.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* GetRoot();

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
};

}  // namespace Engine
