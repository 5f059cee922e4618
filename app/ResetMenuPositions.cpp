/*
 * Clears the current planet and quiz names held by the two data handlers. Each handler is treated
 * on its own, so a missing one doesn't keep the other from being cleared.
 */
#include "app/ResetMenuPositions.h"

#include "activities/QuizPersistentDataHandler.h"
#include "app/InfoPlanetDataHandler.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void ResetMenuPositions::Start() {
    KavroBehaviour::Start();
    if (InfoPlanetDataHandler* info = InfoPlanetDataHandler::Instance()) info->currentPlanet.clear();
    if (QuizPersistentDataHandler* quiz = QuizPersistentDataHandler::Instance()) quiz->currentQuiz.clear();
}

ENGINE_COMPONENT(ResetMenuPositions) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
