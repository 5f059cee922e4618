#pragma once
// One run of the real app binary, headless, as the end-to-end tests drive it:
// its exit status, console output and automation trace, with look-ups of the
// trace lines; and reading the pixels of its screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/TestContent.h"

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
            if (j.value("type", "") != "audio" && j.value("type", "") != "pref" && j.value("type", "") != "resource")
                s += j.dump() + "\n";
        return s;
    }
};

// Runs the binary with `args` (which should include "--trace <traceFile>"),
// from `workingDir` when given, with `environment` ("NAME=value ...", for
// env(1)) set when given, and collects status, output (stdout and stderr)
// and the trace.
inline AppRun RunApp(const std::string& args, const std::filesystem::path& traceFile,
                     const std::filesystem::path& workingDir = {}, const std::string& environment = {}) {
    std::filesystem::remove(traceFile);
    const std::string cd = workingDir.empty() ? std::string() : "cd '" + workingDir.string() + "' && ";
    const std::string env = environment.empty() ? std::string() : "env " + environment + " ";
    const std::string cmd = cd + env + std::string(LUMIVARRA_BINARY) + " " + args + " 2>&1";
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

// A stand-in for a scene that comes with a later part of the app; the back
// key leads back from it.
inline constexpr const char* kStubScene = R"({ "objects": [
  { "name": "SceneController", "components": [ { "type": "BaseSceneController" } ] },
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "backgroundColor": "#204060" }, { "type": "AudioListener" } ] },
  { "name": "BackHandler", "components": [ { "type": "BackWithFade" } ] } ] }
)";

// A test of app runs: a temporary folder per test (data, script, trace,
// screenshots) named Prefix() + pid + test name, removed afterwards unless
// LUMIVARRA_KEEP_SHOTS is set; runs headless at 0.02 s per frame with seed 1
// on the real content or a folder made by UseStandIns / UseContentWithout,
// with the test scenes (TestContent) searched after it.
class AppRunFixture : public ::testing::Test {
protected:
    virtual std::string Prefix() const = 0;

    void SetUp() override {
        namespace fs = std::filesystem;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / (Prefix() + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        content = LUMIVARRA_CONTENT_DIR;
    }
    void TearDown() override {
        if (std::getenv("LUMIVARRA_KEEP_SHOTS")) {
            std::printf("screenshots kept in %s\n", (dir / "shots").c_str());
            return;
        }
        std::filesystem::remove_all(dir);
    }
    // The real content with stand-ins for `scenes`.
    void UseStandIns(std::initializer_list<const char*> scenes) {
        content = dir / "content";
        LinkContent(content);
        for (const char* name : scenes) ReplaceScene(content, name, kStubScene);
    }
    // The real content without `scene`, as if it had not been made yet.
    void UseContentWithout(const std::string& scene) {
        content = dir / "content";
        LinkContent(content);
        ReplaceScene(content, scene, "");
    }
    AppRun Run(const std::string& script, const std::string& extraArgs = "") {
        std::ofstream(dir / "script.txt") << script;
        return RunApp("--headless --fixed-dt 0.02 --seed 1 --content " + content.string() + TestContent::ExtraContentArgs() + " --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --screenshot-dir " + (dir / "shots").string() + " " +
                          extraArgs,
                      dir / "trace.jsonl");
    }
    bool Shot(const std::string& name, Engine::ImageData& out) const {
        return Engine::ImageData::LoadFile((dir / "shots" / (name + ".png")).string(), out);
    }

    std::filesystem::path dir;
    std::filesystem::path content;
};

struct Rgb {
    int r, g, b;
};
inline const uint8_t* Pixel(const Engine::ImageData& im, int x, int y) {
    return &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
}
inline bool Near(const uint8_t* p, Rgb c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

// Share of the pixels of a box (fractions of the picture: left, top, right,
// bottom) for which `is` holds.
template <class F>
double Share(const Engine::ImageData& im, double x0, double y0, double x1, double y1, F is) {
    int hits = 0, all = 0;
    for (int y = int(y0 * im.height); y < int(y1 * im.height); ++y)
        for (int x = int(x0 * im.width); x < int(x1 * im.width); ++x) {
            ++all;
            if (is(Pixel(im, x, y))) ++hits;
        }
    return all ? double(hits) / all : 0.0;
}

// Script lines taking the screenshots `name`_169 (at wide x height) and
// `name`_43 (at narrow x height), and going back to the wide screen.
inline std::string ShotsAtTwoShapes(const std::string& name, int wide, int narrow, int height) {
    return "screenshot " + name + "_169\nresize " + std::to_string(narrow) + " " + std::to_string(height) +
           "\nframes 2\nscreenshot " + name + "_43\nresize " + std::to_string(wide) + " " + std::to_string(height) +
           "\nframes 2\n";
}

}  // namespace AppRunSupport
