#pragma once
// Internal to engine/anim: JSON reading shared by the .anim, .controller and
// .timeline readers, and the parsed-resource cache they load through.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"

namespace Engine::AnimJson {

using Json = nlohmann::json;
using Problems = std::vector<std::string>;

// Parses JSON with comments; false with a reason when it is not an object.
bool ParseObject(const std::string& text, Json& out, std::string& error);

// Optional members: absent keeps `out`; a wrong type adds a problem and keeps `out`.
void ReadNumber(const Json& object, const char* key, float& out, const std::string& where, Problems& problems);
void ReadBool(const Json& object, const char* key, bool& out, const std::string& where, Problems& problems);
void ReadString(const Json& object, const char* key, std::string& out, const std::string& where, Problems& problems);
void ReadInt(const Json& object, const char* key, int& out, const std::string& where, Problems& problems);
// Adds a problem for every member of `object` not listed in `known`.
void CheckKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where, Problems& problems);
// A short rendering of a value for messages.
std::string Short(const Json& value);
// "#RRGGBB" or "#RRGGBBAA" as four floats from 0 to 1.
bool HexColor(const std::string& text, float rgba[4]);
// The last segment of a resource path ("Anim/PanelIn" -> "PanelIn").
std::string LastSegment(const std::string& path);

// Loads "<path><ext>" as a text resource and parses it with `parse`, once per
// loaded text (a reloaded text is parsed again). `kind` names the resource in
// log lines ("Animation clip"). Null (logged) when missing or unparsable.
template <class T>
std::shared_ptr<T> LoadCached(const std::string& path, const char* ext, const char* kind,
                              std::shared_ptr<T> (*parse)(const std::string&, const std::string&, Problems&)) {
    struct Entry {
        std::shared_ptr<TextAsset> text;
        std::shared_ptr<T> parsed;
    };
    static std::unordered_map<std::string, Entry> cache;
    const std::string file = path + ext;
    if (path.empty() || !Resources::Exists(file, ResourceKind::Text)) {
        Log::Error(std::string(kind) + " '" + path + "': no file " + Resources::ResourcesRoot() + file +
                   (Resources::ContentRoots().size() > 1 ? " (nor in the extra content roots)" : ""));
        return nullptr;
    }
    std::shared_ptr<TextAsset> text = Resources::LoadText(file);
    if (!text) return nullptr;
    Entry& entry = cache[path];
    if (entry.text == text) return entry.parsed;
    Problems problems;
    std::shared_ptr<T> parsed = parse(text->text, LastSegment(path), problems);
    for (const std::string& p : problems) Log::Warning(std::string(kind) + " '" + path + "': " + p);
    entry.text = text;
    entry.parsed = parsed;
    return parsed;
}

}  // namespace Engine::AnimJson
