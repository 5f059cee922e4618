/*
 * Keeps the object that carries the transition templates alive across scene loads and registers
 * its template slots by name.
 */
#include "framework/TransitionChanger.h"

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void TransitionChanger::Awake() {
    KavroBehaviour::Awake();
    // The mark covers the whole scene object; unlike Singleton, nothing here rejects a second one.
    Engine::World::Get().DontDestroyOnLoad(GetGameObject());
}

ENGINE_COMPONENT(TransitionChanger) {
    t.Base<KavroBehaviour>()
        .Field("TransizioneNormale", &TransitionChanger::TransizioneNormale)
        .Field("TransizioneCake", &TransitionChanger::TransizioneCake)
        .Field("TransizioneGift", &TransitionChanger::TransizioneGift)
        .Field("TransizioneBirthday", &TransitionChanger::TransizioneBirthday)
        .Field("UltimaScenaRicevuta", &TransitionChanger::UltimaScenaRicevuta);
}

}  // namespace Kavro::Framework
