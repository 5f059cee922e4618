#pragma once
// Shared fixture of the framework scene tests: the real content folder (its
// Test_Scene* scenes and transition templates), a fixed frame clock, a clean
// world and singleton state per test, the log lines and the events posted on
// the bus.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "tests/FreshRuntime.h"

namespace FrameworkTest {

// One recorded event.
struct Posted {
    std::string name;
    std::string param;
    uint64_t frame = 0;
    double time = 0;
};

// The scene changes the tests walk through.
inline constexpr const char* kSceneA = "Test_SceneA";
inline constexpr const char* kSceneB = "Test_SceneB";
inline constexpr const char* kSceneC = "Test_SceneC";

class FrameworkSceneFixture : public ::testing::Test {
protected:
    // Seconds per frame: 40 frames per second, so that the fade steps of
    // 2 x 0.025 = 0.05 opacity add up to whole frames.
    static constexpr double kDt = 0.025;

    void SetUp() override {
        TestSupport::ResetRuntime();
        Engine::Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR);
        Engine::Log::SetPrintLevel(Engine::LogLevel::Error);
        logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) errors.push_back(text);
            if (level == Engine::LogLevel::Warning) warnings.push_back(text);
        });
        sceneId_ = Engine::Scenes::AddLoadedListener([this](const std::string& name) {
            loads.push_back(name);
            loadTimes.push_back(Engine::Time::TimeSinceStart());
        });
        traceId_ = Engine::Trace::AddListener([this](const std::string& line) {
            if (line.find("\"type\":\"event\"") != std::string::npos) eventLines.push_back(line);
            if (line.find("\"type\":\"audio\"") != std::string::npos) audioLines.push_back(line);
        });
    }
    void TearDown() override {
        if (!prefsDir_.empty()) std::filesystem::remove_all(prefsDir_);
        Engine::Trace::RemoveListener(traceId_);
        Engine::Scenes::RemoveLoadedListener(sceneId_);
        Engine::Log::RemoveListener(logId_);
        TestSupport::ResetRuntime();
        Kavro::Framework::DLog::SetLogEnable(false);
        Engine::Resources::SetContentRoot("");
        Engine::Log::SetPrintLevel(Engine::LogLevel::Info);
    }

    static void Frame() { Engine::World::Get().Step(kDt); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps frames until `done` holds (at most `limit` frames); returns the
    // number of frames stepped, or -1 if it never held.
    static int FramesUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    // Loads `scene` now, as the app's first scene, and runs its first frame.
    static void Boot(const std::string& scene) {
        ASSERT_TRUE(Engine::Scenes::LoadSceneImmediately(scene));
        Frame();
    }

    // Empty preferences in a folder of their own (named from `prefix` and the
    // process), removed after the test.
    void UseFreshPreferences(const std::string& prefix) {
        prefsDir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(prefsDir_);
        Engine::Preferences::Open(prefsDir_.string());
        Engine::Preferences::DeleteAll();
    }
    // The first live object named `name`, active or not, depth first from the roots.
    static Engine::GameObject* Named(const std::string& name) {
        Engine::GameObject* found = nullptr;
        for (Engine::GameObject* root : Engine::World::Get().Roots())
            root->VisitDepthFirst(true, [&](const Engine::GameObject* g) {
                if (!found && g->GetName() == name) found = const_cast<Engine::GameObject*>(g);
                return !found;
            });
        return found;
    }
    // Live objects named `name`, active or not (templates excluded).
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (Engine::GameObject* root : Engine::World::Get().Roots()) {
            root->VisitDepthFirst(true, [&](const Engine::GameObject* g) {
                if (g->GetName() == name) ++n;
                return true;
            });
        }
        return n;
    }

    // The trace's event names, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const std::string& line : eventLines) {
            size_t at = line.find("\"name\":\"");
            if (at == std::string::npos) continue;
            at += 8;
            out.push_back(line.substr(at, line.find('"', at) - at));
        }
        return out;
    }
    // Index in the trace's event list of the first event named `name` from
    // `from` on, or -1.
    int EventIndex(const std::string& name, size_t from = 0) const {
        std::vector<std::string> names = EventNames();
        for (size_t i = from; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> loads;
    std::vector<double> loadTimes;
    std::vector<std::string> eventLines;
    std::vector<std::string> audioLines;

private:
    int logId_ = 0;
    int sceneId_ = 0;
    int traceId_ = 0;
    std::filesystem::path prefsDir_;
};

}  // namespace FrameworkTest
