// The whole game played as a child plays it: the real binary, headless, on a
// fixed clock, from a fresh data folder and without setting a single
// preference by script. The first start, the main scene (and the balance),
// the menu; every body opened in the order the menu unlocks them (its
// information scene is what opens the next one); every quiz passed with the
// right answers, taken from the question files, not from the app; and at the
// end the orbit scene, with a body opened from it. The app is closed after
// the first quiz and started again on the same data folder: the second run
// goes on from where the first one stopped.
//
// LUMIVARRA_KEEP_SHOTS=1 keeps the few screenshots (the test prints where).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/AppRunSupport.h"

using namespace AppRunSupport;

namespace {

constexpr const char* kLanguage = "en";

// One element of the menu strip, in the order they open.
struct Element {
    const char* name;
    bool quiz;
};
// The first run ends after the first quiz; the second goes on to the end.
const Element kFirstRun[] = {{"Sun", false},  {"Mercury", false}, {"Venus", false},
                             {"Earth", false}, {"Moon", false},    {"Quiz_1", true}};
const Element kSecondRun[] = {{"Mars", false},    {"Asteroids", false}, {"Jupiter", false}, {"Quiz_2", true},
                              {"Saturn", false},  {"Uranus", false},    {"Neptune", false}, {"Pluto", false},
                              {"Comet", false},   {"Quiz_3", true},     {"Quiz_Finale", true}};
constexpr int kQuestionsPerQuiz = 5;

// The questions of the language's question file: text -> (right answer, quiz).
struct Question {
    std::string answer;
    std::string quiz;
};
std::map<std::string, Question> QuestionFile() {
    std::ifstream in(std::string(LUMIVARRA_CONTENT_DIR) + "/resources/Quiz/Quiz_" + kLanguage + ".json");
    const Json doc = Json::parse(in, nullptr, false);
    std::map<std::string, Question> out;
    if (doc.is_discarded()) return out;
    for (const Json& q : doc.value("children", Json::array())) {
        const std::string correct = q.value("Correct", "");
        out[q.value("Question", "")] = {q.value("Answer_" + correct, ""), q.value("Type", "")};
    }
    return out;
}

// One "answer QUESTION => ANSWER" line per question of the file.
std::string AnswerLines(const std::map<std::string, Question>& questions) {
    std::string s;
    for (const auto& [text, q] : questions) s += "answer " + text + " => " + q.answer + "\n";
    return s;
}

// Opens an element from the menu and plays it: a body's information scene
// is watched to the end of its opening, then left; a quiz is answered right
// five times, its score looked at and closed. Back in the menu each time.
std::string StepsFor(const Element& e) {
    const std::string n = e.name;
    if (!e.quiz)
        return "tap-object " + n + "\nwait 1.2\nexpect-scene InfoPlanet_Scene\nwait 3.2\n"
               "expect-active Canvas/StoppingTouches 0\nexpect-pref " + n + " 1\n"
               "tap-object ButtonBack\nwait 1.5\nexpect-scene Menu_Scene\n";
    std::string s = "tap-object " + n + "\nwait 2\nexpect-scene Quiz_Scene\n";
    for (int i = 0; i < kQuestionsPerQuiz; ++i) s += "tap-answer\ntap-object ButtonCheck\nwait 4.2\n";
    s += "wait 4\nscreenshot " + n + "_score\n";
    return s + "tap-object ButtonDone\nwait 2\nexpect-scene Menu_Scene\nexpect-pref " + n + " 5\nexpect-pref " + n +
           "_Ok 1\n";
}

// The scenes a run goes through for its elements, after `start`.
std::vector<std::string> ScenesOf(std::vector<std::string> start, const Element* from, const Element* to) {
    for (const Element* e = from; e != to; ++e) {
        start.push_back(e->quiz ? "Quiz_Scene" : "InfoPlanet_Scene");
        start.push_back("Menu_Scene");
    }
    return start;
}

class PlaythroughTest : public AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-playthrough-"; }
    AppRun Play(const std::string& script) {
        return Run(script, std::string("--fixed-dt 0.04 --size 640x360 --lang ") + kLanguage);
    }
    // Every "answer" line of a run's quiz scenes, by quiz, in order.
    static std::map<std::string, std::vector<std::string>> Asked(const AppRun& r, const Element* from,
                                                                 const Element* to) {
        std::vector<std::string> quizzes;
        for (const Element* e = from; e != to; ++e)
            if (e->quiz) quizzes.push_back(e->name);
        std::map<std::string, std::vector<std::string>> out;
        size_t quiz = 0;
        bool inQuiz = false;
        for (const Json& j : r.trace) {
            const std::string type = j.value("type", "");
            if (type == "scene") {
                if (inQuiz) ++quiz;
                inQuiz = j.value("name", "") == "Quiz_Scene";
            } else if (type == "answer" && inQuiz && quiz < quizzes.size()) {
                out[quizzes[quiz]].push_back(j.value("prompt", ""));
            }
        }
        return out;
    }
    // Checks that each quiz asked five different questions of its own
    // (the final quiz: of any), all answered by the file's answer.
    static void ExpectQuizzesAskedTheirOwnQuestions(const AppRun& r, const Element* from, const Element* to,
                                                    const std::map<std::string, Question>& questions) {
        const auto asked = Asked(r, from, to);
        for (const Element* e = from; e != to; ++e) {
            if (!e->quiz) continue;
            SCOPED_TRACE(e->name);
            ASSERT_EQ(asked.count(e->name), 1u);
            const std::vector<std::string>& prompts = asked.at(e->name);
            EXPECT_EQ(prompts.size(), static_cast<size_t>(kQuestionsPerQuiz));
            EXPECT_EQ(std::set<std::string>(prompts.begin(), prompts.end()).size(), prompts.size()) << "no repeats";
            for (const std::string& p : prompts) {
                ASSERT_EQ(questions.count(p), 1u) << p;
                if (std::string(e->name) != "Quiz_Finale") {
                    EXPECT_EQ(questions.at(p).quiz, e->name) << p;
                }
            }
        }
    }
    // No error logged, but for one that names `allowed` (when not empty).
    static void ExpectNoErrors(const AppRun& r, const std::string& allowed = "") {
        for (const Json& j : r.Lines("log"))
            if (allowed.empty() || j.value("text", "").find(allowed) == std::string::npos) {
                EXPECT_NE(j.value("level", ""), "error") << j.dump();
            }
    }
};

