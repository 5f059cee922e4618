// Platform: headless window and OpenGL ES 3 context, display errors, data
// folder, locales, link filtering, and events pumped into Input.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::Log;
using Engine::LogLevel;
using Engine::Platform;
using Engine::PlatformConfig;
using Engine::TouchPhase;
using Engine::Vec2;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Runs after the fixture's TearDown, so the platform is shut down while the test's variables
    // are still in place. An entry without a value marks a variable that did not exist before, and
    // it is removed instead of being set to an empty text.
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // The first call for a name records the old value and later calls leave that record alone.
        // A test that sets the video driver twice therefore still gets back the value from before
        // the test.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value removes the variable, which is how the tests imitate a machine without a
        // display.
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumivarra-platform-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so the text must be
        // writable, and `dir` may be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Keep SDL's per-user paths inside the scratch folder.
        env.Set("HOME", (dir / "home").c_str());
        env.Set("XDG_DATA_HOME", (dir / "xdg").c_str());
        // Messages above Info are collected so that tests can look for them or insist that there
        // are none. The callback holds `this`, so TearDown must remove it before the fixture goes
        // away.
        listener = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) problems.push_back(text);
        });
        // Input keeps its state in statics that outlive a test, so contacts left by an earlier one
        // are dropped here.
        Input::Clear();
    }
    // The platform goes first, while its folder still exists and its messages are still heard.
    // Tests that already called Shutdown rely on a second call doing nothing. The error_code form
    // of remove_all reports a failure without throwing.
    void TearDown() override {
        Platform::Shutdown();
        Log::RemoveListener(listener);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The data folder is placed inside the scratch folder, so TearDown removes it as well. A size
    // of 0 by 0 leaves the choice to the platform.
    PlatformConfig Headless(int w = 800, int h = 600) {
        PlatformConfig c;
        c.headless = true;
        c.width = w;
        c.height = h;
        c.dataFolderOverride = (dir / "data").string();
        return c;
    }

    fs::path dir;
    EnvGuard env;
    int listener = 0;
    std::vector<std::string> problems;
};

using GetStringFn = const GLubyte*(GL_APIENTRY*)(GLenum);
using GetIntegervFn = void(GL_APIENTRY*)(GLenum, GLint*);

