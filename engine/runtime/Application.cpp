#include "engine/runtime/Application.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ImageData.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScenePrefetch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"

namespace Engine {

std::string Application::FindContent(const std::string& given, const std::string& executableFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto isContent = [](const std::string& dir) { return FileSystem::IsFolder(dir + "/scenes"); };
    if (!given.empty()) {
        if (!isContent(given)) Log::Error("Application: --content '" + given + "' holds no scenes/ folder");
        return given;
    }
    // Content packed with the program (Android's assets) has no path in the
    // file system to canonicalise.
    const std::string packed = FileSystem::PackedContent();
    if (!packed.empty() && isContent(packed)) {
        Log::Info("Application: content packed with the program");
        return packed;
    }
    std::vector<std::string> tried;
    if (!executableFolder.empty()) {
        // A portable folder: the program with its content beside it.
        tried.push_back(executableFolder + "content");
        // A build tree: a one-line file naming the content the build was made from.
        std::ifstream pointer(executableFolder + "lumivarra.content");
        std::string line;
        if (pointer && std::getline(pointer, line) && !line.empty()) tried.push_back(line);
        // An installation: <prefix>/bin/<program> and <prefix>/share/<product>/content.
        std::string product = Platform::ProductName();
        for (char& c : product) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        tried.push_back(executableFolder + "../share/" + product + "/content");
    }
    tried.push_back("content");
    for (const std::string& dir : tried)
        if (isContent(dir)) {
            const std::string found = fs::weakly_canonical(dir, ec).string();
            Log::Info("Application: content from " + found);
            return found;
        }
    std::string list;
    for (const std::string& dir : tried) list += (list.empty() ? "" : ", ") + dir;
    Log::Error("Application: no content found (looked in " + list + "); pass --content DIR");
    return "content";
}
namespace {

constexpr int kSampleRate = 44100;
// Real-time frames longer than this are clamped, so a stall (a breakpoint, a
// slow load) does not make everything jump.
constexpr double kMaxRealDt = 0.1;
// Uploading a scene read ahead fills a frame's main-thread time up to this
// (a fade's frames are light; a short fade has few of them, so each carries
// what it can), leaving room for one upload step past it inside 1/60 s.
constexpr double kUploadFillSeconds = 0.010;
// The least a frame uploads when its own work already took the fill.
constexpr double kUploadLeastSeconds = 0.001;

struct AppState {
    AppConfig config;
    bool running = false;
    bool quitRequested = false;
    int exitStatus = 0;
    Application::RenderFunction render;
    std::vector<std::pair<int, std::function<void()>>> inputSystems;
    bool returnFreedMemory = false;  // a load freed resources: the heap is trimmed on a later, lighter frame
    int nextSystemId = 1;
    Application::ScriptFactory scriptFactory;
    std::unique_ptr<FrameDriver> script;
    WavWriter wav;
    bool recording = false;
    std::vector<float> mixBuffer;
    double audioClock = 0;  // seconds of audio produced in headless runs
    double lastRealTime = 0;
    int logListener = 0;
    int sceneListener = 0;
    bool graphics = false;
    std::unique_ptr<RenderTarget> offscreen;
    std::function<std::string()> startFallback;
    double startFallbackSeconds = 0;
    double startFallbackAt = -1;  // frame-clock time of the pending fallback load, < 0 none
    bool firstFrameStamped = false;
};

AppState& S() {
    static AppState s;
    return s;
}

// Decoded images and audio are megabytes each and freed soon after (once
// uploaded, once a scene is gone). glibc raises its threshold for giving
// such blocks their own pages after the first one is freed, so later ones
// came from the heap and stayed resident after being freed; a fixed
// threshold returns them to the system at once. Few arenas: the decode
// workers' freed blocks do not each sit in an arena of their own. A fixed
// threshold also stops glibc raising its trim threshold (free space at the
// top of the heap it gives back) with it, which stayed at 128 KiB: blocks
// below the threshold that a frame takes and frees (the GL driver's vertex
// buffers) were given back and faulted in anew every frame. Free space up to
// twice the threshold stays, as glibc's own policy would keep it; the heap is
// trimmed whole after a scene change anyway.
void SetAllocationPolicy() {
#if defined(__GLIBC__)
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
    mallopt(M_ARENA_MAX, 2);
#endif
}

// After a scene change freed what the old scene alone used: the heap's free
// space goes back to the system too.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The first frame is on screen: once the GPU has finished it, the monotonic
// clock's reading goes to the file asked for (a start-up measurement
// compares it with the moment the process was started).
void StampFirstFrame(const std::string& file) {
    Renderer::Finish();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    std::ofstream out(file, std::ios::trunc);
    out << ns << "\n";
    if (!out) Log::Error("Cannot write the first-frame stamp '" + file + "'");
}

void ProduceHeadlessAudio(double dt) {
    AppState& s = S();
    double target = s.audioClock + dt;
    long long have = std::llround(s.audioClock * kSampleRate);
    long long want = std::llround(target * kSampleRate);
    s.audioClock = target;
    int frames = static_cast<int>(want - have);
    if (frames <= 0) return;
    s.mixBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    AudioMixer::Get().Mix(s.mixBuffer.data(), frames);
    if (s.recording) s.wav.Append(s.mixBuffer.data(), frames);
}

}  // namespace

const AppConfig& Application::Config() { return S().config; }
bool Application::IsRunning() { return S().running; }
void Application::SetRenderFunction(RenderFunction fn) { S().render = std::move(fn); }
void Application::SetScriptFactory(ScriptFactory factory) { S().scriptFactory = std::move(factory); }

void Application::SetStartFailureFallback(std::function<std::string()> next, double seconds) {
    S().startFallback = std::move(next);
    S().startFallbackSeconds = seconds;
}

int Application::AddInputSystem(std::function<void()> system) {
    int id = S().nextSystemId++;
    S().inputSystems.emplace_back(id, std::move(system));
    return id;
}

void Application::RemoveInputSystem(int id) {
    auto& v = S().inputSystems;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

void Application::Quit(int exitStatus) {
    S().quitRequested = true;
    if (exitStatus != 0) S().exitStatus = exitStatus;
}
bool Application::QuitRequested() { return S().quitRequested; }
int Application::ExitStatus() { return S().exitStatus; }

std::string Application::DeviceLanguage() {
    if (!S().config.lang.empty()) return S().config.lang;
    auto locales = Platform::PreferredLocales();
    return locales.empty() ? std::string("en") : locales.front();
}

bool Application::Start(const AppConfig& config) {
    AppState& s = S();
    SetAllocationPolicy();
    s.config = config;
    s.quitRequested = false;
    s.exitStatus = 0;
    s.audioClock = 0;
    s.firstFrameStamped = false;

    if (config.hasSeed) Random::Seed(config.seed);
    else Random::SeedFromClock();
    Time::Reset();
    Time::SetFixedStep(config.fixedDt);

    if (!config.traceFile.empty() && !Trace::Open(config.traceFile))
        Log::Error("Cannot write the trace file '" + config.traceFile + "'");
    s.logListener = Log::AddListener([](LogLevel level, const std::string& text) {
        Trace::Emit("log", {{"level", Log::LevelName(level)}, {"text", text}});
    });
    Preferences::SetObserver([](const std::string& key, const std::string& value) { Trace::Emit("pref", {{"key", key}, {"value", value}}); });

    PlatformConfig pc;
    pc.headless = config.headless;
    pc.windowed = config.windowed;
    pc.width = config.width;
    pc.height = config.height;
    pc.dataFolderOverride = config.dataDir;
    if (!Platform::Init(pc)) return false;
    s.graphics = true;
    Screen::SetSize(Platform::WindowWidth(), Platform::WindowHeight());
    if (config.headless) {
        int w = config.width > 0 ? config.width : 1920;
        int h = config.height > 0 ? config.height : 1080;
        Screen::SetSize(w, h);
    }
    // The shader programs of the last start are loaded as the driver's own
    // binaries instead of being compiled again.
    Renderer::SetProgramCacheFolder(Platform::DataFolder() + "ProgramCache/");
    Renderer::Init();

    Preferences::Open(Platform::DataFolder());
    Resources::SetContentRoot(FindContent(config.contentDir, Platform::ExecutableFolder()));
    if (!config.extraContentDirs.empty()) {
        for (const std::string& dir : config.extraContentDirs)
            if (!FileSystem::IsFolder(dir)) Log::Error("Application: --extra-content '" + dir + "' is not a folder");
        Resources::SetExtraContentRoots(config.extraContentDirs);
    }

    if (config.headless) {
        if (!config.audioOut.empty()) {
            s.recording = s.wav.Open(config.audioOut);
            if (!s.recording) Log::Error("Cannot write the audio file '" + config.audioOut + "'");
        }
    } else {
        AudioDevice::Open(AudioClip::kSampleRate, AudioClip::kChannels, [](float* out, int frames) { AudioMixer::Get().Mix(out, frames); });
    }

    s.sceneListener = Scenes::AddLoadedListener([](const std::string& name) { Trace::Emit("scene", {{"name", name}}); });

    if (!config.scriptFile.empty()) {
        std::string error = "no automation driver to run the script '" + config.scriptFile + "'";
        if (s.scriptFactory) s.script = s.scriptFactory(config, error);
        if (!s.script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            Log::Error(error);
            s.exitStatus = 2;
            Shutdown();
            return false;
        }
    }

    std::string first = config.firstScene.empty() ? Scenes::FirstSceneName() : config.firstScene;
    s.startFallbackAt = -1;
    if (first.empty() || !Scenes::LoadSceneImmediately(first)) {
        Log::Error("No first scene to load ('" + first + "')");
        if (s.startFallback) s.startFallbackAt = Time::TimeSinceStart() + s.startFallbackSeconds;
    }
    s.running = true;
    s.lastRealTime = Time::RealtimeSinceStartup();
    return true;
}

void Application::Frame() {
    AppState& s = S();
    Platform::PumpEvents();
    if (Platform::QuitRequested()) s.quitRequested = true;

    double dt;
    if (s.config.fixedDt > 0) {
        dt = s.config.fixedDt;
    } else {
        double now = Time::RealtimeSinceStartup();
        dt = std::min(now - s.lastRealTime, kMaxRealDt);
        s.lastRealTime = now;
    }
    if (!s.config.headless) Screen::SetSize(Platform::WindowWidth(), Platform::WindowHeight());
    StepFrame(dt);
}

void Application::StepFrame(double dt) {
    AppState& s = S();
    World& world = World::Get();
    const auto frameStart = std::chrono::steady_clock::now();
    world.BeginFrame(dt);
    if (s.startFallbackAt >= 0 && Time::TimeSinceStart() >= s.startFallbackAt) {
        s.startFallbackAt = -1;
        const std::string next = s.startFallback ? s.startFallback() : std::string();
        Log::Error("The first scene could not be shown; moving on to '" + next + "'");
        if (!next.empty()) Scenes::LoadScene(next);
    }
    if (s.script) {
        s.script->Tick();
        if (s.script->Finished()) {
            if (s.script->Status() != 0) Quit(s.script->Status());
            else if (s.config.headless) Quit(0);
        }
    }
    Input::BeginFrame(Time::TimeSinceStart(), Screen::Height());
    for (size_t i = 0; i < s.inputSystems.size(); ++i) s.inputSystems[i].second();
    world.RunStarts();
    world.RunUpdates();
    world.RunRoutines();
    world.RunAnimation();
    world.RunLateUpdates();

    // Drawing and audio belong to a started application; tests stepping the
    // world alone get neither.
    auto beforeSwap = std::chrono::steady_clock::now();
    if (s.running && !s.config.headless && s.render) {
        s.render(Screen::Width(), Screen::Height());
        beforeSwap = std::chrono::steady_clock::now();
        Platform::SwapBuffers();
        if (!s.firstFrameStamped && !s.config.firstFrameStamp.empty()) StampFirstFrame(s.config.firstFrameStamp);
        s.firstFrameStamped = true;
    }
    // While the GPU draws, the next scene's decoded images go up a few at a
    // time (a fade is running): its build then finds them uploaded.
    if (s.running && !Scenes::BuiltThisFrame()) {
        // The frame's own work so far, without the wait in the buffer swap.
        const double spent = std::chrono::duration<double>(beforeSwap - frameStart).count();
        ScenePrefetch::Step(std::max(kUploadLeastSeconds, kUploadFillSeconds - spent));
        // Handing the replaced scene's freed memory back to the system takes
        // a few milliseconds: not on the load frame, on the first one after
        // it with room for it.
        if (s.returnFreedMemory && spent < kUploadFillSeconds) {
            s.returnFreedMemory = false;
            ReturnFreedMemory();
        } else if (spent < kUploadFillSeconds && !Renderer::BuildProgramsAhead() && Renderer::ReleaseShaderCompiler()) {
            // Every program is built (each step on a frame of its own): the
            // shader compiler's state is freed and goes back to the system
            // on the next frame with room.
            s.returnFreedMemory = true;
        }
    }
    if (s.running && s.config.headless) ProduceHeadlessAudio(dt);
    world.EndFrame();
    // The replaced scene's objects are gone now: what only they used can go.
    if (Scenes::ReleaseUnusedAfterLoad() > 0 && s.running) s.returnFreedMemory = true;
}

bool Application::Screenshot(const std::string& path, std::string* reason) {
    AppState& s = S();
    auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    if (!s.graphics) return fail("no rendering in this run");
    // The picture has the screen's current size (it follows a resize).
    const int w = Screen::Width(), h = Screen::Height();
    if (!s.offscreen || s.offscreen->Width() != w || s.offscreen->Height() != h) {
        s.offscreen = RenderTarget::Create(w, h);
        if (!s.offscreen) return fail("no offscreen target of " + std::to_string(w) + "x" + std::to_string(h));
    }
    s.offscreen->Bind();
    if (s.render) s.render(w, h);
    std::vector<uint8_t> pixels;
    s.offscreen->ReadPixels(pixels);
    s.offscreen->Unbind();
    if (!SavePNG(path, w, h, pixels.data(), reason)) return false;
    Trace::Emit("screenshot", {{"file", path}});
    return true;
}

void Application::Resize(int width, int height) {
    AppState& s = S();
    if (s.graphics && !s.config.headless) {
        Platform::SetWindowSize(width, height);
        Screen::SetSize(Platform::WindowWidth(), Platform::WindowHeight());
        return;
    }
    Screen::SetSize(width, height);
}

void Application::Shutdown() {
    AppState& s = S();
    if (s.running) World::Get().Quit();
    s.running = false;
    AudioMixer::Get().StopAll();
    AudioDevice::Close();
    if (s.recording) s.wav.Close();
    s.recording = false;
    if (s.sceneListener) Scenes::RemoveLoadedListener(s.sceneListener);
    s.sceneListener = 0;
    Preferences::SetObserver(nullptr);
    if (s.logListener) Log::RemoveListener(s.logListener);
    s.logListener = 0;
    Trace::Close();
    s.offscreen.reset();
    if (s.graphics) {
        Renderer::Shutdown();
        Renderer::SetProgramCacheFolder("");
        Platform::Shutdown();
    }
    s.graphics = false;
    s.script.reset();
}

int Application::Run(const AppConfig& config) {
    if (!Start(config)) {
        int status = S().exitStatus != 0 ? S().exitStatus : 1;
        Shutdown();
        return status;
    }
    Platform::RunMainLoop([] {
        if (S().quitRequested) return false;
        Frame();
        return !S().quitRequested;
    });
    int status = S().exitStatus;
    Shutdown();
    return status;
}

}  // namespace Engine