TEST_F(PlaythroughTest, TheGameIsPlayedToTheEndFromAFreshStartAndARestartKeepsTheProgress) {
    const std::map<std::string, Question> questions = QuestionFile();
    ASSERT_FALSE(questions.empty()) << "the question file";
    for (const auto& [text, q] : questions) {
        // A script line ends at a '#' and "=>" splits an answer line.
        ASSERT_EQ((text + q.answer).find('#'), std::string::npos) << text;
        ASSERT_EQ(text.find("=>"), std::string::npos) << text;
        ASSERT_FALSE(q.answer.empty()) << text;
    }
    const std::string answers = AnswerLines(questions);

    // First run: a fresh data folder, so the first-start information comes
    // first; the first five bodies and the first quiz; then the home screen,
    // whose back key closes the app.
    std::string first = answers +
                        "wait 3.4\nexpect-scene Info_Quarvelini_PrimoAvvio\nscreenshot first_start\n"
                        "tap-object ButtonStart\nwait 1.2\nexpect-scene Main_Scene\nwait 8\n"
                        "tap-object Esplora\nwait 6.5\nexpect-scene Menu_Scene\n";
    for (const Element& e : kFirstRun) first += StepsFor(e);
    first += "tap-object ButtonBack\nwait 1.5\nexpect-scene Main_Scene\nkey back\n";
    const AppRun one = Play(first);
    ASSERT_EQ(one.status, 0) << one.Dump();
    std::vector<std::string> scenes = ScenesOf({"Splash", "Info_Quarvelini_PrimoAvvio", "Main_Scene", "Menu_Scene"},
                                               std::begin(kFirstRun), std::end(kFirstRun));
    scenes.push_back("Main_Scene");
    EXPECT_EQ(one.Scenes(), scenes);
    ExpectQuizzesAskedTheirOwnQuestions(one, std::begin(kFirstRun), std::end(kFirstRun), questions);
    ExpectNoErrors(one);

    // Second run on the same data folder: straight to the home screen (on
    // the way, the balance with the Earth on a pan), and the menu has
    // Mars open (the strip starts at the Sun: a drag brings it).
    std::string second = answers +
                         "wait 3.4\nexpect-scene Main_Scene\nwait 5.5\n"
                         "tap-object Masse\nwait 2\nexpect-scene Mass_Scene\nwait 2\n"
                         "drag-object Earth2D LeftCollider 0.5\nwait 1.5\nexpect-text EARTH x\nscreenshot balance\n"
                         "tap-object ButtonBack\nwait 1.5\nexpect-scene Main_Scene\nwait 1\n"
                         "tap-object Esplora\nwait 6.5\nexpect-scene Menu_Scene\nscreenshot menu_again\n"
                         "drag 1800 880 200 880 1.2\nwait 2\n";
    for (const Element& e : kSecondRun) second += StepsFor(e);
    // The orbit scene's button, open once the final quiz is passed; there a
    // body is tapped on its orbit and its information scene opened from the
    // pop-up, and back leads to the orbit scene.
    second += "screenshot menu_end\ntap-object ButtonPlanets\nwait 1.5\nexpect-scene Planets_Scene\nwait 1\n"
              "tap-object Saturn\nwait 1\nexpect-text SATURN\nscreenshot orbit_selected\ntap-text Discover!\nwait 1.2\n"
              "expect-scene InfoPlanet_Scene\nwait 3.2\nexpect-text SATURN\nexpect-active Canvas/StoppingTouches 0\n"
              "tap-object ButtonBack\nwait 1.5\nexpect-scene Planets_Scene\nquit\n";
    const AppRun two = Play(second);
    ASSERT_EQ(two.status, 0) << two.Dump();
    std::vector<std::string> secondScenes =
        ScenesOf({"Splash", "Main_Scene", "Mass_Scene", "Main_Scene", "Menu_Scene"}, std::begin(kSecondRun),
                 std::end(kSecondRun));
    for (const char* scene : {"Planets_Scene", "InfoPlanet_Scene", "Planets_Scene"}) secondScenes.push_back(scene);
    EXPECT_EQ(two.Scenes(), secondScenes);
    ExpectQuizzesAskedTheirOwnQuestions(two, std::begin(kSecondRun), std::end(kSecondRun), questions);
    ExpectNoErrors(two);
    // The orbit button opened the orbit scene instead of showing why it is shut.
    const std::vector<double> pressed = two.Times("event", "evPlanetButtonPressed");
    ASSERT_EQ(pressed.size(), 1u) << two.Dump();
    EXPECT_TRUE(two.Times("event", "evShowPanel").empty()) << "no 'not yet' message";
    const std::vector<double> opened = two.Times("scene", "Planets_Scene");
    ASSERT_EQ(opened.size(), 2u) << two.Dump();
    EXPECT_GE(opened[0], pressed[0]);
}

}  // namespace
