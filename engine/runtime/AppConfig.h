#pragma once
// Start-up settings of the application, filled from the command line or by a
// test. Zero / empty means "default".
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct AppConfig {
    bool headless = false;       // no window; offscreen rendering
    bool windowed = false;       // resizable 1280x720 window instead of full screen
    int width = 0, height = 0;   // --size WxH (headless default 1920x1080)
    std::string dataDir;         // --data-dir: preferences and data files
    std::string lang;            // --lang: overrides the device language
    std::string contentDir;      // --content: scene data and resources
    std::vector<std::string> extraContentDirs;  // --extra-content (repeatable): searched after it
    double fixedDt = 0;          // --fixed-dt: seconds per frame (0 = real time)
    bool hasSeed = false;        // --seed
    uint64_t seed = 0;
    std::string scriptFile;      // --script
    std::string traceFile;       // --trace
    std::string screenshotDir;   // --screenshot-dir
    std::string audioOut;        // --audio-out FILE.wav (headless recording)
    std::string firstScene;      // --scene: start here instead of the first scene
    std::string firstFrameStamp; // --first-frame-stamp FILE: when the first frame was on screen
    bool help = false;

    // Returns false with `error` set on a bad command line.
    static bool Parse(int argc, const char* const* argv, AppConfig& out, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace Engine
