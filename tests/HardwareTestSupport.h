#pragma once
// Shared set-up of the GPIO tests: a fresh world with the event bus, a
// recorder of evHWSignal ("17:low", "17:high", stamped with the frame
// clock), the framework's log lines collected while framework logging is on,
// and whole frames on a fixed 1/60 s clock (InputFixture).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace HardwareTestSupport {

// Collects every evHWSignal as "<tag>:low" or "<tag>:high".
class SignalRecorder : public Engine::Component, public Kavro::Framework::EventManager::IListener {
public:
    std::vector<std::string> signals;
    std::vector<double> times;
    void OnEvent(const Kavro::Framework::EventBase*, const std::string& tag, Engine::Component*,
                 const Kavro::Framework::EventParam& param) override {
        const bool* high = param.Get<bool>();
        signals.push_back(tag + (high ? (*high ? ":high" : ":low") : ":?"));
        times.push_back(Engine::Time::TimeSinceStart());
    }
};

class HardwareFixture : public InputTestSupport::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        wasLogging_ = Kavro::Framework::DLog::LogEnable();
        Kavro::Framework::DLog::SetLogEnable(true);
        listener_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            if (level != Engine::LogLevel::Info) logs.push_back(text);
        });
        Prepare();
    }
    void TearDown() override {
        Engine::Log::RemoveListener(listener_);
        Kavro::Framework::DLog::SetLogEnable(wasLogging_);
        InputFixture::TearDown();
    }
    // A fresh world with the bus and the recorder.
    void Prepare() {
        FreshWorld();
        bus = AddEventManager();
        recorder = Engine::GameObject::Create("Recorder")->AddComponent<SignalRecorder>();
        bus->AddListener(&Kavro::Framework::EventBase::evHWSignal, recorder);
        logs.clear();
    }
    // A manager of type T on its own object.
    template <class T>
    T* Make(const std::string& name = "Hardware") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    // The collected warning and error lines, then forgets them.
    std::vector<std::string> TakeLogs() {
        std::vector<std::string> out;
        out.swap(logs);
        return out;
    }
    // Frames for about `seconds` of frame time.
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / dt + 0.5)); }

    Kavro::Framework::EventManager* bus = nullptr;
    SignalRecorder* recorder = nullptr;
    std::vector<std::string> logs;

private:
    bool wasLogging_ = false;
    int listener_ = 0;
};

}  // namespace HardwareTestSupport
