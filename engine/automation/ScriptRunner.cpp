#include "engine/automation/ScriptRunner.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {
struct Verb {
    int argCount;
    ScriptRunner::CommandHandler handler;
};
std::map<std::string, Verb>& Verbs() {
    static std::map<std::string, Verb> v;
    return v;
}
std::vector<ScriptRunner::ObjectLocator>& Locators() {
    static std::vector<ScriptRunner::ObjectLocator> l;
    return l;
}

// Fixed argument counts of the built-in verbs (-1: checked by hand).
const std::map<std::string, int>& BuiltIns() {
    static const std::map<std::string, int> b = {
        {"wait", 1},         {"frames", 1},       {"tap", 2},         {"touch", 4},        {"drag", 5},
        {"pinch", 5},        {"tap-object", -1},  {"key", 1},         {"set-pref", -1},    {"expect-scene", 1},
        {"expect-pref", -1}, {"screenshot", 1},   {"quit", 0},
    };
    return b;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
bool IsWholeNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return s.size() < 11;
}
float F(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

// The stored value of a preference as text, whatever its type; empty if absent.
std::string PrefText(const std::string& key, bool& present) {
    present = Preferences::HasKey(key);
    if (!present) return "";
    const std::string sentinel = "\x01\x02";
    std::string s = Preferences::GetString(key, sentinel);
    if (s != sentinel) return s;
    int i = Preferences::GetInt(key, INT_MIN);
    if (i != INT_MIN || Preferences::GetInt(key, INT_MAX) == INT_MIN) return std::to_string(i);
    return Preferences::FloatText(Preferences::GetFloat(key, 0));
}
}  // namespace

void ScriptRunner::RegisterCommand(const std::string& verb, int argCount, CommandHandler handler) {
    Verbs()[verb] = Verb{argCount, std::move(handler)};
}

void ScriptRunner::AddObjectLocator(ObjectLocator locator) { Locators().push_back(std::move(locator)); }

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), error);
}

bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
    lines_.clear();
    next_ = 0;
    finished_ = false;
    status_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        Line line;
        line.number = number;
        line.text = raw;
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty()) continue;
        const std::string& verb = line.words[0];
        int args = static_cast<int>(line.words.size()) - 1;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why + ": '" + raw + "'";
            return false;
        };
        auto builtin = BuiltIns().find(verb);
        if (builtin != BuiltIns().end()) {
            int want = builtin->second;
            if (verb == "tap-object" && args < 1) return bad("expected an object name");
            if ((verb == "set-pref" || verb == "expect-pref") && args < 2) return bad("expected KEY VALUE");
            if (want >= 0 && args != want) return bad("expected " + std::to_string(want) + " argument(s)");
            auto numeric = [&](size_t from, size_t to) {
                for (size_t i = from; i <= to && i < line.words.size(); ++i)
                    if (!IsNumber(line.words[i])) return false;
                return true;
            };
            if ((verb == "wait" || verb == "frames" || verb == "tap" || verb == "drag" || verb == "pinch") && !numeric(1, 5))
                return bad("expected numbers");
            if (verb == "touch") {
                const std::string& kind = line.words[1];
                if (kind != "down" && kind != "move" && kind != "up") return bad("expected down, move or up");
                if (!numeric(2, 4)) return bad("expected numbers");
            }
            if (verb == "key" && line.words[1] != "back") return bad("unknown key");
        } else {
            auto v = Verbs().find(verb);
            if (v == Verbs().end()) return bad("unknown command");
            if (v->second.argCount >= 0 && args != v->second.argCount)
                return bad("expected " + std::to_string(v->second.argCount) + " argument(s)");
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

Vec2 ScriptRunner::ToScreen(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()) / Screen::DesignWidth, y * static_cast<float>(Screen::Height()) / Screen::DesignHeight};
}

int ScriptRunner::FramesFor(double seconds) const {
    double dt = Time::IsFixedStep() ? Time::FixedStep() : 1.0 / 60.0;
    return std::max(1, static_cast<int>(std::lround(seconds / dt)));
}

void ScriptRunner::Fail(const std::string& expected, const std::string& found) {
    status_ = 1;
    message_ = "expect failed: " + expected + ", found " + found;
    std::fprintf(stderr, "%s\n", message_.c_str());
    finished_ = true;
}

void ScriptRunner::Tick() {
    while (!finished_) {
        if (next_ >= lines_.size()) {
            finished_ = true;
            return;
        }
        if (!Execute(lines_[next_])) return;  // waiting for frames to pass
        waiting_ = false;
        ++next_;
        if (finished_) return;
    }
}

