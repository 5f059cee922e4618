// The automation driver as a user runs it: the real binary, headless, on a
// fixed clock, with a script; checks exit statuses, the trace and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    // Stays at -1 when the process could not be started or did not exit normally. The tests expect
    // 0, 1 or 2, so such a run fails their status check.
    int status = -1;
    std::string output;
    std::string trace;
};

class AutomationDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate folders;
        // anything left under the same name is removed first.
        dir = fs::temp_directory_path() / ("lumivarra-driver-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the script, runs the binary through the shell and waits for it to end, then collects
    // exit status, output and trace. extraArgs comes after the default options, so a test can
    // repeat an option such as --screenshot-dir and rely on the later one counting. Runs within
    // one test share dir, including its data folder.
    RunResult Run(const std::string& script, const std::string& extraArgs = "") {
        {
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the script before the binary opens it.
            std::ofstream(dir / "script.txt") << script;
        }
        std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1" + " --content " +
                          LUMIVARRA_CONTENT_DIR_TESTS + " --data-dir " + (dir / "data").string() + " --script " +
                          (dir / "script.txt").string() + " --trace " + (dir / "trace.jsonl").string() + " --screenshot-dir " +
                          (dir / "shots").string() + " " + extraArgs + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        // Output is drained to the end before pclose, since a child that fills the pipe would
        // otherwise block. The buffer has no terminator, so exactly n bytes are appended.
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Read only after pclose has waited for the process, so the trace is complete. If the file
        // does not exist, the trace stays empty.
        std::ifstream t(dir / "trace.jsonl");
        std::stringstream ss;
        ss << t.rdbuf();
        r.trace = ss.str();
        return r;
    }
    fs::path dir;
};

}  // namespace

TEST_F(AutomationDriverTest, PassingScriptExitsZeroAndTracesSceneAndPrefs) {
    RunResult r = Run("expect-scene Alpha\nset-pref Counter 3\nset-pref Nome Lumi\nexpect-pref Counter 3\nexpect-pref Nome Lumi\nwait 0.1\nquit\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // Matches raw text, so the order of the fields and the lack of spaces count too. The number 3
    // is expected as a quoted string.
    EXPECT_NE(r.trace.find(R"("type":"scene","name":"Alpha")"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find(R"("type":"pref","key":"Counter","value":"3")"), std::string::npos) << r.trace;
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
}

TEST_F(AutomationDriverTest, FailedExpectationExitsOneWithItsMessage) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The first case relies on the test content starting in scene Alpha. The cases share one data
    // folder, so none of them may set the key Missing.
    const Case cases[] = {
        {"expect-scene Beta\n", "expect failed: scene Beta, found scene Alpha"},
        {"expect-pref Missing 1\n", "expect failed: preference Missing = 1, found no such preference"},
        {"set-pref K 2\nexpect-pref K 5\n", "expect failed: preference K = 5, found 2"},
        {"tap-object Nowhere\n", "expect failed: an active object named \"Nowhere\", found none"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.status, 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << r.output;
        EXPECT_FALSE(r.trace.empty()) << "the trace is written before exiting";
    }
}

TEST_F(AutomationDriverTest, MalformedScriptExitsTwoNamingTheLine) {
    const char* scripts[] = {"wait 1\nfly 3 4\n", "tap 10\n", "touch sideways 1 2 3\n", "key home\n",
                             "key\n", "key sideways Q\n", "key down Q R\n", "key up f12\n",
                             // once an abort (an uncaught conversion error) and a wait without end
                             "set-pref Big 9999999999\n", "frames 1\nwait nan\n"};
    // The bad line is the first in some scripts and the second in others, so only the words before
    // the line number are checked.
    for (const char* s : scripts) {
        RunResult r = Run(s);
        EXPECT_EQ(r.status, 2) << s << r.output;
        EXPECT_NE(r.output.find("script line"), std::string::npos) << r.output;
    }
}

TEST_F(AutomationDriverTest, ScreenshotWritesADesignSizedPng) {
    RunResult r = Run("frames 2\nscreenshot first\n");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream png(dir / "shots" / "first.png", std::ios::binary);
    ASSERT_TRUE(png.good());
    // A PNG starts with an 8-byte signature, whose bytes 1 to 3 spell PNG, then a chunk length and
    // type of 4 bytes each. The width is therefore at byte 16 and the height at byte 20. Bytes
    // that could not be read stay zero and fail the checks.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // Joins four bytes, highest first: 0, 0, 7, 128 gives 7 * 256 + 128 = 1920.
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(be32(16), 1920);
    EXPECT_EQ(be32(20), 1080);
}

TEST_F(AutomationDriverTest, SizeOptionSetsTheScreenshotAspect) {
    RunResult r = Run("screenshot square\n", "--size 1440x1080");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream png(dir / "shots" / "square.png", std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 1440);
}

namespace {
// Width and height from a PNG's header; 0 x 0 when it cannot be read.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream png(file, std::ios::binary);
    unsigned char h[24] = {};
    // A file that is missing or shorter than 24 bytes makes the read fail, so a partial header is
    // never decoded.
    if (!png.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
    auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be32(16), be32(20)};
}
}  // namespace

TEST_F(AutomationDriverTest, AMissingScreenshotFolderIsMadeAndResizeChangesThePictureSize) {
    // SetUp creates neither of these two levels, so the binary has to make both.
    const fs::path shots = dir / "new" / "shots";
    // One frame runs between the first resize and its screenshot, but none between the second
    // resize and the last one.
    RunResult r = Run("frames 2\nscreenshot before\nresize 2400 1080\nframes 1\nscreenshot after\nresize 1440 1080\nscreenshot tablet\n",
                      "--screenshot-dir " + shots.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(PngSize(shots / "before.png"), std::make_pair(1920, 1080));
    EXPECT_EQ(PngSize(shots / "after.png"), std::make_pair(2400, 1080));
    EXPECT_EQ(PngSize(shots / "tablet.png"), std::make_pair(1440, 1080)) << "the new size counts from the same frame";
}

TEST_F(AutomationDriverTest, AScreenshotThatCannotBeWrittenFailsTheScriptWithTheReason) {
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    // The set-pref after the screenshot is a marker: its key must not turn up in the trace.
    RunResult r = Run("frames 1\nscreenshot first\nset-pref after 1\n", "--screenshot-dir " + (dir / "blocked").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("expect failed: screenshot " + (dir / "blocked" / "first.png").string() + " written, found cannot write"),
              std::string::npos)
        << r.output;
    // The system's own error text for a path that runs through a regular file.
    EXPECT_NE(r.output.find("Not a directory"), std::string::npos) << r.output;
    EXPECT_EQ(r.trace.find("\"key\":\"after\""), std::string::npos) << "the script stops there";
}

TEST_F(AutomationDriverTest, ResizeWithBadSizesIsAMalformedScript) {
    for (const char* line : {"resize 10 10", "resize 1920", "resize wide tall", "resize 1920.5 1080", "resize 9000 1080"}) {
        RunResult r = Run(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(r.status, 2) << line << "\n" << r.output;
        EXPECT_NE(r.output.find("script line 2"), std::string::npos) << line << "\n" << r.output;
    }
}

TEST_F(AutomationDriverTest, BadCommandLineExitsTwoWithUsage) {
    // Started without Run, so the unknown option is the only argument.
    std::string cmd = std::string(LUMIVARRA_BINARY) + " --frobnicate 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int raw = pclose(p);
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(out.find("Usage:"), std::string::npos);
}
