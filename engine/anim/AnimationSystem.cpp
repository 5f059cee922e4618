/*
 * Keeps the lists of registered animators and directors and evaluates them once per step,
 * animators first. The functions share one static state of weak references, so the lists do not
 * keep a component alive. The first Add hooks Step into the World, and each later Add checks that
 * the hook is still there.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct SystemState {
    std::vector<WeakRef<Animator>> animators;
    std::vector<WeakRef<PlayableDirector>> directors;
    std::vector<WeakRef<Animator>> animatorScratch;   // reused each frame
    std::vector<WeakRef<PlayableDirector>> directorScratch;
    // Held by the installed World system; expires when the World drops its
    // systems (World::Reset), which tells us to install it again.
    std::weak_ptr<int> installed;
};

SystemState& S() {
    static SystemState s;
    return s;
}

// After this returns, the lambda holds the token, so `installed` expires once the World lets go of
// the system. While it lives, further calls do nothing, which keeps Step from being installed
// twice.
void EnsureInstalled() {
    SystemState& s = S();
    if (!s.installed.expired()) return;
    auto token = std::make_shared<int>(0);
    s.installed = token;
    World::Get().AddAnimationSystem([token] { AnimationSystem::Step(Time::DeltaTime()); });
}

template <class T>
void AddOnce(std::vector<WeakRef<T>>& v, T* item) {
    EnsureInstalled();
    for (auto& r : v)
        if (r.Get() == item) return;
    v.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<WeakRef<T>>& v, T* item) {
    // Entries whose Get() gives null are dropped in the same pass. remove_if keeps the rest in
    // order, and that order is the evaluation order.
    v.erase(std::remove_if(v.begin(), v.end(), [item](const WeakRef<T>& r) { return r.Raw() == item || !r.Get(); }), v.end());
}

template <class T>
void Prune(std::vector<WeakRef<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const WeakRef<T>& r) { return !r.Get(); }), v.end());
}

}  // namespace

void AnimationSystem::Add(Animator* animator) { AddOnce(S().animators, animator); }
void AnimationSystem::Remove(Animator* animator) { RemoveItem(S().animators, animator); }
void AnimationSystem::Add(PlayableDirector* director) { AddOnce(S().directors, director); }
void AnimationSystem::Remove(PlayableDirector* director) { RemoveItem(S().directors, director); }

void AnimationSystem::Step(float deltaSeconds) {
    SystemState& s = S();
    Prune(s.animators);
    Prune(s.directors);
    // Snapshots: evaluation may enable, disable or destroy components.
    s.animatorScratch.assign(s.animators.begin(), s.animators.end());
    for (auto& ref : s.animatorScratch)
        if (Animator* a = ref.Get()) a->Evaluate(deltaSeconds);
    s.animatorScratch.clear();
    // Copied after the animators have run, so a director added during their pass is evaluated in
    // this step.
    s.directorScratch.assign(s.directors.begin(), s.directors.end());
    for (auto& ref : s.directorScratch)
        if (PlayableDirector* d = ref.Get()) d->Evaluate(deltaSeconds);
    s.directorScratch.clear();
}

}  // namespace Engine
