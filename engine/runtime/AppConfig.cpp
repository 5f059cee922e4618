/*
 * Turns the command line into an AppConfig and holds the help text that describes it. Parse walks
 * the arguments once from left to right, writes straight into the caller's config and stops at the
 * first bad one with the error text set, so a failed parse can leave the config partly filled.
 * Options that are not given keep the value the config came in with. A repeated option overwrites
 * its earlier value, except for the extra content folders, which add up. Asking for help only sets
 * a flag: printing Usage is left to the caller.
 */
#include "engine/runtime/AppConfig.h"

#include <cstdlib>
#include <cstring>

namespace Engine {

// Written by hand, apart from the chain of comparisons in Parse: an option added or renamed there
// has to be changed here too.
std::string AppConfig::Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --window              resizable 1280x720 window (default: full screen; F11 toggles)\n"
           "  --headless            no window; render offscreen (for scripts and screenshots)\n"
           "  --size WxH            window or offscreen size in pixels (headless default 1920x1080)\n"
           "  --data-dir DIR        folder for preferences and saved data\n"
           "  --lang CODE           language instead of the device's (it, en, ...)\n"
           "  --fixed-dt S          advance S seconds per frame (deterministic runs)\n"
           "  --seed N              seed the random numbers\n"
           "  --script FILE         run an automation script\n"
           "  --trace FILE          write the automation trace (JSON lines)\n"
           "  --screenshot-dir DIR  where the script's screenshots go (default .)\n"
           "  --audio-out FILE.wav  record the mixed audio (headless)\n"
           "  --scene NAME          start in this scene instead of the first one\n"
           "  --first-frame-stamp FILE  once the first frame is presented and drawn, write\n"
           "                        the monotonic clock's reading (nanoseconds) to FILE\n"
           "  --content DIR         scene data and resources folder\n"
           "  --extra-content DIR   a further folder of scenes and resources, searched after\n"
           "                        the content folder (repeatable; tests' own scenes)\n"
           "  --help                show this text\n";
}

// strtod leaves end at the first character it could not use, so "0.5" passes and "0.5s" stops at
// the s and fails. The end != s test refuses empty text, where nothing was converted. out is
// written even on failure.
static bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
}

bool AppConfig::Parse(int argc, const char* const* argv, AppConfig& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an option: with "--lang it"
        // at 1 and 2, i becomes 2 here and the loop goes on at 3.
        auto value = [&](std::string& dst) -> bool {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") out.headless = true;
        else if (a == "--window") out.windowed = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            // "1440" alone converts one number and is refused; both sides may be 64 to 8192
            // inclusive.
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "bad --size '" + v + "' (expected WxH, e.g. 1440x1080)";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--lang") {
            if (!value(out.lang)) return false;
        } else if (a == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--extra-content") {
            if (!value(v)) return false;
            out.extraContentDirs.push_back(v);
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            // Zero is refused because a fixedDt of 0 means real time.
            if (!ParseDouble(v.c_str(), out.fixedDt) || out.fixedDt <= 0 || out.fixedDt > 1) {
                error = "bad --fixed-dt '" + v + "' (seconds, e.g. 0.0166667)";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            out.seed = std::strtoull(v.c_str(), &end, 10);
            if (!end || *end) {
                error = "bad --seed '" + v + "'";
                return false;
            }
            // A separate flag, since 0 is a usable seed and cannot stand for "not given".
            out.hasSeed = true;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--trace") {
            if (!value(out.traceFile)) return false;
        } else if (a == "--screenshot-dir") {
            if (!value(out.screenshotDir)) return false;
        } else if (a == "--audio-out") {
            if (!value(out.audioOut)) return false;
        } else if (a == "--scene") {
            if (!value(out.firstScene)) return false;
        } else if (a == "--first-frame-stamp") {
            if (!value(out.firstFrameStamp)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace Engine
