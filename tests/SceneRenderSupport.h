/*
 * Shares one headless platform and renderer across a test suite, while each test gets a runtime
 * reset and a new render target. A test fills the World, calls Render() to draw it and copy the
 * frame into pixels_, then checks that copy through At() or ExpectPixel(). The checks read the
 * copy, not the target, so changes to the World show up only after another Render(). Whether setup
 * worked is kept in a static flag that decides if the tests run or skip.
 */
#pragma once
// Test support: renders frames of the current World with the scene render
// pass on a headless GL ES 3 context into a 1920x1080 offscreen target, and
// reads pixels back (origin bottom-left). Tests skip when no context exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/FreshRuntime.h"

namespace TestSupport {

// Channels run from 0 to 255 but are held as int, so Near() can subtract them without wrapping.
struct Rgba {
    int r, g, b, a;
};

class SceneRenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 1920, kH = 1080;

    static void SetUpTestSuite() {
        Engine::Log::SetPrintLevel(Engine::LogLevel::Error);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // The process id keeps test processes running at the same time out of each other's folder.
        // The path is stored because TearDownTestSuite() deletes the same folder.
        DataDir() = (std::filesystem::temp_directory_path() /
                     ("lumivarra-scene-render-data-" + std::to_string(::getpid())))
                        .string();
        Engine::PlatformConfig config;
        config.headless = true;
        config.width = kW;
        config.height = kH;
        config.dataFolderOverride = DataDir();
        // The && starts the renderer only once the platform is up; if either fails, the flag stays
        // false and SetUp() skips.
        Ready() = Engine::Platform::Init(config) && Engine::Renderer::Init();
    }
    static void TearDownTestSuite() {
        Engine::Renderer::Shutdown();
        Engine::Platform::Shutdown();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        std::filesystem::remove_all(DataDir(), ec);
        Ready() = false;
        Engine::Log::SetPrintLevel(Engine::LogLevel::Info);
    }
    void SetUp() override {
        // GTEST_SKIP returns from here, so target_ stays null; TearDown() still runs, and
        // resetting a null pointer does nothing.
        if (!Ready()) GTEST_SKIP() << "no headless GL ES 3 context";
        TestSupport::ResetRuntime();
        Engine::Screen::SetSize(kW, kH);
        target_ = Engine::RenderTarget::Create(kW, kH);
        ASSERT_NE(target_, nullptr);
    }
    void TearDown() override {
        // Releases the target while the renderer is still running, since the suite shuts it down
        // only after its last test.
        target_.reset();
        TestSupport::ResetRuntime();
    }

    void Render() {
        target_->Bind();
        Engine::SceneRenderer::Render(kW, kH);
        ASSERT_TRUE(target_->ReadPixels(pixels_));
        target_->Unbind();
    }
    // The last frame as a PNG in the temporary folder; returns its path.
    std::string SaveFrame(const std::string& name) const {
        const std::string path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
        EXPECT_TRUE(Engine::SavePNG(path, kW, kH, pixels_.data())) << path;
        return path;
    }
    // The pixel at (x, y) screen pixels, origin bottom-left.
    Rgba At(int x, int y) const {
        // Rows are stored top first, four bytes per pixel, so y is flipped: At(10, 10) reads row
        // 1069, at byte (1069 * 1920 + 10) * 4 = 8209960. Needs an earlier Render(), x in 0..1919
        // and y in 0..1079.
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    static bool Near(Rgba got, Rgba want, int tol = 6) {
        // Alpha is not compared. The tolerance is inclusive: with 6, a channel of 249 matches 255
        // but 248 does not.
        return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
    }
    static std::string Describe(Rgba c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    void ExpectPixel(int x, int y, Rgba want, const std::string& what) const {
        Rgba got = At(x, y);
        EXPECT_TRUE(Near(got, want)) << what << " at " << x << "," << y << ": " << Describe(got) << ", want "
                                     << Describe(want);
    }

    // An orthographic main camera at (0, 0, -10) looking along +z, 5.4 units
    // half-height (100 pixels per unit at 1920x1080).
    Engine::Camera* MakeCamera(const std::string& name, Engine::Color background) {
        Engine::GameObject* go = Engine::World::Get().CreateObject(name);
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(Engine::Vec3(0, 0, -10));
        auto* cam = go->AddComponent<Engine::Camera>();
        // Only the background is set; the projection and half-height are the component's defaults,
        // and 540 pixels / 5.4 units gives the 100 pixels per unit.
        cam->backgroundColor = background;
        return cam;
    }
    // A solid-colour sprite of size x size texture pixels (100 pixels per unit).
    static std::shared_ptr<Engine::Sprite> SolidSprite(int size, Rgba c) {
        std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(c.r);
            px[i + 1] = static_cast<uint8_t>(c.g);
            px[i + 2] = static_cast<uint8_t>(c.b);
            px[i + 3] = static_cast<uint8_t>(c.a);
        }
        return Engine::Sprite::FromTexture(Engine::Texture::FromRGBA(size, size, px.data(), "solid"));
    }

    std::unique_ptr<Engine::RenderTarget> target_;
    std::vector<uint8_t> pixels_;

private:
    // A static inside a function gives the suite hooks one shared flag without a separate
    // definition in a source file.
    static bool& Ready() {
        static bool ready = false;
        return ready;
    }
    static std::string& DataDir() {
        static std::string dir;
        return dir;
    }
};

}  // namespace TestSupport
