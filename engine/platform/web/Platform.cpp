// The browser's back end of Platform (Emscripten's html5.h): a WebGL 2
// context on the page's canvas, touches, the mouse and keys from the page,
// the browser's Back button and Escape as the back key, resizes and
// visibility, and the saved-data folder kept in IndexedDB (engine/platform/
// web/pre.js mounts it and reads it back before the program starts).
#include "engine/platform/Platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/web/WebAudioPump.h"

namespace Engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// The folder pre.js mounts on IndexedDB.
constexpr const char* kPersistentFolder = "/data/";

// Everything the callbacks and the Platform methods share. Init and Shutdown replace it with a
// fresh copy, so a quit request, a frame function or a clock start set before Init is lost.
struct PlatformState {
    PlatformConfig config;
    bool running = false;
    bool quitRequested = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int drawableWidth = 0, drawableHeight = 0;
    bool fixedSize = false;  // SetWindowSize chose the size; resizes of the page leave it
    bool mouseHeld = false;
    std::vector<long> fingersDown;
    double startMs = 0;
    bool clockStarted = false;
    bool (*frame)() = nullptr;
};

PlatformState& State() {
    static PlatformState s;
    return s;
}

// Touch ids of the page never take the mouse's id.
int64_t FingerKey(long id) { return static_cast<int64_t>(id) + (id >= Input::MouseFingerId ? 1 : 0); }

// CSS pixels of the canvas to drawable pixels.
void CssToPixels(const PlatformState& s, double x, double y, float& px, float& py) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    // A canvas shown 400 wide with 800 drawable pixels turns x = 100 into 200. A canvas with no
    // shown size passes the coordinate through instead of dividing by zero.
    px = static_cast<float>(cssW > 0 ? x * s.drawableWidth / cssW : x);
    py = static_cast<float>(cssH > 0 ? y * s.drawableHeight / cssH : y);
}

// The canvas's backing store follows its shown size times the pixel density.
void FitCanvas(PlatformState& s) {
    if (!s.fixedSize) {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double density = emscripten_get_device_pixel_ratio();
        // Adding 0.5 rounds to the nearest pixel: 333 at a density of 1.5 is 499.5 and becomes
        // 500. The minimum of 1 covers a canvas that is not laid out and measures 0.
        const int w = std::max(1, static_cast<int>(cssW * density + 0.5));
        const int h = std::max(1, static_cast<int>(cssH * density + 0.5));
        emscripten_set_canvas_element_size(kCanvas, w, h);
    }
    int w = 0, h = 0;
    // The size is read back in both cases, so the drawable size matches the canvas whether the
    // page or SetWindowSize chose it.
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    s.drawableWidth = w;
    s.drawableHeight = h;
}

