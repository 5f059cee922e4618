#pragma once
// Field codecs: how one field type of a component is read from scene data,
// and FieldContext, what a codec may ask of the loader while it reads.
//
// Every FieldCodec<V> specialisation has
//   static bool Read(const Json& value, V& out, FieldContext& ctx);
//       false: value has the wrong form (out unchanged, the loader warns)
//   static std::string Expected();   // for messages: "a number", "[x, y, z]"
// and, for types that hold object references,
//   static void Remap(V& value, const ObjectRemap& remap);   // used by copies
// The module that owns a value type declares its codec next to the type
// (resource types with ENGINE_RESOURCE_FIELD_CODEC).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"

namespace Engine {

using Json = nlohmann::json;

class GameObject;

// Implemented by the scene loader (and the validator) while it reads one
// file. Codecs use it to report problems and to defer object references.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // A problem with the value being read; the loader adds file, object path,
    // component type and field.
    virtual void Warn(const std::string& message) = 0;
    // Receives the target of a reference once the whole file is built (null
    // for a JSON null); returns "" or a short problem description ("has no
    // Image"). Runs before any hook of the file's objects.
    using Assign = std::function<std::string(GameObject* target)>;
    // Schedules an object reference: "Root/Child/Grandchild", "#id",
    // {"resource": "PanelPrefabs/X"} (a template root) or null. Returns false
    // when value has none of these forms.
    virtual bool Reference(const Json& value, Assign assign) = 0;
    // A resource of the given type by path (no extension), through the loader
    // its module registered with Resources. Null when missing; the context
    // has already warned.
    virtual std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) = 0;
    template <class R>
    std::shared_ptr<R> Load(const std::string& path) {
        return std::static_pointer_cast<R>(LoadResource(std::type_index(typeid(R)), path));
    }
};

template <class V>
struct FieldCodec;

template <class V>
concept FieldHasReferences = requires(V& value, const ObjectRemap& remap) { FieldCodec<V>::Remap(value, remap); };

#define ENGINE_DECLARE_FIELD_CODEC(...)                                          \
    template <>                                                                  \
    struct FieldCodec<__VA_ARGS__> {                                             \
        static bool Read(const Json& value, __VA_ARGS__& out, FieldContext& ctx); \
        static std::string Expected();                                           \
    }

// Numbers: float, double, int (a whole number), bool (true/false), string.
ENGINE_DECLARE_FIELD_CODEC(float);
ENGINE_DECLARE_FIELD_CODEC(double);
ENGINE_DECLARE_FIELD_CODEC(int);
ENGINE_DECLARE_FIELD_CODEC(bool);
ENGINE_DECLARE_FIELD_CODEC(std::string);
// [x, y], [x, y, z], [x, y, z, w].
ENGINE_DECLARE_FIELD_CODEC(Vec2);
ENGINE_DECLARE_FIELD_CODEC(Vec3);
ENGINE_DECLARE_FIELD_CODEC(Vec4);
// Euler angles in degrees [x, y, z] (see QuatFromEuler).
ENGINE_DECLARE_FIELD_CODEC(Quat);
// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
ENGINE_DECLARE_FIELD_CODEC(Color);

// A resource path without extension ("DefaultAssets/Star") or null. False
// for any other form; a path is handed to ctx, which reports a missing
// resource and leaves null.
bool ReadResourcePath(const Json& value, std::string& path, bool& isNull);

template <class R>
struct ResourceFieldCodec {
    static bool Read(const Json& value, std::shared_ptr<R>& out, FieldContext& ctx) {
        std::string path;
        bool isNull = false;
        if (!ReadResourcePath(value, path, isNull)) return false;
        out = isNull ? nullptr : ctx.template Load<R>(path);
        return true;
    }
};

}  // namespace Engine

// Declares the codec of a resource type (next to the type): its fields are
// read as resource paths. `expected` is the message text ("a sprite resource
// path").
#define ENGINE_RESOURCE_FIELD_CODEC(Type, expected)                                            \
    namespace Engine {                                                                          \
    template <>                                                                                 \
    struct FieldCodec<std::shared_ptr<Type>> : ResourceFieldCodec<Type> {                       \
        static std::string Expected() { return expected; }                                      \
    };                                                                                          \
    }
