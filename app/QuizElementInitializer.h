#pragma once
// QuizElementInitializer: a quiz element's availability; a locked quiz also
// darkens its sprites (Renders, e.g. the stars) with DarkMaterial.
#include <vector>

#include "app/MenuElementInitializer.h"

namespace Lumivarra {

// A quiz element's availability (see the header comment).
class QuizElementInitializer : public MenuElementInitializer {
public:
    std::vector<Engine::WeakRef<Engine::SpriteRenderer>> Renders;

    void DisableElement() override;
};

}  // namespace Lumivarra
