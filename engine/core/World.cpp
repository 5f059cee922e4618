/*
 * Owns the engine's GameObjects, decides when component hooks run, and steps the frame. New or
 * newly activated components go through ActivateComponent, either at once or when the innermost
 * open batch ends, and wait in startQueue_ for RunStarts before they receive updates. Destruction
 * goes in steps that must keep their order: mark, tear down with hooks, unlink from the tree, then
 * release into graveyard_, which keeps the memory readable until EndFrame or FreeReleased clears
 * it. Changes to the tree or to lifecycle state bump structureVersion_, which tells
 * CollectUpdatables when its cached list is stale.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <set>
#include <typeindex>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/RuntimeResets.h"

namespace Engine {

World& World::Get() {
    static World world;
    return world;
}

World::World() = default;

// ----- creation -----

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    StructureChanged();
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->SetName(name);
    go->scene_ = activeScene_;
    // storeIndex_ is the object's slot in objects_, so Release and EndFrame find it without a
    // search. Release must update it whenever it moves an object to another slot.
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    t->AttachTo(go, nullptr);
    go->components_.push_back(std::move(t));
    // The link is written directly instead of through SetParent, so OnParentChanged does not run.
    // The scene and the template flag therefore have to be copied from the parent here.
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->scene_ = parent->GetGameObject()->scene_;
        go->isAsset_ = parent->GetGameObject()->isAsset_;
    } else {
        roots_.push_back(go);
    }
    return go;
}

GameObject* World::CreateAssetObject(const std::string& name, Transform* parent) {
    GameObject* go = CreateObject(name, parent);
    // CreateObject listed a parentless object as a root. Taking it out keeps templates away from
    // the code that walks roots_, such as ForEachActive, CollectUpdatables and ReplaceScene.
    if (!parent) roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    go->isAsset_ = true;
    go->scene_ = kSurvivorScene;
    return go;
}

void World::BeginBatch() { batches_.emplace_back(); }

void World::EndBatch() {
    // An EndBatch with no open batch does nothing.
    if (batches_.empty()) return;
    std::vector<Component*> batch = std::move(batches_.back());
    // Popped before any hook runs, so components attached by those hooks join the enclosing batch,
    // or wake at once if there is none.
    batches_.pop_back();
    // The stable sort keeps components of equal order as they were added: orders 5, 0, 0 become 0,
    // 0, 5 with the two zeros unswapped. A component listed twice is harmless, because the life_
    // flags turn its second activation into a no-op.
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->CreationOrder() < b->CreationOrder(); });
    // Pointers stay valid: destruction inside hooks only marks objects.
    for (Component* c : batch) {
        if (c->IsDestroyed()) continue;
        GameObject* go = c->GetGameObject();
        if (go->IsDestroyed() || go->isAsset_ || !go->IsActiveInHierarchy()) continue;
        ActivateComponent(c);
    }
}

void World::OnComponentAttached(GameObject* go, Component* c) {
    StructureChanged();
    // Template components get no hooks. On an inactive object the component also stays asleep,
    // until ActivateTree reaches it.
    if (go->isAsset_) return;
    if (!batches_.empty()) {
        batches_.back().push_back(c);
        return;
    }
    if (go->IsActiveInHierarchy()) ActivateComponent(c);
}

// ----- lifecycle -----

void World::ActivateComponent(Component* c) {
    // Brings a component as far as its object's state allows: Awake once in its life, OnEnable on
    // each change to active and enabled, then a place in the start queue. Calling it again in the
    // same state runs no hook.
    StructureChanged();
    Component::LifeState& life = c->life_;
    GameObject* go = c->gameObject_;
    if (!life.awakened) {
        // Set before the call, so an Awake that toggles its own component or object cannot cause a
        // second Awake.
        life.awakened = true;
        c->Awake();
        // Awake may have destroyed or deactivated its own object. OnEnable then has to wait for
        // the next activation.
        if (c->IsDestroyed() || go->IsDestroyed() || !go->IsActiveInHierarchy()) return;
    }
    if (c->enabled_ && !life.enabledActive) {
        life.enabledActive = true;
        c->OnEnable();
        if (c->IsDestroyed()) return;
        // OnEnable may have switched the component off again. It is queued all the same, and
        // RunStarts drops it if it is not active by then.
        if (!life.started) QueueStart(c);
    }
}

void World::QueueStart(Component* c) {
    // startQueued keeps a component that is disabled and enabled again before RunStarts from being
    // queued twice.
    if (c->life_.startQueued || c->life_.started) return;
    c->life_.startQueued = true;
    startQueue_.emplace_back(c);
}

void World::ActivateTree(GameObject* go) {
    // Wakes an object's own components before its children. A subtree whose root has activeSelf_
    // off stays asleep, even under an active parent.
    if (go->IsDestroyed() || !go->activeSelf_) return;
    // Copies: hooks may add components or children.
    std::vector<Component*> comps;
    comps.reserve(go->components_.size());
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // Checked before every component, since the previous hook may have destroyed or
        // deactivated the object.
        if (go->IsDestroyed() || !go->IsActiveInHierarchy()) return;
        if (!c->IsDestroyed()) ActivateComponent(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* t : children) {
        if (go->IsDestroyed() || !go->IsActiveInHierarchy()) return;
        // A hook may have moved or immediately destroyed this child after the copy was made.
        // Either way its parent_ no longer points here; a destroyed child is still readable
        // because it sits in graveyard_.
        if (t->parent_ == go->transform_) ActivateTree(t->GetGameObject());
    }
}

void World::DeactivateTree(GameObject* go) {
    StructureChanged();
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // OnDisable goes only to components whose OnEnable ran. awakened and started stay set, so
        // a later activation runs OnEnable but not Awake or Start again.
        if (c->life_.enabledActive) {
            c->life_.enabledActive = false;
            c->OnDisable();
        }
        // Stops routines for every component, including those that were not enabled.
        routines_.StopAll(c);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* t : children)
        if (t->GetGameObject()->activeSelf_) DeactivateTree(t->GetGameObject());
}

void World::OnActiveChanged(GameObject* go, bool nowActive) {
    StructureChanged();
    // Templates may be switched on or off without hooks; their copies take over the activeSelf_
    // value.
    if (go->isAsset_) return;
    if (nowActive) {
        if (!batches_.empty()) {
            // Inside a batch (scene build): collect the subtree in order.
            go->VisitDepthFirst(false, [&](const GameObject* g) {
                for (auto& c : g->components_) batches_.back().push_back(c.get());
                return true;
            });
            return;
        }
        ActivateTree(go);
    } else {
        DeactivateTree(go);
    }
}

void World::OnEnabledChanged(Component* c) {
    StructureChanged();
    GameObject* go = c->gameObject_;
    if (go->isAsset_ || !go->IsActiveInHierarchy()) return;
    if (c->enabled_) {
        // Waking it here would run Awake out of CreationOrder. A component that is already awake
        // has no such claim and is enabled at once.
        if (!batches_.empty() && !c->life_.awakened) return;  // the batch will wake it
        ActivateComponent(c);
    } else if (c->life_.enabledActive) {
        // Unlike DeactivateTree, this path does not stop the component's routines.
        c->life_.enabledActive = false;
        c->OnDisable();
    }
}

void World::OnParentChanged(GameObject* go, Transform* oldParent) {
    // Expects parent_ to hold the new parent already; oldParent is null if the object was a root.
    // It updates the root list, then the scene, then activation, so hooks see the first two
    // settled.
    StructureChanged();
    bool wasRoot = oldParent == nullptr;
    bool isRoot = go->transform_->parent_ == nullptr;
    if (wasRoot && !isRoot) roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    if (!wasRoot && isRoot && !go->isAsset_) {
        roots_.push_back(go);
        // A detached object belongs to the active scene unless it survives.
        if (go->scene_ != kSurvivorScene) go->scene_ = activeScene_;
    }
    if (!isRoot) {
        // The whole subtree takes the new parent's scene. Moving an object under a survivor gives
        // it and its descendants kSurvivorScene.
        int scene = go->transform_->parent_->GetGameObject()->scene_;
        go->VisitDepthFirst(true, [&](const GameObject* g) {
            const_cast<GameObject*>(g)->scene_ = scene;
            return true;
        });
    }
    // Activation follows the new parent.
    bool nowActive = go->IsActiveInHierarchy();
    // The earlier state is worked out from activeSelf_ and the old parent. An object with
    // activeSelf_ set that moves from an inactive to an active parent goes from false to true and
    // is activated; between two active parents no hook runs.
    bool wasActive = go->activeSelf_ && (!oldParent || oldParent->GetGameObject()->IsActiveInHierarchy());
    if (nowActive != wasActive && !go->IsDestroyed()) OnActiveChanged(go, nowActive);
}

void World::MoveRoot(GameObject* go, int index) {
    StructureChanged();
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it == roots_.end()) return;
    roots_.erase(it);
    // Clamped after the erase, so the limit is the count of the other roots. With four roots,
    // index 9 becomes 3, the last place, and a negative index becomes 0.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, go);
}

int World::RootIndex(const GameObject* go) const {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    // An object that is not a root also yields 0, so the result alone does not prove that it is
    // the first root.
    return it == roots_.end() ? 0 : static_cast<int>(it - roots_.begin());
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the whole tree from its root, because ReplaceScene looks at the root's
    // scene_ only.
    GameObject* root = object->transform_->GetRoot()->GetGameObject();
    root->VisitDepthFirst(true, [](const GameObject* g) {
        const_cast<GameObject*>(g)->scene_ = kSurvivorScene;
        return true;
    });
}

// ----- destruction -----

void World::MarkTreeDestroyed(GameObject* go) {
    // Only sets flags: no hook runs and no link changes. The whole subtree thus counts as
    // destroyed before the first OnDisable or OnDestroy is called.
    go->VisitDepthFirst(true, [](const GameObject* g) {
        auto* m = const_cast<GameObject*>(g);
        m->MarkDestroyed();
        for (auto& c : m->components_) c->MarkDestroyed();
        return true;
    });
    // VisitDepthFirst skips destroyed objects after the first; mark children explicitly.
    std::vector<Transform*> stack(go->transform_->children_.begin(), go->transform_->children_.end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* g = t->GetGameObject();
        g->MarkDestroyed();
        for (auto& c : g->components_) c->MarkDestroyed();
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

void World::Destroy(Object* object) {
    // An object already marked is not queued a second time.
    if (!object || object->IsDestroyed()) return;
    StructureChanged();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkTreeDestroyed(go);
        destroyQueue_.push_back(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        // An object cannot exist without its Transform, so destroying the Transform destroys the
        // object.
        if (dynamic_cast<Transform*>(c)) {
            Destroy(c->gameObject_);
            return;
        }
        c->MarkDestroyed();
        pendingComponents_.push_back(c);
    }
}

void World::TearDownComponent(Component* c, bool runHooks) {
    StructureChanged();
    routines_.StopAll(c);
    if (!runHooks) return;
    // May be called repeatedly for one component, for example by DestroyImmediate and again by
    // EndFrame. Each flag changes before its hook runs, so neither hook repeats. A component that
    // never awoke gets no OnDestroy.
    if (c->life_.enabledActive) {
        c->life_.enabledActive = false;
        c->OnDisable();
    }
    if (c->life_.awakened && !c->life_.destroyHookRan) {
        c->life_.destroyHookRan = true;
        c->OnDestroy();
    }
}

void World::TearDown(GameObject* go, bool runHooks) {
    // Children first are torn down after their parent's hooks, parent order.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    // The template test is made per object, so components of templates only have their routines
    // stopped.
    for (Component* c : comps) TearDownComponent(c, runHooks && !go->isAsset_);
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* t : children) TearDown(t->GetGameObject(), runHooks);
}

void World::Unlink(GameObject* go) {
    StructureChanged();
    // Must come before Release, or the parent's children_ or roots_ would keep a pointer to an
    // object about to be freed.
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& v = t->parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
        t->parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    }
}

void World::Release(GameObject* go) {
    StructureChanged();
    std::vector<Transform*> children = go->transform_->children_;
    // Descendants are released first, each from its own slot in objects_.
    for (Transform* t : children) Release(t->GetGameObject());
    go->transform_->children_.clear();
    size_t i = go->storeIndex_;
    // Fails for an object that was released before, since its old slot is gone or holds another
    // object.
    if (i < objects_.size() && objects_[i].get() == go) {
        if (i != objects_.size() - 1) {
            // Fills the gap with the last object instead of shifting the rest. Releasing slot 1 of
            // 5 moves the object from slot 4 into slot 1 and sets its storeIndex_ to 1. The order
            // of objects_ is therefore not the hierarchy order.
            std::swap(objects_[i], objects_.back());
            objects_[i]->storeIndex_ = i;
        }
        graveyard_.push_back(std::move(objects_.back()));
        objects_.pop_back();
    }
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    StructureChanged();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // An object already marked by Destroy is still torn down now. Its entry in destroyQueue_
        // remains, and EndFrame skips it by the slot check.
        if (!go->IsDestroyed()) MarkTreeDestroyed(go);
        TearDown(go, true);
        Unlink(go);
        Release(go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            DestroyImmediate(c->gameObject_);
            return;
        }
        c->MarkDestroyed();
        TearDownComponent(c, !c->gameObject_->isAsset_);
        // Released with its object or at the end of the frame.
        pendingComponents_.push_back(c);
    }
}

void World::EndFrame() {
    // Destroys requested by hooks running here are handled in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* go = destroyQueue_[i];
        // Reading go is valid here because released objects stay in graveyard_ until the end of
        // this method.
        if (go->storeIndex_ >= objects_.size() || objects_[go->storeIndex_].get() != go) continue;  // already released
        TearDown(go, true);
        Unlink(go);
        Release(go);
    }
    destroyQueue_.clear();
    for (size_t i = 0; i < pendingComponents_.size(); ++i) {
        Component* c = pendingComponents_[i];
        // Skip components whose object went away (released with it).
        bool owned = false;
        for (auto& g : graveyard_)
            if (g.get() == c->gameObject_) owned = true;
        // Its hooks ran when the object was torn down, and its memory goes with graveyard_.
        if (owned) continue;
        TearDownComponent(c, !c->gameObject_->isAsset_);
        auto& v = c->gameObject_->components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) {
                // Ownership moves to graveComponents_ instead of ending here, so a second entry
                // for the same component later in the list can still be read.
                graveComponents_.push_back(std::move(*it));
                v.erase(it);
                break;
            }
    }
    pendingComponents_.clear();
    graveComponents_.clear();
    graveyard_.clear();
}

// ----- copies -----

GameObject* World::CloneTree(const GameObject* src, Transform* parent, std::vector<std::pair<const Object*, Object*>>& map) {
    GameObject* go = CreateObject(src->GetName(), parent);
    // Copies are live objects even when the source is a template.
    go->isAsset_ = false;
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    // Written directly, so no activation hook runs in the middle of the copy.
    go->activeSelf_ = src->activeSelf_;
    map.emplace_back(src, go);
    const Transform* st = src->transform_;
    go->transform_->localPosition_ = st->localPosition_;
    go->transform_->localRotation_ = st->localRotation_;
    go->transform_->localScale_ = st->localScale_;
    map.emplace_back(st, go->transform_);
    for (auto& c : src->components_) {
        // CreateObject already made the copy's Transform, and its values and map entry are set
        // above.
        if (c.get() == st || c->IsDestroyed()) continue;
        const ComponentType* type = c->type_;
        std::unique_ptr<Component> copy = type ? type->Clone(*c) : nullptr;
        if (!copy) {
            Log::Warning("A component of \"" + src->GetName() + "\" cannot be copied and was left out of the copy");
            continue;
        }
        // The source may be awake and started. Without this reset its copy would never receive
        // Awake or Start.
        copy->life_ = {};
        Component* raw = copy.get();
        map.emplace_back(c.get(), raw);
        raw->AttachTo(go, type);
        go->components_.push_back(std::move(copy));
    }
    for (Transform* child : st->children_)
        if (!child->GetGameObject()->IsDestroyed()) CloneTree(child->GetGameObject(), go->transform_, map);
    return go;
}

GameObject* World::CopyWithHooks(const GameObject* original, const std::function<void(GameObject*)>& place) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy does not exist");
        return nullptr;
    }
    std::vector<std::pair<const Object*, Object*>> map;
    // Keeps hooks back while the copy is built and placed, since reparenting in place() can itself
    // activate the copy.
    BeginBatch();
    GameObject* copy = CloneTree(original, nullptr, map);
    copy->SetName(original->GetName() + "(Clone)");
    // References to objects outside the copied subtree come back unchanged: a field pointing to a
    // copied child gets the child's copy, one pointing to an unrelated object keeps it.
    ObjectRemap remap = [&map](Object* o) -> Object* {
        for (auto& [from, to] : map)
            if (from == o) return to;
        return o;
    };
    // Runs after the whole tree is cloned, because a component may refer to an object that was
    // copied later than itself.
    for (auto& [from, to] : map) {
        auto* c = dynamic_cast<Component*>(to);
        if (c && c->type_) c->type_->RemapReferences(*c, remap);
    }
    // Placed before the hooks run, so Awake sees the final placement.
    place(copy);
    if (copy->IsActiveInHierarchy()) {
        copy->VisitDepthFirst(false, [&](const GameObject* g) {
            for (auto& c : g->components_) batches_.back().push_back(c.get());
            return true;
        });
    }
    // Runs Awake and OnEnable now, even when the caller has a batch of its own open.
    EndBatch();
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return CopyWithHooks(original, [&](GameObject* copy) {
        // Without a parent the copy keeps the source's local values as a root. A source at local
        // (1,0,0) under a parent at (10,0,0) gives a copy at world (1,0,0).
        if (!parent) return;
        Vec3 p = original->transform_->GetPosition();
        Quat r = original->transform_->GetRotation();
        copy->transform_->SetParent(parent, false);
        // Restores world position and rotation but not scale. For a root source at (5,0,0) and an
        // unrotated, unscaled parent at (10,0,0), the copy ends at (5,0,0) with the flag and at
        // (15,0,0) without it.
        if (worldPositionStays) {
            copy->transform_->SetPosition(p);
            copy->transform_->SetRotation(r);
        }
    });
}

GameObject* World::Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return CopyWithHooks(original, [&](GameObject* copy) {
        if (parent) copy->transform_->SetParent(parent, false);
        // Position and rotation are world values, so they are set after the parent; the other way
        // round, the parent's placement would be added to them.
        copy->transform_->SetPosition(position);
        copy->transform_->SetRotation(rotation);
    });
}

// ----- queries -----

void World::ForEachActive(const std::function<bool(GameObject*)>& visitor) const {
    // A visitor's false ends the walk of one root only; this flag carries the stop over to the
    // remaining roots. The visitor must not add, remove or reorder roots, because roots_ is
    // iterated directly.
    bool go_on = true;
    for (GameObject* root : roots_) {
        if (!go_on) return;
        root->VisitDepthFirst(false, [&](const GameObject* g) {
            go_on = visitor(const_cast<GameObject*>(g));
            return go_on;
        });
    }
}

// ----- scenes -----

void World::ReplaceScene(const std::string& name) {
    StructureChanged();
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (root->scene_ != kSurvivorScene && !root->IsDestroyed()) doomed.push_back(root);
    // The new scene handle is current before the old objects' hooks run, so
    // anything they create belongs to the new scene, not the doomed one.
    ++activeScene_;
    activeSceneName_ = name;
    // Marking, teardown and unlinking are separate passes. Every doomed object counts as destroyed
    // before the first hook runs, and the hooks still find the old hierarchy linked.
    for (GameObject* go : doomed) MarkTreeDestroyed(go);
    for (GameObject* go : doomed) TearDown(go, true);
    for (GameObject* go : doomed) {
        Unlink(go);
        Release(go);
    }
}

void World::FreeReleased() {
    if (graveyard_.empty()) return;
    std::set<const GameObject*> released;
    // The queues must be filtered before graveyard_ is cleared: the filter reads c->gameObject_,
    // and EndFrame would otherwise read freed objects through the leftover entries.
    for (const auto& go : graveyard_) released.insert(go.get());
    // Work queued for the frame's end on released objects goes with them.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](GameObject* go) { return released.count(go) > 0; }),
                        destroyQueue_.end());
    pendingComponents_.erase(std::remove_if(pendingComponents_.begin(), pendingComponents_.end(),
                                            [&](Component* c) { return released.count(c->gameObject_) > 0; }),
                             pendingComponents_.end());
    graveyard_.clear();
}

// ----- frame -----

void World::BeginFrame(double dt) {
    Time::Advance(dt);
    RoutineScheduler::SetClock(Time::FrameCount(), Time::TimeSinceStart());
    if (pendingFrameStart_) {
        auto work = std::move(pendingFrameStart_);
        // Emptied before the call, so the work can schedule something for the following frame
        // without it being wiped.
        pendingFrameStart_ = nullptr;
        work();
    }
}

void World::RunStarts() {
    startRun_.clear();
    // Components queued by a Start below land in the emptied startQueue_ and wait for the next
    // RunStarts.
    startRun_.swap(startQueue_);
    // References that no longer resolve must go before the sort, whose comparison uses Get()
    // unchecked.
    startRun_.erase(std::remove_if(startRun_.begin(), startRun_.end(), [](const WeakRef<Component>& r) { return !r.Get(); }),
                    startRun_.end());
    std::stable_sort(startRun_.begin(), startRun_.end(), [](const WeakRef<Component>& a, const WeakRef<Component>& b) {
        return a.Get()->StartOrder() < b.Get()->StartOrder();
    });
    for (auto& ref : startRun_) {
        Component* c = ref.Get();
        // An earlier Start in this loop may have destroyed the component.
        if (!c) continue;
        c->life_.startQueued = false;
        if (c->life_.started) continue;
        if (!c->IsActiveAndEnabled() || !c->life_.enabledActive) continue;  // queued again on its next enable
        c->life_.started = true;
        // Being started is a condition for the update list, so that list must be rebuilt. This
        // gives the component its first Update in the same frame.
        StructureChanged();
        c->Start();
    }
    startRun_.clear();
}

void World::CollectUpdatables(std::vector<Component*>& out) const {
    // Objects that do nothing cost nothing while the structure stays the same.
    if (&out == &updatables_ && updatablesVersion_ == structureVersion_) return;
    if (&out == &updatables_) const_cast<World*>(this)->updatablesVersion_ = structureVersion_;
    out.clear();
    for (GameObject* root : roots_) {
        root->VisitDepthFirst(false, [&](const GameObject* g) {
            for (auto& c : g->components_)
                if (c->life_.started && c->life_.enabledActive) out.push_back(c.get());
            return true;
        });
    }
}

void World::RunUpdates() {
    CollectUpdatables(updatables_);
    // The list is a snapshot, so each entry is tested again in case an earlier Update destroyed or
    // disabled it.
    for (Component* c : updatables_)
        if (!c->IsDestroyed() && c->life_.enabledActive && c->gameObject_->IsActiveInHierarchy()) c->Update();
}

void World::RunRoutines() { routines_.Step(Time::FrameCount(), Time::TimeSinceStart()); }

void World::RunAnimation() {
    for (size_t i = 0; i < animationSystems_.size(); ++i) animationSystems_[i].second();
}

void World::RunLateUpdates() {
    // Rebuilt if updates, routines or animation changed the structure since RunUpdates; otherwise
    // the same list is used again.
    CollectUpdatables(updatables_);
    for (Component* c : updatables_)
        if (!c->IsDestroyed() && c->life_.enabledActive && c->gameObject_->IsActiveInHierarchy()) c->LateUpdate();
}

void World::Step(double dt) {
    BeginFrame(dt);
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunAnimation();
    RunLateUpdates();
    EndFrame();
}

int World::AddAnimationSystem(std::function<void()> system) {
    // Ids count up and are not restarted by Reset, so an outdated id passed to
    // RemoveAnimationSystem matches nothing.
    int id = nextSystemId_++;
    animationSystems_.emplace_back(id, std::move(system));
    return id;
}

void World::RemoveAnimationSystem(int id) {
    animationSystems_.erase(std::remove_if(animationSystems_.begin(), animationSystems_.end(), [id](auto& s) { return s.first == id; }),
                            animationSystems_.end());
}

void World::Quit() {
    // A quit hook that calls Quit again returns here.
    if (quitting_) return;
    quitting_ = true;
    std::vector<Component*> all;
    // Gathered before any quit hook runs, because hooks may change the roots during the walk.
    // Components on inactive objects are not visited.
    ForEachActive([&](GameObject* g) {
        for (auto& c : g->components_)
            if (c->life_.awakened && !c->IsDestroyed()) all.push_back(c.get());
        return true;
    });
    for (Component* c : all)
        if (!c->IsDestroyed()) c->OnApplicationQuit();
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots)
        if (!go->IsDestroyed()) MarkTreeDestroyed(go);
    for (GameObject* go : roots) TearDown(go, true);
    for (GameObject* go : roots) {
        Unlink(go);
        Release(go);
    }
    EndFrame();
    quitting_ = false;
}

void World::Reset() {
    // The version keeps rising instead of returning to zero, so a cache built before the reset
    // cannot match by chance.
    StructureChanged();
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots) {
        MarkTreeDestroyed(go);
        // Passing false leaves out OnDisable and OnDestroy; only routines are stopped.
        TearDown(go, false);
    }
    routines_.Clear();
    for (GameObject* go : roots) {
        Unlink(go);
        Release(go);
    }
    graveyard_.clear();
    destroyQueue_.clear();
    pendingComponents_.clear();
    startQueue_.clear();
    batches_.clear();
    pendingFrameStart_ = nullptr;
    animationSystems_.clear();
    activeScene_ = 0;
    activeSceneName_.clear();
    Time::Reset();
    RoutineScheduler::SetClock(0, 0);
}

namespace {
// A fresh runtime starts without objects, routines or clock.
[[maybe_unused]] const bool g_resetRegistered =
    (RuntimeResets::Add("world", RuntimeResets::kObjects, [] { World::Get().Reset(); }), true);
}  // namespace

}  // namespace Engine
