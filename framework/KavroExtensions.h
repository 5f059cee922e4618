#pragma once
// KavroExtensions: static helpers on scene objects (checked component lookup,
// single-coordinate setters) and readable C++ type names for messages.
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

// Static scene-object helpers.
class KavroExtensions {
public:
    // The first live T on `obj`; when there is none, logs (through DLog, with
    // the object named) "Expected to find component of type " + type name +
    // " but found none" and answers null.
    template <class T>
    static T* GetSafeComponent(const Engine::GameObject* obj) {
        T* found = obj ? obj->GetComponent<T>() : nullptr;
        if (!found) DLog::error("Expected to find component of type " + TypeName(typeid(T)) + " but found none", obj);
        return found;
    }

    // Replace one coordinate of the world position (world units), keeping the
    // other two.
    static void SetX(Engine::Transform* transform, float x);
    static void SetY(Engine::Transform* transform, float y);
    static void SetZ(Engine::Transform* transform, float z);
    // The same on the local position.
    static void SetLocalX(Engine::Transform* transform, float x);
    static void SetLocalY(Engine::Transform* transform, float y);
    static void SetLocalZ(Engine::Transform* transform, float z);

    // The qualified C++ name of a type, e.g. "Kavro::Framework::EventManager".
    static std::string TypeName(const std::type_info& type);
};

}  // namespace Kavro::Framework
