/*
 * Ties named GPIO lines to lamps on screen. Start configures the lines on the HardwareManager,
 * OnEvent turns a low signal of an input into a toggle of the output at the same position, and
 * Update polls the lines and colours the lamps. The toggle state in active_ is sized by Start, so
 * no signal can drive an output before that. The lamps follow the levels read back from the
 * manager, not active_.
 */
#include "hardware/HardwareTestBoard.h"

#include <algorithm>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "hardware/HardwareManager.h"

namespace Kavro::Framework {

bool HardwareTestBoard::IsActiveLow(const std::string& output) const {
    return std::find(activeLowOutputs.begin(), activeLowOutputs.end(), output) != activeLowOutputs.end();
}

void HardwareTestBoard::Start() {
    KavroBehaviour::Start();
    HardwareManager* gpio = HardwareManager::Instance();
    if (!gpio) {
        DLog::warning("HardwareTestBoard: nessun HardwareManager nella scena");
        return;
    }
    // All directions are declared before initIO, and the watches are added after it; keep this
    // order when adding lines.
    for (const std::string& name : outputs) gpio->configIODirection(name, false, !IsActiveLow(name));
    for (const std::string& name : inputs) gpio->configIODirection(name, true);
    gpio->initIO();
    // Every output counts as inactive at first, so its first toggle makes it active. Without a
    // HardwareManager this line is not reached and active_ stays empty.
    active_.assign(outputs.size(), false);
    for (const std::string& name : inputs) gpio->watchIOValue(name);
}

void HardwareTestBoard::Register() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evHWSignal, this);
}

void HardwareTestBoard::Unregister() {
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(&EventBase::evHWSignal, this);
}

void HardwareTestBoard::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component*,
                                const EventParam& Param) {
    if (Event_Type != &EventBase::evHWSignal) return;
    // A parameter that holds no bool gives null: the text then shows the tag without a level, and
    // nothing is toggled.
    const bool* high = Param.Get<bool>();
    if (Engine::Text* text = signalText.Get())
        text->SetText("evHWSignal " + Tag + (high ? (*high ? " high" : " low") : ""));
    // Only the low half of a press counts, so pressing and releasing a button toggles once, not
    // twice.
    if (!high || *high) return;
    auto input = std::find(inputs.begin(), inputs.end(), Tag);
    if (input == inputs.end()) return;
    const size_t k = static_cast<size_t>(input - inputs.begin());
    HardwareManager* gpio = HardwareManager::Instance();
    // With three inputs and two outputs, a signal of the third input (k = 2) still updates the
    // text but drives nothing.
    if (!gpio || k >= outputs.size() || k >= active_.size()) return;
    active_[k] = !active_[k];
    gpio->setIOValue(outputs[k], active_[k]);
}

void HardwareTestBoard::Update() {
    HardwareManager* gpio = HardwareManager::Instance();
    if (!gpio) return;
    for (size_t k = 0; k < outputs.size() && k < outputLamps.size(); ++k)
        if (Engine::Image* lamp = outputLamps[k].Get()) {
            // An active-low output is lit at reading 0 and dark at 1, an active-high one the
            // reverse. A reading that is neither 0 nor 1 leaves both kinds dark.
            const int activeLevel = IsActiveLow(outputs[k]) ? 0 : 1;
            lamp->SetColor(gpio->getIOValue(outputs[k]) == activeLevel ? lampOn : lampOff);
        }
    for (size_t k = 0; k < inputs.size() && k < inputLamps.size(); ++k)
        if (Engine::Image* lamp = inputLamps[k].Get()) lamp->SetColor(gpio->getIOValue(inputs[k]) == 0 ? inputLow : inputHigh);
}

ENGINE_COMPONENT(HardwareTestBoard) {
    t.Base<KavroBehaviour>()
        .Field("outputs", &HardwareTestBoard::outputs)
        .Field("activeLowOutputs", &HardwareTestBoard::activeLowOutputs)
        .Field("outputLamps", &HardwareTestBoard::outputLamps)
        .Field("inputs", &HardwareTestBoard::inputs)
        .Field("inputLamps", &HardwareTestBoard::inputLamps)
        .Field("signalText", &HardwareTestBoard::signalText)
        .Field("lampOn", &HardwareTestBoard::lampOn)
        .Field("lampOff", &HardwareTestBoard::lampOff)
        .Field("inputLow", &HardwareTestBoard::inputLow)
        .Field("inputHigh", &HardwareTestBoard::inputHigh);
}

}  // namespace Kavro::Framework
