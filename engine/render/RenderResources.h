#pragma once
// The render module's resources: registers with Resources the loaders of
// sprites (with their .sprite.json sidecars), textures and materials, and the
// checks the content validator runs on them. Installed at start-up.
//
// A material may cap the size of its textures ("maxTextureSize": pixels, the
// longest side): a body drawn a few hundred pixels wide needs no 1024x512
// map. Its textures are then uploaded from the first mipmap level that fits,
// with the levels below it; one such texture is shared by every material
// with the same path and cap, and lives as long as they hold it.
#include <set>
#include <string>

namespace Engine {

class RenderResources {
public:
    static constexpr const char* kMaxTextureSizeKey = "maxTextureSize";

    // Registers the loaders and checks; later calls do nothing.
    static void Install();
    // The capped textures alive now, as ImageData::CappedKey(path, cap).
    // Main thread.
    static std::set<std::string> CappedTextureKeys();
};

}  // namespace Engine
