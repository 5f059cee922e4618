#pragma once
// ZoomText: the zoom percentage label. Every evZoomModified (a float: the
// change of the zoomed layer's scale) adds 100 x the change to TextValue and
// shows its whole part with "%": with the layer's scale starting at 1 the
// label reads the scale in percent ("100%" at start, "150%" after +0.5).
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

// Zoom label (see the header comment).
class ZoomText : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    Engine::WeakRef<Engine::Text> textComponent;  // the own text, taken at start
    float TextValue = 100.0f;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    // The label for a percentage: its whole part (towards zero, after
    // rounding to a thousandth against float drift) and "%".
    static std::string Label(float percent);
};

}  // namespace Lumivarra
