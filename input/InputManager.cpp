/*
 * Turns the engine's touches into one record per finger and offers them to registered receivers,
 * highest priority first. Each Update reads the contacts into _touchMap, sends every record
 * through AskByPriority, deletes the finished ones, and only then applies queued registrations and
 * removals and sorts the list. RegisterObject and UnRegisterObject therefore never alter the list
 * during a dispatch. Reset and ClearRegisteredObject do so at once, which is why the dispatch
 * finds its entry again by serial number after each handler.
 */
#include "input/InputManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/KavroConstants.h"
#include "framework/KavroExtensions.h"
#include "framework/ManagerFactories.h"

namespace Kavro::Framework {
namespace {

// Engine phase -> record phase, by name.
MyTouchPhase MapPhase(Engine::TouchPhase phase) {
    switch (phase) {
        case Engine::TouchPhase::Began: return MyTouchPhase::enBegan;
        case Engine::TouchPhase::Moved: return MyTouchPhase::enMoved;
        case Engine::TouchPhase::Stationary: return MyTouchPhase::enStationary;
        case Engine::TouchPhase::Ended: return MyTouchPhase::enEnded;
        case Engine::TouchPhase::Canceled: return MyTouchPhase::enCanceled;
    }
    // Reached only by a value outside the cases above; treating it as a cancel ends the finger
    // rather than leaving it held.
    return MyTouchPhase::enCanceled;
}

bool IsFinished(MyTouchPhase phase) { return phase == MyTouchPhase::enEnded || phase == MyTouchPhase::enCanceled; }

}  // namespace

// Start-up creates the manager as the object "InputManager"; every scene
// controller that is unloaded drops all touch registrations, so no touchable
// of the old scene survives a scene change.
namespace {
// Runs during static initialization, so it only stores the callbacks; they look for the manager
// when they are called.
const bool g_inputManagerFactory = ManagerFactories::Register(
    KavroConstants::InputManagerName,
    {.Exists = [] { return Engine::World::Get().FindObjectOfType<InputManager>() != nullptr; },
     .Create = [](Engine::GameObject& go) -> Engine::Component* { return go.AddComponent<InputManager>(); },
     .OnPageUnloaded =
         [] {
             if (InputManager* m = InputManager::Existing()) m->Reset();
         }});
}  // namespace

// ----- ListElement -----

InputManager::ListElement::ListElement(ITouchable* touchable_, int priority_, bool swallow)
    : touchable(touchable_), swallowsTouch(swallow), priority(priority_) {
    // The cast needs a living object, so a receiver must still exist when it is registered. One
    // that is not an Engine::Object leaves alive_ at its default.
    if (auto* object = dynamic_cast<Engine::Object*>(touchable_)) alive_ = object->AliveToken();
}

bool InputManager::ListElement::Accepted(int32_t fingerId) const {
    return std::find(acceptedTouches.begin(), acceptedTouches.end(), fingerId) != acceptedTouches.end();
}

// ----- registrations -----

void InputManager::RegisterObject(ITouchable* oggetto, int priority, bool swallowTouch) {
    if (!oggetto) {
        DLog::warning("InputManager: RegisterObject called without an object");
        return;
    }
    // Duplicates are not filtered: a receiver registered twice has two entries and is offered a
    // touch twice. Each UnRegisterObject call takes out one of them.
    ListElement element(oggetto, priority, swallowTouch);
    // The serial identifies this entry, which neither its index (it moves when sorted) nor its
    // pointer (it may be listed twice) can do.
    element.serial_ = ++nextSerial_;
    _justAddedElements.push_back(std::move(element));
}

void InputManager::UnRegisterObject(ITouchable* oggetto) {
    if (oggetto) _itemsToBeRemoved.push_back(oggetto);
}

void InputManager::ModifyObjectProperties(ITouchable* oggetto, int newPriority, bool newSwallowTouch) {
    // Searches the active list only, so a receiver registered in the same frame and still queued
    // is not found and keeps its old values. A new priority changes the order when the list is
    // next sorted.
    int index = IndexOfObject(oggetto);
    if (index < 0) return;
    _priorityList[static_cast<size_t>(index)].priority = newPriority;
    _priorityList[static_cast<size_t>(index)].swallowsTouch = newSwallowTouch;
}

int InputManager::IndexOfObject(const ITouchable* oggetto) const {
    for (size_t i = 0; i < _priorityList.size(); ++i)
        if (_priorityList[i].touchable == oggetto) return static_cast<int>(i);
    return -1;
}

void InputManager::SortListByPriority() {
    // Higher numbers come first, and the stable sort keeps equal priorities in their present
    // order: 1, 5a, 5b becomes 5a, 5b, 1.
    std::stable_sort(_priorityList.begin(), _priorityList.end(),
                     [](const ListElement& l1, const ListElement& l2) { return l2.priority < l1.priority; });
}

void InputManager::ClearRegisteredObject() { _priorityList.clear(); }

// Empties the active list only. Queued registrations survive and join it at the end of the next
// Update, and the touch records stay too. Touch input is unlocked afterwards, even if it was
// locked before the call.
void InputManager::Reset() {
    lockTouch = true;
    _priorityList.clear();
    lockTouch = false;
}

std::string InputManager::TextForm(const ITouchable* touchable) {
    if (auto* component = dynamic_cast<const Engine::Component*>(touchable)) {
        // Prefers the reflected type name and falls back to the C++ type when the component has
        // none.
        std::string type = component->GetType() ? component->GetType()->Name() : KavroExtensions::TypeName(typeid(*component));
        return (component->IsDestroyed() ? std::string("null") : component->GetName()) + " (" + type + ")";
    }
    return touchable ? KavroExtensions::TypeName(typeid(*touchable)) : std::string("null");
}

void InputManager::PrintList() const {
    Engine::Log::Info("Nuova Lista");
    for (const ListElement& e : _priorityList) Engine::Log::Info(TextForm(e.touchable) + " priorità: " + std::to_string(e.priority));
}

// ----- records -----

const MyTouch* InputManager::FindTouch(int32_t fingerId) const {
    for (const auto& [id, touch] : _touchMap)
        if (id == fingerId) return &touch;
    return nullptr;
}

MyTouch* InputManager::FindRecord(int32_t fingerId) {
    for (auto& [id, touch] : _touchMap)
        if (id == fingerId) return &touch;
    return nullptr;
}

InputManager::ListElement* InputManager::FindBySerial(uint64_t serial) {
    for (ListElement& e : _priorityList)
        if (e.serial_ == serial) return &e;
    return nullptr;
}

// ----- frame step -----

void InputManager::Start() {
    Singleton<InputManager>::Start();
    canUseTouch = true;
}

void InputManager::ReadContacts() {
    std::vector<int32_t> seen;
    if (Engine::Input::TouchCount() > 0) {
        // The count is re-read at every pass.
        for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
            Engine::Touch contact = Engine::Input::GetTouch(i);
            seen.push_back(contact.fingerId);
            if (MyTouch* known = FindRecord(contact.fingerId)) {
                // A beginning reported for a finger still on record leaves the record as it is.
                if (contact.phase == Engine::TouchPhase::Began) continue;
                *known = MyTouch(contact.fingerId, contact.position, MapPhase(contact.phase), contact.tapCount);
            } else {
                // A finger not on record always starts as began, whatever phase the engine
                // reports, so one pressed while input was locked is still offered through
                // TouchBegan. If it had already ended, the next read finds it gone and marks it
                // cancelled.
                _touchMap.emplace_back(contact.fingerId,
                                       MyTouch(contact.fingerId, contact.position, MyTouchPhase::enBegan, contact.tapCount));
            }
        }
    }
    // A finger on record that the engine no longer reports ended while the
    // records were not read (input locked): its receivers get a cancel, so
    // none of them keeps a finger that is gone.
    for (auto& [id, touch] : _touchMap)
        if (std::find(seen.begin(), seen.end(), id) == seen.end() && !IsFinished(touch.phase))
            touch.phase = MyTouchPhase::enCanceled;
}

