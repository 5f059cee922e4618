// The benchmark binary. Measures the empty-window floor first, then runs the
// benchmarks, and with --table FILE writes the summary table (markdown) with
// each figure's budget.
//   lumivarra_bench [--table FILE] [--benchmark_filter=...]
//   lumivarra_bench --session LOADS OUT    (the child of BM_Session)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/InfoSceneBench.h"
#include "bench/MassSceneBench.h"
#include "bench/MenuBench.h"
#include "bench/PlanetsBench.h"
#include "bench/ProcessBench.h"
#include "bench/SceneBench.h"
#include "bench/SceneChangeBench.h"
#include "bench/SurfaceBench.h"
#include "bench/SessionRun.h"

int main(int argc, char** argv) {
    // The offscreen video driver needs no display; the dummy audio driver no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc == 4 && std::strcmp(argv[1], "--session") == 0) return Bench::RunSession(std::atoi(argv[2]), argv[3]);

    std::string table;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) {
            table = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;
    Bench::MeasureFloor();
    Bench::RegisterSceneBenchmarks();
    Bench::RegisterSceneChangeBenchmarks();
    Bench::RegisterMenuBenchmarks();
    Bench::RegisterInfoSceneBenchmarks();
    Bench::RegisterPlanetsBenchmarks();
    Bench::RegisterMassSceneBenchmarks();
    Bench::RegisterSurfaceBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    Bench::StopInProcessApp();
    benchmark::Shutdown();
    if (!table.empty()) std::ofstream(table) << Bench::TableMarkdown();
    return 0;
}
