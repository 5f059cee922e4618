// Kept shader programs: the real binary, headless, keeps its linked 2D
// program as the driver's binary in the data folder; the next start loads it
// instead of compiling and draws the same picture. A damaged or refused file
// is compiled from the sources again and replaced, never fatal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the app several times against one data folder, so the program file kept by one
// run is what the next run meets. Start runs the app and gathers its exit status, output, log
// texts and splash picture; KeptBytes and WriteKept let a test read or spoil the kept file between
// two starts. The folder is emptied in SetUp and TearDown and not in between, which is why the
// order of the starts matters.
class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal that follows clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("lumivarra-program-cache-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        fs::create_directories(dir / "home");
        // At the fixed step of 0.05 s that Start passes, the wait of 0.1 s is two steps. The name
        // given to the screenshot is the file name Start looks for, splash.png.
        std::ofstream(dir / "script.txt") << "wait 0.1\nscreenshot splash\nquit\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int status = -1;
        std::string output;
        std::vector<std::string> logs;
        std::vector<uint8_t> picture;
        bool Logged(const std::string& part) const {
            for (const std::string& l : logs)
                if (l.find(part) != std::string::npos) return true;
            return false;
        }
    };

    // One start at the splash. The driver's own shader cache lives in a
    // folder of the test's (and is on: program binaries need it).
    Run Start() {
        const std::string home = (dir / "home").string();
        // Without this, a run that takes no screenshot would hand back the picture of the run
        // before and compare as equal.
        fs::remove(dir / "shots" / "splash.png");
        const AppRunSupport::AppRun app = AppRunSupport::RunApp(
            "--headless --fixed-dt 0.05 --seed 1 --content " + std::string(LUMIVARRA_CONTENT_DIR) + " --data-dir " +
                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --trace " +
                (dir / "trace.jsonl").string() + " --screenshot-dir " + (dir / "shots").string(),
            dir / "trace.jsonl", {},
            "-u MESA_SHADER_CACHE_DISABLE HOME=" + home + " XDG_CACHE_HOME=" + home +
                " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        Run r;
        r.status = app.status;
        r.output = app.output;
        for (const AppRunSupport::Json& j : app.Lines("log")) r.logs.push_back(j.value("text", ""));
        Engine::ImageData image;
        std::string error;
        // An unreadable screenshot is no failure here: the picture stays empty. The test therefore
        // asserts that the first picture has bytes, or two empty ones would pass as the same
        // splash.
        if (Engine::ImageData::ReadFile((dir / "shots" / "splash.png").string(), image, error))
            r.picture.assign(image.rgba.data(), image.rgba.data() + image.rgba.size());
        return r;
    }

    fs::path Kept() const { return dir / "data" / "ProgramCache" / "Program-2D.bin"; }
    // A missing file gives an empty vector, since a stream that failed to open yields no
    // characters; the size checks in the test then catch it.
    std::vector<char> KeptBytes() const {
        std::ifstream in(Kept(), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteKept(const std::vector<char>& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the next Start.
        std::ofstream(Kept(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir;
};

// This log line is what tells loading from compiling, because the picture has to be the same
// either way.
constexpr const char* kLoaded = "program '2D' loaded from its kept binary";
// A kept file's header: magic, version, key, format, length, then the
// checksum of the driver's bytes that follow it.
constexpr size_t kHeader = 32;

TEST_F(ProgramCacheTest, TheSecondStartLoadsTheKeptProgramAndADamagedOneIsCompiledAgain) {
    const Run first = Start();
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_FALSE(first.picture.empty()) << first.output;
    EXPECT_FALSE(first.Logged(kLoaded));
    ASSERT_TRUE(fs::exists(Kept())) << first.output;
    const std::vector<char> good = KeptBytes();
    // The damages below index into the bytes after the header, so at least one must be there.
    ASSERT_GT(good.size(), kHeader);

    const Run second = Start();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Logged(kLoaded)) << second.output;
    EXPECT_TRUE(second.picture == first.picture) << "the kept program draws the same splash";

    struct Damage {
        const char* name;
        // Takes the bytes by value, so each damage spoils its own copy and the good file stays
        // whole for the next case.
        std::function<std::vector<char>(std::vector<char>)> apply;
        const char* logged;  // the reason given, or null when silently compiled
    };
    const Damage damages[] = {
        {"cut inside its header", [](std::vector<char> b) { b.resize(10); return b; }, "is cut short"},
        {"cut inside the driver's bytes",
         [](std::vector<char> b) {
             // Drops the last 7 bytes but keeps the header and at least one byte after it: 100
             // bytes become 93, while 36 would become 33 and not 29, which would cut into the
             // header.
             b.resize(b.size() > kHeader + 7 ? b.size() - 7 : kHeader + 1);
             return b;
         },
         "is damaged"},
        {"not a kept program", [](std::vector<char> b) { b[0] = 'X'; return b; }, "is damaged"},
        {"one of the driver's bytes changed",
         [](std::vector<char> b) {
             // Flips one bit in the middle of the driver's bytes, for a file of 132 bytes at 32 +
             // 50 = 82. The length still fits, so the checksum has to notice it.
             b[kHeader + (b.size() - kHeader) / 2] ^= 0x10;
             return b;
         },
         "is damaged"},
        // With a checksum that matches, the bytes reach the driver, which refuses them.
        {"the driver's bytes scrambled",
         [](std::vector<char> b) {
             for (size_t i = kHeader; i < b.size(); i += 3) b[i] = static_cast<char>(b[i] ^ 0x5A);
             uint64_t h = 14695981039346656037ull;  // FNV-1a 64
             for (size_t i = kHeader; i < b.size(); ++i) h = (h ^ static_cast<unsigned char>(b[i])) * 1099511628211ull;
             // The checksum fills the last 8 bytes of the header, 24 to 31, and is computed again
             // after the scrambling so that it agrees with the changed bytes.
             std::memcpy(b.data() + kHeader - sizeof h, &h, sizeof h);
             return b;
         },
         "refused the kept binary"},
        {"made from other sources",
         [](std::vector<char> b) {
             b[8] = static_cast<char>(b[8] ^ 1);  // the key
             return b;
         },
         nullptr},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Starts from the good bytes and not from what the last round left, so the cases do not
        // depend on their order.
        WriteKept(d.apply(good));
        const Run damaged = Start();
        ASSERT_EQ(damaged.status, 0) << damaged.output;
        EXPECT_FALSE(damaged.Logged(kLoaded));
        if (d.logged) {
            EXPECT_TRUE(damaged.Logged(d.logged)) << damaged.output;
        }
        EXPECT_TRUE(damaged.picture == first.picture) << "compiled again, the same splash";
        const std::vector<char> rewritten = KeptBytes();
        ASSERT_GT(rewritten.size(), kHeader) << "kept anew";
        // Compares bytes 0 to 15, which include the key byte changed in the last case. The rest,
        // the driver's bytes among them, may differ from one compilation to the next.
        EXPECT_TRUE(std::equal(good.begin(), good.begin() + 16, rewritten.begin()))
            << "kept anew for these sources and this driver";
    }
    // The rounds above look at the header of the rewritten file; this start shows that its
    // contents can be used as well.
    const Run after = Start();
    EXPECT_TRUE(after.Logged(kLoaded)) << "the last file written loads: " << after.output;
    EXPECT_TRUE(after.picture == first.picture);
}

}  // namespace