// The GL functions are fetched through the platform's loader, which also proves that it works once
// a context exists. Without one it returns null, as the test without a display shows.
TEST_F(PlatformTest, HeadlessInitGivesAnOpenGLES3ContextOfExactlyTheRequestedSize) {
    ASSERT_TRUE(Platform::Init(Headless(800, 600)));
    EXPECT_TRUE(Platform::IsHeadless());
    EXPECT_EQ(Platform::WindowWidth(), 800);
    EXPECT_EQ(Platform::WindowHeight(), 600);

    auto getString = reinterpret_cast<GetStringFn>(Platform::GLGetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegervFn>(Platform::GLGetProcAddress("glGetIntegerv"));
    ASSERT_NE(getString, nullptr);
    ASSERT_NE(getIntegerv, nullptr);
    const char* version = reinterpret_cast<const char*>(getString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES 3"), std::string::npos) << version;
    GLint depth = 0, stencil = 0;
    getIntegerv(GL_DEPTH_BITS, &depth);
    getIntegerv(GL_STENCIL_BITS, &stencil);
    // The driver may give more bits than were asked for, so these are lower limits.
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
    Platform::SwapBuffers();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PlatformTest, HeadlessDefaultSizeIsFullHDEvenAboveTheOffscreenDesktop) {
    PlatformConfig c = Headless(0, 0);
    ASSERT_TRUE(Platform::Init(c));
    EXPECT_EQ(Platform::WindowWidth(), 1920);
    EXPECT_EQ(Platform::WindowHeight(), 1080);
}

TEST_F(PlatformTest, HeadlessPicksTheOffscreenDriverWhenNoneIsSet) {
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    ASSERT_TRUE(Platform::Init(Headless()));
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    Platform::Shutdown();
    // The test removed the variable, so any value found now would have been left by Init. Such a
    // leftover would decide the driver for whatever starts next.
    EXPECT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr) << "the driver choice does not outlive Shutdown";
}

TEST_F(PlatformTest, WithoutADisplayInitFailsWithAClearMessage) {
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    PlatformConfig c;
    c.windowed = true;
    EXPECT_FALSE(Platform::Init(c));
    EXPECT_TRUE(Logged("No display found: set DISPLAY, or run with --headless"));
    // A failed Init must look like one that never ran: size 0 and no GL functions.
    EXPECT_EQ(Platform::WindowWidth(), 0);
    EXPECT_EQ(Platform::GLGetProcAddress("glGetString"), nullptr);
}

TEST_F(PlatformTest, WhenVideoCannotStartInitFailsWithTheSameMessage) {
    // SDL has no driver of this name, so video fails to start although the variable is set. The
    // user gets the same message as with no display at all.
    env.Set("SDL_VIDEODRIVER", "no-such-driver");
    PlatformConfig c;
    c.windowed = true;
    EXPECT_FALSE(Platform::Init(c));
    EXPECT_TRUE(Logged("No display found: set DISPLAY, or run with --headless"));
    // And the platform can still start afterwards.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_TRUE(Platform::Init(Headless()));
}

TEST_F(PlatformTest, WindowedDefaultSizeAndFullScreenToggle) {
    // The offscreen driver lets a normal window be tested without a screen. The platform still
    // counts as windowed, which is why the default is 1280 x 720 and not the headless 1920 x 1080.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    PlatformConfig c;
    c.windowed = true;
    c.dataFolderOverride = (dir / "data").string();
    ASSERT_TRUE(Platform::Init(c));
    EXPECT_FALSE(Platform::IsHeadless());
    EXPECT_EQ(Platform::WindowWidth(), 1280);
    EXPECT_EQ(Platform::WindowHeight(), 720);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    Platform::ToggleFullscreen();
    EXPECT_EQ(Platform::WindowWidth(), desktop.w);
    EXPECT_EQ(Platform::WindowHeight(), desktop.h);
    // The second toggle has to bring back the size from before full screen, so the platform must
    // remember it.
    Platform::ToggleFullscreen();
    EXPECT_EQ(Platform::WindowWidth(), 1280);
    EXPECT_EQ(Platform::WindowHeight(), 720);
}

// A size with a zero in it is refused and the earlier width of 1024 stays. Headless, the
// full-screen toggle changes nothing either.
TEST_F(PlatformTest, SetWindowSizeChangesTheDrawableSize) {
    ASSERT_TRUE(Platform::Init(Headless(800, 600)));
    Platform::SetWindowSize(1024, 500);
    EXPECT_EQ(Platform::WindowWidth(), 1024);
    EXPECT_EQ(Platform::WindowHeight(), 500);
    Platform::SetWindowSize(0, 100);  // refused
    EXPECT_EQ(Platform::WindowWidth(), 1024);
    Platform::ToggleFullscreen();  // no full screen when headless
    EXPECT_EQ(Platform::WindowWidth(), 1024);
}

TEST_F(PlatformTest, InitTwiceKeepsTheWindowAndShutdownTwiceIsHarmless) {
    ASSERT_TRUE(Platform::Init(Headless(640, 480)));
    // The second Init reports success but ignores its configuration: the width stays 640. To get
    // other settings a caller has to call Shutdown first.
    EXPECT_TRUE(Platform::Init(Headless(320, 200)));
    EXPECT_EQ(Platform::WindowWidth(), 640);
    Platform::Shutdown();
    Platform::Shutdown();
    EXPECT_EQ(Platform::WindowWidth(), 0);
    EXPECT_FALSE(Platform::IsHeadless());
    // Pumping and swapping after Shutdown must simply return. There is nothing to compare, and the
    // test passes if neither call crashes.
    Platform::PumpEvents();
    Platform::SwapBuffers();
}

TEST_F(PlatformTest, DataFolderOverrideIsUsedAndCreated) {
    // With and without a slash at the end, the reported folder must end in exactly one. The suffix
    // length, 0 or 1, gives each round its own folder, so the second cannot pass on a folder made
    // by the first.
    for (std::string suffix : {"", "/"}) {
        fs::path wanted = dir / ("nested" + std::to_string(suffix.size())) / "data";
        PlatformConfig c = Headless();
        c.dataFolderOverride = wanted.string() + suffix;
        ASSERT_TRUE(Platform::Init(c));
        EXPECT_EQ(Platform::DataFolder(), wanted.string() + "/");
        EXPECT_TRUE(fs::is_directory(wanted));
        // Needed inside the loop, because an Init on a running platform keeps the old setup and
        // the second folder would not be used.
        Platform::Shutdown();
    }
}

TEST_F(PlatformTest, DataFolderDefaultsToThePerUserFolder) {
    PlatformConfig c = Headless();
    c.dataFolderOverride.clear();
    ASSERT_TRUE(Platform::Init(c));
    std::string folder = Platform::DataFolder();
    // The expected path starts at the XDG_DATA_HOME that SetUp pointed into the scratch folder, so
    // the real per-user folder is not touched.
    EXPECT_EQ(folder, (dir / "xdg" / "Kavro" / "Lumivarra").string() + "/");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PlatformTest, RealTimeIsMonotonicSecondsSinceInit) {
    ASSERT_TRUE(Platform::Init(Headless()));
    double t0 = Platform::RealTimeSeconds();
    SDL_Delay(20);
    double t1 = Platform::RealTimeSeconds();
    EXPECT_GE(t0, 0.0);
    // The upper limit catches a clock that counts from some other moment than Init. Below, 15 ms
    // are asked of a 20 ms wait to leave room for a coarse timer.
    EXPECT_LT(t0, 5.0);
    EXPECT_GE(t1 - t0, 0.015);
    EXPECT_GE(Platform::RealTimeSeconds(), t1);
}

TEST_F(PlatformTest, PreferredLocalesUseLanguageDashCountry) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "it_IT,en,pt_BR");
    EXPECT_EQ(Platform::PreferredLocales(), (std::vector<std::string>{"it-IT", "en", "pt-BR"}));
    // Hints belong to the whole process, so this one is cleared for later tests. The check above
    // is an EXPECT, which lets this line run even when it fails.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

