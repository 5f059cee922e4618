// The automation driver's text lines, in process on a small interface: a
// text counts only when a child could read it (shown, at least half opaque
// with its canvas groups, on the screen) and says exactly the words given;
// tap-text and tap-answer put the finger on the middle of the right text;
// answer lines are checked when the script is loaded and forgotten when the
// next script is loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "tests/FreshRuntime.h"

using Engine::Input;
using Engine::ScriptRunner;

namespace {

constexpr double kDt = 0.02;

// Texts on a 1920x1080 canvas; positions from the middle of the screen.
const char* kScene = R"({"objects": [{"name": "Canvas", "layer": "UI",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Greeting", "components": [{"type": "RectTransform", "anchoredPosition": [300, 200], "sizeDelta": [400, 100]},
                                        {"type": "Text", "text": "Hello   there"}]},
    {"name": "Faint", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 100]},
                                     {"type": "Text", "text": "Faded", "color": [1, 1, 1, 0.3]}]},
    {"name": "Group", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.2}],
     "children": [{"name": "Inside", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
                                                    {"type": "Text", "text": "Grouped"}]}]},
    {"name": "Away", "components": [{"type": "RectTransform", "anchoredPosition": [3000, 0], "sizeDelta": [400, 100]},
                                    {"type": "Text", "text": "Far away"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
                                                       {"type": "Text", "text": "Switched off"}]},
    {"name": "Question", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [900, 100]},
                                        {"type": "Text", "text": "How many legs has a spider?"}]},
    {"name": "Six", "components": [{"type": "RectTransform", "anchoredPosition": [-400, -100], "sizeDelta": [300, 100]},
                                   {"type": "Text", "text": "Six"}]},
    {"name": "Eight", "components": [{"type": "RectTransform", "anchoredPosition": [400, -100], "sizeDelta": [300, 100]},
                                     {"type": "Text", "text": "Eight"}]}
  ]}]})";

struct Outcome {
    int status = -1;
    std::string message;
    std::vector<Engine::Vec2> downs;  // where fingers came down (screen pixels, origin bottom-left)
};

class TextVerbsTest : public TestSupport::FreshRuntimeTest {
protected:
    void SetUp() override {
        FreshRuntimeTest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        ASSERT_TRUE(Engine::SceneLoader::LoadSceneText(kScene, "texts.scene"));
    }
    // Runs a loaded script to its end, frame by frame.
    Outcome RunLoaded() {
        Outcome out;
        for (int frame = 0; frame < 50 && !runner.Finished(); ++frame) {
            runner.Tick();
            TestSupport::StepFrames(kDt);
            for (const Engine::Touch& t : Input::Touches())
                if (t.phase == Engine::TouchPhase::Began) out.downs.push_back(t.position);
        }
        out.status = runner.Finished() ? runner.Status() : -1;
        out.message = runner.Message();
        return out;
    }
    Outcome Run(const std::string& script) {
        std::string error;
        EXPECT_TRUE(runner.LoadText(script, error)) << error;
        return RunLoaded();
    }

    ScriptRunner runner;
};

TEST_F(TextVerbsTest, OnlyTextsAChildCanReadCount) {
    struct Case {
        const char* line;
        int status;
        const char* message;  // part of the failure
    };
    const Case cases[] = {
        {"expect-text Hello there", 0, ""},  // runs of white space are one space
        {"expect-text   Hello   there  ", 0, ""},
        {"expect-text Hello", 1, "a shown text \"Hello\", found none"},  // the whole text, not a part
        {"expect-text hello there", 1, "found none"},                  // letter case counts
        {"expect-text Faded", 1, "found none"},                         // 0.3 opaque
        {"expect-text Grouped", 1, "found none"},                       // under a canvas group at 0.2
        {"expect-text Far away", 1, "found none"},                      // off the screen
        {"expect-text Switched off", 1, "found none"},                  // inactive
        {"tap-text Faded", 1, "a shown text \"Faded\", found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome o = Run(std::string(c.line) + "\n");
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.message.find(c.message), std::string::npos) << o.message;
        EXPECT_TRUE(o.downs.empty());
    }
}

TEST_F(TextVerbsTest, TapTextAndTapAnswerPutTheFingerOnTheMiddleOfTheirText) {
    Outcome o = Run("tap-text Hello there\n");
    ASSERT_EQ(o.status, 0) << o.message;
    ASSERT_EQ(o.downs.size(), 1u);
    EXPECT_NEAR(o.downs[0].x, 960 + 300, 0.5);
    EXPECT_NEAR(o.downs[0].y, 540 + 200, 0.5);

    o = Run("answer What is this? => Six\n"
            "answer How   many legs has a spider? => Eight\n"
            "tap-answer\n");
    ASSERT_EQ(o.status, 0) << o.message;
    ASSERT_EQ(o.downs.size(), 1u);
    EXPECT_NEAR(o.downs[0].x, 960 + 400, 0.5);
    EXPECT_NEAR(o.downs[0].y, 540 - 100, 0.5);
}

TEST_F(TextVerbsTest, TapAnswerFailsWithoutAShownPromptOrItsReply) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"tap-answer\n", "a shown text that an answer line names, found none of 0"},
        {"answer What is this? => Six\ntap-answer\n", "found none of 1"},
        {"answer How many legs has a spider? => Ten\ntap-answer\n",
         "the reply \"Ten\" shown with \"How many legs has a spider?\", found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome o = Run(c.script);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.message.find(c.message), std::string::npos) << o.message;
        EXPECT_TRUE(o.downs.empty());
    }
}

TEST_F(TextVerbsTest, AnswersAreForgottenWhenTheNextScriptIsLoaded) {
    ASSERT_EQ(Run("answer How many legs has a spider? => Eight\n").status, 0);
    const Outcome o = Run("tap-answer\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.message.find("none of 0"), std::string::npos) << o.message;
}

TEST(TextVerbsLoadTest, MalformedTextLinesAreRefusedWhenLoadedNamingTheLine) {
    const char* lines[] = {"expect-text", "tap-text", "answer", "answer Question without reply",
                           "answer => Reply", "answer Question =>", "tap-answer now"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.LoadText(std::string("wait 1\n") + line + "\n", error));
        EXPECT_NE(error.find("script line 2"), std::string::npos) << error;
    }
}

}  // namespace
