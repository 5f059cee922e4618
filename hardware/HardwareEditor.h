#pragma once
// HardwareEditor: desktop simulation of the GPIO lines, with the pins of a
// Linux board (see HardwareLinux). Up to seven inputs, numbered in the order
// they are configured, are worked with the keyboard:
//   - F1 ... F7 pressed: eventIOLow for input 1 ... 7 (an evHWSignal, false);
//   - Q W E R T Y U held: input 1 ... 7 reads 0, else 1 (so a watch sees
//     the press as a change to low and the release as a change to high).
// Outputs are kept in memory: each starts at 0 and getIOValue answers the
// stored level. blink does nothing.
#include <map>
#include <string>
#include <vector>

#include "hardware/HardwareManager.h"

namespace Kavro::Framework {

// Keyboard-and-memory GPIO back end (see the header comment).
class HardwareEditor : public HardwareManager {
public:
    static constexpr int MAX_INPUTS = 7;

    HardwareEditor() = default;
    HardwareEditor(const HardwareEditor& other) = default;

    using HardwareManager::configIODirection;

    // Each frame: F1 ... F7 post eventIOLow for inputs 1 ... 7.
    void Update() override;
    // The base step and every output inactive. The next configuration
    // starts over, numbering the inputs afresh from 1.
    void initIO() override;
    int convertGpioToPin(const std::string& gpioname) override;
    std::string convertPinToGpio(int pin) override;
    void blink(const std::string& gpioname) override;
    void configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) override;
    // Stores isActive (active-high) or its inverse (active-low); a line that
    // was never configured is logged and nothing is stored.
    void setIOValue(const std::string& gpioname, bool isActive) override;
    // Output: its stored level. Input k: 0 while its key is held, else 1.
    // Not configured: -1.
    int getIOValue(const std::string& gpioname) override;

    // The inputs in key order (input 1 first).
    const std::vector<std::string>& Inputs() const { return inputs_; }

private:
    std::vector<std::string> inputs_;
    std::map<std::string, int> levels_;  // stored levels of the outputs
};

}  // namespace Kavro::Framework
