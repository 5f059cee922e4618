#pragma once
// The automation driver's script runner. A script is a list of lines, run in
// order, each after the previous one's frames have passed ('#' starts a
// comment). Coordinates are design pixels (1920x1080, origin top-left),
// scaled to the actual screen.
//
//   wait S | frames N | tap X Y | touch down|move|up ID X Y |
//   drag X1 Y1 X2 Y2 S | pinch X Y D1 D2 S | tap-object NAME | key back |
//   set-pref KEY VALUE | expect-scene NAME | expect-pref KEY VALUE |
//   screenshot NAME | quit            (+ verbs registered by higher layers)
//
// Status: 0 all passed, 1 an expectation failed ("expect failed: <expected>,
// found <found>"), 2 the script is malformed (unknown line, bad arguments).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Application.h"

namespace Engine {

class ScriptRunner final : public FrameDriver {
public:
    // A verb added by a higher layer (e.g. "post EVENT"). Returns false with
    // `failure` set to fail the script (status 1).
    using CommandHandler = std::function<bool(const std::vector<std::string>& args, std::string& failure)>;
    static void RegisterCommand(const std::string& verb, int argCount, CommandHandler handler);

    // Finds where to tap an object: its screen position in pixels (origin
    // top-left). Installed by the interface and 2D shape modules.
    using ObjectLocator = std::function<bool(const std::string& name, Vec2& screenTopLeft)>;
    static void AddObjectLocator(ObjectLocator locator);

    // Parses the script; on error returns false with `error` naming the line.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);

    // Runs due commands. Called once per frame, after the pending scene load
    // and before input sampling, so injected touches are seen this frame.
    void Tick() override;

    bool Finished() const override { return finished_; }
    int Status() const override { return status_; }
    const std::string& Message() const { return message_; }
    void SetScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }

private:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        std::string text;
    };
    struct Gesture {  // a touch sequence in progress
        int frame = 0, frames = 0;
        std::vector<int> fingers;
        std::vector<Vec2> from, to;
        bool active = false;
    };
    bool Execute(const Line& line);  // false = the line is waiting for frames
    void Fail(const std::string& expected, const std::string& found);
    Vec2 ToScreen(float x, float y) const;
    int FramesFor(double seconds) const;

    std::vector<Line> lines_;
    size_t next_ = 0;
    bool finished_ = false;
    int status_ = 0;
    std::string message_;
    std::string screenshotDir_ = ".";
    // Waiting state of the current line.
    bool waiting_ = false;
    int waitFrames_ = 0;
    double waitUntil_ = -1;
    Gesture gesture_;
};

}  // namespace Engine
