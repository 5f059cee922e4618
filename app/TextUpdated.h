#pragma once
// TextUpdated: the speed factor label of the speed control. TextUpdate(v)
// shows Lerp(0.1, 5, v) with two decimals and "x" ("0.10x" .. "5.00x") in the
// object's own Text; until the first call it shows its authored text.
#include <string>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

// Speed factor label (see the header comment).
class TextUpdated : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr float MIN_FACTOR = 0.1f;
    static constexpr float MAX_FACTOR = 5.0f;

    Engine::WeakRef<Engine::Text> text;  // the own text, taken at start

    void Start() override;
    void TextUpdate(float value);
    // The label for a control value v.
    static std::string Label(float value);
};

}  // namespace Lumivarra
