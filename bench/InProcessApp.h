#pragma once
// The app started inside the benchmark process: a real (offscreen) window at
// 1920x1080, so every Application::Frame draws and presents like the app.
#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace Bench {

// Starts it once; false when no window can be made here.
bool StartInProcessApp();
void StopInProcessApp();
// One frame of the app; with finish, waits for the GPU before returning.
void AppFrame(bool finish);
// Drops every scene object that does not survive loads, under a new empty
// scene named `name`.
void EmptyScene(const std::string& name);

// What a timed load finds before it starts.
enum class LoadKind {
    Warm,        // every resource of the scene cached
    Cold,        // nothing cached: every image decoded, every file read
    Prefetched,  // nothing cached, but the scene read ahead to the end first (as
                 // the fade before a scene change does; its time is not counted)
};
const char* LoadKindName(LoadKind kind);  // "warm", "cold", "prefetched"

// Loads `scene` once per iteration of `state`, each time from an empty scene
// (prepared as `kind` says), timing its build and its first frame as the
// iteration's time; returns the times in seconds.
std::vector<double> TimeSceneLoads(benchmark::State& state, const std::string& scene, LoadKind kind);

// The main thread's CPU time of one frame per iteration of `state`, in
// seconds: with `draw` a whole app frame (the GPU then catches up outside the
// measure), else the app's own work only (a world step of 1/60 s).
// `beforeEach` (optional) runs before each measured frame, outside it.
std::vector<double> TimeFrames(benchmark::State& state, bool draw, const std::function<void()>& beforeEach = {});

// One app frame with the renderer counting covered pixels: the fill work of
// the frame as multiples of the screen's pixels, e.g. "2.40× the screen
// (opaque 1.00, blended 1.40)" (clears not included).
std::string FrameCoverage();

// The scenes a user can reach (test scenes left out).
const char* const* RealScenes();
int RealSceneCount();

}  // namespace Bench
