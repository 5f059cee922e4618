#pragma once
// Shared fixture of the panel, gate and button tests: the real content with
// the controls test scene "Test_Panels" booted as the first scene (so the
// start-up makes the real managers), Italian as the device language, a fresh
// preference folder, a seeded random generator, and whole application-like
// frames on a fixed 60 fps clock in which touches are fed to the engine's
// input exactly as the platform feeds them and go through the interface's
// event system. Events posted on the bus are recorded with their tags.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelBase.h"
#include "ui/UIManager.h"
#include "tests/FreshRuntime.h"

namespace PanelTest {

// One event seen on the bus.
struct Seen {
    std::string name;
    std::string tag;
    double time = 0;
};

class PanelFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;
    static constexpr int kW = 1920, kH = 1080;
    static constexpr const char* kScene = "Test_Panels";

    void SetUp() override {
        TestSupport::ResetRuntime();
        Engine::Screen::SetSize(kW, kH);
        // The real content, kept loaded between the tests of one suite (the
        // default theme alone takes a while to decode).
        if (Engine::Resources::ContentRoot() != std::string(LUMIVARRA_CONTENT_DIR) + "/")
            Engine::Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR);
        Engine::Log::SetPrintLevel(Engine::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivarra-panels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        Engine::Preferences::Open(dataDir.string());
        Engine::Random::Seed(seed);
        Kavro::Framework::LocalizationManager::SetDeviceLanguageProvider([] { return std::string("it-IT"); });
        logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) errors.push_back(text);
        });
        traceId_ = Engine::Trace::AddListener([this](const std::string& line) {
            if (line.find("\"type\":\"event\"") != std::string::npos)
                seen.push_back({Field(line, "name"), Field(line, "tag"), Engine::Time::TimeSinceStart()});
            if (line.find("\"type\":\"audio\"") != std::string::npos) audioLines.push_back(line);
        });
        if (bootScene) Boot();
    }
    void TearDown() override {
        Engine::Trace::RemoveListener(traceId_);
        Engine::Log::RemoveListener(logId_);
        TestSupport::ResetRuntime();
        Kavro::Framework::LocalizationManager::SetDeviceLanguageProvider({});
        Kavro::Framework::DLog::SetLogEnable(false);
        Engine::Log::SetPrintLevel(Engine::LogLevel::Info);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The cache (and the templates it holds as objects) goes with each suite.
    static void TearDownTestSuite() { Engine::Resources::SetContentRoot(""); }

    void Boot() {
        ASSERT_TRUE(Engine::Scenes::LoadSceneImmediately(kScene));
        Frame();
        ASSERT_NE(UI(), nullptr) << "start-up made no UIManager";
    }

    // Application frames (Engine::Application::StepFrame) of kDt seconds.
    void Frame(int count = 1) { TestSupport::StepFrames(kDt, count); }
    // Frames for `seconds` of frame time (rounded to whole frames).
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / kDt + 0.5)); }
    // Frames until `done` holds, at most `limit`; the number stepped, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    static Kavro::Framework::UIManager* UI() { return Kavro::Framework::UIManager::Instance(); }

    // ----- touches (screen pixels, origin bottom-left) -----
    void Down(int finger, Engine::Vec2 p) { Feed(Engine::Input::RawTouch::Down, finger, p); }
    void Move(int finger, Engine::Vec2 p) { Feed(Engine::Input::RawTouch::Move, finger, p); }
    void Up(int finger, Engine::Vec2 p) { Feed(Engine::Input::RawTouch::Up, finger, p); }
    // The centre of an object's UI rectangle on the screen.
    static Engine::Vec2 CentreOf(Engine::GameObject* go) {
        auto* rect = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rect) return Engine::Vec2(-1000);
        Engine::Rect r = rect->GetScreenRect();
        return Engine::Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
    // A whole tap: finger down in one frame, up in the next.
    void Tap(Engine::GameObject* go, int finger = 1) {
        Engine::Vec2 at = CentreOf(go);
        Down(finger, at);
        Frame();
        Up(finger, at);
        Frame();
    }
    void Tap(const std::string& name, int finger = 1) { Tap(Find(name), finger); }

    // ----- lookups -----
    static Engine::GameObject* Find(const std::string& name) { return Engine::GameObject::Find(name); }
    // The first object named `name` below `root` (inactive ones included).
    static Engine::GameObject* FindBelow(Engine::GameObject* root, const std::string& name) {
        Engine::GameObject* found = nullptr;
        if (!root) return nullptr;
        root->VisitDepthFirst(true, [&](const Engine::GameObject* g) {
            if (g->GetName() == name) found = const_cast<Engine::GameObject*>(g);
            return found == nullptr;
        });
        return found;
    }
    // Live objects named `name`, active or not.
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (Engine::GameObject* root : Engine::World::Get().Roots()) {
            root->VisitDepthFirst(true, [&](const Engine::GameObject* g) {
                if (g->GetName() == name && !g->IsDestroyed()) ++n;
                return true;
            });
        }
        return n;
    }

    // ----- the bus -----
    int Count(const std::string& event) const {
        int n = 0;
        for (const Seen& s : seen) n += s.name == event ? 1 : 0;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.name);
        return out;
    }
    static void Post(const Kavro::Framework::EventBase& ev) {
        if (auto* bus = Kavro::Framework::EventManager::Instance()) bus->PostNotification(&ev);
    }
    // Audio trace lines that play `clip`.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const std::string& line : audioLines)
            n += (line.find("\"clip\":\"" + clip + "\"") != std::string::npos && line.find("\"action\":\"play\"") != std::string::npos)
                     ? 1
                     : 0;
        return n;
    }

    bool bootScene = true;
    uint64_t seed = 7;
    std::filesystem::path dataDir;
    std::vector<std::string> errors;
    std::vector<Seen> seen;
    std::vector<std::string> audioLines;

private:
    void Feed(Engine::Input::RawTouch kind, int finger, Engine::Vec2 p) {
        Engine::Input::FeedTouch(kind, finger, p.x, static_cast<float>(kH) - p.y);
    }
    static std::string Field(const std::string& line, const std::string& key) {
        const std::string open = "\"" + key + "\":\"";
        size_t at = line.find(open);
        if (at == std::string::npos) return {};
        at += open.size();
        return line.substr(at, line.find('"', at) - at);
    }
    int logId_ = 0;
    int traceId_ = 0;
};

}  // namespace PanelTest
