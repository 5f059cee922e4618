#pragma once
// HardwareManager: the uniform way for scene scripts to drive and watch the
// general-purpose input/output lines (GPIO) of a single-board computer's
// 40-pin header. A line is declared as input or output with its active level
// (configIODirection), the configuration is finished with initIO, then
// outputs are set (setIOValue), blinked (blink) or pulsed
// (setIOValueForTime), inputs are read (getIOValue) or watched
// (watchIOValue), and every change a watch sees is posted on the bus as
// evHWSignal with the GPIO name as tag and true (high) or false (low).
//
//   auto* gpio = HardwareManager::Instance();
//   gpio->configIODirection("17", false, true);   // output, active-high
//   gpio->configIODirection("22", true);          // input, active-low
//   gpio->initIO();
//   gpio->setIOValue("17", true);
//   gpio->watchIOValue("22");                     // poll every 0.1 s, 0.1 s filter
//
// It is a framework Singleton placed in scene data; the application itself
// neither creates nor calls it. This base class has no hardware: it keeps
// the configuration, reads -1 and converts no pin. The back ends derive from
// it: HardwareLinux (native library "mraabridge"), HardwareRaspberry (a host
// platform plugin) and HardwareEditor (keyboard simulation).
//
// Timed behaviour (blinks, watches, pulses) runs as routines on the
// manager's own object; stopWatchDog ends all of them at once, stopwatch ends
// the watches at their next poll. Failures are logged through DLog and
// answered with -1 or skipped; none stops the application.
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "framework/Singleton.h"

namespace Kavro::Framework {

// GPIO lines of a 40-pin header (see the header comment); a framework singleton.
class HardwareManager : public Singleton<HardwareManager> {
public:
    enum class enGpioDirection : int { In = 0, Out = 1 };
    enum class enActiveLevel : int { High = 0, Low = 1 };

    // One configured line.
    struct GPIO {
        std::string name;  // the line's GPIO number as text, e.g. "17"
        enGpioDirection direction = enGpioDirection::In;
        enActiveLevel activeLevel = enActiveLevel::High;

        bool isInput() const { return direction == enGpioDirection::In; }
        bool isOutput() const { return direction == enGpioDirection::Out; }
        bool isActiveLow() const { return activeLevel == enActiveLevel::Low; }
        bool isActiveHigh() const { return activeLevel == enActiveLevel::High; }
    };

    // Header entries that are not GPIO numbers.
    static constexpr const char* GPIO_GND = "GND";
    static constexpr const char* GPIO_33 = "+3.3V";
    static constexpr const char* GPIO_5 = "+5V";
    static constexpr const char* GPIO_RESERVED = "Res";
    static constexpr const char* GPIO_UART_TX = "U_TX";
    static constexpr const char* GPIO_UART_RX = "U_RX";
    static constexpr const char* GPIO_UNKNOWN = "?";

    static constexpr int HEADER_PINS = 40;
    // Period of blink: the level toggles every BLINK_PERIOD seconds.
    static constexpr float BLINK_PERIOD = 0.5f;
    // Defaults of watchIOValue: poll period and bounce filter, seconds.
    static constexpr float WATCH_DELTA = 0.1f;
    static constexpr float WATCH_FILTER = 0.1f;

    // The name of its scene object, taken at creation.
    std::string objectName;
    // True after initIO(); cleared by the next configIODirection.
    bool initDone = false;
    // Stops every input watch at its next poll.
    bool stopIOWatch = false;
    // Scene data: enables the manager's warning lines.
    bool logEnable = true;
    // Output used as watchdog blinker ("" = none).
    std::string watchDogGpioName;
    // The configured lines, by GPIO name.
    std::map<std::string, GPIO> mappedGpio;

    HardwareManager() = default;
    HardwareManager(const HardwareManager& other) = default;

    // Creation hook: the singleton step, the object's name, then Setup().
    void Awake() override;

    // Back-end set-up at creation; nothing here.
    virtual void Setup() {}
    // The frame step (Update); nothing here.
    void Update() override {}
    // Finishes the configuration and starts using the lines; sets initDone.
    virtual void initIO();
    // Header pin of a GPIO name, -1 when it is none (here always -1).
    virtual int convertGpioToPin(const std::string& gpioname);
    // Header entry of a pin 1..40, "?" otherwise (here always "?").
    virtual std::string convertPinToGpio(int pin);
    // 1 input, 0 output, -1 not configured.
    virtual int IsInput(const std::string& gpioname);
    // Toggles an output every BLINK_PERIOD seconds while initDone; nothing here.
    virtual void blink(const std::string& gpioname);
    // Declares a line: input or output, active-high (activeLevel true) or
    // active-low. After initIO the configuration starts over.
    virtual void configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel);
    // Drives an output to its active or inactive level; nothing here.
    virtual void setIOValue(const std::string& gpioname, bool isActive);
    // The line's level as read: 0 or 1, -1 on failure (here always -1).
    virtual int getIOValue(const std::string& gpioname);
    // Starts a watch that posts the line's changes (see watch); answers 0.
    virtual int watchIOValue(const std::string& gpioname);
    virtual int watchIOValue(const std::string& gpioname, float deltaTime);
    virtual int watchIOValue(const std::string& gpioname, float deltaTime, float filter);
    // Stops every watch at its next poll.
    virtual void stopwatch();
    // Sets the value, waits `sec` seconds, sets the opposite value.
    virtual void setIOValueForTime(const std::string& gpioname, bool isActive, float sec);

    // The same as configIODirection(gpioname, IsInput, false): active-low.
    void configIODirection(const std::string& gpioname, bool IsInput);

    const std::map<std::string, GPIO>& getAllGpio() const { return mappedGpio; }
    bool IsInit() const { return initDone; }

    // Remembers the watchdog line and blinks it.
    void startWatchDog(const std::string& gpioname);
    // Ends every timed routine of the manager: blinks, watches and pulses.
    void stopWatchDog();

    // Post evHWSignal with Tag = the GPIO name and false (low) / true (high).
    // Also the entry points by which a host plugin reports input changes.
    void eventIOLow(const std::string& param);
    void eventIOHigh(const std::string& param);

protected:
    // A header table: the entry of each pin 1..40 (index pin - 1).
    using HeaderTable = const char* const[HEADER_PINS];
    // The pins of a Linux board (also simulated by HardwareEditor) and of a
    // Raspberry Pi, as each back end names them.
    static const HeaderTable LINUX_HEADER;
    static const HeaderTable RASPBERRY_HEADER;
    // Table lookups for the back ends' conversions.
    static std::string PinToGpio(const HeaderTable& table, int pin);
    static int GpioToPin(const HeaderTable& table, const std::string& gpioname);

    // The configured record of a line, or null.
    const GPIO* FindGpio(const std::string& gpioname) const;

    // The routines behind watchIOValue and setIOValueForTime.
    Engine::Routine Watch(std::string gpioname, float deltaTime, float filter);
    Engine::Routine Pulse(std::string gpioname, bool isActive, float sec);
};

}  // namespace Kavro::Framework
