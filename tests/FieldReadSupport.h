#pragma once
// Test support: reads single scene-data fields of registered components from
// JSON text, outside any scene file.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/ComponentRegistry.h"

namespace TestSupport {

// Collects warnings, resolves no references and loads no resources.
class StubFieldContext : public Engine::FieldContext {
public:
    std::vector<std::string> warnings;
    void Warn(const std::string& message) override { warnings.push_back(message); }
    bool Reference(const Engine::Json&, Assign) override { return false; }
    std::shared_ptr<void> LoadResource(std::type_index, const std::string&) override { return nullptr; }
};

// Reads one field of a registered type; false when the field is unknown or
// the value has the wrong form.
inline bool ReadField(Engine::Component& c, const std::string& field, const std::string& json, StubFieldContext& ctx) {
    const Engine::RegisteredType* type = Engine::ComponentRegistry::ForType(std::type_index(typeid(c)));
    const Engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    return info && info->read(c, nlohmann::json::parse(json), ctx);
}

}  // namespace TestSupport
