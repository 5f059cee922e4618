#pragma once
// Shared set-up of the input subsystem tests: a fresh world with the input
// manager (and, where asked, the event bus and an orthographic main camera),
// raw touches and keys fed to the engine's input exactly as the platform
// feeds them, and whole application-like frames on a fixed clock.
//
// Camera: at (0, 0, -10), orthographic size 5.4, on a 1920 x 1080 screen,
// so world (x, y) is screen ((x + 9.6) * 100, (y + 5.4) * 100) pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "input/InputManager.h"
#include "tests/FreshRuntime.h"

namespace InputTestSupport {

constexpr int kW = 1920, kH = 1080;
constexpr float kPixelsPerUnit = 100.0f;

// Screen pixels (origin bottom-left) of a world point seen by the test camera.
inline Engine::Vec2 ScreenOf(Engine::Vec2 world) {
    return {(world.x + 9.6f) * kPixelsPerUnit, (world.y + 5.4f) * kPixelsPerUnit};
}

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetPrintLevel(Engine::LogLevel::Error);
        FreshWorld();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Everything gone; a new input manager (started by the first Frame).
    void FreshWorld() {
        TestSupport::ResetRuntime();
        Engine::Screen::SetSize(kW, kH);
        manager = Engine::GameObject::Create("InputManager")->AddComponent<Kavro::Framework::InputManager>();
    }
    Kavro::Framework::EventManager* AddEventManager() {
        return Engine::GameObject::Create("EventManager")->AddComponent<Kavro::Framework::EventManager>();
    }
    Engine::Camera* AddCamera() {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(Engine::Vec3(0, 0, -10));
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5.4f;
        return cam;
    }

    // Raw events; screen pixels with the origin bottom-left (the platform's
    // y from the top is derived here). `platformId` is the platform's finger.
    void Down(int platformId, Engine::Vec2 screen) { Feed(Engine::Input::RawTouch::Down, platformId, screen); }
    void Move(int platformId, Engine::Vec2 screen) { Feed(Engine::Input::RawTouch::Move, platformId, screen); }
    void Up(int platformId, Engine::Vec2 screen) { Feed(Engine::Input::RawTouch::Up, platformId, screen); }
    void Cancel(int platformId) { Feed(Engine::Input::RawTouch::Cancel, platformId, Engine::Vec2(0)); }
    // The same at world points of the test camera.
    void DownAt(int platformId, Engine::Vec2 world) { Down(platformId, ScreenOf(world)); }
    void MoveTo(int platformId, Engine::Vec2 world) { Move(platformId, ScreenOf(world)); }
    void UpAt(int platformId, Engine::Vec2 world) { Up(platformId, ScreenOf(world)); }
    void Key(Engine::KeyCode key, bool down) { Engine::Input::FeedKey(key, down); }

    // Application frames (Engine::Application::StepFrame) of dt seconds.
    void Frame(int count = 1) { TestSupport::StepFrames(dt, count); }

    double dt = 1.0 / 60.0;
    Kavro::Framework::InputManager* manager = nullptr;

private:
    void Feed(Engine::Input::RawTouch kind, int platformId, Engine::Vec2 screen) {
        Engine::Input::FeedTouch(kind, platformId, screen.x, static_cast<float>(kH) - screen.y);
    }
};

}  // namespace InputTestSupport