TEST_F(PlatformTest, OpenURLRefusesAnythingButHttpAndHttps) {
    // Besides other schemes the list holds near misses: a scheme with nothing after it, one slash
    // instead of two, a longer scheme that begins with http, a space in front, and a space or line
    // break inside.
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(document.cookie)",
                                              "JavaScript:void(0)",
                                              "",
                                              "http://",
                                              "https:/example.org",
                                              "ftp://example.org/file",
                                              "httpx://example.org",
                                              " https://example.org",
                                              "https://example.org/a b",
                                              "https://example.org/\n--help",
                                              "mailto:someone@example.org",
                                              "data:text/html,<script>alert(1)</script>"};
    for (const std::string& url : refused) {
        // Emptied for each entry, so the message found below belongs to this one and not to an
        // earlier refusal.
        problems.clear();
        EXPECT_FALSE(Platform::IsAllowedURL(url)) << url;
        EXPECT_FALSE(Platform::OpenURL(url)) << url;
        EXPECT_TRUE(Logged("refusing")) << url;
    }
    for (const char* url :
         {"https://example.org/", "http://example.org/a?b=c#d", "HTTPS://EXAMPLE.ORG", "Http://x"}) {
        // Accepted entries are put just to the check and not to OpenURL, which would hand them to
        // the system. Upper and mixed case show that the scheme is compared without regard to
        // case.
        EXPECT_TRUE(Platform::IsAllowedURL(url)) << url;
    }
}

// Events pushed into SDL's queue, as the system would deliver them, come out
// of Input after PumpEvents and BeginFrame.
class PlatformEventTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(Platform::Init(Headless(800, 600)));
        Platform::PumpEvents();  // drain what opening the window queued
        Input::Clear();
    }
    // The order matters: PumpEvents moves SDL's queue into Input, and BeginFrame then turns what
    // arrived into this frame's state. The window height is passed in because SDL counts y from
    // the top and Input from the bottom.
    void Frame() {
        Platform::PumpEvents();
        time += 1.0 / 60.0;
        Input::BeginFrame(time, Platform::WindowHeight());
    }
    // Finger positions are fractions of the window from 0 to 1, not pixels. SDL_PushEvent returns
    // 1 when the event was queued, so a filtered event is reported here and not as a puzzling
    // failure later.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // `which` names the source of the event. SDL_TOUCH_MOUSEID there marks a mouse event that SDL
    // derived from a touch, while 0 acts as an ordinary mouse.
    static void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // Advanced by Frame so that Input gets a rising time that does not depend on how fast the test
    // runs.
    double time = 0;
};

TEST_F(PlatformEventTest, FingersBecomeTouchesInBottomLeftPixels) {
    PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The point 0.25, 0.25 of an 800 x 600 window is 200 from the left and 150 from the top, so y
    // is 600 - 150 = 450. The later move to the middle, (400, 300), gives the delta (200, -150).
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 450));
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::MouseFingerId);

    PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(400, 300));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(200, -150));

    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is reported for one frame, and the touch leaves the list in the next.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// SDL can report one contact both as a finger and as a mouse. The copies in both directions are
