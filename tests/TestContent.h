#pragma once
// The tests' own scenes and resources (tests/data/content: EngineTest,
// Test_*.scene and what they draw) live outside the product content, which
// ships. The test binary searches them after the product content (set up
// once for the whole run by tests/TestContent.cpp), and a run of the app
// binary gets them with ExtraContentArgs().
#include <string>
#include <vector>

namespace TestContent {

inline std::vector<std::string> Roots() { return {LUMIVARRA_CONTENT_DIR_TESTS}; }
// Command-line options (with a leading space) that let the app binary find the test scenes.
inline std::string ExtraContentArgs() { return std::string(" --extra-content ") + LUMIVARRA_CONTENT_DIR_TESTS; }

}  // namespace TestContent
