/*
 * Keeps the configuration of GPIO lines, the two header tables and the timed routines that back
 * ends share; the hardware calls themselves are stubs to override. Awake runs the singleton step
 * and then the virtual Setup. Lines are declared with configIODirection, initIO sets initDone, and
 * a declaration after that begins an empty configuration. Watch and Pulse reach the line only
 * through the virtual getIOValue and setIOValue, so a back end makes both work by overriding those
 * two. Changes seen by a watch leave as evHWSignal notifications on the EventManager bus.
 */
#include "hardware/HardwareManager.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {
namespace {

// Short aliases keep the tables below readable as header rows. PinToGpio returns these texts
// unchanged, so a caller can receive "GND" or "Res" as well as a number.
constexpr const char* GND = HardwareManager::GPIO_GND;
constexpr const char* V33 = HardwareManager::GPIO_33;
constexpr const char* V5 = HardwareManager::GPIO_5;
constexpr const char* RES = HardwareManager::GPIO_RESERVED;
constexpr const char* UTX = HardwareManager::GPIO_UART_TX;
constexpr const char* URX = HardwareManager::GPIO_UART_RX;

// A GPIO number: one or more decimal digits (power, ground, reserved and
// UART entries are not).
bool IsGpioNumber(const char* entry) {
    if (!entry || !*entry) return false;
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    for (const char* c = entry; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    return true;
}

}  // namespace

// Pins 1..40 of the header, by row: odd pins on the left, even on the right.
const HardwareManager::HeaderTable HardwareManager::LINUX_HEADER = {
    V33,  V5,   // 1, 2
    "0",  V5,   // 3, 4
    "1",  GND,  // 5, 6
    "2",  "15", // 7, 8
    GND,  "16", // 9, 10
    "3",  "17", // 11, 12
    "4",  GND,  // 13, 14
    "5",  "18", // 15, 16
    V33,  "19", // 17, 18
    "6",  GND,  // 19, 20
    "7",  "20", // 21, 22
    "8",  "21", // 23, 24
    GND,  "22", // 25, 26
    "9",  "23", // 27, 28
    "10", GND,  // 29, 30
    "11", "24", // 31, 32
    "12", GND,  // 33, 34
    "13", "25", // 35, 36
    "14", "26", // 37, 38
    GND,  "27", // 39, 40
};

const HardwareManager::HeaderTable HardwareManager::RASPBERRY_HEADER = {
    V33,  V5,   // 1, 2
    "2",  V5,   // 3, 4
    "3",  GND,  // 5, 6
    "4",  UTX,  // 7, 8
    GND,  URX,  // 9, 10
    "17", "18", // 11, 12
    "27", GND,  // 13, 14
    "22", "23", // 15, 16
    V33,  "24", // 17, 18
    "10", GND,  // 19, 20
    "9",  "25", // 21, 22
    "11", "8",  // 23, 24
    GND,  "7",  // 25, 26
    RES,  RES,  // 27, 28
    "5",  GND,  // 29, 30
    "6",  "12", // 31, 32
    "13", GND,  // 33, 34
    "19", "16", // 35, 36
    "26", "20", // 37, 38
    GND,  "21", // 39, 40
};

std::string HardwareManager::PinToGpio(const HeaderTable& table, int pin) {
    // The range check comes before the table access, since pin 0 would index -1. With
    // RASPBERRY_HEADER, pin 11 reads table[10] and gives "17".
    if (pin < 1 || pin > HEADER_PINS) return GPIO_UNKNOWN;
    return table[pin - 1];
}

int HardwareManager::GpioToPin(const HeaderTable& table, const std::string& gpioname) {
    // A linear search over the entries that are numbers: "17" gives pin 11 in RASPBERRY_HEADER but
    // pin 12 in LINUX_HEADER. "GND" gives -1 although several pins carry it, because power and
    // ground names do not identify one pin.
    for (int pin = 1; pin <= HEADER_PINS; ++pin)
        if (IsGpioNumber(table[pin - 1]) && gpioname == table[pin - 1]) return pin;
    return -1;
}

void HardwareManager::Awake() {
    Singleton<HardwareManager>::Awake();
    // The singleton step can leave this object destroyed; Setup must not run then, or a discarded
    // manager would open the back end.
    if (IsDestroyed()) return;
    // The name is taken before Setup because HardwareRaspberry hands objectName to its plugin
    // there.
    if (Engine::GameObject* go = GetGameObject()) objectName = go->GetName();
    Setup();
}

void HardwareManager::initIO() { initDone = true; }

int HardwareManager::convertGpioToPin(const std::string&) { return -1; }

std::string HardwareManager::convertPinToGpio(int) { return GPIO_UNKNOWN; }

int HardwareManager::IsInput(const std::string& gpioname) {
    const GPIO* gpio = FindGpio(gpioname);
    if (!gpio) return -1;
    return gpio->isInput() ? 1 : 0;
}

void HardwareManager::blink(const std::string&) {}

void HardwareManager::configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) {
    if (initDone) {
        // A reconfiguration starts over.
        initDone = false;
        // Only the first declaration after initIO clears the map; initDone is false by then, so
        // the following ones add to the new configuration.
        mappedGpio.clear();
    }
    GPIO gpio;
    gpio.name = gpioname;
    gpio.direction = IsInput ? enGpioDirection::In : enGpioDirection::Out;
    gpio.activeLevel = activeLevel ? enActiveLevel::High : enActiveLevel::Low;
    mappedGpio[gpioname] = gpio;
}

