// The engine's modules form a plain stack: no module includes a module that
// (directly or through others) includes it back, and nothing in engine/
// includes files from outside engine/. Checked on the source tree itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#ifndef LUMIVARRA_SOURCE_DIR
#error "LUMIVARRA_SOURCE_DIR must name the source tree"
#endif

namespace {
namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// Reads the source text of the engine folder, turns its include lines into a graph between the
// folders directly under engine/, and searches that graph for a loop. ScanEngine fills one Scan
// with the graph, the includes that leave engine/ and a file count. FindCycle takes only the
// graph, so one test can feed it small handmade graphs while the other runs it on the real tree.
struct Scan {
    Graph modules;                      // engine module -> engine modules it includes
    std::vector<std::string> outside;   // "file -> include" for includes leaving engine/
    int files = 0;
};

// The project's own folders: an include naming one of them is ours.
bool IsProjectInclude(const std::string& include) {
    // An angle-bracket include counts as the project's own only if its folder is listed here, so a
    // new top-level folder has to be added or such includes of it go unreported.
    static const char* folders[] = {"engine/", "framework/", "input/", "ui/", "app/", "activities/", "hardware/", "tests/", "bench/", "tools/", "content/"};
    for (const char* f : folders)
        if (include.rfind(f, 0) == 0) return true;
    return false;
}

Scan ScanEngine(const fs::path& root) {
    Scan scan;
    // Group 1 is the opening delimiter and group 2 the path. The anchor at the line start keeps
    // includes behind // from matching.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root / "engine")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++scan.files;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        // For engine/core/World.h the next slash is at 11, giving "core". A file directly in
        // engine/ has no further slash and becomes a module under its own file name.
        const std::string module = rel.substr(7, rel.find('/', 7) - 7);  // after "engine/"
        // Creates the entry even when the module includes no other, so it still shows up in the
        // graph.
        scan.modules[module];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, includeLine)) continue;
            const std::string include = m[2];
            const bool quoted = m[1] == "\"";
            if (include.rfind("engine/", 0) == 0) {
                const size_t slash = include.find('/', 7);
                const std::string target = include.substr(7, slash == std::string::npos ? std::string::npos : slash - 7);
                // Includes within a module are dropped; kept, they would read as a loop of one.
                if (target != module) scan.modules[module].insert(target);
            } else if (quoted || IsProjectInclude(include)) {
                // A quoted include is reported even when it names a neighbouring file without the
                // engine/ prefix.
                scan.outside.push_back(rel + " -> " + include);
            }
        }
    }
    return scan;
}

// A cycle of the graph as "a -> b -> a", or "" when it has none.
std::string FindCycle(const Graph& graph) {
    // Unseen has to stay first: mark[...] creates missing entries with value zero.
    enum Mark { Unseen, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        mark[node] = Open;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end())
            for (const std::string& next : it->second) {
                if (mark[next] == Open) {
                    // Only the part of the path from the repeated node on belongs to the loop:
                    // path x, a, b with an edge b to a gives "a -> b -> a".
                    auto from = std::find(path.begin(), path.end(), next);
                    for (auto p = from; p != path.end(); ++p) cycle += *p + " -> ";
                    cycle += next;
                    return true;
                }
                if (mark[next] == Unseen && visit(next)) return true;
            }
        path.pop_back();
        // Done nodes are skipped later, so a diamond's shared base reached twice is no cycle.
        mark[node] = Done;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (mark[node] == Unseen && visit(node)) return cycle;
    return "";
}

TEST(EngineLayeringTest, CycleFinderSeesDirectAndLongerLoops) {
    struct Case {
        const char* name;
        Graph graph;
        bool cyclic;
    };
    const Case cases[] = {
        {"stack", {{"core", {}}, {"scene", {"core"}}, {"render", {"scene", "core"}}}, false},
        {"two include each other", {{"audio", {"platform"}}, {"platform", {"audio"}}}, true},
        {"three in a ring", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}}, true},
        {"diamond", {{"top", {"left", "right"}}, {"left", {"base"}}, {"right", {"base"}}, {"base", {}}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!FindCycle(c.graph).empty(), c.cyclic) << c.name << ": " << FindCycle(c.graph);
}

TEST(EngineLayeringTest, EngineModulesFormAStackAndIncludeNothingOutsideTheEngine) {
    const Scan scan = ScanEngine(LUMIVARRA_SOURCE_DIR);
    // With no files the graph and the outside list would be empty and the checks for both would
    // pass.
    ASSERT_GT(scan.files, 0) << "no engine sources found under " << LUMIVARRA_SOURCE_DIR;
    EXPECT_TRUE(scan.modules.count("core")) << "the scan did not see engine/core";
    const std::string cycle = FindCycle(scan.modules);
    EXPECT_EQ(cycle, "") << "engine modules include each other";
    std::string outside;
    for (const std::string& o : scan.outside) outside += o + "\n";
    EXPECT_EQ(outside, "") << "engine files include files outside engine/";
}

}  // namespace
