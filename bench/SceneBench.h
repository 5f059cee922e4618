#pragma once
// Registration of the per-scene benchmarks (one per real scene).
namespace Bench {
void RegisterSceneBenchmarks();
}
