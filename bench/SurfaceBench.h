#pragma once
// The surface scenes at their effects' peaks: the app's CPU time of one frame
// (touches, routines, animations, particles; no drawing) while the effect
// is at its fullest, with the particles alive then, for every body; and the
// drawn frame of the busiest one.
namespace Bench {
void RegisterSurfaceBenchmarks();
}