void HardwareManager::configIODirection(const std::string& gpioname, bool IsInput) {
    // Goes through the virtual overload, so the back end's own version runs.
    configIODirection(gpioname, IsInput, false);
}

void HardwareManager::setIOValue(const std::string&, bool) {}

int HardwareManager::getIOValue(const std::string&) { return -1; }

int HardwareManager::watchIOValue(const std::string& gpioname) {
    return watchIOValue(gpioname, WATCH_DELTA, WATCH_FILTER);
}

int HardwareManager::watchIOValue(const std::string& gpioname, float deltaTime) {
    return watchIOValue(gpioname, deltaTime, WATCH_FILTER);
}

int HardwareManager::watchIOValue(const std::string& gpioname, float deltaTime, float filter) {
    // Cleared before the routine starts, otherwise a flag left by an earlier stopwatch would end
    // the new watch at its loop test.
    stopIOWatch = false;
    StartRoutine(Watch(gpioname, deltaTime, filter));
    return 0;
}

void HardwareManager::stopwatch() { stopIOWatch = true; }

void HardwareManager::setIOValueForTime(const std::string& gpioname, bool isActive, float sec) {
    StartRoutine(Pulse(gpioname, isActive, sec));
}

void HardwareManager::startWatchDog(const std::string& gpioname) {
    watchDogGpioName = gpioname;
    // A virtual call: the line blinks only where a back end overrides blink.
    blink(gpioname);
}

void HardwareManager::stopWatchDog() { StopAllRoutines(); }

void HardwareManager::eventIOLow(const std::string& param) {
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evHWSignal, param, this, false);
}

void HardwareManager::eventIOHigh(const std::string& param) {
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evHWSignal, param, this, true);
}

const HardwareManager::GPIO* HardwareManager::FindGpio(const std::string& gpioname) const {
    // The pointer refers into mappedGpio and is valid until that entry is removed, as
    // configIODirection does after initIO.
    auto it = mappedGpio.find(gpioname);
    return it == mappedGpio.end() ? nullptr : &it->second;
}

// The name is taken by value because the routine outlives the call that started it.
Engine::Routine HardwareManager::Watch(std::string gpioname, float deltaTime, float filter) {
    // The level at the start is only the reference for the first comparison and is not posted
    // itself.
    int old = getIOValue(gpioname);
    while (!stopIOWatch) {
        co_await Engine::WaitSeconds{deltaTime};
        const int now = getIOValue(gpioname);
        // A failed read (-1) is never a change.
        if (old == 1 && now == 0) {
            eventIOLow(gpioname);
            // Pausing after a change skips contact bounce. With the defaults the next read comes
            // 0.1 + 0.1 = 0.2 s after the one that saw the change.
            co_await Engine::WaitSeconds{filter};
        } else if (old == 0 && now == 1) {
            eventIOHigh(gpioname);
            co_await Engine::WaitSeconds{filter};
        }
        old = now;
    }
}

Engine::Routine HardwareManager::Pulse(std::string gpioname, bool isActive, float sec) {
    setIOValue(gpioname, isActive);
    co_await Engine::WaitSeconds{sec};
    setIOValue(gpioname, !isActive);
}

ENGINE_COMPONENT(HardwareManager) {
    // The strings eventIOLow and eventIOHigh must match those HardwareRaspberry::Update accepts
    // and invokes by name.
    t.Base<KavroBehaviour>()
        .Field("logEnable", &HardwareManager::logEnable)
        .Field("watchDogGpioName", &HardwareManager::watchDogGpioName)
        .Method("eventIOLow", &HardwareManager::eventIOLow)
        .Method("eventIOHigh", &HardwareManager::eventIOHigh)
        .Method("stopwatch", &HardwareManager::stopwatch)
        .Method("stopWatchDog", &HardwareManager::stopWatchDog);
}

}  // namespace Kavro::Framework