// Ends the held mouse press and every finger still down. It is used when the page loses focus or
// is hidden, as the matching release may then never arrive. Clearing mouseHeld makes OnMouse
// ignore later moves and a late release until the next press.
void CancelContacts(PlatformState& s) {
    if (s.mouseHeld) Input::FeedTouch(Input::RawTouch::Cancel, Input::MouseFingerId, 0, 0);
    s.mouseHeld = false;
    for (long id : s.fingersDown) Input::FeedTouch(Input::RawTouch::Cancel, FingerKey(id), 0, 0);
    s.fingersDown.clear();
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    PlatformState& s = State();
    WebAudioPump::ResumeAfterGesture();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the other fingers on the screen as well; only those that changed are
        // fed, or a resting finger would be reported again with another finger's event.
        if (!t.isChanged) continue;
        float x = 0, y = 0;
        CssToPixels(s, t.targetX, t.targetY, x, y);
        // The list exists so that CancelContacts knows which fingers to end. A repeated start does
        // not add an id twice, and an end for an id not listed leaves the list alone.
        auto held = std::find(s.fingersDown.begin(), s.fingersDown.end(), t.identifier);
        Input::RawTouch kind = Input::RawTouch::Move;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            kind = Input::RawTouch::Down;
            if (held == s.fingersDown.end()) s.fingersDown.push_back(t.identifier);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            kind = type == EMSCRIPTEN_EVENT_TOUCHEND ? Input::RawTouch::Up : Input::RawTouch::Cancel;
            if (held != s.fingersDown.end()) s.fingersDown.erase(held);
        }
        // The key is made from the page's id here, while fingersDown keeps the raw id;
        // CancelContacts applies the same mapping, so both name the same finger.
        Input::FeedTouch(kind, FingerKey(t.identifier), x, y);
    }
    return EM_TRUE;  // no mouse events made up from the touch, no scrolling
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    PlatformState& s = State();
    // Only the primary button acts as a finger. Moves are let through because their button field
    // does not say which button is held; mouseHeld decides for them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    float x = 0, y = 0;
    CssToPixels(s, e->targetX, e->targetY, x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            WebAudioPump::ResumeAfterGesture();
            // A second press without a release between feeds no second Down, so Input sees Down
            // and Up in pairs.
            if (!s.mouseHeld) Input::FeedTouch(Input::RawTouch::Down, Input::MouseFingerId, x, y);
            s.mouseHeld = true;
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Moves with no button held are not fed, as a finger has no hover. The event is left
            // to the page either way.
            if (s.mouseHeld) Input::FeedTouch(Input::RawTouch::Move, Input::MouseFingerId, x, y);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (s.mouseHeld) Input::FeedTouch(Input::RawTouch::Up, Input::MouseFingerId, x, y);
            s.mouseHeld = false;
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

// The page's key names ("Escape", "ArrowUp", "a") as the engine's key names.
KeyCode MapKey(const char* key) {
    static const std::pair<const char*, const char*> named[] = {
        {"Escape", "escape"},   {"Enter", "return"}, {" ", "space"},       {"Backspace", "backspace"},
        {"ArrowUp", "up"},      {"ArrowDown", "down"}, {"ArrowLeft", "left"}, {"ArrowRight", "right"},
        {"BrowserBack", "back"}, {"GoBack", "back"},
    };
    // Compares the text, since the key arrives as a C string in the event. The named keys go first
    // because " " would otherwise pass the one-character test below with its own name instead of
    // "space".
    for (const auto& [page, engine] : named)
        if (std::string(key) == page) return Input::KeyFromName(engine);
    const std::string k = key;
    // Single-byte keys and short names starting with F, such as "F5" or "F12", are looked up as
    // they are. Other names give None, and OnKey then leaves the event to the browser.
    if (k.size() == 1 || (k.size() <= 3 && (k[0] == 'F' || k[0] == 'f'))) return Input::KeyFromName(k);
    return KeyCode::None;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's own shortcuts
    const KeyCode key = MapKey(e->key);
    if (key == KeyCode::None) return EM_FALSE;
    WebAudioPump::ResumeAfterGesture();
    // Repeats of a held key are not fed, yet they still reach the return below, so a held arrow
    // key does not scroll the page.
    if (!e->repeat) Input::FeedKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // Function keys keep their browser meaning (F5 reloads); the others
    // would scroll the page or leave it.
    return (key >= KeyCode::F1 && key <= KeyCode::F11) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    // With a size chosen by SetWindowSize or the config, this only reads the same canvas size
    // again.
    FitCanvas(State());
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    PlatformState& s = State();
    if (e->hidden) CancelContacts(s);
    // Runs in both directions: hiding the page pauses the sound, and showing it again plays on.
    WebAudioPump::SetSuspended(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    CancelContacts(State());
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Error("Platform: the browser took the WebGL context away; reload the page");
    return EM_FALSE;
}

}  // namespace
}  // namespace Engine

// Called by the page's Back button (see InstallBackButton): the back key,
// pressed and released over two frames like a key.
extern "C" EMSCRIPTEN_KEEPALIVE void EnginePlatformBack() {
    // Down and up are fed in one call; nothing is held back here, so spreading them over two
    // frames is up to Input.
    Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
    Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
}

