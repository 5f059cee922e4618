// The GPIO test scene under the real binary, headless, on a fixed clock: keys
// worked by the script signal the simulated inputs, the trace shows each
// evHWSignal with its GPIO name and level, and the screenshots show the
// lamps of the outputs the signals toggled and of the input held down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppRunSupport.h"
#include "engine/render/ImageData.h"

using AppRunSupport::AppRun;
using AppRunSupport::Json;

namespace {

// "tag:param" of every evHWSignal in the trace, in order.
std::vector<std::string> Signals(const AppRun& run) {
    std::vector<std::string> out;
    for (const Json& j : run.Lines("event", "evHWSignal")) out.push_back(j.value("tag", "?") + ":" + j.value("param", "?"));
    return out;
}

// Mean colour of a 40x40 pixel square about a design point (the screenshots
// are 1920x1080, origin top-left).
struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean Sample(const Engine::ImageData& image, int cx, int cy) {
    Mean m;
    int n = 0;
    for (int y = cy - 20; y < cy + 20; ++y)
        for (int x = cx - 20; x < cx + 20; ++x) {
            const uint8_t* p = AppRunSupport::Pixel(image, x, y);
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}
// The lamp colours of the scene: lit outputs are yellow, held inputs mint,
// everything else navy.
bool IsYellow(const Mean& c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool IsMint(const Mean& c) { return c.g > 160 && c.b > 150 && c.r < 110; }
bool IsNavy(const Mean& c) { return c.r < 70 && c.g < 80 && c.b > 60 && c.b < 130; }

class HardwareSceneTest : public AppRunSupport::AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-hardware-"; }
};

// Lamp centres in design pixels: outputs 17, 18, 27 above, inputs 22, 23, 24 below.
constexpr int kColumns[] = {440, 960, 1480};
constexpr int kOutputRow = 290, kInputRow = 730;

}  // namespace

TEST_F(HardwareSceneTest, KeysSignalTheInputsAndTheSignalsToggleTheOutputLamps) {
    const std::string script =
        "frames 3\n"
        "screenshot idle\n"
        "key F1\n"          // input 22 signalled low: output 17 on
        "frames 5\n"
        "key down Q\n"      // input 22 held low: its watch reports low (17 off) ...
        "wait 0.5\n"
        "key up Q\n"        // ... and high on release
        "wait 0.5\n"
        "key F2\n"          // input 23 low: output 18 (active-low) on
        "key down E\n"      // input 24 held: output 27 on
        "wait 0.5\n"
        "screenshot held\n"
        "key up E\n"
        "wait 0.5\n"
        "quit\n";
    const AppRun run = Run(script, "--scene Test_Hardware");
    ASSERT_EQ(run.status, 0) << run.Dump();
    EXPECT_EQ(Signals(run), (std::vector<std::string>{"22:false", "22:false", "22:true", "23:false", "24:false", "24:true"}))
        << run.Dump();

    Engine::ImageData idle, held;
    ASSERT_TRUE(Shot("idle", idle));
    ASSERT_TRUE(Shot("held", held));
    ASSERT_EQ(idle.width, 1920);
    for (int x : kColumns) {
        EXPECT_TRUE(IsNavy(Sample(idle, x, kOutputRow))) << "output lamp at " << x << " starts unlit";
        EXPECT_TRUE(IsNavy(Sample(idle, x, kInputRow))) << "input lamp at " << x << " starts idle";
    }
    EXPECT_TRUE(IsNavy(Sample(held, kColumns[0], kOutputRow))) << "17 toggled on and off again";
    EXPECT_TRUE(IsYellow(Sample(held, kColumns[1], kOutputRow))) << "18 active";
    EXPECT_TRUE(IsYellow(Sample(held, kColumns[2], kOutputRow))) << "27 active";
    EXPECT_TRUE(IsNavy(Sample(held, kColumns[0], kInputRow)));
    EXPECT_TRUE(IsNavy(Sample(held, kColumns[1], kInputRow))) << "F2 is a signal, not a held input";
    EXPECT_TRUE(IsMint(Sample(held, kColumns[2], kInputRow))) << "E held: input 24 reads low";
}
