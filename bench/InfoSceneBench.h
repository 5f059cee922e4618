#pragma once
// The information scene's budgets for its heaviest bodies (the Sun, Saturn):
// its load once its resources are in use, and the app's CPU time of one
// frame after the opening (the model spinning, the gauges drawn).
namespace Bench {
void RegisterInfoSceneBenchmarks();
}
