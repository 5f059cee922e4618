#pragma once
// MyTouchPhase: the phase of a touch record as the input manager dispatches
// it. Stationary comes before moved here, unlike the engine's own numbering;
// the two are mapped by name, never by number.
namespace Kavro::Framework {

// Phase of a touch in the current frame (also InputManager::MyTouchPhase).
enum class MyTouchPhase : int {
    enBegan = 0,
    enStationary = 1,
    enMoved = 2,
    enEnded = 3,
    enCanceled = 4,
};

// "enBegan", "enStationary", ... (log lines).
inline const char* MyTouchPhaseName(MyTouchPhase phase) {
    switch (phase) {
        case MyTouchPhase::enBegan: return "enBegan";
        case MyTouchPhase::enStationary: return "enStationary";
        case MyTouchPhase::enMoved: return "enMoved";
        case MyTouchPhase::enEnded: return "enEnded";
        case MyTouchPhase::enCanceled: return "enCanceled";
    }
    return "enCanceled";
}

}  // namespace Kavro::Framework
