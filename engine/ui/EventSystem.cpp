/*
 * Turns each frame's touches into enter, exit, down, up, click and drag calls on UI objects, and
 * keeps the selection. Process raycasts each touch, then runs HandleEnterExit with Press,
 * ProcessDrag or Release on a copy of that finger's PointerState, which is stored back afterwards.
 * These find a receiver with GetEventHandler, which climbs the parents, and call it through
 * Execute. Objects are remembered between steps as weak references, because handlers may destroy
 * them. The lasting state sits in the one State behind S(), whose generation tells Process that a
 * handler has called Reset.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/core/RuntimeResets.h"

namespace Engine {

namespace {

// A finger the system follows from its first sighting to its release.
struct PointerState {
    PointerEventData data;
    // Kept deepest first, so exits can still be sent in order after the hit object itself has
    // died.
    std::vector<WeakRef<GameObject>> hovered;  // objects that got enter and no exit yet
    bool pressed = false;
    bool known = false;  // position seen in an earlier frame
};

// Remembers the last press per finger id, for clickCount.
struct ClickMemory {
    WeakRef<GameObject> lastPress;
    double time = -1e9;
    int count = 0;
};

struct State {
    std::map<int, PointerState> pointers;
    // Kept apart from pointers, whose entry is erased when a finger lifts, so a touch that ended
    // this frame can still be asked about.
    std::map<int, bool> overThisFrame;
    std::map<int, ClickMemory> clicks;
    WeakRef<GameObject> selected;
    unsigned generation = 0;  // bumped by Reset, so dispatch in progress stops writing back
};

State& S() {
    static State s;
    return s;
}

template <class I>
bool HasHandler(const GameObject* go) {
    if (IsDead(go)) return false;
    for (const auto& c : go->Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// Calls fn on every active, enabled component of go implementing I.
template <class I, class F>
bool Execute(GameObject* go, F&& fn) {
    if (IsDead(go)) return false;
    // Gather weak references before calling anything: a handler may add or destroy components,
    // which would disturb the list being walked.
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : go->Components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (const WeakRef<Component>& ref : targets) {
        Component* c = ref.Get();
        // Tested at call time, since an earlier handler in this loop may have disabled or
        // destroyed this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        fn(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

// The nearest object, from go up through its parents, with a handler of I.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = IsDead(go) ? nullptr : go->GetTransform(); t; t = t->GetParent())
        if (HasHandler<I>(t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    if (IsDead(ancestor) || IsDead(go)) return false;
    return go == ancestor || go->GetTransform()->IsChildOf(ancestor->GetTransform());
}

// Exit for the old hover chain and enter for the new one (see the header).
void HandleEnterExit(PointerState& p, GameObject* target) {
    GameObject* old = p.data.pointerEnter.Get();
    // A destroyed hit object also reads as null here, so null to null is finished only when
    // hovered is empty; otherwise the survivors are still owed their exit.
    if (old == target && (target || p.hovered.empty())) return;
    if (!target || !old) {
        // Leave everything still hovered, deepest first (the order it was entered in).
        std::vector<WeakRef<GameObject>> hovered = std::move(p.hovered);
        p.hovered.clear();
        for (const WeakRef<GameObject>& h : hovered)
            if (GameObject* go = h.Get())
                Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& i) { i.OnPointerExit(p.data); });
        p.data.pointerEnter.Reset();
        if (!target) return;
        old = nullptr;
    }
    // Find the nearest object shared by both chains; it and its parents get neither event. Going
    // from C in A/B/C to D in A/D, the shared object is A: C and B exit, D enters, and hovered
    // ends as D, A.
    GameObject* common = nullptr;
    for (Transform* t = old ? old->GetTransform() : nullptr; t; t = t->GetParent())
        if (IsAncestorOrSelf(t->GetGameObject(), target)) {
            common = t->GetGameObject();
            break;
        }
    for (Transform* t = old ? old->GetTransform() : nullptr; t && t->GetGameObject() != common; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& i) { i.OnPointerExit(p.data); });
        p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(),
                                       [go](const WeakRef<GameObject>& h) { return h.Raw() == go || !h; }),
                        p.hovered.end());
    }
    // Set between the two loops, so exit handlers still read the old object and enter handlers
    // read the new one.
    p.data.pointerEnter = WeakRef<GameObject>(target);
    std::vector<WeakRef<GameObject>> entered;
    for (Transform* t = target->GetTransform(); t && t->GetGameObject() != common; t = t->GetParent()) {
        GameObject* go = t->GetGameObject();
        entered.emplace_back(go);
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& i) { i.OnPointerEnter(p.data); });
    }
    // Keep deepest first: the new chain's objects go before the shared ones.
    entered.insert(entered.end(), p.hovered.begin(), p.hovered.end());
    p.hovered = std::move(entered);
}

// The nearest interactable ISelectable from go up, or null.
GameObject* SelectableFor(GameObject* go) {
    for (Transform* t = IsDead(go) ? nullptr : go->GetTransform(); t; t = t->GetParent()) {
        GameObject* o = t->GetGameObject();
        for (const auto& c : o->Components()) {
            auto* s = dynamic_cast<ISelectable*>(c.get());
            // A control that fails this test does not end the search; the walk goes on to the
            // other components and then the parents.
            if (s && !c->IsDestroyed() && c->IsActiveAndEnabled() && s->IsInteractable() && CanvasGroup::IsInteractable(o))
                return o;
        }
    }
    return nullptr;
}

void Press(PointerState& p, GameObject* hit) {
    PointerEventData& d = p.data;
    d.pressPosition = d.position;
    d.delta = Vec2(0.0f);
    d.dragging = false;
    d.eligibleForClick = true;
    d.scrollDelta = Vec2(0.0f);

    // The selection follows every press before anything hears of it.
    GameObject* selectable = SelectableFor(hit);
    if (selectable != EventSystem::CurrentSelected()) EventSystem::SetSelected(selectable);

    // A down handler anywhere up the chain wins over a nearer click handler. Release then sends a
    // click only if that same object is also the nearest click handler.
    GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
    const bool hasDown = pressed != nullptr;
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);

    ClickMemory& m = S().clicks[d.pointerId];
    const double now = Time::TimeSinceStart();
    // The window runs from the previous press, not the first: presses of one object at 0.0, 0.2
    // and 0.4 seconds count 1, 2, 3, and one at 0.8 starts again at 1. Without the null test,
    // repeated presses on nothing would match an empty lastPress and count up.
    if (pressed && m.lastPress.Get() == pressed && now - m.time < EventSystem::MultiClickSeconds) ++m.count;
    else m.count = 1;
    m.time = now;
    m.lastPress = WeakRef<GameObject>(pressed);
    d.clickCount = m.count;
    d.clickTime = now;

    d.pointerPress = WeakRef<GameObject>(pressed);
    d.rawPointerPress = WeakRef<GameObject>(hit);
    d.pointerDrag = WeakRef<GameObject>(GetEventHandler<IDragHandler>(hit));
    p.pressed = true;
    if (hasDown) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& i) { i.OnPointerDown(d); });
}

void ProcessDrag(PointerState& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    // A resting finger sends no drag, even in the middle of one.
    if (!drag || (d.delta.x == 0.0f && d.delta.y == 0.0f)) return;
    const Vec2 moved = d.position - d.pressPosition;
    const float threshold = EventSystem::DragThresholdPixels;
    // Squared lengths are compared, which spares a square root. With the threshold of 10, a move
    // of (6, 8) gives 36 + 64 = 100 and just starts the drag.
    if (!d.dragging && glm::dot(moved, moved) >= threshold * threshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& i) { i.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // An object that is both pressed and dragged keeps its press and can still be clicked on
    // release. On later drag frames pointerPress is already null, so up is not sent twice.
    if (d.pointerPress.Get() != drag) {
        // A press on something else (a button inside a scroll view) ends here.
        if (GameObject* press = d.pointerPress.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& i) { i.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Fetched again, because the begin-drag or up handlers may have destroyed the object.
    if ((drag = d.pointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& i) { i.OnDrag(d); });
}

void Release(PointerState& p, GameObject* hit, bool canceled) {
    PointerEventData& d = p.data;
    GameObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& i) { i.OnPointerUp(d); });
    // Read again, because OnPointerUp may have destroyed the pressed object.
    press = d.pointerPress.Get();
    if (!canceled && press && d.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& i) { i.OnPointerClick(d); });
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& i) { i.OnEndDrag(d); });
    // Cleared only now, so the handlers above can still read what was pressed and dragged.
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    p.pressed = false;
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    std::vector<CanvasItem> items;
    for (Canvas* c : Canvas::RootCanvases()) c->CollectItems(items);
    // Walk the items backwards, so the last drawn, which lies on top, comes first. RaycastTop
    // relies on this order when it takes the front element.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (IsDead(g) || !g->raycastTarget || !it->blocksRaycasts || !g->IsActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;
        if (g->HitTest(screenPoint)) hits.push_back(g);
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front()->GetGameObject();
}

void EventSystem::Process() {
    State& s = S();
    // Must come before any raycast, so hits are tested against this frame's rectangles.
    Canvas::UpdateLayouts();
    s.overThisFrame.clear();
    const std::vector<Touch> touches = Input::Touches();
    std::vector<int> seen;
    for (const Touch& touch : touches) {
        const int id = touch.fingerId;
        seen.push_back(id);
        GameObject* hit = RaycastTop(touch.position);
        s.overThisFrame[id] = hit != nullptr;

        // Work on a copy: handlers may Reset the system or start other fingers.
        const unsigned generation = s.generation;
        PointerState p = s.pointers[id];
        p.data.pointerId = id;
        // On the first sighting there is no earlier position to measure from, so the movement is
        // zero.
        p.data.delta = p.known ? touch.position - p.data.position : Vec2(0.0f);
        p.data.position = touch.position;
        p.known = true;
        bool remove = false;
        switch (touch.phase) {
            case TouchPhase::Began:
                if (p.pressed) Release(p, nullptr, true);  // its end was never seen
                p.data.delta = Vec2(0.0f);
                HandleEnterExit(p, hit);
                Press(p, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                HandleEnterExit(p, hit);
                if (p.pressed) ProcessDrag(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Released before the exit below, so up and click reach their handlers while the
                // object still counts as hovered.
                if (p.pressed) Release(p, hit, touch.phase == TouchPhase::Canceled);
                HandleEnterExit(p, nullptr);
                remove = true;
                break;
        }
        // A handler called Reset. Storing the copy now would bring back a pointer that was just
        // cleared.
        if (s.generation != generation) continue;
        if (remove) s.pointers.erase(id);
        else s.pointers[id] = std::move(p);
    }
    // Fingers that vanished without an end (input cleared): release them quietly.
    std::vector<int> gone;
    // Ids are collected first, because the handlers called below may change the map, for example
    // through Reset, and that would break this iteration.
    for (const auto& [id, p] : s.pointers)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
    for (int id : gone) {
        const unsigned generation = s.generation;
        auto it = s.pointers.find(id);
        if (it == s.pointers.end()) continue;
        PointerState p = it->second;
        if (p.pressed) Release(p, nullptr, true);
        HandleEnterExit(p, nullptr);
        if (s.generation == generation) s.pointers.erase(id);
    }
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    auto it = S().overThisFrame.find(fingerId);
    return it != S().overThisFrame.end() && it->second;
}

bool EventSystem::IsPointerOverAnyGameObject() {
    for (const auto& [id, over] : S().overThisFrame)
        if (over) return true;
    return false;
}

// Visibility is checked when the selection is read. An object found hidden is dropped without an
// OnDeselect call.
GameObject* EventSystem::CurrentSelected() {
    State& s = S();
    GameObject* go = s.selected.Get();
    if (go && !go->IsActiveInHierarchy()) {
        // A hidden control no longer counts as selected.
        s.selected.Reset();
        go = nullptr;
    }
    return go;
}

void EventSystem::SetSelected(GameObject* object) {
    State& s = S();
    GameObject* old = s.selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection already gets the new
    // object. Selecting the current object again sends nothing.
    s.selected = WeakRef<GameObject>(object);
    if (old) Execute<ISelectable>(old, [](ISelectable& i) { i.OnDeselect(); });
    if (object) Execute<ISelectable>(object, [](ISelectable& i) { i.OnSelect(); });
}

void EventSystem::Scroll(Vec2 screenPoint, Vec2 scrollDelta) {
    // Scroll can be called outside Process, so it brings the layouts up to date itself. Its event
    // data is fresh and belongs to no tracked finger.
    Canvas::UpdateLayouts();
    GameObject* target = GetEventHandler<IScrollHandler>(RaycastTop(screenPoint));
    if (!target) return;
    PointerEventData d;
    d.position = screenPoint;
    d.scrollDelta = scrollDelta;
    d.pointerEnter = WeakRef<GameObject>(target);
    Execute<IScrollHandler>(target, [&](IScrollHandler& i) { i.OnScroll(d); });
}

// Points into the stored map, which Process updates only after a touch's handlers have run. Inside
// OnPointerDown a newly landed finger therefore still gives null, and the pointer must not be kept
// past the finger's release or a Reset.
const PointerEventData* EventSystem::GetPointer(int fingerId) {
    auto it = S().pointers.find(fingerId);
    return (it != S().pointers.end() && it->second.pressed) ? &it->second.data : nullptr;
}

void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.overThisFrame.clear();
    s.clicks.clear();
    s.selected.Reset();
    // Never set back, so a Process loop further up the call stack notices the change and does not
    // write its copy back.
    ++s.generation;
}

namespace {
// The comma expression runs the registration during static initialisation and yields true, which
// gives the constant its value.
[[maybe_unused]] const bool g_resetRegistered =
    (RuntimeResets::Add("event system", RuntimeResets::kServices, [] { EventSystem::Reset(); }), true);
}  // namespace

}  // namespace Engine
