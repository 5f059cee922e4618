// Fuzz target: a scene file built into the world (every component's field
// reading, references, template instances of the shipped content), then torn
// down.
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "framework/Singleton.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    static unsigned runs = 0;
    std::vector<Engine::GameObject*> roots;
    Engine::SceneLoader::LoadSceneText(FuzzSupport::Text(data, size), "fuzz.scene", &roots);
    Engine::World::Get().Reset();
    Kavro::Framework::SingletonRuns::ForgetAll();
    // Loaded resources are cached by path; drop them now and then so the
    // cache of odd paths stays small.
    if (++runs % 256 == 0) Engine::Resources::UnloadAll();
    return 0;
}
