/*
 * Starts child processes and reads their time, memory and exit status from the outside, beside
 * small helpers for clocks, medians and scratch files. RunProcess blocks until the child ends and
 * records when it was spawned; SecondsToStamp then sets that reading against a stamp the child
 * left in a file. Both sides must use the same steady clock for the difference to mean anything.
 */
#include "bench/BenchSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace Bench {
namespace fs = std::filesystem;

std::string Scratch() {
    // The static initialiser runs once, so every later call returns the same folder; the process
    // id keeps parallel runs apart.
    static const std::string dir = [] {
        fs::path d = fs::temp_directory_path() / ("lumivarra-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d.string();
    }();
    return dir;
}

ProcessRun RunProcess(const std::vector<std::string>& argv) {
    ProcessRun run;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // Inherited settings are left out so that the child sees just one value for each name; 16
        // is the length of either prefix with its equals sign.
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) == 0 || std::strncmp(*e, "SDL_AUDIODRIVER=", 16) == 0) continue;
        env.emplace_back(*e);
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    // Pointers are taken only once env is complete, since a growing vector may move its strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a path to the binary.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    // Set only after a successful spawn, so 0 tells SecondsToStamp that nothing was started.
    run.startedAt = std::chrono::duration<double>(t0.time_since_epoch()).count();
    int raw = 0;
    struct rusage usage {};
    // wait4 reaps this one child and returns its own resource usage, not a total over all
    // children.
    if (wait4(pid, &raw, 0, &usage) != pid) return run;
    const auto t1 = std::chrono::steady_clock::now();
    run.seconds = std::chrono::duration<double>(t1 - t0).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

double SecondsToStamp(const ProcessRun& run, const std::string& stampFile) {
    std::ifstream in(stampFile);
    long long ns = 0;
    if (!(in >> ns) || ns <= 0 || run.startedAt <= 0) return -1;
    // A spawn at 100 s and a stamp of 100250000000 ns give 0.25 s.
    return static_cast<double>(ns) * 1e-9 - run.startedAt;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // statm counts in pages: 25600 pages of 4096 bytes are 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string WriteScratchFile(const std::string& name, const std::string& text) {
    const std::string path = (fs::path(Scratch()) / name).string();
    std::ofstream(path) << text;
    return path;
}

std::string AppBinary() { return LUMIVARRA_BINARY; }
std::string EmptyWindowBinary() { return LUMIVARRA_EMPTY_WINDOW; }
std::string ContentDir() { return LUMIVARRA_CONTENT_DIR; }

}  // namespace Bench
