#pragma once
// The window, the OpenGL ES 3.0 context, the event pump and the operating
// system services (clock, data folder, locales, links). The only place that
// talks to SDL for video and events. Main thread only.
#include <string>
#include <vector>

namespace Engine {

// How Platform::Init opens the window.
struct PlatformConfig {
    // No visible window: SDL's offscreen driver (unless SDL_VIDEODRIVER says
    // otherwise) with a hidden window of exactly width x height pixels.
    bool headless = false;
    bool windowed = false;  // a resizable window instead of full screen
    // Pixels; 0 means the default: windowed 1280x720, headless 1920x1080,
    // full screen the desktop size.
    int width = 0, height = 0;
    std::string title;  // the window title; empty: the product name (SetProduct)
    std::string dataFolderOverride;  // replaces the per-user data folder when not empty
};

// Static facade over the window and the operating system.
class Platform {
public:
    // Starts SDL video and events, opens the window and an OpenGL ES 3.0
    // context (24-bit depth, 8-bit stencil), vsync on unless headless.
    // Returns false after logging a clear error when there is no display or
    // no context; the caller should then exit. True when already running.
    static bool Init(const PlatformConfig& config);
    // Closes the window and the context and forgets input state. Safe when
    // not running.
    static void Shutdown();
    // Drains pending events into Input (touches, the left mouse button as
    // finger Input::MouseFingerId, keys), handles F11 (full screen), window
    // resizes and quit requests.
    static void PumpEvents();
    static bool QuitRequested();
    static void RequestQuit();
    static void SwapBuffers();

    // Drawable size in pixels (may exceed the window size on high-density
    // screens); 0 when not running.
    static int WindowWidth();
    static int WindowHeight();
    static void SetWindowSize(int widthPixels, int heightPixels);
    static bool IsHeadless();
    static void ToggleFullscreen();  // ignored when headless

    // Monotonic seconds since Init (since first use when not running).
    static double RealTimeSeconds();
    // Who makes the program and what it is called: they name the per-user
    // data folder and the default window title. Set by the app before Init.
    static void SetProduct(const std::string& organization, const std::string& name);
    static const std::string& ProductName();
    static const std::string& ProductOrganization();
    // The folder for saved data, always ending with '/' and created if
    // missing: the override from the config, else the per-user folder for
    // the product (organization/name).
    static std::string DataFolder();
    // The folder of the running program, ending with '/', or "" when the
    // platform cannot tell (no file system path, as on the web).
    static std::string ExecutableFolder();
    // The user's preferred locales, most preferred first, as "it-IT", "en".
    // May be empty.
    static std::vector<std::string> PreferredLocales();
    // Opens an http:// or https:// link in the system browser (no shell);
    // refuses anything else with a log line. Returns whether it was handed on.
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would hand url on: http or https (any letter case), no
    // spaces or control characters.
    static bool IsAllowedURL(const std::string& url);
    // Whether work may go to other threads (decoding ahead, the audio
    // device's own thread). False in the browser build, which has none:
    // callers do that work on the main thread when it is needed.
    static bool HasWorkerThreads();
    // Runs `frame` once per displayed frame until it returns false. On the
    // desktop a plain loop that returns afterwards; in the browser each call
    // is one animation frame and RunMainLoop does not return to its caller
    // (the page keeps running until it is closed).
    static void RunMainLoop(bool (*frame)());
    // Called after the data folder was written (preferences): where the
    // folder lives in memory and is kept elsewhere (the browser's
    // IndexedDB), the change is copied there; nothing to do on the desktop.
    static void DataFolderChanged();
    // Address of an OpenGL ES function, nullptr when unknown or not running.
    static void* GLGetProcAddress(const char* name);
};

}  // namespace Engine
