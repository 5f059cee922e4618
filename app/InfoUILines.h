#pragma once
// InfoUILines: an information-scene element whose appearing and disappearing
// fade its line drawings. Its own alpha a runs from 0 (Show) or 1 (Hide); each
// frame every line in order gets a white two-key gradient at alpha a, with a
// moved one step (s x frame time) before the next line, so the lines of one
// frame differ by one step each.
#include <vector>

#include "app/InfoUIElement.h"

namespace Engine {
class LineRenderer;
}

namespace Lumivarra {

// Fading line drawings (see the header comment).
class InfoUILines : public InfoUIElement {
public:
    std::vector<Engine::WeakRef<Engine::LineRenderer>> Render;

    Engine::Routine Show() override;
    Engine::Routine Hide() override;
};

}  // namespace Lumivarra
