/*
 * Plays a generated script of scene changes in the app, inside the calling process, and measures
 * each frame until the script quits it. RunSession writes its figures as one line of text and
 * ReadSessionResult reads them back by position, so the two field lists must change together.
 * SelfBinary gives the path of the running executable.
 */
#include "bench/SessionRun.h"

#include <GLES3/gl3.h>
#include <unistd.h>

#include <fstream>

#include "bench/BenchSupport.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scenes.h"

namespace Bench {
namespace {
constexpr double kFrameDeadline = 1.0 / 60.0;
// Seconds given to each change (the fade out, the load, the fade in).
constexpr double kChangeSeconds = 2.5;
}  // namespace

int RunSession(int loads, const std::string& outPath) {
    std::string script = "wait 3\n";
    // Even steps go to the information scene and odd ones back, so loads = 3 ends in
    // Info_Quarvelini. The scene is checked only after the full wait, so kChangeSeconds must cover
    // the whole change.
    for (int i = 0; i < loads; ++i) {
        const bool toInfo = i % 2 == 0;
        script += toInfo ? "post evButtonInfoPressed\n" : "key back\n";
        script += "wait " + std::to_string(kChangeSeconds) + "\n";
        script += std::string("expect-scene ") + (toInfo ? "Info_Quarvelini" : "Main_Scene") + "\n";
    }
    script += "quit\n";
    Engine::AppConfig config;
    config.windowed = true;
    config.width = 1920;
    config.height = 1080;
    config.hasSeed = true;
    config.seed = 11;
    config.lang = "it-IT";
    config.firstScene = "Main_Scene";
    config.dataDir = Scratch() + "/data-session";
    config.scriptFile = WriteScratchFile("session.txt", script);
    if (!Engine::Application::Start(config)) return 1;

    SessionResult r;
    r.loads = 0;
    double cpuTotal = 0;
    std::string scene = Engine::Scenes::GetActiveSceneName();
    while (!Engine::Application::QuitRequested()) {
        const double t0 = WallSeconds();
        const double c0 = ThreadCpuSeconds();
        Engine::Application::Frame();
        // CPU time is read before glFinish and wall time after it, so the wait for the GPU counts
        // in dt but not in cpu.
        const double cpu = ThreadCpuSeconds() - c0;
        glFinish();
        const double dt = WallSeconds() - t0;
        ++r.frames;
        cpuTotal += cpu;
        if (cpu > kFrameDeadline) ++r.cpuFramesOver;
        r.cpuWorstFrame = std::max(r.cpuWorstFrame, cpu);
        if (dt > kFrameDeadline) ++r.framesOver;
        r.worstFrame = std::max(r.worstFrame, dt);
        if (Engine::Scenes::GetActiveSceneName() != scene) {
            scene = Engine::Scenes::GetActiveSceneName();
            ++r.loads;
            // Two loads make one round trip, out and back. With fewer, residentEarly stays 0.
            if (r.loads == 2) r.residentEarly = ResidentMiB();
        }
        // Sampled on every 30th frame, so a brief rise between two samples goes unseen.
        if (r.frames % 30 == 0) r.residentPeak = std::max(r.residentPeak, ResidentMiB());
    }
    r.residentEnd = ResidentMiB();
    r.cpuMeanFrame = r.frames > 0 ? cpuTotal / r.frames : 0;
    const int status = Engine::Application::ExitStatus();
    Engine::Application::Shutdown();
    std::ofstream out(outPath);
    out << r.loads << ' ' << r.frames << ' ' << r.framesOver << ' ' << r.worstFrame << ' ' << r.residentEarly << ' '
        << r.residentEnd << ' ' << r.residentPeak << ' ' << r.cpuFramesOver << ' ' << r.cpuWorstFrame << ' '
        << r.cpuMeanFrame << '\n';
    return status;
}

bool ReadSessionResult(const std::string& path, SessionResult& r) {
    std::ifstream in(path);
    return static_cast<bool>(in >> r.loads >> r.frames >> r.framesOver >> r.worstFrame >> r.residentEarly >> r.residentEnd >>
                             r.residentPeak >> r.cpuFramesOver >> r.cpuWorstFrame >> r.cpuMeanFrame);
}

std::string SelfBinary() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace Bench
