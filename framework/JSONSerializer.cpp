/*
 * Moves a JSONWrapper's data to and from JSON text. Saving fills the wrapper's node, then writes
 * it under the data folder. Loading prefers a text resource and falls back to the data folder, so
 * a saved file is read back only when no resource of that name loads or ForceLoadFromFile is set.
 */
#include "framework/JSONSerializer.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "framework/DLog.h"
#include "framework/JSONWrapper.h"
#include "framework/JsonDataHandler.h"

namespace Kavro::Framework {
namespace {

// Removes each ".json" found, not just a final one: "page.json.json" gives "page" and "a.json.bak"
// gives "a.bak".
std::string WithoutJsonSuffixes(std::string name) {
    const std::string suffix = ".json";
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at)) name.erase(at, suffix.size());
    return name;
}

}  // namespace

bool JSONSerializer::Serialization(JSONWrapper* jw, const std::string& toFile) {
    if (Engine::IsDead(jw)) {
        DLog::error("JSONSerializer: Serialization senza JSONWrapper");
        return false;
    }
    jw->Serialize(jw->HisNode());
    return WriteToFile(jw->HisNode(), toFile);
}

bool JSONSerializer::WriteToFile(const JsonNode& node, const std::string& fileName) {
    if (!JsonDataHandler::CheckRelativePath(fileName, "JSONSerializer.WriteToFile")) return false;
    // Indents by one space and keeps non-ASCII text as UTF-8; invalid UTF-8 is replaced, where the
    // default handler would throw.
    sBuilder = node.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string path = JsonDataHandler::DataFolder() + fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << sBuilder;
    // Flushing before the last test brings out errors on buffered data, which the destructor would
    // swallow.
    if (out) out.flush();
    if (!out) {
        DLog::error("JSONSerializer: impossibile scrivere " + path);
        return false;
    }
    return true;
}

bool JSONSerializer::Deserialization(JSONWrapper* jw, const std::string& fromFile) {
    if (Engine::IsDead(jw)) {
        DLog::error("JSONSerializer: Deserialization senza JSONWrapper");
        return false;
    }
    // Being optional, it tells "not loaded" from "loaded but empty": an empty resource does not
    // fall back to the file and fails at the parse.
    std::optional<std::string> text;
    const std::string resource = WithoutJsonSuffixes(fromFile);
    if (!ForceLoadFromFile && Engine::Resources::Exists(resource, Engine::ResourceKind::Text)) {
        if (auto asset = Engine::Resources::LoadText(resource)) text = asset->text;
    }
    if (!text) {
        if (!JsonDataHandler::CheckRelativePath(fromFile, "JSONSerializer.Deserialization")) return false;
        std::string path = JsonDataHandler::DataFolder() + fromFile;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            DLog::error("JSONSerializer: file non trovato " + path);
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // With exceptions turned off, bad input comes back as a discarded value, tested next.
    JsonNode root = JsonNode::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        // A broken file is a problem of the content or the saved data, not
        // only of a debug session: always logged, naming what was read.
        Engine::Log::Error("JSONSerializer: JSON non valido in '" + resource + "' (" + fromFile + ")");
        return false;
    }
    // Reached only after a successful parse, so a failed load leaves the wrapper untouched.
    jw->Deserialize(root);
    return true;
}

ENGINE_COMPONENT(JSONSerializer) { t.Base<KavroBehaviour>().Field("ForceLoadFromFile", &JSONSerializer::ForceLoadFromFile); }

}  // namespace Kavro::Framework
