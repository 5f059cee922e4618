#pragma once
// Shared pieces of the benchmarks: child processes measured from the outside
// (wall time, peak resident memory), clocks, and the figures each benchmark
// leaves for the summary table (BenchTable.h).
#include <string>
#include <vector>

namespace Bench {

// A scratch folder for this process (scripts, data folders), made on first use.
std::string Scratch();

// One finished child process: wall seconds from spawn to exit, its peak
// resident memory and exit status (-1 when it could not run or was killed);
// the steady clock's reading at the spawn, seconds.
struct ProcessRun {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
    double startedAt = 0;
};
// Runs argv[0] with argv, stdout and stderr discarded, SDL on the offscreen
// video driver and the dummy audio driver (the machine needs no display).
ProcessRun RunProcess(const std::vector<std::string>& argv);

// Seconds from the run's spawn to the steady-clock stamp (nanoseconds) the
// process wrote to `stampFile`; -1 without one.
double SecondsToStamp(const ProcessRun& run, const std::string& stampFile);

// The median of values (0 for none).
double Median(std::vector<double> values);

// Wall clock and this thread's CPU clock, in seconds.
double WallSeconds();
double ThreadCpuSeconds();

// The resident memory of this process now, MiB.
double ResidentMiB();

// Writes text to a file in Scratch() and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& text);

// Paths baked in by the build.
std::string AppBinary();
std::string EmptyWindowBinary();
std::string ContentDir();

}  // namespace Bench
