// Fuzz target: a language file turned into the dictionary, and its first
// line through the entry matcher on its own.
#include "engine/core/World.h"
#include "engine/scene/TextAsset.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    using Kavro::Framework::LocalizationManager;
    static LocalizationManager* manager =
        Engine::World::Get().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    Engine::TextAsset asset;
    asset.name = "Localized_fuzz";
    asset.text = FuzzSupport::Text(data, size);
    manager->CreateDictionary(asset);
    std::string key, quoted, hashed;
    LocalizationManager::MatchEntry(asset.text.substr(0, asset.text.find('\n')), key, quoted, hashed);
    return 0;
}
