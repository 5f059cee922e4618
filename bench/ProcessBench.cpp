// Figures of the real binary measured from outside, against the empty-window
// floor of the same run:
//   BM_StartToFirstPresentedFrame  spawn -> the first scene's first frame
//                                  drawn, presented and finished (the process's
//                                  own stamp), and spawn -> exit; median of 9,
//                                  each run beside one of the floor measured the same way
//   BM_PeakMemoryAtFirstFrame      that process's peak resident memory over the floor's
//   BM_Session                     main <-> information, the loads of a scripted
//                                  real-time session in a child process
//   BM_AppRunPeakMemory/<path>     the real binary in a window along one heavy
//                                  path (main <-> information twice, the menu,
//                                  the planetarium, the balance, the sizes, a
//                                  surface, a quiz) in real time at its own pace
//                                  (nothing waits for the GPU but the app): peak memory
//   BM_PackageSize                 every file the package installs: the stripped
//                                  binary, content, fonts, desktop entry, icons, licences
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/ProcessBench.h"
#include "bench/SessionRun.h"

namespace Bench {
namespace {
namespace fs = std::filesystem;

constexpr int kRuns = 5;
constexpr double kStartBudgetFactor = 1.5;
constexpr double kMemoryBudgetMiB = 60;
constexpr double kPackageBudgetMB = 20;
constexpr double kFrameDeadline = 1.0 / 60.0;

// Runs of the start-up pair: the floor and the app, alternating, so both see
// the same machine load.
constexpr int kStartPairs = 9;

std::vector<std::string> FirstFrameCommand(const std::string& stamp) {
    const std::string script = WriteScratchFile("first-frame.txt", "quit\n");
    return {AppBinary(), "--window", "--size", "1920x1080", "--data-dir", Scratch() + "/data-start", "--script", script,
            "--first-frame-stamp", stamp};
}

std::vector<ProcessRun>& StartRuns() {
    static std::vector<ProcessRun> runs;
    return runs;
}

std::string AgainstFloor(double app, double floor) {
    char text[96];
    std::snprintf(text, sizeof text, " (%.2f× the floor's %s)", floor > 0 ? app / floor : 0.0, Ms(floor).c_str());
    return text;
}

// Both processes write the moment their first frame was presented and
// finished by the GPU; the clock stops there, not at their exit (which adds
// the teardown of the context and, in the app, of its scene and workers).
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
    const std::string stamp = Scratch() + "/first-frame.stamp";
    std::vector<double> appFirst, floorFirst, appExit, floorExit;
    for (auto _ : state) {
        std::remove(stamp.c_str());
        const ProcessRun floor = RunProcess({EmptyWindowBinary(), stamp});
        const double floorSeconds = SecondsToStamp(floor, stamp);
        std::remove(stamp.c_str());
        const ProcessRun run = RunProcess(FirstFrameCommand(stamp));
        const double appSeconds = SecondsToStamp(run, stamp);
        if (run.status != 0 || floor.status != 0 || appSeconds <= 0 || floorSeconds <= 0) {
            state.SkipWithError("the app or the floor did not show its first frame and exit cleanly");
            break;
        }
        StartRuns().push_back(run);
        appFirst.push_back(appSeconds);
        floorFirst.push_back(floorSeconds);
        appExit.push_back(run.seconds);
        floorExit.push_back(floor.seconds);
        state.SetIterationTime(appSeconds);
    }
    const double first = Median(appFirst), firstFloor = Median(floorFirst);
    const double budget = kStartBudgetFactor * firstFloor;
    state.counters["floor_ms"] = firstFloor * 1000;
    state.counters["ratio"] = firstFloor > 0 ? first / firstFloor : 0.0;
    Record("Start → first frame of the first scene presented and finished (median of 9, alternating with the floor)",
           Ms(first) + AgainstFloor(first, firstFloor), "≤ 1.5× floor = " + Ms(budget), first > 0 && first <= budget);
    const double exit = Median(appExit), exitFloor = Median(floorExit);
    Record("Start → exit after the first frame (median of 9, alternating with the floor)", Ms(exit) + AgainstFloor(exit, exitFloor),
           "—", true);
}
BENCHMARK(BM_StartToFirstPresentedFrame)->UseManualTime()->Iterations(kStartPairs)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryAtFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (StartRuns().empty()) StartRuns().push_back(RunProcess(FirstFrameCommand(Scratch() + "/first-frame.stamp")));
    }
    std::vector<double> peaks;
    for (const ProcessRun& r : StartRuns()) peaks.push_back(r.peakMiB);
    const double over = Median(peaks) - FloorPeakMiB();
    state.counters["over_floor_MiB"] = over;
    Record("Peak memory at the first frame, over the floor's", MiB(over), "≤ " + MiB(kMemoryBudgetMiB), over <= kMemoryBudgetMiB);
}
BENCHMARK(BM_PeakMemoryAtFirstFrame)->Iterations(1);

