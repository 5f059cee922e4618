#pragma once
// Singleton<T>: base of the managers that exist once and survive scene loads.
//
//   class EventManager : public Singleton<EventManager> { ... };
//   if (EventManager* bus = EventManager::Instance()) ...
//
// The first T whose creation hook runs becomes the instance and its scene
// object is marked to survive scene loads; a later T destroys its whole
// scene object at once inside its own creation hook, so callers never see
// it. Once the live instance is destroyed (application end), Instance()
// answers null for the rest of the run, with a warning on the platform log.
// Subclasses that override Awake call Singleton<T>::Awake() first and return
// if IsDestroyed() (they were a rejected duplicate); OnDestroy likewise.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/KavroBehaviour.h"
#include "framework/KavroExtensions.h"

namespace Kavro::Framework {

// The per-type singleton state of every Singleton<T> in use, so that tests
// can start a fresh application lifetime in the same process.
class SingletonRuns {
public:
    // Forgets every instance and every "already destroyed" state.
    static void ForgetAll() {
        for (auto forget : List()) forget();
    }
    static void Track(void (*forget)()) { List().push_back(forget); }

private:
    static std::vector<void (*)()>& List() {
        static std::vector<void (*)()> list;
        return list;
    }
};

// Single-instance manager base (see the header comment). T derives from
// Singleton<T>.
template <class T>
class Singleton : public KavroBehaviour {
public:
    // The live instance, or null: before any T woke up, and after the live
    // one was destroyed (then with the warning). Never creates an object.
    // The pointer is valid for the current frame.
    static T* Instance() {
        if (applicationIsQuitting) {
            Engine::Log::Warning("[Singleton] Instance '" + KavroExtensions::TypeName(typeid(T)) +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        return instance.Get();
    }

    void Awake() override {
        KavroBehaviour::Awake();
        static bool tracked = false;
        if (!tracked) {
            tracked = true;
            SingletonRuns::Track(&Forget);
        }
        T* live = instance.Get();
        if (live && live != this) {
            Engine::World::Get().DestroyImmediate(GetGameObject());
            return;
        }
        instance = static_cast<T*>(this);
        Engine::World::Get().DontDestroyOnLoad(GetGameObject());
    }

    void OnDestroy() override {
        // The handle already answers null here: compare identities.
        if (instance.Raw() == static_cast<T*>(this)) {
            instance.Reset();
            applicationIsQuitting = true;
        }
    }

protected:
    static inline Engine::WeakRef<T> instance;

private:
    static void Forget() {
        instance.Reset();
        applicationIsQuitting = false;
    }
    static inline bool applicationIsQuitting = false;
};

}  // namespace Kavro::Framework