namespace Engine {
namespace {

// The browser's Back button stays on the page: a history entry of our own is
// pushed, and going back from it presses the back key and pushes it again.
EM_JS(void, InstallBackButton, (), {
    if (typeof history === "undefined" || !history.pushState) return;
    history.pushState({ engineBack: true }, "");
    window.addEventListener("popstate", function () {
        // Going back used up the entry pushed earlier. A new one is pushed at once so that the
        // next press of Back also stays on this page.
        history.pushState({ engineBack: true }, "");
        _EnginePlatformBack();
    });
});

// Calls the page's onQuit hook if it has set one; without it nothing happens.
EM_JS(void, PageQuit, (), {
    if (Module["onQuit"]) Module["onQuit"]();
});

// Calls the page's engineSyncData hook if present, the way changes in the data folder reach the
// page's own storage.
EM_JS(void, PageDataChanged, (), {
    if (Module["engineSyncData"]) Module["engineSyncData"]();
});

// Writes the languages as one comma-separated text, which PreferredLocales splits. stringToUTF8
// cuts it to fit size and always ends it with a zero.
EM_JS(int, PageLocales, (char* out, int size), {
    var list = (typeof navigator !== "undefined" && navigator.languages && navigator.languages.length)
        ? navigator.languages : [(typeof navigator !== "undefined" && navigator.language) || ""];
    return stringToUTF8(list.join(","), out, size);
});

EM_JS(int, PageOpenURL, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

void MainLoopStep() {
    PlatformState& s = State();
    // The frame function returns true to go on. On false the loop is cancelled, the pointer
    // cleared so it cannot be called again, and the page told last.
    if (!s.frame || s.frame()) return;
    emscripten_cancel_main_loop();
    s.frame = nullptr;
    PageQuit();
}

}  // namespace

bool Platform::Init(const PlatformConfig& config) {
    PlatformState& s = State();
    if (s.running) {
        Log::Warning("Platform: Init called while running; keeping the current canvas");
        return true;
    }
    // Starts from a clean state, so call RunMainLoop after Init: this reset would drop its frame
    // function.
    s = PlatformState{};
    s.config = config;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without alpha the canvas is opaque, so alpha values left in the drawing do not let the page
    // show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The drawing is not kept after it is shown, so a frame has to draw the whole picture and
    // cannot build on the last one.
    attributes.preserveDrawingBuffer = EM_FALSE;
    s.context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code. Returning here, before any listener
    // is set and before running becomes true, lets Init be called again.
    if (s.context <= 0) {
        Log::Error("Platform: this browser gives no WebGL 2 context (error " + std::to_string(s.context) + ")");
        s.context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(s.context);
    // fixedSize is set before FitCanvas runs, which would otherwise replace the configured size
    // with the shown one.
    if (config.width > 0 && config.height > 0) {
        emscripten_set_canvas_element_size(kCanvas, config.width, config.height);
        s.fixedSize = true;
    }
    FitCanvas(s);

    // No user data is passed to the callbacks, because each handler that needs the state gets it
    // from State().
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    // Moves and the release are followed outside the canvas too.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnBlur);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextLost));
    InstallBackButton();

    s.startMs = emscripten_get_now();
    s.clockStarted = true;
    s.running = true;
    Log::Info("Platform: browser canvas, " + std::to_string(s.drawableWidth) + "x" +
              std::to_string(s.drawableHeight) + " pixels, WebGL 2 context");
    return true;
}

void Platform::Shutdown() {
    PlatformState& s = State();
    if (!s.running) return;
    // Listeners go first, so that no page event arrives for a state that is being taken down.
    // Resetting the state at the end also clears the frame function, after which MainLoopStep does
    // nothing.
    emscripten_html5_remove_all_event_listeners();
    if (s.context) emscripten_webgl_destroy_context(s.context);
    Input::Clear();
    s = PlatformState{};
}

void Platform::PumpEvents() {
    // The page delivered its events between frames, straight into Input.
    WebAudioPump::Pump();
}

bool Platform::QuitRequested() { return State().quitRequested; }
// Only sets a flag. The loop stops when the frame function returns false, so that function has to
// check QuitRequested itself.
void Platform::RequestQuit() { State().quitRequested = true; }

// The browser shows the canvas when the frame's callback returns.
void Platform::SwapBuffers() {}

// In drawable pixels, not CSS pixels; 0 until Init has fitted the canvas.
int Platform::WindowWidth() { return State().drawableWidth; }
int Platform::WindowHeight() { return State().drawableHeight; }

void Platform::SetWindowSize(int widthPixels, int heightPixels) {
    PlatformState& s = State();
    if (!s.running) return;
    if (widthPixels <= 0 || heightPixels <= 0) {
        Log::Warning("Platform: ignoring canvas size " + std::to_string(widthPixels) + "x" +
                     std::to_string(heightPixels));
        return;
    }
    emscripten_set_canvas_element_size(kCanvas, widthPixels, heightPixels);
    // From here until the next Init the canvas keeps this size, and page resizes no longer change
    // it. The flag must precede FitCanvas, which would otherwise size the canvas from the page.
    s.fixedSize = true;
    FitCanvas(s);
}

bool Platform::IsHeadless() { return false; }

void Platform::ToggleFullscreen() {
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen) {
        emscripten_exit_fullscreen();
    } else {
        // Browsers allow it only from a user's action: deferred to the next one.
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
    }
}

double Platform::RealTimeSeconds() {
    PlatformState& s = State();
    const double now = emscripten_get_now();
    // Without Init the clock starts at the first call, which returns 0. A later Init starts it
    // again, so times taken before and after Init cannot be compared.
    if (!s.clockStarted) {
        s.startMs = now;
        s.clockStarted = true;
    }
    return (now - s.startMs) / 1000.0;
}

std::string Platform::ExecutableFolder() { return ""; }

std::string Platform::DataFolder() {
    PlatformState& s = State();
    // An override from the config wins over the persistent folder. Neither is empty here, so
    // looking at the last character below is valid.
    std::string folder = s.config.dataFolderOverride.empty() ? kPersistentFolder : s.config.dataFolderOverride;
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A failure is only logged and the path is still returned, so callers find out when they open
    // a file there.
    if (ec) Log::Error("Platform: cannot create data folder " + folder + ": " + ec.message());
    return folder;
}

std::vector<std::string> Platform::PreferredLocales() {
    char buffer[512] = {0};
    PageLocales(buffer, sizeof buffer);
    std::vector<std::string> out;
    std::string item;
    // The ending zero is treated like a comma, so the last item is stored too: "en-US,de" gives
    // two entries. Empty items are skipped, and a page with no language gives an empty list.
    for (const char* c = buffer;; ++c) {
        if (*c == ',' || *c == 0) {
            if (!item.empty()) out.push_back(item);
            item.clear();
            if (*c == 0) break;
        } else {
            item += *c;
        }
    }
    return out;
}

bool Platform::OpenURL(const std::string& url) {
    // The check comes before the page is asked, so other schemes such as javascript: never reach
    // window.open.
    if (!IsAllowedURL(url)) {
        Log::Warning("Platform: refusing to open a link that is not http:// or https:// without spaces");
        return false;
    }
    if (!PageOpenURL(url.c_str())) {
        Log::Warning("Platform: the browser did not open " + url);
        return false;
    }
    return true;
}

bool Platform::HasWorkerThreads() { return false; }

void Platform::RunMainLoop(bool (*frame)()) {
    // Stored first, because the call below leaves this function for good and MainLoopStep finds
    // the frame function only through the state.
    State().frame = frame;
    // Once per animation frame; the call does not return (the page goes on).
    emscripten_set_main_loop(MainLoopStep, 0, 1);
}

// Preferences calls this after it replaces its file or moves a bad one aside.
void Platform::DataFolderChanged() { PageDataChanged(); }

void* Platform::GLGetProcAddress(const char* name) {
    // Lookups need the WebGL context made by Init, so before Init and after Shutdown the answer is
    // null.
    if (!State().running || !name) return nullptr;
    return emscripten_webgl_get_proc_address(name);
}

}  // namespace Engine
