// A scene change by fade as a user sees it: the real binary, headless, on a
// fixed clock, starting at Test_SceneA (so the framework boots from a scene
// loaded directly), with a script that posts the event the scene fades on
// and takes screenshots before, during the fade-in, during the fade-out and
// after. The pixels show the panel partly opaque mid-fade and gone after,
// and the trace orders fade-in end, scene load and fade-out end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/TestContent.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The test scenes' interface colours.
constexpr Rgb kTeal{0x2A, 0x9D, 0x8F};    // Test_SceneA
constexpr Rgb kOrange{0xF4, 0xA2, 0x61};  // Test_SceneB

class FrameworkFadeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumivarra-fade-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script, std::string& output) {
        std::ofstream(dir / "script.txt") << script;
        const std::string home = (dir / "home").string();
        std::string cmd = "HOME=" + home + " XDG_CACHE_HOME=" + home + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                          std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --content " + LUMIVARRA_CONTENT_DIR +
                          TestContent::ExtraContentArgs() + " --scene Test_SceneA --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                          " --trace " + (dir / "trace.jsonl").string() + " --screenshot-dir " + (dir / "shots").string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        int raw = pclose(p);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::ifstream t(dir / "trace.jsonl");
        for (std::string line; std::getline(t, line);) lines.push_back(line);
        return lines;
    }
    // Average colour of a 20 x 20 patch at (x, y) from the top-left, clear of
    // the scene's caption.
    static Rgb Patch(const Engine::ImageData& img, int x, int y) {
        long sum[3] = {0, 0, 0};
        int n = 0;
        for (int j = y; j < y + 20; ++j)
            for (int i = x; i < x + 20; ++i, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += img.rgba[(static_cast<size_t>(j) * img.width + i) * 4 + c];
        return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
    }
    static ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
        if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r << ", "
                                             << want.g << ", " << want.b << ")";
    }
    // `got` is `colour` under a black panel of opacity between lo and hi.
    static ::testing::AssertionResult DarkenedBetween(Rgb got, Rgb colour, double lo, double hi) {
        const int want[3] = {colour.r, colour.g, colour.b};
        const int have[3] = {got.r, got.g, got.b};
        for (int c = 0; c < 3; ++c) {
            double opacity = 1.0 - static_cast<double>(have[c]) / want[c];
            if (opacity < lo || opacity > hi)
                return ::testing::AssertionFailure() << "channel " << c << ": " << have[c] << " of " << want[c] << " is a panel opacity of "
                                                     << opacity << ", not in [" << lo << ", " << hi << "]";
        }
        return ::testing::AssertionSuccess();
    }

    fs::path dir;
};

}  // namespace

TEST_F(FrameworkFadeEndToEndTest, AFadeChangeIsVisibleMidFadeAndGoneAfterInTheOrderOfItsEvents) {
    // At 0.02 s a frame the panel gains or loses 0.04 opacity per frame: about
    // 0.48 after 0.24 s of fade-in; the fade-in ends at 0.5 s, the scene loads
    // a frame later, and 0.6 s after the first shot the fade-out is past half.
    const std::string script =
        "frames 2\n"
        "expect-scene Test_SceneA\n"
        "screenshot before\n"
        "post evButtonExplorePressed\n"
        "wait 0.24\n"
        "screenshot midfadein\n"
        "wait 0.6\n"
        "expect-scene Test_SceneB\n"
        "screenshot midfadeout\n"
        "wait 1.0\n"
        "screenshot after\n"
        "expect-scene Test_SceneB\n"
        "quit\n";
    std::string output;
    ASSERT_EQ(Run(script, output), 0) << output;

    Engine::ImageData before, midIn, midOut, after;
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "before.png").string(), before));
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "midfadein.png").string(), midIn));
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "midfadeout.png").string(), midOut));
    ASSERT_TRUE(Engine::ImageData::LoadFile((dir / "shots" / "after.png").string(), after));
    for (auto [x, y] : {std::pair{100, 100}, std::pair{1800, 950}, std::pair{960, 120}}) {
        SCOPED_TRACE("patch at " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Patch(before, x, y), kTeal));
        EXPECT_TRUE(DarkenedBetween(Patch(midIn, x, y), kTeal, 0.35, 0.6)) << "the old scene under a partly opaque panel";
        EXPECT_TRUE(DarkenedBetween(Patch(midOut, x, y), kOrange, 0.2, 0.5)) << "the new scene under a partly opaque panel";
        EXPECT_TRUE(Near(Patch(after, x, y), kOrange)) << "the new scene with the panel hidden";
    }

    // Trace: the fade-in ends, then the scene loads, then the fade-out ends;
    // each shot falls where it should.
    std::vector<std::string> lines = TraceLines();
    auto find = [&](const std::string& needle) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    auto count = [&](const std::string& needle) {
        int n = 0;
        for (const std::string& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    };
    const int fadeIn = find(R"("type":"event","name":"evFadeInCompleted")");
    const int load = find(R"("type":"scene","name":"Test_SceneB")");
    const int fadeOut = find(R"("type":"event","name":"evFadeOutCompleted")");
    const int shotIn = find("midfadein.png");
    const int shotOut = find("midfadeout.png");
    const int shotAfter = find("after.png");
    ASSERT_GE(fadeIn, 0) << output;
    ASSERT_GE(load, 0);
    ASSERT_GE(fadeOut, 0);
    EXPECT_LT(find(R"("type":"event","name":"evButtonExplorePressed")"), shotIn);
    EXPECT_LT(shotIn, fadeIn);
    EXPECT_LT(fadeIn, load);
    EXPECT_LT(load, shotOut);
    EXPECT_LT(shotOut, fadeOut);
    EXPECT_LT(fadeOut, shotAfter);
    EXPECT_EQ(count(R"("name":"evFadeInCompleted")"), 1);
    EXPECT_EQ(count(R"("name":"evFadeOutCompleted")"), 1);
    EXPECT_EQ(count(R"("type":"scene")"), 2) << "the first scene and the one faded to";
    EXPECT_EQ(count(R"("level":"error")"), 0) << output;
}
