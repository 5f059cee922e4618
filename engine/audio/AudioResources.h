#pragma once
// The audio module's resources: registers with Resources the loader of audio
// clips (.ogg / .wav) and the check the content validator runs on them.
// Installed at start-up.
namespace Engine {

class AudioResources {
public:
    // Registers the loader and the check; later calls do nothing.
    static void Install();
};

}  // namespace Engine
