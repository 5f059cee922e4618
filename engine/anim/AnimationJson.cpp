/*
 * Turns JSON text into checked values for the animation readers. Text is parsed and required to be
 * an object, then members are read one at a time into variables that already hold their defaults.
 * A bad member does not stop the reading: its message, prefixed by the caller's `where`, goes onto
 * a shared problem list and the default stays. The remaining helpers shorten values for those
 * messages, decode hex colours and cut names out of paths.
 */
#include "engine/anim/AnimationJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/scene/SceneLoader.h"

namespace Engine::AnimJson {

bool ParseObject(const std::string& text, Json& out, std::string& error) {
    if (!SceneLoader::Parse(text, out, error)) return false;
    if (!out.is_object()) {
        error = "expected a JSON object at top level, got " + Short(out);
        return false;
    }
    return true;
}

void ReadNumber(const Json& object, const char* key, float& out, const std::string& where, Problems& problems) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_number()) out = it->get<float>();
    else problems.push_back(where + "\"" + key + "\" must be a number, got " + Short(*it));
}

void ReadBool(const Json& object, const char* key, bool& out, const std::string& where, Problems& problems) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else problems.push_back(where + "\"" + key + "\" must be true or false, got " + Short(*it));
}

void ReadString(const Json& object, const char* key, std::string& out, const std::string& where, Problems& problems) {
    auto it = object.find(key);
    // Null counts as absent here, while the number, bool and int readers report it.
    if (it == object.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>();
    else problems.push_back(where + "\"" + key + "\" must be a string, got " + Short(*it));
}

void ReadInt(const Json& object, const char* key, int& out, const std::string& where, Problems& problems) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // A whole number that an int holds, written as an integer or as a float
    // without a fraction (2.0); anything else is reported and left as it was.
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned is tested first because nlohmann's is_number_integer() is also true for unsigned
    // values, and one above the int64 range would change value in the branch below.
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<int>(it->get<std::uint64_t>());
            return;
        }
    } else if (it->is_number_integer()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= kMin && v <= kMax) {
            out = static_cast<int>(v);
            return;
        }
    } else if (it->is_number()) {
        const double v = it->get<double>();
        // The range is checked before the cast, since converting a double outside int's range is
        // undefined. 2.0 is stored as 2, while 2.5 differs from its trunc and falls through to the
        // message.
        if (v >= kMin && v <= kMax && v == std::trunc(v)) {
            out = static_cast<int>(v);
            return;
        }
    }
    problems.push_back(where + "\"" + key + "\" must be a whole number from " + std::to_string(kMin) + " to " +
                       std::to_string(kMax) + ", got " + Short(*it));
}

void CheckKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where, Problems& problems) {
    for (auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known)
            if (key == k) ok = true;
        if (!ok) problems.push_back(where + "unknown key \"" + key + "\"");
    }
}

std::string Short(const Json& value) {
    std::string s = value.dump();
    // 57 characters plus the three dots keep the result at 60.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

bool HexColor(const std::string& text, float rgba[4]) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    rgba[3] = 1.0f;
    // Each pass reads one two-digit pair: "#FF8000" has 7 characters, so i runs from 0 to 2 and
    // gives 1.0, 128/255 and 0.0, with alpha left at 1. Nine characters add a fourth pass that
    // overwrites alpha. A bad digit returns false with earlier channels already written.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        rgba[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace Engine::AnimJson
