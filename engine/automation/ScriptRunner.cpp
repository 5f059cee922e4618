/*
 * Turns script text into checked lines and plays them over the frames of the running program.
 * Loading looks up each line's verb in a shared table and checks its arguments, so verbs must be
 * registered before a script is loaded. Tick then starts the lines in order; a verb either
 * finishes at once or returns a step that Tick calls once per frame until it reports true. Touch
 * and key verbs work by feeding raw events to Input, and a failure records a status and ends the
 * script. The table and the locator list are shared by all runners, while lines, progress and
 * memory belong to one.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

using Args = ScriptRunner::Args;
using Step = ScriptRunner::Step;
using Number = ScriptRunner::Verb::Number;

constexpr double kC = ScriptRunner::kMaxCoordinate;
constexpr double kS = ScriptRunner::kMaxSeconds;
// Ranges for coordinates at argument positions 0 to 3. They are constant-initialised, which
// matters because another module's static registrar may build the verb table before this file's
// dynamic initialisers have run.
const Number X0{0, -kC, kC}, Y1{1, -kC, kC}, X2{2, -kC, kC}, Y3{3, -kC, kC};

// A function-local static, so that a registrar in another file can add a locator whatever the
// order of static initialisation.
std::vector<ScriptRunner::ObjectLocator>& Locators() {
    static std::vector<ScriptRunner::ObjectLocator> l;
    return l;
}

// The whole word as a number; false for anything else (trailing text,
// an empty word).
bool ParseNumber(const std::string& s, double& out) {
    // Needed because strtod on an empty word returns 0 with end at the terminator, which would
    // pass as a number.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
// "123", "-7", "+4": a whole number as preferences store it, when it fits.
bool WholeNumberText(const std::string& s, bool& fits, int& value) {
    // A sign with no digits after it is not a number: "-" has size 1 and sign 1, and is turned
    // away on the next line.
    const size_t sign = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (s.size() == sign) return false;
    for (size_t i = sign; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    // from_chars takes a leading minus but not a plus, so the plus is skipped.
    const char* from = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(from, s.data() + s.size(), value);
    // The result says whether the text looks like a whole number, and fits whether an int holds
    // it: "3000000000" returns true with fits false and value untouched.
    fits = ec == std::errc() && end == s.data() + s.size();
    return true;
}
std::string NumberText(double v) {
    std::ostringstream out;
    // The default of 6 digits would print the limit 100000000 as 1e+08 in messages.
    out.precision(15);
    out << v;
    return out.str();
}
// "" when `word` is a number as `n` asks, else what was expected.
std::string CheckNumber(const std::string& word, const ScriptRunner::Verb::Number& n) {
    double v = 0;
    // strtod also accepts "inf" and "nan", hence isfinite. For "wait -1" the message reads:
    // argument 1 ('-1'): expected a number from 0 to 86400.
    const bool ok = ParseNumber(word, v) && std::isfinite(v) && v >= n.min && v <= n.max &&
                    (!n.whole || std::floor(v) == v);
    if (ok) return "";
    return "argument " + std::to_string(n.index + 1) + " ('" + word + "'): expected " +
           (n.whole ? "a whole number" : "a number") + " from " + NumberText(n.min) + " to " + NumberText(n.max);
}
// Makes no check of its own: the argument must be listed in the verb's numbers, so that loading
// has already refused bad text.
float F(const std::string& s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

// The words from `from` on, joined by single spaces (names and values with spaces).
std::string Joined(const Args& args, size_t from) {
    std::string text;
    for (size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

// The stored value of a preference as text, as the trace writes it; empty
// and present = false if absent.
std::string PrefText(const std::string& key, bool& present) {
    // The flag tells a stored empty string from a missing preference, as both return "".
    present = true;
    switch (Preferences::TypeOf(key)) {
        case PreferenceType::Int: return std::to_string(Preferences::GetInt(key));
        case PreferenceType::Float: return Preferences::FloatText(Preferences::GetFloat(key));
        case PreferenceType::String: return Preferences::GetString(key);
        case PreferenceType::None: break;
    }
    present = false;
    return "";
}

// ----- argument checks -----

std::string AtLeast(const Args& args, size_t n, const char* expected) { return args.size() < n ? expected : ""; }

// ----- touch gestures -----

// Fingers moving in straight lines from `from` to `to` over `frames`
// frames: down at the start, a move each frame, up the frame after the
// last move, and the line ends the frame after the lift.
Step Gesture(std::vector<int> fingers, std::vector<Vec2> from, std::vector<Vec2> to, int frames) {
    // The three vectors run in parallel, one entry per finger. All fingers go down here, in the
    // frame the line starts, before the step is first called.
    for (size_t i = 0; i < fingers.size(); ++i) Input::FeedTouch(Input::RawTouch::Down, fingers[i], from[i].x, from[i].y);
    // Shared, so that the count survives between calls and copies of the step all advance the same
    // one.
    auto frame = std::make_shared<int>(0);
    return [fingers, from, to, frames, frame] {
        ++*frame;
        if (*frame <= frames) {
            // The count is at least 1 here, so frames is too and the division holds. Over 4 frames
            // from x 100 to x 300 the moves land on 150, 200, 250 and 300.
            float k = static_cast<float>(*frame) / static_cast<float>(frames);
            for (size_t i = 0; i < fingers.size(); ++i) {
                Vec2 p = from[i] + (to[i] - from[i]) * k;
                Input::FeedTouch(Input::RawTouch::Move, fingers[i], p.x, p.y);
            }
            return false;
        }
        // With frames at 0 no move is sent: the first call lifts the fingers and the second ends
        // the line.
        if (*frame == frames + 1) {
            for (size_t i = 0; i < fingers.size(); ++i) Input::FeedTouch(Input::RawTouch::Up, fingers[i], to[i].x, to[i].y);
            return false;
        }
        return true;
    };
}

// ----- the verb table -----
//
// The built-in verbs, one entry each: name, argument count (-1: any, the
// check says what is missing), load-time check, start (returns the
// per-frame step, or null when the line is done at once). Verbs of other
// modules are added with ScriptRunner::AddVerb / RegisterCommand from those
// modules, never here.
std::vector<ScriptRunner::Verb> BuiltInVerbs() {
    return {
        {"wait", 1, nullptr,
         [](ScriptRunner&, const Args& a) -> Step {
             const double seconds = F(a[0]);
             if (seconds <= 0) return nullptr;
             const double until = Time::TimeSinceStart() + seconds;
             // The small slack keeps rounding in the clock from costing an extra frame.
             return [until] { return Time::TimeSinceStart() >= until - 1e-6; };
         },
         {{0, 0, kS}}},
        {"frames", 1, nullptr,
         [](ScriptRunner&, const Args& a) -> Step {
             // Converted as a double, not through F: a float cannot hold every whole number above
             // 16777216, and the limit is far higher.
             auto left = std::make_shared<int>(static_cast<int>(std::strtod(a[0].c_str(), nullptr)));
             if (*left <= 0) return nullptr;
             // The first call comes the frame after the start, so "frames 3" lets the next line
             // run on the third frame from now.
             return [left] { return --*left <= 0; };
         },
         {{0, 0, ScriptRunner::kMaxFrames, true}}},
        {"tap", 2, nullptr,
         [](ScriptRunner& run, const Args& a) -> Step {
             Vec2 p = run.ToScreen(F(a[0]), F(a[1]));
             return ScriptRunner::Tap(p);
         },
         {X0, Y1}},
        {"tap-object", -1, [](const Args& a) { return AtLeast(a, 1, "expected an object name"); },
         [](ScriptRunner& run, const Args& a) -> Step {
             const std::string name = Joined(a, 0);
             Vec2 p;
             // The locator already answers in screen pixels, so the point must not go through
             // ToScreen.
             if (!run.LocateObject(name, p)) {
                 // Fail only records the failure and returns, so the verb still has to leave
                 // before using p.
                 run.Fail("an active object named \"" + name + "\"", "none");
                 return nullptr;
             }
             return ScriptRunner::Tap(p);
         }},
        {"drag", 5, nullptr,
         [](ScriptRunner& run, const Args& a) -> Step {
             return Gesture({0}, {run.ToScreen(F(a[0]), F(a[1]))}, {run.ToScreen(F(a[2]), F(a[3]))}, run.FramesFor(F(a[4])));
         },
         {X0, Y1, X2, Y3, {4, 0, kS}}},
        {"pinch", 5, nullptr,
         [](ScriptRunner& run, const Args& a) -> Step {
             float x = F(a[0]), y = F(a[1]), d1 = F(a[2]), d2 = F(a[3]);
             // D1 and D2 are the distances between the fingers, spread evenly about X: with X 960,
             // D1 200 and D2 400 they go from 860 and 1060 to 760 and 1160.
             return Gesture({0, 1}, {run.ToScreen(x - d1 / 2, y), run.ToScreen(x + d1 / 2, y)},
                            {run.ToScreen(x - d2 / 2, y), run.ToScreen(x + d2 / 2, y)}, run.FramesFor(F(a[4])));
         },
         {X0, Y1, {2, -kC, kC}, {3, -kC, kC}, {4, 0, kS}}},
        {"touch", 4,
         [](const Args& a) -> std::string {
             if (a[0] != "down" && a[0] != "move" && a[0] != "up") return "expected down, move or up";
             return "";
         },
         [](ScriptRunner& run, const Args& a) -> Step {
             Vec2 p = run.ToScreen(F(a[2]), F(a[3]));
             Input::RawTouch kind = a[0] == "down" ? Input::RawTouch::Down : a[0] == "move" ? Input::RawTouch::Move : Input::RawTouch::Up;
             Input::FeedTouch(kind, static_cast<int>(std::strtod(a[1].c_str(), nullptr)), p.x, p.y);
             return [] { return true; };  // the next line comes a frame later
         },
         {{1, 0, ScriptRunner::kMaxTouchId, true}, X2, Y3}},
        // key NAME: pressed, released the next frame; key down|up NAME: held
        // from this frame / released (the next line comes a frame later).
        {"key", -1,
         [](const Args& a) -> std::string {
             if (a.size() == 2 && a[0] != "down" && a[0] != "up") return "expected NAME or down|up NAME";
             // Must come before a.back() below, which is undefined on an empty list.
             if (a.empty() || a.size() > 2) return "expected NAME or down|up NAME";
             return Input::KeyFromName(a.back()) == KeyCode::None ? "unknown key" : "";
         },
         [](ScriptRunner&, const Args& a) -> Step {
             const KeyCode key = Input::KeyFromName(a.back());
             // The one-word form presses here and releases in the step below; the next line then
             // starts in the same frame as the release.
             Input::FeedKey(key, a.size() == 1 || a[0] == "down");
             if (a.size() == 2) return [] { return true; };
             return [key] {
                 Input::FeedKey(key, false);
                 return true;
             };
         }},
        {"set-pref", -1,
         [](const Args& a) -> std::string {
             if (a.size() < 2) return "expected KEY VALUE";
             bool fits = false;
             int value = 0;
             // Refused at load, since the start would otherwise store a number too big for an int
             // as a string.
             if (WholeNumberText(Joined(a, 1), fits, value) && !fits)
                 return "a whole-number value must be from -2147483648 to 2147483647";
             return "";
         },
         [](ScriptRunner&, const Args& a) -> Step {
             const std::string text = Joined(a, 1);
             bool fits = false;
             int value = 0;
             // The text picks the type: "+4" and "007" are stored as the integers 4 and 7, "1.5"
             // as a string.
             if (WholeNumberText(text, fits, value) && fits) Preferences::SetInt(a[0], value);
             else Preferences::SetString(a[0], text);
             return nullptr;
         }},
        {"expect-scene", 1, nullptr,
         [](ScriptRunner& run, const Args& a) -> Step {
             std::string active = Scenes::GetActiveSceneName();
             if (active != a[0]) run.Fail("scene " + a[0], "scene " + (active.empty() ? std::string("(none)") : active));
             return nullptr;
         }},
        {"expect-pref", -1, [](const Args& a) { return AtLeast(a, 2, "expected KEY VALUE"); },
         [](ScriptRunner& run, const Args& a) -> Step {
             const std::string value = Joined(a, 1);
             bool present = false;
             std::string stored = PrefText(a[0], present);
             // Values compare as text, so a stored integer 4 matches "4" but not "+4".
             if (!present) run.Fail("preference " + a[0] + " = " + value, "no such preference");
             else if (stored != value) run.Fail("preference " + a[0] + " = " + value, stored);
             return nullptr;
         }},
        {"screenshot", 1, nullptr,
         [](ScriptRunner& run, const Args& a) -> Step {
             // A picture that cannot be written fails the script (status 1), with the reason.
             const std::string path = run.ScreenshotDir() + "/" + a[0] + ".png";
             std::string reason;
             if (!Application::Screenshot(path, &reason)) run.Fail("screenshot " + path + " written", reason);
             return nullptr;
         }},
        {"quit", 0, nullptr,
         [](ScriptRunner& run, const Args&) -> Step {
             // Finish keeps Tick from running later lines in this frame. The status is still 0
             // here, because a failure would have ended the script before this line.
             run.Finish();
             Application::Quit(run.Status());
             return nullptr;
         }},
    };
}

// Built on first use, even by a registrar in another file. The built-in verbs go in before a
// module's entry is assigned, so a module can replace one whatever the initialisation order.
std::map<std::string, ScriptRunner::Verb>& Verbs() {
    static std::map<std::string, ScriptRunner::Verb> table = [] {
        std::map<std::string, ScriptRunner::Verb> t;
        for (ScriptRunner::Verb& v : BuiltInVerbs()) t[v.name] = std::move(v);
        return t;
    }();
    return table;
}

}  // namespace

void ScriptRunner::AddVerb(Verb verb) {
    std::string name = verb.name;
    Verbs()[name] = std::move(verb);
}

void ScriptRunner::RegisterCommand(const std::string& verb, int argCount, CommandHandler handler) {
    // There is no load-time check beyond the count, so with argCount -1 the handler may get an
    // empty list and must test for it.
    AddVerb({verb, argCount, nullptr, [handler = std::move(handler)](ScriptRunner& run, const Args& args) -> Step {
                 std::string failure;
                 if (!handler(args, failure)) run.FailWith(failure);
                 return nullptr;
             }});
}

// Passes 0 frames directly, as FramesFor would give at least 1 and add a move between down and up.
ScriptRunner::Step ScriptRunner::Tap(Vec2 screenTopLeft) { return Gesture({0}, {screenTopLeft}, {screenTopLeft}, 0); }

void ScriptRunner::AddObjectLocator(ObjectLocator locator) { Locators().push_back(std::move(locator)); }

bool ScriptRunner::LocateObject(const std::string& name, Vec2& screenTopLeft) const {
    // Locators are asked in the order they were added, and the first to find the name wins.
    for (auto& locate : Locators())
        if (locate(name, screenTopLeft)) return true;
    return false;
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    // Binary mode may leave a carriage return at the end of a line; the word splitting in LoadText
    // treats it as white space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), error);
}

// Stops at the first bad line. The lines before it are then still queued and the status is 0, so a
// caller that gets false must not run the script.
bool ScriptRunner::LoadText(const std::string& text, std::string& error) {
    lines_.clear();
    next_ = 0;
    finished_ = false;
    status_ = 0;
    step_ = nullptr;
    memory_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so that messages give the line's place in the file.
        ++number;
        // A '#' cuts the line even inside a word: "set-pref a b#c" stores "b". Without one, find
        // gives npos and the whole line stays.
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        Line line;
        line.number = number;
        line.text = raw;
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty()) continue;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why + ": '" + raw + "'";
            return false;
        };
        auto v = Verbs().find(line.words[0]);
        if (v == Verbs().end()) return bad("unknown command");
        const Verb& verb = v->second;
        const Args args(line.words.begin() + 1, line.words.end());
        if (verb.args >= 0 && static_cast<int>(args.size()) != verb.args)
            return bad("expected " + std::to_string(verb.args) + " argument(s)");
        for (const Verb::Number& n : verb.numbers)
            if (n.index < args.size())
                if (std::string problem = CheckNumber(args[n.index], n); !problem.empty()) return bad(problem);
        if (verb.check)
            if (std::string problem = verb.check(args); !problem.empty()) return bad(problem);
        lines_.push_back(std::move(line));
    }
    return true;
}

Vec2 ScriptRunner::ToScreen(float x, float y) const {
    // Uses the screen size at the moment of the call, so a line after a resize is scaled to the
    // new size. On a screen 1280 wide, design x 960 becomes 640.
    return {x * static_cast<float>(Screen::Width()) / Screen::DesignWidth, y * static_cast<float>(Screen::Height()) / Screen::DesignHeight};
}

int ScriptRunner::FramesFor(double seconds) const {
    // Without a fixed step the count assumes 60 frames a second whatever the real rate: 0.5
    // seconds gives 30 frames.
    double dt = Time::IsFixedStep() ? Time::FixedStep() : 1.0 / 60.0;
    const double frames = std::round(seconds / dt);
    if (!(frames >= 1)) return 1;  // also NaN
    // Compared before the cast, because converting a double beyond the int range is undefined.
    return frames >= kMaxFrames ? kMaxFrames : static_cast<int>(frames);
}

void ScriptRunner::Fail(const std::string& expected, const std::string& found) { FailWith("expect failed: " + expected + ", found " + found); }

void ScriptRunner::FailWith(const std::string& failure) {
    status_ = 1;
    // rfind from position 0 is a starts-with test; it keeps the prefix that Fail has already
    // written from being doubled.
    message_ = failure.rfind("expect failed", 0) == 0 ? failure : "expect failed: " + failure;
    std::fprintf(stderr, "%s\n", message_.c_str());
    finished_ = true;
}

void ScriptRunner::Tick() {
    // Several lines can run in one frame: the loop goes on until a step needs more frames or the
    // script ends.
    while (!finished_) {
        if (next_ >= lines_.size()) {
            finished_ = true;
            return;
        }
        if (step_) {
            if (!step_()) return;  // still going: more frames
        } else {
            const Line& line = lines_[next_];
            auto v = Verbs().find(line.words[0]);
            if (v == Verbs().end()) {  // checked at load; only if a verb table changed since
                status_ = 2;
                message_ = "unknown script line " + std::to_string(line.number) + ": '" + line.text + "'";
                finished_ = true;
                return;
            }
            step_ = v->second.start(*this, Args(line.words.begin() + 1, line.words.end()));
            // A new step is not called in the frame that made it, which keeps a tap's down and up
            // in separate frames. If the start failed the script, its step is dropped and the loop
            // ends.
            if (step_ && !finished_) return;  // waits for frames to pass
        }
        // Cleared before moving on, or the next pass would call the old step instead of starting
        // the next line.
        step_ = nullptr;
        ++next_;
    }
}

namespace {
// The engine is linked as object files, so this runs in every program: the
// application runs --script files through this runner.
[[maybe_unused]] const bool g_registrar = [] {
    Application::SetScriptFactory([](const AppConfig& config, std::string& error) -> std::unique_ptr<FrameDriver> {
        auto script = std::make_unique<ScriptRunner>();
        // Returning null drops the half-loaded runner and leaves the reason in error.
        if (!script->LoadFile(config.scriptFile, error)) return nullptr;
        const std::string shots = config.screenshotDir.empty() ? "." : config.screenshotDir;
        std::error_code made;
        // The error_code form does not throw, and a folder that already exists is no error. A
        // failure here is only logged; the script still runs.
        std::filesystem::create_directories(shots, made);
        if (made) Log::Error("Cannot make the screenshot folder '" + shots + "': " + made.message());
        script->SetScreenshotDir(shots);
        return script;
    });
    return true;
}();
}  // namespace

}  // namespace Engine
