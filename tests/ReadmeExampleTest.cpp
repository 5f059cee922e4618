// The README's example as a new user runs it: its command line, copied from
// the README, from a fresh folder holding the shipped examples/: the tour
// passes, makes its screenshot folder and writes every screenshot it names,
// and visits every product scene (a scene added to the app must be added to
// the tour too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/AppRunSupport.h"

namespace fs = std::filesystem;
using namespace AppRunSupport;

namespace {

const fs::path kRepository = fs::path(LUMIVARRA_CONTENT_DIR).parent_path();

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The README's command line that runs the tour: the arguments after
// "build/lumivarra", as written.
std::string ReadmeTourArguments() {
    std::istringstream readme(ReadFile(kRepository / "README.md"));
    for (std::string line; std::getline(readme, line);) {
        const std::string start = "build/lumivarra ";
        if (line.rfind(start, 0) == 0 && line.find("examples/tour.txt") != std::string::npos) return line.substr(start.size());
    }
    return "";
}

// The value after `option` on a command line.
std::string OptionValue(const std::string& args, const std::string& option) {
    std::smatch m;
    if (std::regex_search(args, m, std::regex(option + " (\\S+)"))) return m[1];
    return "";
}

}  // namespace

TEST(ReadmeExampleTest, TheTourRunsAsWrittenWritesItsScreenshotsAndVisitsEveryScene) {
    const std::string args = ReadmeTourArguments();
    ASSERT_FALSE(args.empty()) << "the README shows no command running examples/tour.txt";
    const fs::path work = fs::temp_directory_path() / ("lumivarra-readme-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directory_symlink(kRepository / "examples", work / "examples");
    const std::string shots = OptionValue(args, "--screenshot-dir");
    const std::string trace = OptionValue(args, "--trace");
    ASSERT_FALSE(shots.empty());
    ASSERT_FALSE(trace.empty());
    ASSERT_FALSE(fs::exists(work / shots));

    const AppRun r = RunApp(args, work / trace, work);
    ASSERT_EQ(r.status, 0) << r.Dump();

    // Every screenshot the tour names is there, as a picture.
    std::istringstream tour(ReadFile(kRepository / "examples" / "tour.txt"));
    int named = 0;
    for (std::string line; std::getline(tour, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string verb, name;
        if (!(words >> verb >> name) || verb != "screenshot") continue;
        ++named;
        Engine::ImageData im;
        EXPECT_TRUE(Engine::ImageData::LoadFile((work / shots / (name + ".png")).string(), im)) << name;
        EXPECT_GT(im.width, 0) << name;
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(static_cast<int>(r.Lines("screenshot").size()), named);

    // Every scene of the product content is visited (the tests' own scenes live in tests/data/content).
    const std::vector<std::string> visited = r.Scenes();
    for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "scenes")) {
        const std::string scene = e.path().stem().string();
        if (e.path().extension() != ".scene") continue;
        EXPECT_NE(std::find(visited.begin(), visited.end(), scene), visited.end()) << scene << " is not on the tour";
    }
    fs::remove_all(work);
}
