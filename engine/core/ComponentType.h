#pragma once
// ComponentType: what the engine knows about a component class beyond C++:
// its scene-data name, how to create and copy it, and how to point its object
// references at copies. Concrete types are registered by the scene layer
// (ComponentRegistry); the core only uses this interface.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Component;
class Object;

// Maps an object of a copied subtree to its copy; answers the argument itself
// for objects outside the subtree.
using ObjectRemap = std::function<Object*(Object*)>;

class ComponentType {
public:
    virtual ~ComponentType() = default;
    virtual const std::string& Name() const = 0;
    virtual std::unique_ptr<Component> Create() const = 0;
    // Null when the class cannot be copied.
    virtual std::unique_ptr<Component> Clone(const Component& source) const = 0;
    virtual void RemapReferences(Component& copy, const ObjectRemap& remap) const = 0;

    // The type registered for a C++ class, or null.
    static const ComponentType* ForTypeId(std::type_index id);
    static void RegisterTypeId(std::type_index id, const ComponentType* type);
};

}  // namespace Engine
