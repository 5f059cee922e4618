#pragma once
// Named layers: the layer numbers (0..31) that scene data may give by name.
// The engine names Default 0, TransparentFX 1, IgnoreRaycast 2, Water 4 and
// UI 5; the app defines its own names at start-up (Define).
#include <string>

namespace Engine {

// The table of layer names.
class Layers {
public:
    static constexpr int kCount = 32;
    // Names a layer. False (with a log line) when the number is out of range,
    // or the name or the number is already taken by another entry.
    static bool Define(const std::string& name, int layer);
    // The layer number of a name, or -1 when the name is unknown.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
};

}  // namespace Engine