// dropped, otherwise a single press would count twice.
TEST_F(PlatformEventTest, TouchesMadeUpFromTheMouseAreIgnored) {
    PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PlatformEventTest, LeftMouseButtonIsFingerMouseFingerIdWhileHeld) {
    PushMotion(5, 5);  // not held: no touch
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    PushButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The mouse position is in pixels from the top, so y = 50 becomes 600 - 50 = 550. Moving down
    // to 60 makes the delta -10.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 550));

    PushMotion(130, 60);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));

    PushButton(SDL_MOUSEBUTTONUP, 130, 60);
    PushMotion(300, 300);  // released: no longer a touch
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The movement after the release arrived in the same frame but must not shift the ended touch,
    // which stays at (130, 600 - 60).
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 540));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PlatformEventTest, LosingFocusCancelsHeldContacts) {
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    // Both contacts stay in the list for one more frame as Canceled, so that code following them
    // learns of the end.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    PushButton(SDL_MOUSEBUTTONUP, 100, 50);  // the late release is not a new contact
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

struct KeyMapCase {
    SDL_Keycode sym;
    KeyCode key;
};

// GoogleTest finds this by its name and parameter type and prints the key's name for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const KeyMapCase& c, std::ostream* os) { *os << SDL_GetKeyName(c.sym); }

// The event fixture already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class PlatformKeyTest : public PlatformEventTest, public ::testing::WithParamInterface<KeyMapCase> {};

TEST_P(PlatformKeyTest, KeyPressAndReleaseReachInput) {
    const KeyMapCase& c = GetParam();
    PushKey(SDL_KEYDOWN, c.sym);
    // A held key sends repeats. This one arrives in the same frame as the press and must not spoil
    // the pressed state.
    PushKey(SDL_KEYDOWN, c.sym, /*repeat=*/true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    PushKey(SDL_KEYUP, c.sym);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_FALSE(Input::GetKey(c.key));
}

// Several SDL keys lead to one KeyCode: the Back key acts as Escape, the keypad's Enter as Return
// and its digits as the normal digits. The case names use the index, since GoogleTest allows just
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Platform, PlatformKeyTest,
                         ::testing::Values(KeyMapCase{SDLK_ESCAPE, KeyCode::Escape},
                                           KeyMapCase{SDLK_AC_BACK, KeyCode::Escape},
                                           KeyMapCase{SDLK_RETURN, KeyCode::Return},
                                           KeyMapCase{SDLK_KP_ENTER, KeyCode::Return},
                                           KeyMapCase{SDLK_SPACE, KeyCode::Space},
                                           KeyMapCase{SDLK_BACKSPACE, KeyCode::Backspace},
                                           KeyMapCase{SDLK_UP, KeyCode::Up}, KeyMapCase{SDLK_DOWN, KeyCode::Down},
                                           KeyMapCase{SDLK_LEFT, KeyCode::Left},
                                           KeyMapCase{SDLK_RIGHT, KeyCode::Right}, KeyMapCase{SDLK_F1, KeyCode::F1},
                                           KeyMapCase{SDLK_F7, KeyCode::F7}, KeyMapCase{SDLK_F11, KeyCode::F11},
                                           KeyMapCase{SDLK_a, KeyCode::A}, KeyMapCase{SDLK_m, KeyCode::M},
                                           KeyMapCase{SDLK_z, KeyCode::Z}, KeyMapCase{SDLK_0, KeyCode::Num0},
                                           KeyMapCase{SDLK_9, KeyCode::Num9}, KeyMapCase{SDLK_KP_0, KeyCode::Num0},
                                           KeyMapCase{SDLK_KP_5, KeyCode::Num5}),
                         [](const auto& info) { return "Key" + std::to_string(info.index); });

TEST_F(PlatformEventTest, UnknownKeysAreNotReported) {
    PushKey(SDL_KEYDOWN, SDLK_F12);
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT);
    Frame();
    // Walks the numeric range from None to Num9, so a key without a mapping that was reported
    // under some other code would also be caught.
    for (int k = static_cast<int>(KeyCode::None); k <= static_cast<int>(KeyCode::Num9); ++k) {
        EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(k))) << k;
    }
}

TEST_F(PlatformEventTest, QuitAndWindowCloseRequestQuit) {
    EXPECT_FALSE(Platform::QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Platform::PumpEvents();
    EXPECT_TRUE(Platform::QuitRequested());

    Platform::Shutdown();
    ASSERT_TRUE(Platform::Init(Headless()));
    // Pumping before the check would also bring up a quit event left in the queue from the
    // previous run, not just a flag that was not reset.
    Platform::PumpEvents();
    EXPECT_FALSE(Platform::QuitRequested()) << "a new Init starts without a pending quit";
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Platform::PumpEvents();
    EXPECT_TRUE(Platform::QuitRequested());

    Platform::Shutdown();
    ASSERT_TRUE(Platform::Init(Headless()));
    // The third way to ask for a quit is the direct call, which takes effect at once without
    // pumping any events.
    Platform::RequestQuit();
    EXPECT_TRUE(Platform::QuitRequested());
}

}  // namespace
