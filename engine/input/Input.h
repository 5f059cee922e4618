#pragma once
// Raw touch and key state for one frame, built from queued platform events.
// The platform layer and the automation driver both feed it; game code reads
// it after BeginFrame. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Where a contact is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One contact as seen in the current frame.
struct Touch {
    int fingerId = -1;         // small stable id for the life of the contact; Input::MouseFingerId for the mouse
    Vec2 position{0};          // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0};     // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;          // 1, or n+1 for a quick repeat tap near the previous one
};

// Keys the engine understands; anything else is not reported.
enum class KeyCode {
    None,
    Escape, Return, Space, Backspace,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

// Per-frame touch list and key edges. Raw events are queued as they arrive
// and applied by BeginFrame, one transition per contact (and per key) per
// frame, so a press and release between two frames shows up as a press in
// one frame and a release in the next.
class Input {
public:
    // Finger id of the left mouse button, both as the platform id fed in and
    // as the id reported in Touch::fingerId.
    static constexpr int MouseFingerId = 1000;
    // A new contact repeats the previous tap when it begins within this many
    // seconds and pixels of where and when the previous contact ended. A
    // canceled contact is no tap and breaks the chain.
    static constexpr double MultiTapSeconds = 0.3;
    static constexpr float MultiTapPixels = 40.0f;

    enum class RawTouch { Down, Move, Up, Cancel };

    // Queues a contact event. Coordinates are window pixels with the origin
    // at the top-left; Cancel ignores them (the contact keeps its position).
    // Events for an id that is not down are dropped; a Down for an id that is
    // already down counts as a Move.
    static void FeedTouch(RawTouch kind, int64_t platformFingerId, float xPixels, float yPixelsFromTop);
    // Queues a key press or release; a press of a key already held (auto
    // repeat) and a release of a key not held are ignored.
    static void FeedKey(KeyCode key, bool down);

    // Starts a frame: drops contacts that ended in the previous frame, then
    // applies the queued events to build this frame's touch list and key
    // edges. timeSeconds is the frame clock (for tap counting);
    // screenHeightPixels flips y to the bottom-left origin.
    static void BeginFrame(double timeSeconds, int screenHeightPixels);

    static int TouchCount();
    // A default Touch (fingerId -1) when index is out of range.
    static Touch GetTouch(int index);
    // Valid until the next BeginFrame or Clear.
    static const std::vector<Touch>& Touches();

    static bool GetKey(KeyCode key);      // held this frame
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame

    // Keys by name, case-insensitive: "escape" (also "back", the Android
    // back key), "return", "space", "backspace", "up", "down", "left",
    // "right", "f1" ... "f7", "f11", "a" ... "z", "0" ... "9". KeyCode::None
    // for any other name.
    static KeyCode KeyFromName(const std::string& name);

    // Forgets every contact, key, queued event and tap history.
    static void Clear();
};

}  // namespace Engine
