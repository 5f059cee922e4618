#pragma once
// The balance scene while a child drags a third body's icon over it with
// both pans full: the CPU of one frame of the app's own work (input, the
// list's drag handling, the dragged image, the balance, the bodies' spin and
// the pans' sparkles), and the main thread's CPU of a drawn frame.
namespace Bench {
void RegisterMassSceneBenchmarks();
}
