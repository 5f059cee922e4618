// Start-up with damaged content, as a user would meet it: the real binary,
// headless, on a copy of the shipped content with one file lost or broken.
// Each case logs a clear error and ends on a real scene of the app, never on
// an empty screen or a developer's test scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string output;
    std::vector<std::string> scenes;  // in load order
    std::vector<std::string> errors;  // log lines of level error or warning
};

class StartUpFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumivarra-startup-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Real folders, every file a link to the shipped one: a case replaces
        // or removes single links without touching the source tree.
        const fs::path source = LUMIVARRA_CONTENT_DIR;
        for (const auto& e : fs::recursive_directory_iterator(source)) {
            const fs::path target = dir / "content" / fs::relative(e.path(), source);
            if (e.is_directory()) fs::create_directories(target);
            else fs::create_symlink(e.path(), target);
        }
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

public:
    // Damage done by a case (the cases are lambdas outside the fixture).
    void Replace(const std::string& file, const std::string& text) {
        const fs::path p = dir / "content" / file;
        fs::remove(p);
        std::ofstream(p, std::ios::binary) << text;
    }
    void Remove(const std::string& file) { fs::remove(dir / "content" / file); }

protected:

    Outcome Run(const std::string& script, const std::string& extraArgs = "") {
        std::ofstream(dir / "script.txt") << script;
        const AppRunSupport::AppRun run = AppRunSupport::RunApp(
            "--headless --fixed-dt 0.05 --seed 1 --content " + (dir / "content").string() + " --data-dir " +
                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --trace " +
                (dir / "trace.jsonl").string() + " " + extraArgs,
            dir / "trace.jsonl");
        Outcome r;
        r.status = run.status;
        r.output = run.output;
        r.scenes = run.Scenes();
        for (const auto& j : run.Lines("log"))
            if (j.value("level", "") != "info") r.errors.push_back(j.value("text", ""));
        return r;
    }

    fs::path dir;
};

bool Logged(const Outcome& r, const std::string& fragment) {
    for (const std::string& e : r.errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(StartUpFallbackTest, DamagedStartFilesEndOnTheAppsOwnScenesWithAnError) {
    struct Case {
        const char* name;
        std::function<void(StartUpFallbackTest&)> damage;
        std::vector<std::string> scenes;  // loaded within the script's time
        const char* logged;
    };
    const Case cases[] = {
        {"FirstScene.txt missing", [](StartUpFallbackTest& t) { t.Remove("scenes/FirstScene.txt"); },
         {"Splash", "Info_Quarvelini_PrimoAvvio"}, "FirstScene.txt cannot be read"},
        {"FirstScene.txt names a test scene, which does not ship",
         [](StartUpFallbackTest& t) { t.Replace("scenes/FirstScene.txt", "EngineTest\n"); },
         {"Splash", "Info_Quarvelini_PrimoAvvio"}, "names 'EngineTest', which is not a scene"},
        {"FirstScene.txt empty", [](StartUpFallbackTest& t) { t.Replace("scenes/FirstScene.txt", "\n"); },
         {"Splash", "Info_Quarvelini_PrimoAvvio"}, "which is not a scene"},
        {"Splash.scene garbage",
         [](StartUpFallbackTest& t) { t.Replace("scenes/Splash.scene", std::string("\x89PNG\r\n\x1a\n{{{", 11)); },
         {"Info_Quarvelini_PrimoAvvio"}, "Scene 'Splash'"},
        {"Splash.scene truncated",
         [](StartUpFallbackTest& t) { t.Replace("scenes/Splash.scene", "{ \"objects\": [ { \"name\": \"Canv"); },
         {"Info_Quarvelini_PrimoAvvio"}, "moving on to 'Info_Quarvelini_PrimoAvvio'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.damage(*this);
        // The splash waits 3 s; 5 s cover it and the move to the next scene.
        const Outcome r = Run("wait 5\nquit\n");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.scenes, c.scenes) << r.output;
        EXPECT_TRUE(Logged(r, c.logged)) << "expected a log line with: " << c.logged << "\n" << r.output;
    }
}

TEST_F(StartUpFallbackTest, ABrokenLanguageFileGivesEnglishTextsAndAnError) {
    struct Case {
        const char* name;
        std::function<void(StartUpFallbackTest&)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", [](StartUpFallbackTest& t) { t.Remove("resources/Languages/Localized_it.txt"); },
         "no language file 'Languages/Localized_it'"},
        {"empty", [](StartUpFallbackTest& t) { t.Replace("resources/Languages/Localized_it.txt", ""); },
         "'Languages/Localized_it' holds no entries"},
        {"garbage",
         [](StartUpFallbackTest& t) {
             t.Replace("resources/Languages/Localized_it.txt", std::string("\x00\x01\xff\xfe garbage\n;;==\n", 18));
         },
         "'Languages/Localized_it' holds no entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.damage(*this);
        const Outcome r = Run("frames 5\nquit\n", "--lang it");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(Logged(r, c.logged)) << "expected a log line with: " << c.logged << "\n" << r.output;
        EXPECT_TRUE(Logged(r, "English texts are used")) << r.output;
    }
}
