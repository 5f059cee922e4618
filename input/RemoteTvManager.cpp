/*
 * Moves a focus between selectable objects with the arrow keys and turns the touch pad key into a
 * click or a hold. Layers form a stack, and only the top one receives input, with its own selected
 * and activated item. Update handles menu keys, then the touch pad, then the arrows, each stage
 * gated by lock flags. Objects learn of changes through the IRemoteTv found on them, other code
 * through the multicast events. AddLayer opens input for a new layer; Reset closes it until
 * Restart or another AddLayer.
 */
#include "input/RemoteTvManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "input/IRemoteTv.h"

namespace Kavro::Framework {
namespace {

// Half angles in degrees, measured to either side of the swipe axis. At 49 an exact diagonal (45
// degrees) is reachable by both neighbouring arrows; at 22.5 by neither.
constexpr float CONE_HIGH = 49.0f;
constexpr float CONE_LOW = 22.5f;

Engine::Vec2 DirectionVector(RemoteTvManager::SwipeDirections d) {
    switch (d) {
        case RemoteTvManager::SwipeDirections::enSwipeUp: return {0, 1};
        case RemoteTvManager::SwipeDirections::enSwipeRight: return {1, 0};
        case RemoteTvManager::SwipeDirections::enSwipeDown: return {0, -1};
        case RemoteTvManager::SwipeDirections::enSwipeLeft: return {-1, 0};
        case RemoteTvManager::SwipeDirections::enSwipeNone: break;
    }
    return {0, 0};
}

// q lies strictly on the side of the direction as seen from p.
bool OnSide(RemoteTvManager::SwipeDirections d, Engine::Vec2 p, Engine::Vec2 q) {
    switch (d) {
        case RemoteTvManager::SwipeDirections::enSwipeUp: return q.y > p.y;
        case RemoteTvManager::SwipeDirections::enSwipeRight: return q.x > p.x;
        case RemoteTvManager::SwipeDirections::enSwipeDown: return q.y < p.y;
        case RemoteTvManager::SwipeDirections::enSwipeLeft: return q.x < p.x;
        case RemoteTvManager::SwipeDirections::enSwipeNone: break;
    }
    return false;
}

}  // namespace


// Gives null for a null or destroyed object and for one without the interface, so callers need
// just one test.
IRemoteTv* RemoteTvManager::Remote(Engine::GameObject* object) {
    return (object && !object->IsDestroyed()) ? object->GetComponent<IRemoteTv>() : nullptr;
}

// The pointer leads into RemoteStack and must be fetched again after a layer is pushed or removed.
StackElement* RemoteTvManager::Top() { return RemoteStack.empty() ? nullptr : &RemoteStack.back(); }

void RemoteTvManager::Start() {
    Singleton<RemoteTvManager>::Start();
    // Keeps the menu and play/pause keys silent until this flag is cleared; Reset and Restart
    // leave it alone.
    lockPlatform = true;
    InitRemote();
}

void RemoteTvManager::InitRemote() {
    // Runs its body once. AddLayer may come before Start, and without this guard Start would then
    // wipe the layers already pushed.
    if (stackCreated_) return;
    stackCreated_ = true;
    RemoteStack.clear();
    currentSwipeDir = SwipeDirections::enSwipeNone;
}

void RemoteTvManager::Update() {
    using Engine::Input;
    if (!lockPlatform && !lockMenuPause) {
        if (Input::GetKeyUp(MENU_KEY)) {
            // Cleared before the event, so a subscriber that sets the lock again has the last
            // word.
            LockActivationSelection = false;
            OnMenuPressed.Invoke();
        } else if (Input::GetKeyDown(PLAY_PAUSE_KEY)) {
            OnPlayPausePressed.Invoke();
        }
    }
    if (lockManager || RemoteStack.empty()) return;
    if (Input::GetKeyDown(TOUCH_PAD_KEY)) TouchPadPression(Top()->currentSelectedItem.Get());
    else if (Input::GetKeyUp(TOUCH_PAD_KEY)) TouchPadRelease(Top()->currentSelectedItem.Get());

    // The stack is tested again because press and release callbacks may have removed layers. While
    // the pad is held down, the arrows are ignored.
    if (LockSelectionForPression || RemoteStack.empty()) return;
    struct Arrow {
        Engine::KeyCode key;
        SwipeDirections direction;
    };
    static constexpr Arrow arrows[] = {
        {Engine::KeyCode::Up, SwipeDirections::enSwipeUp},
        {Engine::KeyCode::Right, SwipeDirections::enSwipeRight},
        {Engine::KeyCode::Down, SwipeDirections::enSwipeDown},
        {Engine::KeyCode::Left, SwipeDirections::enSwipeLeft},
    };
    // Arrows pressed in the same frame are handled in table order, each starting from the focus
    // the previous one left. OnSwipe fires even if no object lies that way.
    for (const Arrow& a : arrows) {
        if (!Input::GetKeyDown(a.key)) continue;
        currentSwipeDir = a.direction;
        OnSwipe.Invoke(a.direction);
        SelectNewItem();
    }
}

// ----- touch pad -----

void RemoteTvManager::TouchPadPression(Engine::GameObject* currentSelected) {
    LockSelectionForPression = true;
    OnTouchPadPressedDown.Invoke(currentSelected);
    OnTouchPadPressedRaw.Invoke();
    // Ends the timer of an earlier press, so that one timer at most decides IsHold.
    StopAllRoutines();
    StartRoutine(HoldTimer());
}

// Checks the elapsed time once per frame, so IsHold turns true on the first frame at or past
// HOLD_THRESHOLD.
Engine::Routine RemoteTvManager::HoldTimer() {
    const double start = Engine::Time::TimeSinceStart();
    IsHold = false;
    for (;;) {
        if (Engine::Time::TimeSinceStart() - start >= HOLD_THRESHOLD) {
            IsHold = true;
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void RemoteTvManager::TouchPadRelease(Engine::GameObject* currentSelected) {
    LockSelectionForPression = false;
    // Stopping the timer first freezes IsHold at its value for this press.
    StopAllRoutines();
    // A hold replaces the click entirely: no activation toggle and no OnTouchPadReleased.
    if (IsHold) {
        OnTouchPadHoldRaw.Invoke();
        return;
    }
    if (!LockActivationSelection) HandleTouchPad();
    OnTouchPadClickRaw.Invoke();
    OnTouchPadReleased.Invoke(currentSelected);
}

// Toggles activation for the layer. If A is active and the focus has moved to B, the next click
// deactivates A and does not activate B; a further click activates B.
void RemoteTvManager::HandleTouchPad() {
    StackElement* top = Top();
    if (!top) return;
    if (!top->currentActivatedItem) {
        top->currentActivatedItem = top->currentSelectedItem;
        if (IRemoteTv* r = Remote(top->currentActivatedItem.Get())) r->Activated();
    } else {
        Engine::GameObject* activated = top->currentActivatedItem.Get();
        // Emptied before the callback, so Deactivated already sees the layer with no active item.
        top->currentActivatedItem.Reset();
        if (IRemoteTv* r = Remote(activated)) r->Deactivated();
    }
}

// ----- layers -----

void RemoteTvManager::AddLayer(const std::string& tag, Engine::GameObject* oggetto) {
    InitRemote();
    RemoteStack.emplace_back(tag);
    // Keeps the pad and arrows closed while Selected runs; SelectDefault lifts the lock
    // afterwards.
    lockManager = true;
    SelectDefault(oggetto);
}

void RemoteTvManager::SelectDefault(Engine::GameObject* oggetto) {
    StackElement* top = Top();
    if (!top) return;
    // An object not in the layer's list is not stored as its focus, and arrows need a stored focus
    // to start from.
    top->currentSelectedItem = Engine::WeakRef<Engine::GameObject>(top->IndexOf(oggetto) >= 0 ? oggetto : nullptr);
    if (IRemoteTv* r = Remote(oggetto)) r->Selected();
    lockManager = false;
    LockActivationSelection = false;
    lockMenuPause = false;
}

// The removed layer's items get no callback. The layer below keeps its selection but loses its
// activation, so input resumes there in plain navigation.
void RemoteTvManager::RemoveLayer() {
    if (RemoteStack.empty()) return;
    RemoteStack.pop_back();
    if (!RemoteStack.empty()) DeactivateCurrentItem();
}

void RemoteTvManager::DeactivateCurrentItem() {
    StackElement* top = Top();
    if (!top || !top->currentActivatedItem) return;
    HandleTouchPad();
}

// Any active item is deactivated first, even when the requested object already has the focus; in
// that case no selection callbacks follow.
void RemoteTvManager::ForceSelection(Engine::GameObject* oggetto) {
    DeactivateCurrentItem();
    StackElement* top = Top();
    if (!top || top->currentSelectedItem.Get() == oggetto) return;
    if (IRemoteTv* r = Remote(top->currentSelectedItem.Get())) r->Deselected();
    top->currentSelectedItem = Engine::WeakRef<Engine::GameObject>(oggetto);
    if (IRemoteTv* r = Remote(oggetto)) r->Selected();
}

// Picks the nearest selectable object inside the cone; the angle only filters and does not weigh.
// From (0,0) swiping right, (2,2) at distance 2.83 beats (3,1) at 3.16 with a 49 degree threshold.
// At 22.5 the first is out at 45 degrees, and (3,1) wins at 18.4.
void RemoteTvManager::SelectNewItem() {
    StackElement* top = Top();
    if (!top) return;
    Engine::GameObject* focused = top->currentSelectedItem.Get();
    const int focusedIndex = top->IndexOf(focused);
    if (focusedIndex < 0) return;
    IRemoteTv* focusedRemote = Remote(focused);
    if (!focusedRemote) return;
    const Engine::Vec2 p = focusedRemote->GetPosition();
    const Engine::Vec2 axis = DirectionVector(currentSwipeDir);

    Engine::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < top->selectableList.size(); ++i) {
        if (static_cast<int>(i) == focusedIndex) continue;
        Engine::GameObject* candidate = top->selectableList[i].Get();
        IRemoteTv* r = Remote(candidate);
        if (!r || !r->IsSelectable()) continue;
        const Engine::Vec2 q = r->GetPosition();
        // Also rejects an object at the same point as the focus, which would make the division by
        // distance below meaningless.
        if (!OnSide(currentSwipeDir, p, q)) continue;
        const Engine::Vec2 d = q - p;
        const float distance = glm::length(d);
        // Rounding can push the cosine just past 1, where acos gives NaN.
        const float cosine = Engine::Mathf::Clamp(glm::dot(d / distance, axis), -1.0f, 1.0f);
        if (std::acos(cosine) * Engine::Mathf::Rad2Deg > ThresholdForCone) continue;
        // On equal distances the earlier list entry stays.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best) return;
    focusedRemote->Deselected();
    top->currentSelectedItem = Engine::WeakRef<Engine::GameObject>(best);
    if (IRemoteTv* r = Remote(best)) r->Selected();
}

// ----- locks -----

void RemoteTvManager::ChangeThresholdAngle(bool high) { ThresholdForCone = high ? CONE_HIGH : CONE_LOW; }

// Drops the layers without notifying their items. stackCreated_ stays set, so a later AddLayer
// does not clear the stack again.
void RemoteTvManager::Reset() {
    RemoteStack.clear();
    lockManager = true;
    LockActivationSelection = true;
    lockMenuPause = true;
}

// Reopens the locks but restores no layers; pad and arrows still need one on the stack.
void RemoteTvManager::Restart() {
    lockManager = false;
    LockActivationSelection = false;
    lockMenuPause = false;
}

ENGINE_COMPONENT(RemoteTvManager) {
    t.Base<KavroBehaviour>()
        .Field("HOLD_THRESHOLD", &RemoteTvManager::HOLD_THRESHOLD)
        .Field("swipeMinDelta", &RemoteTvManager::swipeMinDelta)
        .Field("SwipeMaxTime", &RemoteTvManager::SwipeMaxTime)
        .Field("ThresholdForCone", &RemoteTvManager::ThresholdForCone);
}

}  // namespace Kavro::Framework
