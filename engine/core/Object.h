#pragma once
// Base of everything the engine owns (scene objects, components), with a
// liveness flag that flips the moment the object is destroyed, and WeakRef,
// the handle code keeps to other objects to ask "does it still exist".
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object();
    // A copy gets a fresh identity and liveness flag; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceId() const { return id_; }

    // True from the moment Destroy was requested (memory is released at the
    // end of the frame).
    bool IsDestroyed() const { return !*alive_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    void MarkDestroyed() { *alive_ = false; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<bool> alive_;
};

// A non-owning handle that answers null once its object is destroyed. Safe to
// keep across frames and scene loads.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : ptr_(object) {
        if (object) alive_ = object->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}

    T* Get() const { return (ptr_ && alive_ && *alive_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { ptr_ = nullptr; alive_.reset(); }
    // The raw pointer even if destroyed (identity comparisons only).
    T* Raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

// True if `object` is null or destroyed: the liveness test code uses on
// pointers it did not create.
inline bool IsDead(const Object* object) { return object == nullptr || object->IsDestroyed(); }

}  // namespace Engine