bool ScriptRunner::Execute(const Line& line) {
    const auto& w = line.words;
    const std::string& verb = w[0];

    // Waits and gestures span frames; the line is done once they end.
    if (verb == "wait") {
        if (!waiting_) {
            waiting_ = true;
            waitUntil_ = Time::TimeSinceStart() + F(w[1]);
            if (F(w[1]) <= 0) return true;
            return false;
        }
        return Time::TimeSinceStart() >= waitUntil_ - 1e-6;
    }
    if (verb == "frames") {
        if (!waiting_) {
            waiting_ = true;
            waitFrames_ = static_cast<int>(F(w[1]));
            return waitFrames_ <= 0;
        }
        return --waitFrames_ <= 0;
    }
    if (verb == "tap" || verb == "drag" || verb == "pinch" || verb == "tap-object") {
        if (!waiting_) {
            waiting_ = true;
            gesture_ = {};
            if (verb == "tap" || verb == "tap-object") {
                Vec2 p;
                if (verb == "tap") {
                    p = ToScreen(F(w[1]), F(w[2]));
                } else {
                    std::string name = w[1];
                    for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
                    bool found = false;
                    for (auto& loc : Locators())
                        if (loc(name, p)) {
                            found = true;
                            break;
                        }
                    if (!found) {
                        Fail("an active object named \"" + name + "\"", "none");
                        return true;
                    }
                }
                gesture_.fingers = {0};
                gesture_.from = gesture_.to = {p};
                gesture_.frames = 0;
            } else if (verb == "drag") {
                gesture_.fingers = {0};
                gesture_.from = {ToScreen(F(w[1]), F(w[2]))};
                gesture_.to = {ToScreen(F(w[3]), F(w[4]))};
                gesture_.frames = FramesFor(F(w[5]));
            } else {
                float x = F(w[1]), y = F(w[2]), d1 = F(w[3]), d2 = F(w[4]);
                gesture_.fingers = {0, 1};
                gesture_.from = {ToScreen(x - d1 / 2, y), ToScreen(x + d1 / 2, y)};
                gesture_.to = {ToScreen(x - d2 / 2, y), ToScreen(x + d2 / 2, y)};
                gesture_.frames = FramesFor(F(w[5]));
            }
            for (size_t i = 0; i < gesture_.fingers.size(); ++i)
                Input::FeedTouch(Input::RawTouch::Down, gesture_.fingers[i], gesture_.from[i].x, gesture_.from[i].y);
            gesture_.frame = 0;
            return false;
        }
        ++gesture_.frame;
        if (gesture_.frame <= gesture_.frames) {
            float k = static_cast<float>(gesture_.frame) / static_cast<float>(gesture_.frames);
            for (size_t i = 0; i < gesture_.fingers.size(); ++i) {
                Vec2 p = gesture_.from[i] + (gesture_.to[i] - gesture_.from[i]) * k;
                Input::FeedTouch(Input::RawTouch::Move, gesture_.fingers[i], p.x, p.y);
            }
            return false;
        }
        if (gesture_.frame == gesture_.frames + 1) {
            for (size_t i = 0; i < gesture_.fingers.size(); ++i)
                Input::FeedTouch(Input::RawTouch::Up, gesture_.fingers[i], gesture_.to[i].x, gesture_.to[i].y);
            return false;
        }
        return true;  // the frame after the lift: next line
    }
    if (verb == "touch") {
        Vec2 p = ToScreen(F(w[3]), F(w[4]));
        int id = static_cast<int>(F(w[2]));
        Input::RawTouch kind = w[1] == "down" ? Input::RawTouch::Down : w[1] == "move" ? Input::RawTouch::Move : Input::RawTouch::Up;
        if (!waiting_) {
            waiting_ = true;
            Input::FeedTouch(kind, id, p.x, p.y);
            return false;
        }
        return true;
    }
    if (verb == "key") {
        if (!waiting_) {
            waiting_ = true;
            Input::FeedKey(KeyCode::Escape, true);
            return false;
        }
        Input::FeedKey(KeyCode::Escape, false);
        return true;
    }
    if (verb == "set-pref") {
        std::string value = w[2];
        for (size_t i = 3; i < w.size(); ++i) value += " " + w[i];
        if (IsWholeNumber(value)) Preferences::SetInt(w[1], std::stoi(value));
        else Preferences::SetString(w[1], value);
        return true;
    }
    if (verb == "expect-scene") {
        std::string active = Scenes::GetActiveSceneName();
        if (active != w[1]) Fail("scene " + w[1], "scene " + (active.empty() ? std::string("(none)") : active));
        return true;
    }
    if (verb == "expect-pref") {
        std::string value = w[2];
        for (size_t i = 3; i < w.size(); ++i) value += " " + w[i];
        bool present = false;
        std::string stored = PrefText(w[1], present);
        if (!present) Fail("preference " + w[1] + " = " + value, "no such preference");
        else if (stored != value) Fail("preference " + w[1] + " = " + value, stored);
        return true;
    }
    if (verb == "screenshot") {
        std::string path = screenshotDir_ + "/" + w[1] + ".png";
        if (!Application::Screenshot(path)) Log::Error("Screenshot '" + path + "' could not be written");
        return true;
    }
    if (verb == "quit") {
        finished_ = true;
        Application::Quit(status_);
        return true;
    }
    auto v = Verbs().find(verb);
    if (v != Verbs().end()) {
        std::string failure;
        std::vector<std::string> args(w.begin() + 1, w.end());
        if (!v->second.handler(args, failure)) {
            status_ = 1;
            message_ = failure.rfind("expect failed", 0) == 0 ? failure : "expect failed: " + failure;
            std::fprintf(stderr, "%s\n", message_.c_str());
            finished_ = true;
        }
        return true;
    }
    status_ = 2;
    message_ = "unknown script line " + std::to_string(line.number) + ": '" + line.text + "'";
    finished_ = true;
    return true;
}

namespace {
// The engine is linked as object files, so this runs in every program: the
// application runs --script files through this runner.
[[maybe_unused]] const bool g_registrar = [] {
    Application::SetScriptFactory([](const AppConfig& config, std::string& error) -> std::unique_ptr<FrameDriver> {
        auto script = std::make_unique<ScriptRunner>();
        if (!script->LoadFile(config.scriptFile, error)) return nullptr;
        const std::string shots = config.screenshotDir.empty() ? "." : config.screenshotDir;
        std::error_code made;
        std::filesystem::create_directories(shots, made);
        if (made) Log::Error("Cannot make the screenshot folder '" + shots + "': " + made.message());
        script->SetScreenshotDir(shots);
        return script;
    });
    return true;
}();
}  // namespace

}  // namespace Engine
