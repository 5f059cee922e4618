#pragma once
// RemoteTvManager: lets a TV remote or joypad drive a screen without touch.
// It keeps the focus on one object of the top focus layer, moves the focus
// in a direction to the nearest selectable neighbour within a cone, toggles
// the focused object's activation with the touch-pad click, recognises a
// long press (HOLD_THRESHOLD seconds) and reports the buttons to
// subscribers. Layers (StackElement) form a stack so that a pop-up can take
// the focus and give it back. Focusable objects carry an IRemoteTv
// component; objects without one are never told anything.
//
// Buttons, by their desktop-keyboard stand-ins: the touch-pad click is
// Return, the menu button M, play/pause Space, and the arrow keys are the
// remote's directional swipes (each sets currentSwipeDir, reports OnSwipe
// and moves the focus, except while the touch pad is held down).
//
// Frame step: unless lockPlatform or lockMenuPause, menu released -> clear
// LockActivationSelection and report OnMenuPressed, else play/pause pressed
// -> OnPlayPausePressed; then, unless lockManager or there is no layer,
// touch pad down -> TouchPadPression, up -> TouchPadRelease; then the arrows.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "framework/Multicast.h"
#include "framework/Singleton.h"
#include "input/StackElement.h"

namespace Engine {
class GameObject;
}

namespace Kavro::Framework {

class IRemoteTv;

// TV remote focus manager (see the header comment); a framework singleton
// placed in scene data.
class RemoteTvManager : public Singleton<RemoteTvManager> {
public:
    enum class SwipeDirections : int { enSwipeUp = 0, enSwipeRight = 1, enSwipeDown = 2, enSwipeLeft = 3, enSwipeNone = 4 };

    using ActionRemoteSwipe = Multicast<SwipeDirections>;
    using ActionRemote = Multicast<>;
    using ActionRemotePad = Multicast<Engine::GameObject*>;  // the focused object, or null; valid during the call
    using ActionJoypad = Multicast<float, float>;

    // Keyboard stand-ins for the remote's buttons.
    static constexpr Engine::KeyCode TOUCH_PAD_KEY = Engine::KeyCode::Return;
    static constexpr Engine::KeyCode MENU_KEY = Engine::KeyCode::M;
    static constexpr Engine::KeyCode PLAY_PAUSE_KEY = Engine::KeyCode::Space;

    // Scene data.
    float HOLD_THRESHOLD = 2.0f;    // seconds of touch-pad press that make a long press
    float swipeMinDelta = 0.15f;    // reserved for a swipe recogniser of the touch surface
    float SwipeMaxTime = 0.2f;      // seconds, reserved likewise
    float ThresholdForCone = 49.0f; // degrees, half-angle of the navigation cone

    // Focus layers; the last one is the top.
    std::vector<StackElement> RemoteStack;
    SwipeDirections currentSwipeDir = SwipeDirections::enSwipeNone;
    bool lockManager = true;               // touch pad ignored
    bool lockPlatform = false;             // menu and play/pause ignored (set at the first frame)
    bool LockActivationSelection = false;  // a click does not toggle activation
    bool LockSelectionForPression = false; // the touch pad is held down
    bool lockMenuPause = false;            // menu and play/pause ignored
    bool IsHold = false;                   // the current or last press became a long press

    ActionRemoteSwipe OnSwipe;
    ActionRemote OnMenuPressed;
    ActionRemote OnPlayPausePressed;
    ActionRemote OnTouchPadHoldRaw;
    ActionRemote OnTouchPadPressedRaw;
    ActionRemote OnTouchPadClickRaw;
    ActionRemotePad OnTouchPadPressedDown;
    ActionRemotePad OnTouchPadReleased;
    ActionJoypad OnXYRaw;

    RemoteTvManager() = default;

    void Start() override;
    void Update() override;

    // Pushes a layer of the objects tagged `tag`, locks the manager, then
    // focuses `oggetto` (SelectDefault).
    void AddLayer(const std::string& tag, Engine::GameObject* oggetto);
    // Pops the top layer; the layer below gets DeactivateCurrentItem.
    void RemoveLayer();
    // Focuses `oggetto` on the top layer (none if it is not a member), tells
    // it Selected, and unlocks the manager.
    void SelectDefault(Engine::GameObject* oggetto);
    // Deactivates the activated object, then moves the focus to `oggetto`.
    void ForceSelection(Engine::GameObject* oggetto);
    // Moves the focus in currentSwipeDir to the nearest selectable object in
    // the cone (ties: the lower list index).
    void SelectNewItem();
    // The activated object of the top layer, if any, is deactivated.
    void DeactivateCurrentItem();
    // Toggles activation on the top layer: activates the focused object when
    // nothing is activated, else deactivates the activated one.
    void HandleTouchPad();
    void TouchPadPression(Engine::GameObject* currentSelected);
    void TouchPadRelease(Engine::GameObject* currentSelected);
    bool GetHoldStatus() const { return IsHold; }
    // ThresholdForCone = 49 degrees when `high`, else 22.5.
    void ChangeThresholdAngle(bool high);
    void LockUnlockRemotes(bool isLocked) { LockActivationSelection = isLocked; }
    void LockUnlockManager(bool isLocked) { lockManager = isLocked; }
    // Drops every layer and locks the manager, activation and menu buttons.
    void Reset();
    // Clears those three locks.
    void Restart();
    void InitRemote();

    // The top layer, or null.
    StackElement* Top();

private:
    Engine::Routine HoldTimer();
    static IRemoteTv* Remote(Engine::GameObject* object);
    bool stackCreated_ = false;
};

}  // namespace Kavro::Framework
