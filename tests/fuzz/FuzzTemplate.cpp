// Fuzz target: a template file read as the resources read one, then placed
// into the world as a copy, as scenes and code place templates.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "framework/Singleton.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    static unsigned runs = 0;
    const std::string file = FuzzSupport::WriteScratch("Fuzz.prefab", data, size);
    if (Engine::GameObject* root = Engine::SceneLoader::LoadTemplateFile(file, "Fuzz")) {
        Engine::Instantiate(root);
        Engine::World::Get().DestroyImmediate(root);
    }
    Engine::World::Get().Reset();
    Kavro::Framework::SingletonRuns::ForgetAll();
    if (++runs % 256 == 0) Engine::Resources::UnloadAll();
    return 0;
}
