// The automation driver's number checks: every number on a script line is
// finite and within its range when the script is loaded, so no line can
// wait forever, overflow a conversion or abort the run; a bad one names its
// line number.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/ScriptRunner.h"

using Engine::ScriptRunner;

namespace {

struct NumberCase {
    const char* line;
    bool accepted;
    const char* problem;  // part of the error when refused
};

const NumberCase kCases[] = {
    {"wait 0.5", true, ""},
    {"wait 0", true, ""},
    {"wait nan", false, "argument 1 ('nan'): expected a number from 0 to 86400"},
    {"wait inf", false, "expected a number"},
    {"wait -1", false, "expected a number from 0"},
    {"wait 1e400", false, "expected a number"},
    {"wait 90000", false, "to 86400"},
    {"wait 1s", false, "expected a number"},
    {"frames 3", true, ""},
    {"frames 2.5", false, "expected a whole number"},
    {"frames 1e30", false, "expected a whole number from 0 to 100000000"},
    {"frames -nan", false, "expected a whole number"},
    {"tap 960 540", true, ""},
    {"tap -20 1100", true, ""},
    {"tap 1e39 5", false, "argument 1 ('1e39')"},
    {"tap 5 nan", false, "argument 2 ('nan')"},
    {"touch down 3 10 20", true, ""},
    {"touch down 99999999999 1 1", false, "argument 2 ('99999999999'): expected a whole number from 0 to 1000000"},
    {"touch move -1 1 1", false, "expected a whole number"},
    {"touch up 1.5 1 1", false, "expected a whole number"},
    {"touch down 1 inf 1", false, "argument 3 ('inf')"},
    {"drag 0 0 100 100 0.2", true, ""},
    {"drag 0 0 inf -inf 1", false, "argument 3 ('inf')"},
    {"drag 0 0 1 1 1e300", false, "argument 5 ('1e300')"},
    {"pinch 960 540 100 400 0.5", true, ""},
    {"pinch 960 540 nan 400 0.5", false, "argument 3 ('nan')"},
    {"set-pref Level 3", true, ""},
    {"set-pref Level -2147483648", true, ""},
    {"set-pref Level 2147483648", false, "a whole-number value must be from -2147483648 to 2147483647"},
    {"set-pref Level 9999999999", false, "a whole-number value"},
    {"set-pref Level +12", true, ""},
    {"set-pref Name 9999999999 giri", true, ""},  // text, not a number
    {"set-pref Name 1e99", true, ""},              // text as well: only whole numbers are stored as numbers
};

}  // namespace

TEST(ScriptNumbersTest, EveryNumberIsFiniteAndInRangeAndABadLineIsNamed) {
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(c.line);
        ScriptRunner runner;
        std::string error;
        // The line comes second, so the error must name line 2.
        const bool loaded = runner.LoadText(std::string("frames 1\n") + c.line + "\n", error);
        EXPECT_EQ(loaded, c.accepted) << error;
        if (c.accepted) continue;
        EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}
