/*
 * Simulates GPIO lines with the keyboard and a map of levels. configIODirection sorts each line
 * into the numbered input list or the output map, and the position in the list picks the keys.
 * Update turns key presses into low events, while getIOValue reads held keys or stored levels, so
 * events and polling are independent paths.
 */
#include "hardware/HardwareEditor.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

namespace Kavro::Framework {
namespace {

using Engine::KeyCode;

// Input k (1-based) is signalled low by PRESS_KEYS[k - 1] and read low while
// HOLD_KEYS[k - 1] is held.
constexpr KeyCode PRESS_KEYS[HardwareEditor::MAX_INPUTS] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4,
                                                           KeyCode::F5, KeyCode::F6, KeyCode::F7};
// Same order and length as PRESS_KEYS, since one list position indexes both.
constexpr KeyCode HOLD_KEYS[HardwareEditor::MAX_INPUTS] = {KeyCode::Q, KeyCode::W, KeyCode::E, KeyCode::R,
                                                          KeyCode::T, KeyCode::Y, KeyCode::U};

}  // namespace

void HardwareEditor::Update() {
    HardwareManager::Update();
    // Copy: a listener may reconfigure the lines.
    const std::vector<std::string> inputs = inputs_;
    // The index stays in range because configIODirection never lists more than MAX_INPUTS names.
    for (size_t k = 0; k < inputs.size(); ++k)
        if (Engine::Input::GetKeyDown(PRESS_KEYS[k])) eventIOLow(inputs[k]);
}

void HardwareEditor::initIO() {
    HardwareManager::initIO();
    // Inactive is a logical state: an active-low output holds level 1 after this, an active-high
    // one 0.
    for (const auto& [name, gpio] : mappedGpio)
        if (gpio.isOutput()) setIOValue(name, false);
}

int HardwareEditor::convertGpioToPin(const std::string& gpioname) { return GpioToPin(LINUX_HEADER, gpioname); }

std::string HardwareEditor::convertPinToGpio(int pin) { return PinToGpio(LINUX_HEADER, pin); }

void HardwareEditor::blink(const std::string&) {}

void HardwareEditor::configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) {
    if (initDone) {
        // The base step empties the map after initIO: the stored levels and
        // the input numbering start over with it.
        levels_.clear();
        inputs_.clear();
    }
    HardwareManager::configIODirection(gpioname, IsInput, activeLevel);
    // Looked up after the possible clear above, so the iterator refers to the current list.
    auto listed = std::find(inputs_.begin(), inputs_.end(), gpioname);
    if (IsInput) {
        levels_.erase(gpioname);
        // An input configured again keeps its number, and one beyond the limit is left out of the
        // list.
        if (listed == inputs_.end() && static_cast<int>(inputs_.size()) < MAX_INPUTS) inputs_.push_back(gpioname);
    } else {
        // Later inputs move up one key: with A, B, C listed, turning A into an output moves B from
        // F2 to F1.
        if (listed != inputs_.end()) inputs_.erase(listed);
        levels_[gpioname] = 0;
    }
}

void HardwareEditor::setIOValue(const std::string& gpioname, bool isActive) {
    const GPIO* gpio = FindGpio(gpioname);
    if (!gpio) {
        DLog::error("HardwareEditor: GPIO" + gpioname + " non configurato !");
        return;
    }
    // The map holds the electrical level: activating an active-low line stores 0, deactivating it
    // stores 1.
    levels_[gpioname] = (gpio->isActiveLow() ? !isActive : isActive) ? 1 : 0;
}

int HardwareEditor::getIOValue(const std::string& gpioname) {
    const GPIO* gpio = FindGpio(gpioname);
    if (!gpio) return -1;
    if (gpio->isOutput()) {
        auto it = levels_.find(gpioname);
        return it == levels_.end() ? 0 : it->second;
    }
    auto listed = std::find(inputs_.begin(), inputs_.end(), gpioname);
    if (listed == inputs_.end()) return 1;  // an input beyond the seventh has no key: idle
    // The position counts from 0, so the third input listed is read from HOLD_KEYS[2], the E key.
    return Engine::Input::GetKey(HOLD_KEYS[listed - inputs_.begin()]) ? 0 : 1;
}

ENGINE_COMPONENT(HardwareEditor) { t.Base<HardwareManager>(); }

}  // namespace Kavro::Framework
