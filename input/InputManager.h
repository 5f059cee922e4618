#pragma once
// InputManager: the one dispatcher of finger contacts. Scene objects register
// as touchables with a priority and a swallow flag; once per frame the
// manager reads the engine's touches (the desktop mouse arrives as finger
// MOUSE_ID), keeps one record per finger and offers every touch to the
// registered receivers from the highest priority down. A receiver that
// accepts a touch's beginning receives that finger's later phases; one that
// accepts and swallows hides the touch from every lower priority. The manager
// also turns the back key (Escape, also the device's back button) into the
// onBackButton callback, and can lock touch input as a whole.
//
// Frame step (Update), in this order:
//   1. back key went down and onBackButton has subscribers: invoke it once
//      (also while locked);
//   2. locked: skip 3 to 5;
//   3. read the engine's contacts into the touch map (a finger first seen in
//      any phase is a beginning); a known finger the engine no longer
//      reports (it ended while input was locked) becomes canceled;
//   4. dispatch every record (AskByPriority), in order of first appearance;
//   5. drop the records whose end or cancel was dispatched;
//   6-8. always: apply pending registrations, then pending removals, then
//      sort by descending priority (stable: equal priorities keep
//      registration order).
// Registrations and removals requested at any time, also from inside a
// handler, take effect only at steps 6 and 7. A receiver that is an engine
// object and has been destroyed is never called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Multicast.h"
#include "framework/Singleton.h"
#include "input/ITouchable.h"
#include "input/MyTouch.h"
#include "input/MyTouchPhase.h"

namespace Kavro::Framework {

// The touch dispatcher (see the header comment); a framework singleton on the
// scene object "InputManager".
class InputManager : public Singleton<InputManager> {
public:
    using MyTouchPhase = Kavro::Framework::MyTouchPhase;
    // A back-key subscriber: no arguments, no result.
    using PressedAction = std::function<void()>;

    // Finger id reserved for the mouse pointer (the engine reports the left
    // mouse button as this finger).
    static constexpr int32_t MOUSE_ID = 1000;

    // One registration.
    class ListElement {
    public:
        ListElement(ITouchable* touchable, int priority, bool swallow);

        ITouchable* touchable = nullptr;      // not owned; compared by identity
        std::vector<int32_t> acceptedTouches;  // fingers accepted and not yet ended for it
        bool swallowsTouch = false;
        int32_t priority = 0;                  // higher is asked first

        // False once the receiver, if it is an engine object, was destroyed.
        bool IsAlive() const { return !alive_ || *alive_; }
        bool Accepted(int32_t fingerId) const;

    private:
        friend class InputManager;
        std::shared_ptr<bool> alive_;  // liveness of the receiver's engine object, if any
        uint64_t serial_ = 0;          // identifies this element across list changes
    };

    InputManager() = default;

    // The live manager, without the warning Instance() gives after it was
    // destroyed (touchables unregistering during shutdown).
    static InputManager* Existing() { return instance.Get(); }

    // Queues a registration; it becomes active at the end of the current frame
    // step (or the next one). Registering twice gives two elements.
    void RegisterObject(ITouchable* oggetto, int priority, bool swallowTouch);
    // Queues the removal of the first active element of `oggetto`.
    void UnRegisterObject(ITouchable* oggetto);
    // Overwrites the priority and swallow flag of the first active element of
    // `oggetto` at once (re-sorted at the end of the frame step). Pending
    // registrations are not searched; an unknown object is ignored.
    void ModifyObjectProperties(ITouchable* oggetto, int newPriority, bool newSwallowTouch);
    // Index of the first active element of `oggetto` in the priority list, or -1.
    int IndexOfObject(const ITouchable* oggetto) const;
    void SortListByPriority();
    // Empties the active list at once; pending additions and removals stay.
    void ClearRegisteredObject();
    // Empties the active list and leaves input unlocked (also if it was
    // locked). The touch records and pending queues are kept.
    void Reset();
    void LockInputTouch() { lockTouch = true; }
    void UnlockInputTouch() { lockTouch = false; }
    // Logs "Nuova Lista", then one line per active element: its receiver's
    // text form, " priorità: " and its priority.
    void PrintList() const;

    // Subscribers of the back key (Escape).
    Multicast<> onBackButton;

    // True while touch input is locked.
    bool lockTouch = false;
    // False until the manager has started.
    bool canUseTouch = false;

    // The active registrations, sorted by descending priority. Valid until
    // the next frame step or list change.
    const std::vector<ListElement>& PriorityList() const { return _priorityList; }
    // The record of a finger currently known, or null. Valid until the next
    // frame step.
    const MyTouch* FindTouch(int32_t fingerId) const;
    int TouchRecordCount() const { return static_cast<int>(_touchMap.size()); }

    void Start() override;
    void Update() override;

private:
    // Dispatches one record to the receivers by priority.
    void AskByPriority(MyTouch tocco, int key);
    void ReadContacts();
    ListElement* FindBySerial(uint64_t serial);
    MyTouch* FindRecord(int32_t fingerId);
    static std::string TextForm(const ITouchable* touchable);

    std::vector<ListElement> _priorityList;
    std::vector<ListElement> _justAddedElements;
    std::vector<ITouchable*> _itemsToBeRemoved;
    // Finger id -> record, in order of first appearance.
    std::vector<std::pair<int32_t, MyTouch>> _touchMap;
    std::vector<int32_t> _bufferToDelete;
    bool _stopLoop = false;
    uint64_t nextSerial_ = 0;
};

}  // namespace Kavro::Framework
