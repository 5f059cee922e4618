#pragma once
// The orbit scene's budget: the app's CPU time of one frame at the fastest
// speed (5.00x), every orbit line recomputed and drawn.
namespace Bench {
void RegisterPlanetsBenchmarks();
}
