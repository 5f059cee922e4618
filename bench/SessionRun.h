#pragma once
// A scripted real-time session of the app, run in a child process of the
// benchmark binary (`lumivarra_bench --session LOADS OUT`): the main scene and
// the information scene in turn, each change through the app's own fade,
// every frame timed with the GPU finished and the resident memory sampled.
#include <string>

namespace Bench {

struct SessionResult {
    int loads = 0;
    int frames = 0;
    int framesOver = 0;        // frames longer than 16.7 ms
    double worstFrame = 0;     // seconds
    double residentEarly = 0;  // MiB, after the first round trip
    double residentEnd = 0;    // MiB, at the end
    double residentPeak = 0;   // MiB, largest sample
    // The main thread's own CPU time per frame (the app and the GL driver's
    // front end, without the wait for the GPU): the frames a device with a
    // real GPU could miss because of the app itself.
    int cpuFramesOver = 0;     // frames whose main-thread CPU time exceeds 16.7 ms
    double cpuWorstFrame = 0;  // seconds
    double cpuMeanFrame = 0;   // seconds
};

// Runs the session in this process and writes the result to outPath.
// Returns the process exit status (0 when every scene change happened).
int RunSession(int loads, const std::string& outPath);
bool ReadSessionResult(const std::string& path, SessionResult& out);
// This benchmark binary.
std::string SelfBinary();

}  // namespace Bench
