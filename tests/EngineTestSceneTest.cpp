// The engine check scene, rendered by the real binary headless and read back
// from its screenshot: sprites, a lit sphere, interface panel and text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageData.h"
#include "tests/TestContent.h"

namespace fs = std::filesystem;
using Engine::ImageData;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const ImageData& img, int x, int yFromTop) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

class EngineTestSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("lumivarra-enginescene-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << "frames 2\nscreenshot scene\n";
        std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.0166667 --scene EngineTest" + TestContent::ExtraContentArgs() + " --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --screenshot-dir " +
                          dir.string() + " > " + (dir / "log.txt").string() + " 2>&1";
        status = std::system(cmd.c_str());
        loaded = ImageData::LoadFile((dir / "scene.png").string(), image);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static inline fs::path dir;
    static inline int status = -1;
    static inline bool loaded = false;
    static inline ImageData image;
};

}  // namespace

TEST_F(EngineTestSceneTest, RendersTheSceneAtDesignSize) {
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
}

TEST_F(EngineTestSceneTest, PixelsShowBackgroundSpritesSphereAndPanel) {
    ASSERT_TRUE(loaded);
    // Background: the camera's dark blue (#0B1026).
    Rgb bg = At(image, 40, 40);
    EXPECT_NEAR(bg.r, 0x0B, 3);
    EXPECT_NEAR(bg.g, 0x10, 3);
    EXPECT_NEAR(bg.b, 0x26, 3);
    // The big star at world (-7.2, 3.4): screen (240, 200) from the top-left.
    Rgb star = At(image, 240, 200);
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 170);
    EXPECT_LT(star.b, 160);
    // The planet is blue, brighter on the lit side (upper left) than the far side.
    Rgb lit = At(image, 880, 420);
    Rgb dark = At(image, 1130, 640);
    EXPECT_GT(lit.b, 180);
    EXPECT_GT(lit.b, lit.r + 60);
    EXPECT_GT(lit.b, dark.b + 40);
    // The caption panel is near white at its left end, clear of the text.
    Rgb panel = At(image, 440, 930);
    EXPECT_GT(panel.r, 220);
    EXPECT_GT(panel.g, 220);
    EXPECT_GT(panel.b, 220);
}

TEST_F(EngineTestSceneTest, CaptionTextIsDrawnWithItsColours) {
    ASSERT_TRUE(loaded);
    int darkInk = 0, orangeInk = 0;
    for (int y = 870; y < 1030; ++y)
        for (int x = 420; x < 1500; ++x) {
            Rgb p = At(image, x, y);
            if (p.r < 80 && p.g < 90 && p.b < 120) ++darkInk;                 // #1B2A4A text
            if (p.r > 200 && p.g > 60 && p.g < 130 && p.b < 60) ++orangeInk;  // <color=#E8590C>
        }
    EXPECT_GT(darkInk, 5000);
    EXPECT_GT(orangeInk, 500);
}
