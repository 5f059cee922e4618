// The gesture test scene under the real binary, headless, on a fixed clock:
// a scripted one-finger drag pans the board (and the star field behind it
// less), a pinch zooms it, and the screenshots before and after show it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageData.h"
#include "tests/TestContent.h"

namespace fs = std::filesystem;

namespace {

// The yellow of the board's sun: its pixel count and centroid (pixels,
// origin top-left).
struct Blob {
    int count = 0;
    double x = 0, y = 0;
};

Blob FindSun(const Engine::ImageData& image) {
    Blob b;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] > 220 && p[1] > 140 && p[2] < 90) {
                ++b.count;
                b.x += x;
                b.y += y;
            }
        }
    if (b.count > 0) {
        b.x /= b.count;
        b.y /= b.count;
    }
    return b;
}

class InputGestureSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumivarra-gestures-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        Engine::Log::SetPrintLevel(Engine::LogLevel::Error);
    }
    void TearDown() override {
        // Kept for a look when asked: LUMIVARRA_KEEP_SHOTS=1.
        if (!std::getenv("LUMIVARRA_KEEP_SHOTS")) fs::remove_all(dir);
    }
    int Run(const std::string& script, std::string& output, std::string& trace) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --content " +
                                LUMIVARRA_CONTENT_DIR + TestContent::ExtraContentArgs() + " --scene Test_Gestures --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                                " --screenshot-dir " + (dir / "shots").string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        const int raw = pclose(p);
        std::stringstream ss;
        ss << std::ifstream(dir / "trace.jsonl").rdbuf();
        trace = ss.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir;
};

}  // namespace

TEST_F(InputGestureSceneTest, AFingerDragPansTheBoardAndAPinchZoomsIt) {
    // Design pixels, origin top-left: drag 250 left and 120 down, then
    // spread two fingers from 200 to 500 pixels apart about the centre.
    const std::string script =
        "frames 3\n"
        "screenshot before\n"
        "drag 960 540 710 660 0.6\n"
        "frames 30\n"
        "screenshot panned\n"
        "pinch 960 540 200 500 0.8\n"
        "frames 10\n"
        "screenshot after\n"
        "quit\n";
    std::string output, trace;
    ASSERT_EQ(Run(script, output, trace), 0) << output;

    Engine::ImageData before, panned, after;
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "before.png").string(), before));
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "panned.png").string(), panned));
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "after.png").string(), after));
    const Blob b0 = FindSun(before), b1 = FindSun(panned), b2 = FindSun(after);

    // At rest the sun (2.4 units across, 240 pixels) sits in the middle.
    ASSERT_GT(b0.count, 30000);
    EXPECT_NEAR(b0.x, 960, 3);
    EXPECT_NEAR(b0.y, 540, 3);
    // The drag moved it left and down by the drag less the one-unit dead
    // zone (about 64% of 250 x 120 pixels), plus a short glide.
    EXPECT_NEAR(b1.x - b0.x, -163, 15);
    EXPECT_NEAR(b1.y - b0.y, 78, 12);
    EXPECT_NEAR(b1.count, b0.count, b0.count * 0.03) << "a pan does not zoom";
    // The pinch zoomed it (area by the square of the scale) about the centre,
    // so it also moved away from the centre.
    EXPECT_GT(b2.count, 3 * b0.count) << "zoomed in by more than 1.7";
    EXPECT_LT(b2.x, b1.x - 100);
    EXPECT_GT(b2.y, b1.y + 40);

    EXPECT_NE(trace.find(R"("name":"evZoomModified","tag":"","param":"0.0")"), std::string::npos)
        << "one-finger steps report no zoom";
    size_t zooms = 0;
    for (size_t at = trace.find("evZoomModified"); at != std::string::npos; at = trace.find("evZoomModified", at + 1))
        if (trace.compare(trace.find("\"param\":\"", at) + 9, 4, "0.0\"") != 0) ++zooms;
    EXPECT_GT(zooms, 5u) << "the pinch reports its zoom steps";
}
