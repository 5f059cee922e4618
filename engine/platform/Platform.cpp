/*
 * Runs the SDL window, its OpenGL ES context and the event pump, and wraps a few system services.
 * Everything shares one PlatformState: Init resets and fills it, PumpEvents and SwapBuffers work
 * on it each frame, and Shutdown releases what it holds and resets it again. SDL events pass
 * through HandleEvent, which turns mouse, touch and keys into Input calls in drawable pixels and
 * notes quit requests for the main loop to ask about. A failed Init goes through the same release
 * code as Shutdown once SDL has been touched.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Engine {
namespace {

constexpr const char* NoDisplayMessage = "No display found: set DISPLAY, or run with --headless";

// Default values describe the stopped state, so assigning a fresh PlatformState is how Init and
// Shutdown forget everything. The SDL handles have no destructor here: ReleaseVideo must run
// before such an assignment or they leak.
struct PlatformState {
    PlatformConfig config;
    bool running = false;
    bool quitRequested = false;
    bool setVideoDriver = false;  // we set SDL_VIDEODRIVER and undo it on Shutdown
    Uint32 subsystems = 0;        // what Init started, for Shutdown
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int drawableWidth = 0, drawableHeight = 0;
    int windowedWidth = 1280, windowedHeight = 720;  // restored when leaving full screen
    Uint64 startCounter = 0;
    bool clockStarted = false;
    // True between a left button press that was fed to Input and its release or cancel; motion and
    // release are ignored otherwise.
    bool mouseHeld = false;
    bool controllersPending = false;  // started with the frame after the first one presented
    bool framePresented = false;
    std::vector<SDL_FingerID> fingersDown;  // for cancelling on focus loss
};

PlatformState& State() {
    static PlatformState s;
    return s;
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown SDL error";
}

// Refreshes the cached size that WindowWidth, WindowHeight and the touch conversion use, so it
// must run after each change of window size. Falls back to the window size when SDL reports no
// drawable size.
void UpdateDrawableSize(PlatformState& s) {
    if (!s.window) return;
    SDL_GL_GetDrawableSize(s.window, &s.drawableWidth, &s.drawableHeight);
    if (s.drawableWidth <= 0 || s.drawableHeight <= 0) SDL_GetWindowSize(s.window, &s.drawableWidth, &s.drawableHeight);
}

// Letters and digits are mapped by offset, which needs KeyCode's A to Z, Num0 to Num9 to be
// consecutive: SDLK_c is 2 past SDLK_a and becomes A + 2. Keypad 0 has its own case because SDL
// numbers it after keypad 9, not before keypad 1.
KeyCode MapKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // Android back button
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_KP_0: return KeyCode::Num0;
        default: return KeyCode::None;
    }
}

// Finger ids as fed to Input; a touch finger never takes the mouse's id.
int64_t FingerKey(SDL_FingerID id) {
    // Only a finger whose id equals MouseFingerId is moved, to an offset from the smallest
    // int64_t. The mapping depends on the id alone, so down, move, up and cancel of one finger
    // agree.
    return id == Input::MouseFingerId ? std::numeric_limits<int64_t>::min() + Input::MouseFingerId
                                      : static_cast<int64_t>(id);
}

// Mouse coordinates are in window units; the drawable may be denser.
void MouseToPixels(const PlatformState& s, int x, int y, float& px, float& py) {
    // With a 1280 wide window and a 2560 wide drawable the scale is 2, so x = 100 becomes pixel
    // 200. Without a window size the scale stays 1.
    int w = 0, h = 0;
    if (s.window) SDL_GetWindowSize(s.window, &w, &h);
    float sx = w > 0 ? static_cast<float>(s.drawableWidth) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(s.drawableHeight) / static_cast<float>(h) : 1.0f;
    px = static_cast<float>(x) * sx;
    py = static_cast<float>(y) * sy;
}

// Ends every contact still held, since its release may never arrive once the window has lost
// focus. Clearing mouseHeld also makes a late button release be ignored, so Input does not get
// both a cancel and an up.
void CancelContacts(PlatformState& s) {
    if (s.mouseHeld) Input::FeedTouch(Input::RawTouch::Cancel, Input::MouseFingerId, 0, 0);
    s.mouseHeld = false;
    for (SDL_FingerID id : s.fingersDown) Input::FeedTouch(Input::RawTouch::Cancel, FingerKey(id), 0, 0);
    s.fingersDown.clear();
}

void HandleFinger(PlatformState& s, const SDL_TouchFingerEvent& f, Input::RawTouch kind) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a touch made up from the mouse
    // SDL gives finger positions as fractions of the window: 0.5 on a 1920 pixel wide drawable is
    // 960.
    float x = f.x * static_cast<float>(s.drawableWidth);
    float y = f.y * static_cast<float>(s.drawableHeight);
    // The list holds each finger once, even if its down event repeats. push_back may invalidate
    // held, but only a Down pushes and only an Up erases through it.
    auto held = std::find(s.fingersDown.begin(), s.fingersDown.end(), f.fingerId);
    if (kind == Input::RawTouch::Down && held == s.fingersDown.end()) s.fingersDown.push_back(f.fingerId);
    if (kind == Input::RawTouch::Up && held != s.fingersDown.end()) s.fingersDown.erase(held);
    Input::FeedTouch(kind, FingerKey(f.fingerId), x, y);
}

void HandleEvent(PlatformState& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: s.quitRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: s.quitRequested = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateDrawableSize(s); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: CancelContacts(s); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: CancelContacts(s); break;
        case SDL_FINGERDOWN: HandleFinger(s, e.tfinger, Input::RawTouch::Down); break;
        case SDL_FINGERMOTION: HandleFinger(s, e.tfinger, Input::RawTouch::Move); break;
        case SDL_FINGERUP: HandleFinger(s, e.tfinger, Input::RawTouch::Up); break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are skipped, as the finger events
            // already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!s.mouseHeld) {
                float x, y;
                MouseToPixels(s, e.button.x, e.button.y, x, y);
                Input::FeedTouch(Input::RawTouch::Down, Input::MouseFingerId, x, y);
                s.mouseHeld = true;
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the button is down; hovering produces no touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseHeld) break;
            {
                float x, y;
                MouseToPixels(s, e.motion.x, e.motion.y, x, y);
                Input::FeedTouch(Input::RawTouch::Move, Input::MouseFingerId, x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseHeld) break;
            {
                float x, y;
                MouseToPixels(s, e.button.x, e.button.y, x, y);
                Input::FeedTouch(Input::RawTouch::Up, Input::MouseFingerId, x, y);
                s.mouseHeld = false;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key feeds a single down and holding F11 toggles
            // full screen once.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            // F11 still goes on to Input below, like other mapped keys.
            if (down && e.key.keysym.sym == SDLK_F11) Platform::ToggleFullscreen();
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) Input::FeedKey(key, down);
            break;
        }
        default: break;
    }
}

// The text with control characters shown as \xNN, shortened for a log line.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        // Through unsigned char, bytes of 0x80 and above (UTF-8 text) are not taken for negative
        // control codes and pass unchanged. A newline becomes the four characters \x0a.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

// Frees in reverse order of creation: context, window, then subsystems. Each step checks what
// exists, so Init can call this from any point where it fails, and a second call finds nothing
// left to free.
void ReleaseVideo(PlatformState& s) {
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    if (s.subsystems) SDL_QuitSubSystem(s.subsystems);
    s.subsystems = 0;
    // Other users of SDL (the audio device) keep it alive.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    // Left in place, the variable would make a later Init with a visible window use the offscreen
    // driver too.
    if (s.setVideoDriver) unsetenv("SDL_VIDEODRIVER");
    s.setVideoDriver = false;
}

}  // namespace

bool Platform::Init(const PlatformConfig& config) {
    PlatformState& s = State();
    if (s.running) {
        Log::Warning("Platform: Init called while running; keeping the current window");
        return true;
    }
    // Also drops a quit request left from before this call, so RequestQuit must come after Init to
    // count.
    s = PlatformState{};
    s.config = config;

    // A driver chosen in the environment wins over offscreen, and setVideoDriver stays false so
    // that ReleaseVideo does not remove the user's setting.
    if (config.headless && !EnvSet("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        s.setVideoDriver = true;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    // Nothing has been started yet, so this return needs no ReleaseVideo. Setting SDL_VIDEODRIVER
    // skips the test.
    if (!config.headless && !EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        Log::Error(NoDisplayMessage);
        return false;
    }
#endif

    // Mouse and touch each arrive once, never also as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With the trap on, Android's back button arrives as the key SDLK_AC_BACK, which MapKey turns
    // into Escape, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (config.headless) Log::Error("Platform: cannot start headless video: " + SdlError());
        else Log::Error(std::string(NoDisplayMessage) + " (" + SdlError() + ")");
        ReleaseVideo(s);
        return false;
    }
    // Recorded only after success: SDL counts starts per subsystem, and ReleaseVideo must give
    // back just those made here.
    s.subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Game controllers (their mapping table is parsed at start, millions of
    // instructions) are started with the frame after the first one presented.
    s.controllersPending = !config.headless;

    // SDL reads these attributes when the window and the context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Both sizes must be positive to count: 800x0 keeps 1280x720. The pair is stored for full
    // screen starts too, because ToggleFullscreen returns to it.
    if (config.width > 0 && config.height > 0) {
        s.windowedWidth = config.width;
        s.windowedHeight = config.height;
    }
    int width = s.windowedWidth, height = s.windowedHeight;
    Uint32 flags = SDL_WINDOW_OPENGL;
    // High density is not requested here, unlike in the other two modes, so that a recording's
    // pixel size does not grow with the display's scale.
    if (config.headless) {
        flags |= SDL_WINDOW_HIDDEN;
        if (config.width <= 0 || config.height <= 0) {
            width = 1920;
            height = 1080;
        }
    } else if (config.windowed) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_DisplayMode mode;
        // If the desktop size of the first display cannot be read, width and height keep the
        // windowed values.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            width = mode.w;
            height = mode.h;
        }
    }

    const std::string& title = config.title.empty() ? Platform::ProductName() : config.title;
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
    if (!s.window) {
        Log::Error("Platform: cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                   " window: " + SdlError());
        ReleaseVideo(s);
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Log::Error("Platform: cannot create an OpenGL ES 3.0 context (video driver " +
                   std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                   "): " + SdlError());
        ReleaseVideo(s);
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // Headless runs ask for no vsync so that swaps do not wait for a display. A refused vsync is
    // logged but does not fail Init.
    if (SDL_GL_SetSwapInterval(config.headless ? 0 : 1) != 0 && !config.headless) {
        Log::Info("Platform: vsync unavailable: " + SdlError());
    }
    UpdateDrawableSize(s);

    // Time zero is taken after the window and context exist, so their startup time is not counted.
    s.startCounter = SDL_GetPerformanceCounter();
    s.clockStarted = true;
    s.running = true;
    Log::Info("Platform: " + std::string(SDL_GetCurrentVideoDriver()) + " video, " +
              std::to_string(s.drawableWidth) + "x" + std::to_string(s.drawableHeight) +
              " pixels, OpenGL ES 3.0+ context" + (config.headless ? ", headless" : ""));
    return true;
}

void Platform::Shutdown() {
    PlatformState& s = State();
    if (!s.running) return;
    // Must come before the reset below, which would lose the handles and the subsystem flags it
    // needs.
    ReleaseVideo(s);
    Input::Clear();
    s = PlatformState{};
}

void Platform::PumpEvents() {
    PlatformState& s = State();
    if (!s.running) return;
    // framePresented is set by SwapBuffers, so the first frame does not wait for this. The pending
    // flag is cleared before the attempt, so a failure is logged once and not retried; on success
    // the flag joins subsystems for ReleaseVideo to stop.
    if (s.controllersPending && s.framePresented) {
        s.controllersPending = false;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) s.subsystems |= SDL_INIT_GAMECONTROLLER;
        else Log::Info("Platform: no game controller support: " + SdlError());
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(s, e);
}

bool Platform::QuitRequested() { return State().quitRequested; }
void Platform::RequestQuit() { State().quitRequested = true; }

void Platform::SwapBuffers() {
    PlatformState& s = State();
    if (!s.window) return;
    SDL_GL_SwapWindow(s.window);
    s.framePresented = true;
}

int Platform::WindowWidth() { return State().drawableWidth; }
int Platform::WindowHeight() { return State().drawableHeight; }

void Platform::SetWindowSize(int widthPixels, int heightPixels) {
    PlatformState& s = State();
    if (!s.window) return;
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Warning("Platform: ignoring window size " + std::to_string(widthPixels) + "x" +
                     std::to_string(heightPixels));
        return;
    }
    // Remembered even while in full screen, so that leaving it later uses the newest requested
    // size.
    s.windowedWidth = widthPixels;
    s.windowedHeight = heightPixels;
    SDL_SetWindowSize(s.window, widthPixels, heightPixels);
    UpdateDrawableSize(s);
}

bool Platform::IsHeadless() { return State().running && State().config.headless; }

void Platform::ToggleFullscreen() {
    PlatformState& s = State();
    if (!s.window || s.config.headless) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full screen bit, so a nonzero result covers
    // both kinds of full screen.
    bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("Platform: cannot switch full screen: " + SdlError());
        return;
    }
    // The windowed size is applied only after full screen has ended, then the cached pixel size is
    // refreshed for either direction.
    if (full) SDL_SetWindowSize(s.window, s.windowedWidth, s.windowedHeight);
    UpdateDrawableSize(s);
}

double Platform::RealTimeSeconds() {
    PlatformState& s = State();
    Uint64 now = SDL_GetPerformanceCounter();
    // Before Init the first call starts the clock and returns 0; a later Init starts it again from
    // zero, and so does the first call after Shutdown.
    if (!s.clockStarted) {
        s.startCounter = now;
        s.clockStarted = true;
    }
    return static_cast<double>(now - s.startCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string Platform::ExecutableFolder() {
    // SDL allocates this string and the caller must free it, so it is copied first.
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Looks for the folder in order: the override, SDL's per-user folder, the current folder. A folder
// that cannot be created is only logged and its path still returned, so callers must expect writes
// to fail.
std::string Platform::DataFolder() {
    PlatformState& s = State();
    std::string folder;
    if (!s.config.dataFolderOverride.empty()) {
        folder = s.config.dataFolderOverride;
    } else if (char* pref = SDL_GetPrefPath(Platform::ProductOrganization().c_str(), Platform::ProductName().c_str())) {
        folder = pref;
        SDL_free(pref);
    } else {
        Log::Error("Platform: no per-user data folder (" + SdlError() + "); using the current folder");
        folder = "./";
    }
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Platform: cannot create data folder " + folder + ": " + ec.message());
    return folder;
}

std::vector<std::string> Platform::PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The array ends with an entry whose language is null, and a single SDL_free releases all of
    // it. Language "it" with country "IT" gives "it-IT"; without a country just "it".
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (name.empty()) continue;
        if (l->country && *l->country) name += std::string("-") + l->country;
        out.push_back(name);
    }
    SDL_free(locales);
    return out;
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsAllowedURL(url)) {
        // The refused text may hold control characters, so it is logged through Printable, which
        // keeps the message on one line.
        Log::Warning("Platform: refusing to open \"" + Printable(url) +
                     "\": only http:// and https:// links without spaces are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Platform: cannot open " + url + ": " + SdlError());
        return false;
    }
    return true;
}

bool Platform::HasWorkerThreads() { return true; }

// Adds no delay of its own: the pace comes from frame, for instance from a swap that waits for
// vsync. frame runs at least once.
void Platform::RunMainLoop(bool (*frame)()) {
    while (frame()) {
    }
}

void Platform::DataFolderChanged() {}

void* Platform::GLGetProcAddress(const char* name) {
    // SDL looks functions up in the loaded GL library, so this waits until Init has succeeded.
    if (!State().running || !name) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

}  // namespace Engine
