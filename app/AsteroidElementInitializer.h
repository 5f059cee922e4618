#pragma once
// AsteroidElementInitializer: the asteroid belt's element; a locked belt also
// darkens every rock (Renders get DarkMaterial) and stops their tumbling.
#include <vector>

#include "app/MenuElementInitializer.h"

namespace Lumivarra {

class ObjectRotationAndMovement;

// The belt's availability (see the header comment).
class AsteroidElementInitializer : public MenuElementInitializer {
public:
    std::vector<Engine::WeakRef<Engine::MeshRenderer>> Renders;
    std::vector<Engine::WeakRef<ObjectRotationAndMovement>> Rotations;

    void DisableElement() override;
};

}  // namespace Lumivarra
