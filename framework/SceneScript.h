#pragma once
// SceneScript: a demonstration binding that saves a JSONWrapper tree to
// "prova_1.json" in the data folder and loads it back, from controls bound in
// scene data.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

class JSONWrapper;

// Save / load demonstration script.
class SceneScript : public KavroBehaviour {
public:
    // Scene data: the tree to save and load.
    Engine::WeakRef<JSONWrapper> jw;

    static constexpr const char* kFileName = "prova_1.json";

    // Logs "Serialization!!!" and saves jw through the JSONSerializer.
    void Serialization();
    // Logs "Deserialization!!!" and loads jw back.
    void Deserialization();
};

}  // namespace Kavro::Framework