void InputManager::Update() {
    // 1. Back key, locked or not.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && onBackButton.HasSubscribers()) onBackButton.Invoke();

    // The lock stops reading and dispatching only; the registrations, removals and sorting below
    // still run.
    if (!lockTouch) {
        // 3. Contacts.
        if (canUseTouch) ReadContacts();
        // 4. Dispatch, over a copy: handlers cannot change the records, but
        // the copy keeps the walk safe whatever they call.
        const auto records = _touchMap;
        for (const auto& [id, touch] : records) AskByPriority(touch, id);
        // 5. Records whose end was dispatched.
        if (!_bufferToDelete.empty()) {
            // Ended records must go once dispatched. One left behind would be sent as ended again,
            // and a new touch with the same finger id would be taken for a known finger, its
            // beginning ignored.
            for (int32_t id : _bufferToDelete)
                std::erase_if(_touchMap, [id](const std::pair<int32_t, MyTouch>& entry) { return entry.first == id; });
            _bufferToDelete.clear();
        }
    }

    // 6. Pending registrations.
    for (ListElement& e : _justAddedElements) _priorityList.push_back(std::move(e));
    _justAddedElements.clear();
    // 7. Pending removals (after the additions: registered and unregistered in
    // one frame ends up unregistered); receivers destroyed meanwhile go too.
    for (ITouchable* item : _itemsToBeRemoved) {
        // Takes out the first matching entry. An object that is not listed is skipped, and its
        // request is dropped with the rest of the queue.
        int index = IndexOfObject(item);
        if (index >= 0) _priorityList.erase(_priorityList.begin() + index);
    }
    _itemsToBeRemoved.clear();
    std::erase_if(_priorityList, [](const ListElement& e) { return !e.IsAlive(); });
    // 8. Order.
    SortListByPriority();
}

