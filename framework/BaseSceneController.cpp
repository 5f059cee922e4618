/*
 * Prepares what outlives a single scene, then adjusts the sound for the scene that is starting.
 * Awake runs the base step first, creates the persistent objects if their canvas is not found, and
 * then compares the scene's theme with what is playing. Music is reached through ISceneMusic,
 * looked up in the world on each use, and its absence is tolerated.
 */
#include "framework/BaseSceneController.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "framework/GameManager.h"
#include "framework/ISceneMusic.h"
#include "framework/ManagerFactories.h"

namespace Kavro::Framework {

ISceneMusic* BaseSceneController::FindMusic() { return Engine::World::Get().FindObjectOfType<ISceneMusic>(); }

void BaseSceneController::CreatePersistentObjects() {
    Engine::World& world = Engine::World::Get();
    if (Engine::GameObject* tpl = Engine::Resources::LoadTemplate(SingletonCanvasPath)) {
        Engine::GameObject* copy = world.Instantiate(tpl);
        // The copy may already be destroyed when Instantiate returns, so this is checked before it
        // is renamed and kept.
        if (copy && !copy->IsDestroyed()) {
            copy->SetName(SingletonCanvasName);
            world.DontDestroyOnLoad(copy);
        }
    }
    // The data holders of the layers above (registered by them) and the
    // run's flags. Guarded by name as well, so that a missing canvas template
    // never leads to a second set on the next scene.
    for (const char* name : {QuizManagerName, InfoManagerName}) {
        if (Engine::GameObject::Find(name)) continue;
        // A registered factory takes precedence; otherwise a bare object with that name is
        // created.
        Engine::GameObject* go = ManagerFactories::Find(name) ? ManagerFactories::CreateObject(name) : world.CreateObject(name);
        if (go) world.DontDestroyOnLoad(go);
    }
    if (!Engine::GameObject::Find(GameManagerName)) {
        Engine::GameObject* go = world.CreateObject(GameManagerName);
        go->AddComponent<GameManager>();
        if (!go->IsDestroyed()) world.DontDestroyOnLoad(go);
    }
}

void BaseSceneController::Awake() {
    BasePageController::Awake();
    if (!Engine::GameObject::Find(SingletonCanvasName)) CreatePersistentObjects();

    listener = Engine::World::Get().FindObjectOfType<Engine::AudioListener>();
    ISceneMusic* music = FindMusic();
    // Applied before the theme check below, so it also takes effect in scenes without a MainTheme.
    if (music && !music->MusicOn()) {
        if (Engine::AudioListener* l = listener.Get()) l->SetEnabled(false);
    }

    if (!MainTheme || !music) return;
    std::shared_ptr<Engine::AudioClip> current = music->ClipMainTheme();
    // Clips are compared by name, so the same theme loaded as another object plays on without a
    // restart. If just the volume differs, say 0.8 now and 0.5 wanted, only the volume is faded.
    if (!current || current->Name() != MainTheme->Name() || !music->IsPlayingMainTheme()) {
        PlayMainTheme();
    } else if (Volume != music->VolumeMainTheme()) {
        music->FadeVolumeMainTheme(Volume);
    }
}

void BaseSceneController::PlayMainTheme() {
    if (ISceneMusic* music = FindMusic()) music->FadeMaintTheme(MainTheme, Volume, true);
}

ENGINE_COMPONENT(BaseSceneController) {
    t.Base<BasePageController>().Field("Volume", &BaseSceneController::Volume).Field("MainTheme", &BaseSceneController::MainTheme);
}

}  // namespace Kavro::Framework
