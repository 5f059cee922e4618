#pragma once
// One run of the real app binary, headless, as the end-to-end tests drive it:
// its exit status, console output and automation trace, with look-ups of the
// trace lines; and reading the pixels of its screenshots.
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"

namespace AppRunSupport {

using Json = nlohmann::json;

struct AppRun {
    int status = -1;
    std::string output;
    std::vector<Json> trace;

    // Trace lines of a type (and, when given, a "name").
    std::vector<Json> Lines(const std::string& type, const std::string& name = "") const {
        std::vector<Json> out;
        for (const Json& j : trace)
            if (j.value("type", "") == type && (name.empty() || j.value("name", "") == name)) out.push_back(j);
        return out;
    }
    // The scene names in load order.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const Json& j : Lines("scene")) out.push_back(j.value("name", ""));
        return out;
    }
    // Times of the lines of a type and name.
    std::vector<double> Times(const std::string& type, const std::string& name) const {
        std::vector<double> out;
        for (const Json& j : Lines(type, name)) out.push_back(j.value("t", -1.0));
        return out;
    }
    // Time of the first log line containing `text`, or -1.
    double LogTime(const std::string& text) const {
        for (const Json& j : Lines("log"))
            if (j.value("text", "").find(text) != std::string::npos) return j.value("t", -1.0);
        return -1;
    }
    // Audio actions of a source ("<object>/<label>"), in order.
    std::vector<std::string> Audio(const std::string& source) const {
        std::vector<std::string> out;
        for (const Json& j : Lines("audio"))
            if (j.value("source", "") == source) out.push_back(j.value("action", ""));
        return out;
    }
    std::string Dump() const {
        std::string s = output + "\n--- trace ---\n";
        for (const Json& j : trace)
            if (j.value("type", "") != "audio" && j.value("type", "") != "pref") s += j.dump() + "\n";
        return s;
    }
};

// Runs the binary with `args` (which should include "--trace <traceFile>"),
// from `workingDir` when given, and collects status, output (stdout and
// stderr) and the trace.
inline AppRun RunApp(const std::string& args, const std::filesystem::path& traceFile,
                     const std::filesystem::path& workingDir = {}) {
    std::filesystem::remove(traceFile);
    const std::string cd = workingDir.empty() ? std::string() : "cd '" + workingDir.string() + "' && ";
    const std::string cmd = cd + std::string(LUMIVARRA_BINARY) + " " + args + " 2>&1";
    AppRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream t(traceFile);
    std::string line;
    while (std::getline(t, line)) {
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) r.trace.push_back(j);
    }
    return r;
}

// A content folder at `root` for one test: links to the real resources
// folder and to every real scene.
inline void LinkContent(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "scenes");
    fs::create_directory_symlink(fs::path(LUMIVARRA_CONTENT_DIR) / "resources", root / "resources");
    for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "scenes"))
        fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
}
// Puts `text` in place of the scene `name` of such a folder (the link to the
// real scene is removed first: never write through it); an empty text only
// removes the scene, as if it had not been made yet.
inline void ReplaceScene(const std::filesystem::path& root, const std::string& name, const std::string& text) {
    const std::filesystem::path scene = root / "scenes" / (name + ".scene");
    std::filesystem::remove(scene);
    if (!text.empty()) std::ofstream(scene) << text;
}

struct Rgb {
    int r, g, b;
};
inline const uint8_t* Pixel(const Engine::ImageData& im, int x, int y) {
    return &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
}
inline bool Near(const uint8_t* p, Rgb c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

}  // namespace AppRunSupport