// Sends one record down the list. A beginning is offered to every living receiver; later phases go
// only to entries that hold the finger in acceptedTouches. A swallowing entry that takes part ends
// the walk.
void InputManager::AskByPriority(MyTouch tocco, int key) {
    const int32_t finger = tocco.fingerId;
    switch (tocco.phase) {
        case MyTouchPhase::enBegan:
            // If A (priority 10) accepts without swallowing and B (5) accepts and swallows, both
            // hold the finger and C (1) is never asked. The size is read at every pass because a
            // handler may empty the list.
            for (size_t i = 0; i < _priorityList.size() && !_stopLoop; ++i) {
                if (!_priorityList[i].IsAlive()) continue;
                // Taken before the call, since the index may point to another entry, or to none,
                // afterwards.
                const uint64_t serial = _priorityList[i].serial_;
                const bool accepted = _priorityList[i].touchable->TouchBegan(tocco);
                // The handler may have emptied or re-sorted the list.
                ListElement* e = FindBySerial(serial);
                // If the handler had its own entry removed, the acceptance is lost with it, and
                // the touch goes on to the next receiver.
                if (accepted && e) {
                    e->acceptedTouches.push_back(finger);
                    if (e->swallowsTouch) _stopLoop = true;
                }
            }
            break;
        case MyTouchPhase::enStationary:
        case MyTouchPhase::enMoved:
            for (size_t i = 0; i < _priorityList.size() && !_stopLoop; ++i) {
                if (!_priorityList[i].Accepted(finger) || !_priorityList[i].IsAlive()) continue;
                const uint64_t serial = _priorityList[i].serial_;
                _priorityList[i].touchable->TouchMoved(tocco);
                if (ListElement* e = FindBySerial(serial); e && e->swallowsTouch) _stopLoop = true;
            }
            break;
        case MyTouchPhase::enEnded:
        case MyTouchPhase::enCanceled:
            for (size_t i = 0; i < _priorityList.size() && !_stopLoop; ++i) {
                // Destroyed receivers are not skipped here, unlike in the other phases: no handler
                // is called, but the finger is still taken off their entry.
                if (!_priorityList[i].Accepted(finger)) continue;
                const uint64_t serial = _priorityList[i].serial_;
                if (_priorityList[i].IsAlive()) {
                    if (tocco.phase == MyTouchPhase::enEnded) _priorityList[i].touchable->TouchEnded(tocco);
                    else _priorityList[i].touchable->TouchCanceled(tocco);
                }
                if (ListElement* e = FindBySerial(serial)) {
                    // Released only after the handler returns, so the entry still holds the finger
                    // during TouchEnded or TouchCanceled.
                    std::erase(e->acceptedTouches, finger);
                    if (e->swallowsTouch) _stopLoop = true;
                }
            }
            // Queued even when no receiver held the finger, so an unclaimed touch leaves no
            // record. Update deletes it after the walk over all records.
            _bufferToDelete.push_back(key);
            break;
    }
    // The flag is a member and outlives the call; left set, it would keep the next finger's record
    // from every receiver.
    _stopLoop = false;
}

ENGINE_COMPONENT(InputManager) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
