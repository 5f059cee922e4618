// Fuzz target: JSON documents read by the framework's JSON helpers — a tree
// of wrappers deserialized and serialized again, the {"Items": [...]} array
// form, and the data-folder name rule.
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/JSONDrag.h"
#include "framework/JSONWrapper.h"
#include "framework/JsonDataHandler.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
struct Entry {
    int id = 0;
    std::string text;
    double value = 0;
};
// An integer is read only from an integer in range: nlohmann converts a
// floating-point number to int without a check (undefined behaviour for
// 8.9e67), so a reader must look before it converts.
void from_json(const nlohmann::json& j, Entry& e) {
    const nlohmann::json& id = j.at("id");
    if (!id.is_number_integer() || id.get<long long>() < INT_MIN || id.get<long long>() > INT_MAX)
        throw nlohmann::json::type_error::create(302, "\"id\" must be an integer", &id);
    e.id = id.get<int>();
    j.at("text").get_to(e.text);
    j.at("value").get_to(e.value);
}
void to_json(nlohmann::json& j, const Entry& e) { j = {{"id", e.id}, {"text", e.text}, {"value", e.value}}; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    using namespace Kavro::Framework;
    const std::string text = FuzzSupport::Text(data, size);

    static JSONDrag* top = [] {
        Engine::World& w = Engine::World::Get();
        auto* t = w.CreateObject("Top")->AddComponent<JSONDrag>();
        auto* a = w.CreateObject("A", t->GetTransform())->AddComponent<JSONDrag>();
        w.CreateObject("B", t->GetTransform())->AddComponent<JSONWrapper>();
        w.CreateObject("C", a->GetTransform())->AddComponent<JSONDrag>();
        return t;
    }();
    JsonNode doc = JsonNode::parse(text, nullptr, false);
    if (!doc.is_discarded()) {
        top->Deserialize(doc);
        top->Serialize(top->HisNode());
        (void)top->HisNode().dump(1, ' ', false, JsonNode::error_handler_t::replace);
    }

    std::vector<Entry> items = JsonDataHandler::FromJson<Entry>(text);
    (void)JsonDataHandler::ToJson(items);

    // A name the rule lets through must stay inside the data folder.
    if (JsonDataHandler::IsSafeRelativePath(text)) {
        const std::filesystem::path p = std::filesystem::path(text).lexically_normal();
        if (p.is_absolute() || (!p.empty() && *p.begin() == "..")) __builtin_trap();
    }
    return 0;
}
