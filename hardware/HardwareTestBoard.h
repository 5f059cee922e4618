#pragma once
// HardwareTestBoard: the board of the GPIO test scene. At its first frame it
// declares its outputs (active-high, or active-low when listed in
// activeLowOutputs) and its inputs (active-low, like push buttons) on the
// scene's HardwareManager, finishes the configuration and watches every
// input. A change of input k to low (its button pressed) toggles output k.
// Each frame the lamps show the lines: an output lamp is lit while its line
// is active, an input lamp while its line reads low; the signal text shows
// the last evHWSignal.
//
// With HardwareEditor, F1 ... F7 signal input 1 ... 7 low at once, and
// holding Q ... U holds the input low, which the watch reports as a change
// to low and, on release, to high.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kavro::Framework {

// The GPIO test scene's lamps and wiring (see the header comment).
class HardwareTestBoard : public KavroBehaviour, public EventManager::IListener {
public:
    // Scene data: GPIO names and their lamps, by position.
    std::vector<std::string> outputs;
    std::vector<std::string> activeLowOutputs;
    std::vector<Engine::WeakRef<Engine::Image>> outputLamps;
    std::vector<std::string> inputs;
    std::vector<Engine::WeakRef<Engine::Image>> inputLamps;
    Engine::WeakRef<Engine::Text> signalText;
    Engine::Color lampOn{1.0f, 0.83f, 0.3f, 1.0f};
    Engine::Color lampOff{0.17f, 0.23f, 0.4f, 1.0f};
    Engine::Color inputLow{0.31f, 0.82f, 0.77f, 1.0f};
    Engine::Color inputHigh{0.17f, 0.23f, 0.4f, 1.0f};

    void Start() override;
    void Update() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

private:
    bool IsActiveLow(const std::string& output) const;
    std::vector<bool> active_;  // the state each output was last set to
};

}  // namespace Kavro::Framework
