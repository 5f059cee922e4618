#pragma once
// Application: start-up, the frame loop and shutdown of the engine, shared by
// the desktop entry point, the automation driver and in-process tests.
//
// One frame: platform events -> World::BeginFrame (clock, pending scene load)
// -> input sampling -> input systems (UI event system) -> starts -> updates ->
// routines -> animation -> late updates -> render -> audio -> end of frame
// (deferred destruction).
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/AppConfig.h"

namespace Engine {

// Something that drives the app from outside, run once per frame after the
// pending scene load and before input sampling (the automation script).
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void Tick() = 0;
    virtual bool Finished() const = 0;
    // 0 when everything held; the app's exit status otherwise.
    virtual int Status() const = 0;
};

class Application {
public:
    // The content folder of this run: `given` (--content) when set; else the
    // first that holds a scenes/ folder of <program folder>/content, the
    // folder named in <program folder>/lumivarra.content (a build tree),
    // <program folder>/../share/<product>/content (an installation) and
    // ./content. Never a path compiled into the program.
    static std::string FindContent(const std::string& given, const std::string& executableFolder);
    // Runs until quit; returns the process exit status (0, or the script's
    // failure status).
    static int Run(const AppConfig& config);

    // In-process use (tests): Start, then Frame as often as needed, Shutdown.
    static bool Start(const AppConfig& config);
    // One frame: platform events, the frame time (fixed or real), then StepFrame.
    static void Frame();
    // The frame after the platform's events, on a given clock step: pending
    // scene load and clock, the script driver, input sampling, input
    // systems, starts, updates, routines, animation, late updates, then
    // (in a started app) drawing or headless audio, and the end of the
    // frame. Tests that step the world without starting the app call this
    // too, so every test runs the app's frame order.
    static void StepFrame(double dt);
    static void Shutdown();
    static bool IsRunning();
    static const AppConfig& Config();

    // Ask the loop to end after this frame (application-quit hooks run).
    static void Quit(int exitStatus = 0);
    static bool QuitRequested();
    static int ExitStatus();

    // Renders the current scene offscreen at the screen's current size and
    // writes a PNG. Returns false (with a log line, and the reason in
    // `reason` when given) when rendering is unavailable or the file cannot
    // be written.
    static bool Screenshot(const std::string& path, std::string* reason = nullptr);

    // Changes the screen size as a resized window would: the window itself
    // when there is one, the offscreen screen in headless runs. Cameras and
    // canvases refit from the next update on.
    static void Resize(int width, int height);

    // The device language as a lower-case short code, or the --lang override.
    static std::string DeviceLanguage();

    // The scene renderer: draws every camera and canvas into the current
    // target of size w x h pixels. Installed by the render module.
    using RenderFunction = std::function<void(int width, int height)>;
    static void SetRenderFunction(RenderFunction fn);

    // Systems run right after input sampling, before any update (the UI event
    // system, so that "is the finger over the interface" is known before game
    // code reads touches).
    static int AddInputSystem(std::function<void()> system);
    static void RemoveInputSystem(int id);

    // Makes the driver of --script FILE; null with `error` set when the
    // script cannot be used. Installed by the automation module.
    using ScriptFactory = std::function<std::unique_ptr<FrameDriver>(const AppConfig& config, std::string& error)>;
    static void SetScriptFactory(ScriptFactory factory);

    // When the first scene cannot be built, the app is not left on an empty
    // screen: `seconds` later on the frame clock it loads the scene `next`
    // names ("" or an empty function: stay). Set by the application.
    static void SetStartFailureFallback(std::function<std::string()> next, double seconds);
};

}  // namespace Engine
