// Fuzz target: an automation script, parsed and then run for a bounded
// number of frames on a fixed clock (touches, keys, waits and preferences
// take effect as in a headless run; no scene is loaded).
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    static const bool ready = [] {
        Engine::Screen::SetSize(1920, 1080);
        Engine::Time::SetFixedStep(1.0 / 60.0);
        return true;
    }();
    (void)ready;
    Engine::ScriptRunner runner;
    std::string error;
    if (!runner.LoadText(FuzzSupport::Text(data, size), error)) return 0;
    for (int frame = 0; frame < 240 && !runner.Finished(); ++frame) {
        Engine::World::Get().BeginFrame(1.0 / 60.0);
        runner.Tick();
        Engine::Input::BeginFrame(Engine::Time::TimeSinceStart(), Engine::Screen::Height());
        Engine::World::Get().EndFrame();
    }
    Engine::Preferences::DeleteAll();
    Engine::World::Get().Reset();
    return 0;
}
