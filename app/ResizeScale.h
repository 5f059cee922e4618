#pragma once
// ResizeScale: halves its object's local scale at its first frame.
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// Half-size at start (see the header comment).
class ResizeScale : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr float FACTOR = 0.5f;

    void Start() override;
};

}  // namespace Lumivarra
