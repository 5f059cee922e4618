#pragma once
// ChangeTitleLevel: the main scene's title artwork. ChangeLevel() brings the
// title to the front (sorting order 6 on TitleReference's sprite renderer)
// and jumps the animation of its own object to its idle state "TitoloIdle".
// The main scene calls it on later visits instead of playing the intro; the
// intro's timeline calls it (a signal) when the title has arrived.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Lumivarra {

// The title artwork's level switch (see the header comment).
class ChangeTitleLevel : public Engine::Component {
public:
    // Sorting order of the title once it is in front, and its idle state.
    static constexpr int FRONT_SORTING_ORDER = 6;
    static constexpr const char* IDLE_STATE = "TitoloIdle";

    // Scene data: the object with the title's sprite renderer.
    Engine::WeakRef<Engine::GameObject> TitleReference;

    void ChangeLevel();
};

}  // namespace Lumivarra
