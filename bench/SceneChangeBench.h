#pragma once
// Scene changes as the app makes them (through its fade, or the splash's
// timed change), in the app started in process: the main thread's worst
// frame from the request until a second after the new scene appeared.
namespace Bench {
void RegisterSceneChangeBenchmarks();
}
