#pragma once
// TransitionChanger: optional scene data that replaces the double-image
// transition template of SceneManager's DOUBLE_IMAGE changes with its
// TransizioneNormale. Its object survives scene loads.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// Holder of alternative transition templates (see the header comment).
class TransitionChanger : public KavroBehaviour {
public:
    // Scene data: transition templates (usually {"resource": path}). Only
    // TransizioneNormale is used.
    Engine::WeakRef<Engine::GameObject> TransizioneNormale;
    Engine::WeakRef<Engine::GameObject> TransizioneCake;
    Engine::WeakRef<Engine::GameObject> TransizioneGift;
    Engine::WeakRef<Engine::GameObject> TransizioneBirthday;
    // Initially empty.
    std::string UltimaScenaRicevuta;

    // Marks its own object to survive scene loads.
    void Awake() override;
};

}  // namespace Kavro::Framework
