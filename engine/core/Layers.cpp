/*
 * Keeps one process-wide table pairing layer names with numbers, searched linearly in both
 * directions. Define preserves a one-to-one mapping, so either lookup has at most one answer.
 */
#include "engine/core/Layers.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {
std::vector<std::pair<std::string, int>>& Table() {
    static std::vector<std::pair<std::string, int>> table = {
        {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4}, {"UI", 5},
    };
    return table;
}
}  // namespace

bool Layers::Define(const std::string& name, int layer) {
    if (name.empty() || layer < 0 || layer >= kCount) {
        Log::Warning("Layers: cannot name layer " + std::to_string(layer) + " '" + name + "'");
        return false;
    }
    // Repeating an existing pair succeeds without adding a row, while a half match is refused:
    // with Water at 4, ("Water", 4) returns true, but ("Water", 7) and ("Lake", 4) both return
    // false.
    for (auto& [n, l] : Table()) {
        if (n == name && l == layer) return true;
        if (n == name || l == layer) {
            Log::Warning("Layers: '" + name + "' " + std::to_string(layer) + " clashes with '" + n + "' " + std::to_string(l));
            return false;
        }
    }
    Table().emplace_back(name, layer);
    return true;
}

int Layers::NameToLayer(const std::string& name) {
    for (auto& [n, layer] : Table())
        if (name == n) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (auto& [n, l] : Table())
        if (l == layer) return n;
    return "";
}

}  // namespace Engine