void BM_Session(benchmark::State& state) {
    const int loads = static_cast<int>(state.range(0));
    SessionResult result;
    ProcessRun run;
    for (auto _ : state) {
        const std::string out = Scratch() + "/session.txt";
        run = RunProcess({SelfBinary(), "--session", std::to_string(loads), out});
        if (run.status != 0 || !ReadSessionResult(out, result)) state.SkipWithError("the session failed");
    }
    const double over = run.peakMiB - FloorPeakMiB();
    state.counters["over_floor_MiB"] = over;
    state.counters["worst_frame_ms"] = result.worstFrame * 1000;
    state.counters["frames_over_16.7ms"] = result.framesOver;
    const std::string what = "Session of " + std::to_string(result.loads) + " loads (main ↔ information, " +
                             std::to_string(result.frames) + " real-time frames)";
    Record(what + ": peak memory over the floor's", MiB(over), "≤ " + MiB(kMemoryBudgetMiB), over <= kMemoryBudgetMiB);
    Record(what + ": resident memory after the first round trip → at the end", MiB(result.residentEarly) + " → " + MiB(result.residentEnd),
           "flat (≤ +5 MiB)", result.residentEnd - result.residentEarly <= 5.0);
    Record(what + ": worst frame / frames over 16.7 ms", Ms(result.worstFrame) + " / " + std::to_string(result.framesOver), "≤ 16.7 ms / 0",
           result.worstFrame <= kFrameDeadline && result.framesOver == 0);
    Record(what + ": main-thread CPU per frame, mean / worst / frames over 16.7 ms (without the GPU wait)",
           Ms(result.cpuMeanFrame) + " / " + Ms(result.cpuWorstFrame) + " / " + std::to_string(result.cpuFramesOver),
           "worst ≤ 16.7 ms / 0", result.cpuWorstFrame <= kFrameDeadline && result.cpuFramesOver == 0);
}
BENCHMARK(BM_Session)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// The heavy paths of the app, each the real binary in a window from the home
// screen in real time at its own pace, measured by its peak resident memory
// over the floor's: the worst moment is a scene change, when the old
// scene's art, the next one's decoded ahead and its uploads could coexist.
struct AppPath {
    const char* name;    // benchmark name after BM_AppRunPeakMemory/
    const char* what;    // the table row
    const char* script;  // from Main_Scene
};
const AppPath kAppPaths[] = {
    {"Information", "main ↔ information twice (15 s)",
     "wait 3\npost evButtonInfoPressed\nwait 3\nexpect-scene Info_Quarvelini\nkey back\nwait 3\n"
     "expect-scene Main_Scene\npost evButtonInfoPressed\nwait 3\nkey back\nwait 3\nexpect-scene Main_Scene\nquit\n"},
    {"Menu", "main → solar-system menu → main",
     "wait 3\npost evButtonExplorePressed\nwait 7\nexpect-scene Menu_Scene\nkey back\nwait 3\nexpect-scene Main_Scene\nquit\n"},
    {"Planets", "main → menu → planetarium → menu",
     "set-pref Quiz_Finale_Ok 1\nwait 3\npost evButtonExplorePressed\nwait 7\nexpect-scene Menu_Scene\n"
     "post evPlanetButtonPressed\nwait 3\nexpect-scene Planets_Scene\nkey back\nwait 3\nexpect-scene Menu_Scene\nquit\n"},
    {"Mass", "main → balance → main",
     "wait 3\npost evButtonMassReleased\nwait 3\nexpect-scene Mass_Scene\nkey back\nwait 3\nexpect-scene Main_Scene\nquit\n"},
    {"Dimension", "main → sizes → main",
     "wait 3\npost evButtonDimensionReleased\nwait 3\nexpect-scene Dimension_Scene\nkey back\nwait 3\n"
     "expect-scene Main_Scene\nquit\n"},
    {"Surface", "main → menu → asteroids' information → their surface → information",
     "wait 3\npost evButtonExplorePressed\nwait 7\nexpect-scene Menu_Scene\npost evAsteroidsPressed\nwait 2.5\n"
     "expect-scene InfoPlanet_Scene\npost evSurfacePressed\nwait 2.5\nexpect-scene Surface_Scene_Asteroids\nkey back\n"
     "wait 2.5\nexpect-scene InfoPlanet_Scene\nquit\n"},
    {"Quiz", "main → menu → first quiz → menu",
     "set-pref Moon 1\nwait 3\npost evButtonExplorePressed\nwait 7\nexpect-scene Menu_Scene\npost evQuiz_1_Pressed\n"
     "wait 3\nexpect-scene Quiz_Scene\nkey back\nwait 3\nexpect-scene Menu_Scene\nquit\n"},
};

