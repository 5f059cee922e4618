#pragma once
// The automation driver's script runner. A script is a list of lines, run in
// order, each after the previous one's frames have passed ('#' starts a
// comment). Coordinates are design pixels (1920x1080, origin top-left),
// scaled to the actual screen.
//
//   wait S | frames N | tap X Y | touch down|move|up ID X Y |
//   drag X1 Y1 X2 Y2 S | pinch X Y D1 D2 S | tap-object NAME | key NAME |
//   key down|up NAME |
//   set-pref KEY VALUE | expect-scene NAME | expect-pref KEY VALUE |
//   screenshot NAME | quit            (+ verbs registered by higher layers)
//
// Every verb is one entry of a table (Verb): see AddVerb.
//
// Screenshots go to the screenshot folder (made when the script is loaded);
// one that cannot be written fails the script with the reason.
//
// Status: 0 all passed, 1 an expectation failed ("expect failed: <expected>,
// found <found>"), 2 the script is malformed (unknown line, bad arguments).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Application.h"

namespace Engine {

class ScriptRunner final : public FrameDriver {
public:
    using Args = std::vector<std::string>;  // the words after the verb
    // The rest of a started line, called once per frame from the next frame
    // on; true when the line is done (the next line then runs at once).
    using Step = std::function<bool()>;

    // Limits of the numbers a script may give: a gesture or a wait of at
    // most a day, coordinates within a hundred screens of the design area,
    // touch ids as the platform numbers fingers.
    static constexpr double kMaxSeconds = 86400;
    static constexpr int kMaxFrames = 100000000;
    static constexpr double kMaxCoordinate = 192000;
    static constexpr int kMaxTouchId = 1000000;

    // One verb: its name, its arguments and what it does. To add a verb,
    // register one entry (AddVerb, or AddCommand for a verb that is done at
    // once) from the module that owns what it drives; the built-in verbs are
    // the table in ScriptRunner.cpp.
    struct Verb {
        std::string name;
        // How many arguments: exactly this many when >= 0; any number when
        // -1 (check then says what is missing).
        int args = 0;
        // Optional, run when the script is loaded: "" when the arguments are
        // fine, else what was expected ("expected numbers"); the script is
        // then malformed (status 2).
        std::function<std::string(const Args& args)> check;
        // Runs when the line's turn comes: null when the line is done at
        // once, else its per-frame step. May fail the script (Fail).
        std::function<Step(ScriptRunner& runner, const Args& args)> start;
        // Arguments that are numbers, checked when the script is loaded,
        // before `check`: each must be a finite number from min to max (a
        // whole one when `whole`), else the script is malformed (status 2).
        // A start may then convert them without further checks.
        struct Number {
            size_t index = 0;  // into the arguments
            double min = 0, max = 0;
            bool whole = false;
        };
        std::vector<Number> numbers = {};
    };
    // Adds a verb; a later entry with the same name replaces the earlier.
    static void AddVerb(Verb verb);

    // A verb done at once (e.g. "post EVENT"). Returns false with `failure`
    // set to fail the script (status 1).
    using CommandHandler = std::function<bool(const Args& args, std::string& failure)>;
    static void RegisterCommand(const std::string& verb, int argCount, CommandHandler handler);

    // Finds where to tap an object: its screen position in pixels (origin
    // top-left). Installed by the interface and 2D shape modules.
    using ObjectLocator = std::function<bool(const std::string& name, Vec2& screenTopLeft)>;
    static void AddObjectLocator(ObjectLocator locator);

    // Parses the script; on error returns false with `error` naming the line.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error);

    // Runs due lines. Called once per frame, after the pending scene load
    // and before input sampling, so injected touches are seen this frame.
    void Tick() override;

    bool Finished() const override { return finished_; }
    int Status() const override { return status_; }
    const std::string& Message() const { return message_; }
    void SetScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }

    // For verbs.
    // Fails the script (status 1): "expect failed: <expected>, found <found>".
    void Fail(const std::string& expected, const std::string& found);
    // The same with a whole message; "expect failed: " is put in front
    // unless it is there already.
    void FailWith(const std::string& failure);
    // Ends the script here (the status stays as it is).
    void Finish() { finished_ = true; }
    // Design pixels (1920x1080, origin top-left) to screen pixels.
    Vec2 ToScreen(float x, float y) const;
    // How many frames `seconds` take on the frame clock (at least 1, at most
    // kMaxFrames).
    int FramesFor(double seconds) const;
    // The screen position of the object called `name`, through the locators.
    bool LocateObject(const std::string& name, Vec2& screenTopLeft) const;
    const std::string& ScreenshotDir() const { return screenshotDir_; }
    // The step of a one-finger tap at a screen point (pixels, origin
    // top-left): down now, up the next frame, done the frame after.
    static Step Tap(Vec2 screenTopLeft);
    // Values verbs keep from one line to a later one (e.g. remembered
    // texts), in a space of their own; emptied when a script is loaded.
    std::map<std::string, std::string>& Memory(const std::string& space) { return memory_[space]; }

private:
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        std::string text;
    };

    std::vector<Line> lines_;
    size_t next_ = 0;
    bool finished_ = false;
    int status_ = 0;
    std::string message_;
    std::string screenshotDir_ = ".";
    Step step_;  // the current line's step while it spans frames
    std::map<std::string, std::map<std::string, std::string>> memory_;
};

}  // namespace Engine
