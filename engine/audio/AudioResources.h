#pragma once
// The audio module's resources: registers with Resources the loader of audio
// clips (.ogg / .wav) and the check the content validator runs on them.
// Installed at start-up.
//
// A scene about to load can have its clips decoded ahead on a worker thread
// (DecodeAhead); its load then takes them instead of decoding on the main
// thread, and what it does not take is dropped when the load ends.
#include <string>

namespace Engine {

class AudioResources {
public:
    // Registers the loader and the check; later calls do nothing.
    static void Install();
    // Decodes clip file `file` now, on the calling thread (a worker), for
    // the next load of it; nothing when it is held already, or when the file
    // has a problem (the load reads it again and logs it). Any thread.
    static void DecodeAhead(const std::string& file);
    // Frees the clips decoded ahead that no load took. Any thread.
    static void DropAhead();
    // Whether a clip of `file` decoded ahead waits for its load (tests).
    static bool IsHeldAhead(const std::string& file);
};

}  // namespace Engine
