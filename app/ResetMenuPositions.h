#pragma once
// ResetMenuPositions: at its scene's first frame, forgets the remembered body
// and quiz, so that the next visit of the menu starts at its first position.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Forgets the menu's return position (see the header comment).
class ResetMenuPositions : public Kavro::Framework::KavroBehaviour {
public:
    void Start() override;
};

}  // namespace Lumivarra