void AppRunPeakMemory(benchmark::State& state, const AppPath& path) {
    ProcessRun run;
    for (auto _ : state) {
        const std::string name = std::string("app-run-") + path.name;
        const std::string script = WriteScratchFile(name + ".txt", path.script);
        run = RunProcess({AppBinary(), "--window", "--size", "1920x1080", "--lang", "it-IT", "--scene", "Main_Scene",
                          "--data-dir", Scratch() + "/data-" + name, "--script", script});
        if (run.status != 0) state.SkipWithError("the app run failed");
    }
    const double over = run.peakMiB - FloorPeakMiB();
    state.counters["over_floor_MiB"] = over;
    Record(std::string("The app binary, ") + path.what + " in real time: peak memory over the floor's", MiB(over),
           "≤ " + MiB(kMemoryBudgetMiB), over <= kMemoryBudgetMiB);
}

[[maybe_unused]] const bool g_appPaths = [] {
    for (const AppPath& path : kAppPaths)
        benchmark::RegisterBenchmark((std::string("BM_AppRunPeakMemory/") + path.name).c_str(),
                                     [&path](benchmark::State& s) { AppRunPeakMemory(s, path); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

double FileMB(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return ec ? 0.0 : static_cast<double>(size) / 1e6;
}

// What tools/package.sh ships: the build installed (stripped, as the .deb's
// files are) into a scratch prefix and every installed file counted.
void BM_PackageSize(benchmark::State& state) {
    double binary = 0, content = 0, fonts = 0, other = 0;
    for (auto _ : state) {
        const fs::path prefix = fs::path(Scratch()) / "installed";
        std::error_code ec;
        fs::remove_all(prefix, ec);
        const ProcessRun install = RunProcess({LUMIVARRA_CMAKE, "--install", LUMIVARRA_BUILD_DIR, "--prefix", prefix.string(), "--strip"});
        if (install.status != 0) state.SkipWithError("cmake --install failed");
        const fs::path contentDir = prefix / "share" / "lumivarra" / "content";
        const fs::path fontDir = contentDir / "resources" / "Fonts";
        binary = content = fonts = other = 0;
        for (const auto& e : fs::recursive_directory_iterator(prefix)) {
            if (!e.is_regular_file()) continue;
            const fs::path& p = e.path();
            const auto under = [&p](const fs::path& dir) {
                const std::string d = dir.string() + "/";
                return p.string().compare(0, d.size(), d) == 0;
            };
            const double mb = FileMB(p);
            if (p == prefix / "bin" / "lumivarra") binary += mb;
            else if (under(fontDir)) fonts += mb;
            else if (under(contentDir)) content += mb;
            else other += mb;
        }
        if (binary == 0) state.SkipWithError("no installed binary");
    }
    const double total = binary + content + fonts + other;
    state.counters["binary_MB"] = binary;
    state.counters["content_MB"] = content;
    state.counters["fonts_MB"] = fonts;
    char text[160];
    std::snprintf(text, sizeof text, "%.1f MB (binary %.1f, content %.1f, fonts %.1f, other %.2f)", total, binary, content,
                  fonts, other);
    char budget[32];
    std::snprintf(budget, sizeof budget, "≤ %.0f MB", kPackageBudgetMB);
    Record("Package: stripped binary + content + fonts", text, budget, total <= kPackageBudgetMB);
}
BENCHMARK(BM_PackageSize)->Iterations(1);

}  // namespace

void MeasureFloor() {
    std::vector<double> times, peaks;
    for (int i = 0; i < kRuns; ++i) {
        const ProcessRun run = RunProcess({EmptyWindowBinary()});
        if (run.status != 0) continue;
        times.push_back(run.seconds);
        peaks.push_back(run.peakMiB);
    }
    SetFloor(Median(times), Median(peaks));
}

}  // namespace Bench
