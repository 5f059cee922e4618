// --first-frame-stamp: the real binary in a window (SDL's offscreen driver)
// writes the monotonic clock's reading once its first frame is presented and
// finished, for start-up measurements from outside; a stamp file that cannot
// be written costs a log line, never the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;

namespace {

long long SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(FirstFrameStampTest, TheStampFallsBetweenTheSpawnAndTheExitAndAnUnwritableOneIsLogged) {
    const fs::path dir = fs::temp_directory_path() / ("lumivarra-first-frame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << "quit\n";
    struct Case {
        const char* name;
        fs::path stamp;
        bool written;
    };
    const Case cases[] = {
        {"a writable file", dir / "stamp.txt", true},
        {"a file in a missing folder", dir / "missing" / "stamp.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = SteadyNanoseconds();
        const AppRunSupport::AppRun run = AppRunSupport::RunApp(
            "--window --size 320x180 --content " + std::string(LUMIVARRA_CONTENT_DIR) + " --data-dir " +
                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --first-frame-stamp " +
                c.stamp.string(),
            dir / "trace.jsonl", {}, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        const long long after = SteadyNanoseconds();
        const std::string& output = run.output;
        EXPECT_EQ(run.status, 0) << output;
        if (c.written) {
            long long stamp = 0;
            std::ifstream in(c.stamp);
            ASSERT_TRUE(static_cast<bool>(in >> stamp)) << output;
            EXPECT_GT(stamp, before);
            EXPECT_LT(stamp, after);
        } else {
            EXPECT_FALSE(fs::exists(c.stamp));
            EXPECT_NE(output.find("Cannot write the first-frame stamp"), std::string::npos) << output;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
