// The quizzes: the question files and their loader, the draw, the authoring
// serializer, and whole quizzes played on the real "Quiz_Scene" with taps on
// the answer cards and the check button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FrameworkTestScenes.h"
#include "FreshRuntime.h"
#include "activities/QuestionData.h"
#include "activities/QuestionJsonObject.h"
#include "activities/QuizAssociationsHolder.h"
#include "activities/QuizHandler.h"
#include "activities/QuizJsonLoader.h"
#include "activities/QuizPersistentDataHandler.h"
#include "activities/QuizSerializer.h"
#include "activities/Randomizer.h"
#include "activities/SingleAnswerButton.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/JSONSerializer.h"
#include "framework/JsonDataHandler.h"
#include "ui/LocalizationManager.h"

namespace fs = std::filesystem;
using namespace Engine;
using namespace Lumivarra;
using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;
using Json = nlohmann::json;

namespace {

// Builds one entry as it stands in a quiz file. The right answer is passed as JSON so that a test
// can give it as text ("3") or as a number (3), counted from 1. At least four answers are needed,
// and the text "Q " plus the id is how tests recognise the question later.
Json Question(const std::string& id, const std::string& type, Json correct,
              std::vector<std::string> answers = {"A", "B", "C", "D"}) {
    return {{"name", id}, {"Type", type}, {"Question", "Q " + id}, {"Answer_1", answers[0]},
            {"Answer_2", answers[1]}, {"Answer_3", answers[2]}, {"Answer_4", answers[3]}, {"Correct", correct}};
}

// A content folder of its own, with the app's resources but the quiz files
// written by each test.
class QuizFixture : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        dir = fs::temp_directory_path() / ("lumivarra-quiz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Quiz is a real folder while its neighbours are links, so the files a test writes there
        // do not land in the shipped content.
        fs::create_directories(dir / "content" / "resources" / "Quiz");
        fs::create_directories(dir / "data");
        fs::create_directory_symlink(fs::path(LUMIVARRA_CONTENT_DIR) / "scenes", dir / "content" / "scenes");
        for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "resources"))
            if (e.path().filename() != "Quiz")
                fs::create_directory_symlink(e.path(), dir / "content" / "resources" / e.path().filename());
        // Links what the quizzes need besides questions and leaves out the JSON files, so a test
        // finds no questions but those it writes or links itself.
        for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "resources" / "Quiz"))
            if (e.path().extension() != ".json")
                fs::create_symlink(e.path(), dir / "content" / "resources" / "Quiz" / e.path().filename());
        Resources::SetContentRoot((dir / "content").string());
        Preferences::Open((dir / "data").string());
        // Scores and pass flags start from nothing; tests that read a stored value rely on it.
        Preferences::DeleteAll();
        // With the device set to Italian the scene tests can expect Italian texts.
        Kavro::Framework::LocalizationManager::SetDeviceLanguageProvider([] { return std::string("it"); });
        // Tap turns the vertical axis over with this height of 1080, so the two must change
        // together.
        Screen::SetSize(1920, 1080);
        // A fixed seed makes the draws the same from run to run.
        Random::Seed(7);
    }
    void TearDown() override {
        // The provider is static and would otherwise outlive this fixture and reach the tests that
        // follow.
        Kavro::Framework::LocalizationManager::SetDeviceLanguageProvider({});
        FrameworkSceneFixture::TearDown();
        fs::remove_all(dir);
    }

    // Replaces the file for one language with any text, valid JSON or not. It must not follow
    // UseShippedQuizzes, since the stream would write through the link into the shipped file.
    void WriteQuiz(const std::string& lang, const std::string& text) {
        std::ofstream(dir / "content" / "resources" / "Quiz" / ("Quiz_" + lang + ".json")) << text;
    }
    void WriteQuestions(const std::string& lang, const std::vector<Json>& questions) {
        // The loader takes its questions from the "children" array of the root object, the same
        // shape the authoring serializer writes.
        WriteQuiz(lang, Json{{"name", "QuizRoot"}, {"children", questions}}.dump());
    }
    void UseShippedQuizzes() {
        for (const char* lang : {"it", "en"}) {
            const std::string file = std::string("Quiz_") + lang + ".json";
            // create_symlink throws when the name is taken, so the old entry goes first. Removing
            // a link leaves its target alone, which lets Open run twice in one test.
            fs::remove(dir / "content" / "resources" / "Quiz" / file);
            fs::create_symlink(fs::path(LUMIVARRA_CONTENT_DIR) / "resources" / "Quiz" / file,
                               dir / "content" / "resources" / "Quiz" / file);
        }
    }

    // A loader with a serializer beside it, reading `file` now.
    QuizJsonLoader* LoadNow(const std::string& file) {
        GameObject* json = World::Get().CreateObject("JsonManager");
        json->AddComponent<Kavro::Framework::JSONSerializer>();
        GameObject* holder = World::Get().CreateObject("Loader");
        auto* loader = holder->AddComponent<QuizJsonLoader>();
        loader->ForceLoadFromFile = false;
        loader->Load(file);
        return loader;
    }

    // Application frames (input, interface events, scripts) of kDt seconds.
    static void Step(int count = 1) { TestSupport::StepFrames(kDt, count); }
    // Steps before it asks, so a condition that already holds still costs one frame and gives 1.
    // The result is the number of frames taken, or -1 once the limit is reached; callers therefore
    // assert that it is above 0.
    static int StepUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
    // Frame time of the first event of that name, or -1.
    double EventTime(const std::string& name) const {
        for (const std::string& line : eventLines)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos)
                return std::stod(line.substr(line.find("\"t\":") + 4));
        return -1;
    }

    bool Logged(const std::vector<std::string>& lines, const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

}  // namespace

// ----- loading and drawing -----

TEST_F(QuizFixture, TheItalianFileIsReadAndAMissingOneFallsBackToEnglish) {
    WriteQuestions("it", {Question("I1", "Quiz_1", "2")});
    WriteQuestions("en", {Question("E1", "Quiz_1", "1"), Question("E2", "Quiz_2", "4")});
    // The name asked for has .json before the language, while the file on disk is Quiz_it.json;
    // the loader turns one into the other.
    QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
    ASSERT_EQ(loader->AllQuestions.size(), 1u);
    EXPECT_EQ(loader->AllQuestions[0].QuestionText(), "Q I1");

    loader->Load("Quiz/Quiz.json_fr.json");
    EXPECT_TRUE(Logged(warnings, "QuizLoader: Non trovato, carico default"));
    // Two and not three: the second Load replaces the Italian question instead of adding to it.
    ASSERT_EQ(loader->AllQuestions.size(), 2u);
    EXPECT_EQ(loader->AllQuestions[1].Type, "Quiz_2");
    EXPECT_EQ(loader->AllQuestions[1].correctIndex, 4);
}

TEST_F(QuizFixture, UnreadableFilesOfEveryKindEndWithAnErrorAndNoQuestions) {
    struct Case {
        const char* text;
        bool json;  // parses as JSON (else the error names each file that does not)
    };
    // In order: nothing at all, no JSON, an array where an object belongs, children that are no
    // array, and children that are no objects.
    const Case broken[] = {{"", false},
                           {"not json at all", false},
                           {"[1, 2, 3]", true},
                           {R"({"children": 7})", true},
                           {R"({"children": [7, "x"]})", true}};
    for (const Case& c : broken) {
        SCOPED_TRACE(c.text);
        // The cases share one list of errors, and a message left from the case before would
        // satisfy the checks of this one.
        errors.clear();
        WriteQuiz("it", c.text);
        // The English file has to be broken too, or the fallback would supply questions.
        WriteQuiz("en", c.text);
        QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
        EXPECT_TRUE(loader->AllQuestions.empty());
        EXPECT_TRUE(Logged(errors, "QuizLoader: Impossibile leggere il file indicato !"));
        if (!c.json) {
            EXPECT_TRUE(Logged(errors, "JSON non valido in 'Quiz/Quiz_it'"));
            EXPECT_TRUE(Logged(errors, "JSON non valido in 'Quiz/Quiz_en'"));
        }
        // Drawing from a loader without questions gives an empty list and no crash.
        EXPECT_TRUE(loader->GetRandomQuestions("Quiz_1").empty());
    }
}

TEST_F(QuizFixture, CorrectReadsTheSameAsTextAndAsNumberAndBadQuestionsAreLeftOutByName) {
    // Of these seven, Text3 and Number3 are good. The others have an index below 1, an index above
    // 4, a word for a number, the same answer twice, and no fourth answer.
    WriteQuestions("it", {Question("Text3", "Quiz_1", "3"), Question("Number3", "Quiz_1", 3),
                     Question("Zero", "Quiz_1", "0"), Question("Five", "Quiz_1", 5), Question("Word", "Quiz_1", "tre"),
                     Question("Twice", "Quiz_1", "1", {"Sole", "Luna", "Sole", "Marte"}),
                     Json{{"name", "NoAnswer4"}, {"Type", "Quiz_1"}, {"Question", "?"}, {"Answer_1", "a"},
                          {"Answer_2", "b"}, {"Answer_3", "c"}, {"Correct", "1"}}});
    QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
    ASSERT_EQ(loader->AllQuestions.size(), 2u);
    for (const QuestionData& q : loader->AllQuestions) {
        EXPECT_EQ(q.correctIndex, 3);
        // Index 3 counted from 1 is the third default answer, "C"; counted from 0 it would be "D".
        EXPECT_TRUE(q.IsCorrect("C"));
        EXPECT_FALSE(q.IsCorrect("A"));
    }
    for (const char* id : {"Zero", "Five", "Word", "Twice", "NoAnswer4"})
        EXPECT_TRUE(Logged(errors, std::string("domanda ") + id + " scartata")) << id;
}

TEST(QuestionDataTest, ARepeatedAnswerCountsOnlyAtItsFirstPosition) {
    // The text is looked up at its first position and compared with the index. "Sole" stands at 1
    // and 3 but is found at 1, so it is right for index 1 and wrong for index 3.
    QuestionData first("?", {"Sole", "Luna", "Sole", "Marte"}, 1);
    QuestionData third("?", {"Sole", "Luna", "Sole", "Marte"}, 3);
    EXPECT_TRUE(first.IsCorrect("Sole"));
    EXPECT_FALSE(third.IsCorrect("Sole"));
    // Upper and lower case are told apart.
    EXPECT_FALSE(third.IsCorrect("sole"));
}

TEST_F(QuizFixture, DrawsAreFiveDifferentEntriesOfTheQuizAndTheFinalDrawsFromAll) {
    std::vector<Json> questions;
    for (int i = 0; i < 8; ++i) questions.push_back(Question("A" + std::to_string(i), "Quiz_1", "1"));
    for (int i = 0; i < 6; ++i) questions.push_back(Question("B" + std::to_string(i), "Quiz_2", "1"));
    questions.push_back(Question("Same1", "Quiz_3", "1"));
    questions.push_back(Question("Same1", "Quiz_3", "1"));  // two entries with the same texts
    for (int i = 0; i < 3; ++i) questions.push_back(Question("C" + std::to_string(i), "Quiz_3", "1"));
    // Differs from Quiz_2 in one letter's case. It must not turn up in a draw for Quiz_2, yet the
    // final, which ignores the type, must be able to draw it.
    questions.push_back(Question("Lower", "quiz_2", "1"));
    WriteQuestions("it", questions);
    QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
    std::set<std::string> finalTypes;
    // One draw of five from the 20 entries may miss the single quiz_2 entry. If all are equally
    // likely, 60 draws miss it with a chance of 0.75 to the 60th, about 3 in 100 million, and the
    // fixed seed makes the outcome repeat.
    for (int draw = 0; draw < 60; ++draw) {
        for (const char* quiz : {"Quiz_1", "Quiz_2", "Quiz_Finale"}) {
            const std::vector<QuestionData> got = loader->GetRandomQuestions(quiz);
            ASSERT_EQ(got.size(), 5u);
            // A multiset, since a plain set would swallow the repeats this loop looks for.
            std::multiset<std::string> texts;
            for (const QuestionData& q : got) {
                texts.insert(q.QuestionText());
                if (std::string(quiz) == "Quiz_Finale") finalTypes.insert(q.Type);
                else EXPECT_EQ(q.Type, quiz);
            }
            // No entry twice: only the two alike entries may share a text.
            for (const std::string& t : texts) EXPECT_LE(texts.count(t), t == "Q Same1" ? 2u : 1u) << t;
        }
        // Five entries of Quiz_3, two of them alike: all five come, the twins too.
        const std::vector<QuestionData> third = loader->GetRandomQuestions("Quiz_3");
        int twins = 0;
        for (const QuestionData& q : third) twins += q.QuestionText() == "Q Same1";
        // Repeats are avoided by entry and not by text; a draw that compared texts would give one
        // twin and come up short.
        EXPECT_EQ(twins, 2);
    }
    EXPECT_EQ(finalTypes, (std::set<std::string>{"Quiz_1", "Quiz_2", "Quiz_3", "quiz_2"}));
}

TEST_F(QuizFixture, AQuizWithFewerThanFiveQuestionsDrawsWhatThereIsWithoutRepeats) {
    // The question of Quiz_2 is there to show that a short draw is not filled up from another
    // quiz.
    WriteQuestions("it", {Question("A", "Quiz_1", "1"), Question("B", "Quiz_1", "2"), Question("C", "Quiz_2", "2")});
    QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
    const std::vector<QuestionData> got = loader->GetRandomQuestions("Quiz_1");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].QuestionText(), got[1].QuestionText());
    EXPECT_TRUE(Logged(warnings, "solo 2 domande per Quiz_1"));
    // A quiz name that no question carries gives an empty list.
    EXPECT_TRUE(loader->GetRandomQuestions("Quiz_9").empty());
}

TEST(RandomizerTest, ShuffleKeepsEveryElementAndASeedRepeatsTheOrder) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Random::Seed(42);
    Randomizer::ShuffleList(a);
    // The same seed again puts the generator back where it was for the first shuffle, so both
    // lists are ordered by the same numbers.
    Random::Seed(42);
    Randomizer::ShuffleList(b);
    EXPECT_EQ(a, b);
    // Sorting undoes the shuffle, so an element lost or doubled on the way would show.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QuizFixture, TheAuthoringSerializerWritesAFileTheLoaderReadsBack) {
    GameObject* root = World::Get().CreateObject("QuizRoot");
    auto* serializer = root->AddComponent<QuizSerializer>();
    serializer->NameFileToSave = "authored.json";
    Kavro::Framework::JsonDataHandler::SetDataFolderOverride((dir / "data").string());
    // Has to be set before the first Step, because that is the frame in which the file is written.
    serializer->SaveToFile = true;
    // A row holds the type, the question, four answers and the right answer's number, at places 0,
    // 1, 2 to 5 and 6; the loop below relies on this order.
    const std::vector<std::vector<std::string>> authored = {{"Quiz_2", "Chi è rosso?", "Marte", "Venere", "Luna", "Sole", "1"},
                                                            {"Quiz_3", "Chi ha gli anelli?", "Terra", "Saturno", "Luna", "Marte", "2"}};
    for (const auto& row : authored) {
        GameObject* q = World::Get().CreateObject("Q");
        // The question objects hang below the serializer's object and come back as the entries of
        // "children", in the order they were attached.
        q->GetTransform()->SetParent(root->GetTransform(), false);
        auto* object = q->AddComponent<QuestionJsonObject>();
        // Makes a text object below the question and returns a weak reference to it, as the
        // question's fields hold their texts.
        auto field = [&](const std::string& value) {
            GameObject* holder = World::Get().CreateObject("T");
            holder->GetTransform()->SetParent(q->GetTransform(), false);
            Text* t = holder->AddComponent<Text>();
            t->SetText(value);
            return WeakRef<Text>(t);
        };
        object->QuizType = field(row[0]);
        object->QuestionText = field(row[1]);
        for (int i = 2; i < 6; ++i) object->Answers.push_back(field(row[static_cast<size_t>(i)]));
        object->CorrectAnswer = field(row[6]);
    }
    Step();  // first frame: the serializer writes
    std::ifstream in(dir / "data" / "authored.json");
    ASSERT_TRUE(in.good());
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("\n \"children\": ["), std::string::npos);  // one space per level
    const Json doc = Json::parse(written);
    EXPECT_EQ(doc["name"], "QuizRoot");
    ASSERT_EQ(doc["children"].size(), 2u);
    // Answer_2 is the second of the four answers, so Correct "2" points at "Saturno", and the
    // loader must judge it right below.
    EXPECT_EQ(doc["children"][1]["Answer_2"], "Saturno");
    EXPECT_EQ(doc["children"][1]["Correct"], "2");

    // copy_file throws if the target exists. It does not: SetUp leaves the JSON files out and this
    // test has written none.
    fs::copy_file(dir / "data" / "authored.json", dir / "content" / "resources" / "Quiz" / "Quiz_it.json");
    QuizJsonLoader* loader = LoadNow("Quiz/Quiz.json_it.json");
    ASSERT_EQ(loader->AllQuestions.size(), 2u);
    EXPECT_TRUE(loader->AllQuestions[1].IsCorrect("Saturno"));
    Kavro::Framework::JsonDataHandler::SetDataFolderOverride("");
}

// ----- playing a quiz -----

namespace {

// Drives the scene as a player would: Open loads it with a quiz chosen, WaitForQuestion lets
// frames pass until answers are accepted, and Tap feeds the finger. AnswerQuestion joins these for
// one question and Play for a whole quiz. The remaining helpers read what the scene shows; several
// use GameObject::Find without a check, so their objects must exist.
class QuizSceneTest : public QuizFixture {
protected:
    // Opens the quiz scene as the first scene of the run, with `quiz` chosen.
    void Open(const std::string& quiz) {
        // The files have to be in place before the scene loads, since its loader reads them.
        UseShippedQuizzes();
        ASSERT_TRUE(Scenes::LoadSceneImmediately("Quiz_Scene"));
        QuizPersistentDataHandler* data = QuizPersistentDataHandler::Instance();
        ASSERT_NE(data, nullptr);
        // The data handler is fetched once the scene is loaded, and the quiz is set before the
        // first frame runs, so the scene's scripts find the choice made.
        data->SetQuiz(quiz);
        Step();
    }
    static QuizHandler* Handler() { return World::Get().FindObjectOfType<QuizHandler>(); }
    static SingleAnswerButton* Answer(int i) {
        // Answers are counted from 0 in the tests and from 1 in the scene's object names:
        // Answer(0) is "Answer1".
        return GameObject::Find("Answer" + std::to_string(i + 1))->GetComponent<SingleAnswerButton>();
    }
    // The card holding the right (or a wrong) answer of the question on screen.
    static int CardFor(bool right) {
        const QuestionData& q = Handler()->Questions[static_cast<size_t>(Handler()->currentQuestionIndex)];
        // Goes by the text on the cards and not by the question's index, so it holds in whatever
        // order the cards show the answers. With right false it gives the first wrong card.
        for (int i = 0; i < 4; ++i)
            if (q.IsCorrect(Answer(i)->TextComponent.Get()->GetText()) == right) return i;
        return -1;
    }
    // Waits for the question to be open for answers (evStartQuiz).
    void WaitForQuestion() {
        // Waits for an event beyond those already counted. Called after the question has opened,
        // it would wait for the next one or run into the limit.
        const size_t before = CountOf("evStartQuiz");
        ASSERT_GT(StepUntil([&] { return CountOf("evStartQuiz") > before; }, 400), 0);
    }
    size_t CountOf(const std::string& name) const {
        size_t n = 0;
        for (const std::string& e : EventNames()) n += e == name;
        return n;
    }
    // A finger on the centre of the object's interface rectangle, lifted one
    // frame later.
    static void Tap(const std::string& object) {
        GameObject* go = GameObject::Find(object);
        ASSERT_NE(go, nullptr) << object;
        const Engine::Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
        // The rectangle's y grows upwards and the touch's downwards. A rectangle at y 100 with
        // height 200 has its centre at 200, which is touched at 1080 - 200 = 880.
        const float x = r.x + r.width * 0.5f, y = 1080.0f - (r.y + r.height * 0.5f);
        Input::FeedTouch(Input::RawTouch::Down, 1, x, y);
        Step();
        Input::FeedTouch(Input::RawTouch::Up, 1, x, y);
        Step();
    }
    // Answers the question on screen, right or wrong, and checks.
    void AnswerQuestion(bool right) {
        WaitForQuestion();
        const int card = CardFor(right);
        // Without a card the next line would look for "Answer0". A failed ASSERT leaves this
        // helper but not its caller, so the steps after it still run.
        ASSERT_GE(card, 0);
        Tap("Answer" + std::to_string(card + 1));
        Tap("ButtonCheck");
    }
    // Plays a whole quiz with `rightAnswers` right answers first.
    void Play(const std::string& quiz, int rightAnswers) {
        Open(quiz);
        // With 3 right answers, questions 0, 1 and 2 are answered right and 3 and 4 wrong.
        for (int i = 0; i < 5; ++i) AnswerQuestion(i < rightAnswers);
        // 4.2 s to the score texts, 5.6 s to the last star.
        Step(static_cast<int>(6.5 / kDt));
    }
    // The object at `path` below the scene root `root`, active or not.
    static GameObject* Below(const std::string& root, const std::string& path) {
        // Walks down from the roots so that inactive objects are found too. If a root of that name
        // lacks the path, the search goes on with the next.
        for (GameObject* r : World::Get().Roots())
            if (r->GetName() == root)
                if (Engine::Transform* t = r->GetTransform()->Find(path)) return t->GetGameObject();
        return nullptr;
    }
    static bool Showing(const std::string& path) {
        GameObject* go = Below("Canvas", path);
        // A missing object counts as hidden, so a check that something is not showing would also
        // pass on a mistyped path.
        return go && go->IsActiveInHierarchy();
    }
    static std::string Needle() {
        return GameObject::Find("Needle")->GetComponent<Animator>()->CurrentStateName();
    }
    static std::string Shown(const std::string& object) {
        return GameObject::Find(object)->GetComponent<Text>()->GetText();
    }
    static int LitStars() {
        int lit = 0;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            GameObject* s = GameObject::Find(star);
            Animator* a = s->GetTransform()->Find("Lit")->GetGameObject()->GetComponent<Animator>();
            // A star counts once its "Lit" child's Animator has reached the state "On", and not
            // while it is still on its way there.
            lit += a->CurrentStateName() == "On";
        }
        return lit;
    }
};

}  // namespace

TEST_F(QuizSceneTest, FiveRightAnswersScoreFivePassTheQuizAndLightThreeStars) {
    // Stars follow the score: 5 right answers light three, 4 light two, 3 light one and 2 none, as
    // this test and the ones below show.
    Play("Quiz_1", 5);
    EXPECT_EQ(Preferences::GetInt("Quiz_1"), 5);
    EXPECT_EQ(Preferences::GetInt("Quiz_1_Ok"), 1);
    EXPECT_EQ(Needle(), "Score_5");
    EXPECT_EQ(LitStars(), 3);
    // Each star rings as it lights, and lighting it asks its Animator for nothing it lacks.
    size_t rings = 0;
    for (const std::string& line : audioLines)
        rings += line.find("\"source\":\"Lit/Star\"") != std::string::npos && line.find("\"action\":\"play\"") != std::string::npos;
    EXPECT_EQ(rings, 3u);
    for (const std::string& w : warnings) EXPECT_EQ(w.find("Animator"), std::string::npos) << w;
    EXPECT_EQ(Shown("BigText"), "PERFETTO!");
    EXPECT_EQ(Shown("SmallText"), "Congratulazioni, puoi continuare l'esplorazione del Sistema Solare!");
    EXPECT_FALSE(Showing("QuizPanel"));
    EXPECT_TRUE(Showing("ScorePanel"));
    // Passing an ordinary quiz leaves the planetarium locked.
    EXPECT_EQ(Preferences::GetInt("planetario_unlk"), 0);
}

TEST_F(QuizSceneTest, TheEndRunsOnItsTimelineFromTheFifthAnswer) {
    Open("Quiz_2");
    for (int i = 0; i < 4; ++i) AnswerQuestion(true);
    WaitForQuestion();
    Tap("Answer" + std::to_string(CardFor(true) + 1));
    Tap("ButtonCheck");
    // Read right after the check button's tap, whose frames have already passed. The tolerance of
    // 0.06 s below takes up such small shifts.
    const double judged = Time::TimeSinceStart();
    EXPECT_EQ(Preferences::GetInt("Quiz_2"), 5);  // stored at once
    ASSERT_GT(StepUntil([&] { return CountOf("evShowQuizScore") == 1; }, 400), 0);
    EXPECT_NEAR(EventTime("evEndQuiz") - judged, 2.0, 0.06);
    EXPECT_NEAR(EventTime("evShowQuizScore") - judged, 3.0, 0.06);
    EXPECT_EQ(CountOf("evStartFadeOutText"), 4u);  // the last answer does not fade out
}

TEST_F(QuizSceneTest, ThreeRightAnswersPassWithOneStarAndTwoAfterAPassKeepTheFlag) {
    Play("Quiz_3", 3);
    EXPECT_EQ(Preferences::GetInt("Quiz_3"), 3);
    EXPECT_EQ(Preferences::GetInt("Quiz_3_Ok"), 1);
    EXPECT_EQ(Needle(), "Score_3");
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(Shown("BigText"), "BENE!");

    // The second play meets the preferences of the first: they are neither reopened nor deleted
    // here. The event lines are cleared so that the new play is counted from zero.
    TestSupport::ResetRuntime();
    eventLines.clear();
    Resources::SetContentRoot((dir / "content").string());
    Play("Quiz_3", 2);
    // The score is overwritten even by a lower one, from 3 down to 2, while the pass flag once set
    // stays at 1.
    EXPECT_EQ(Preferences::GetInt("Quiz_3"), 2);
    EXPECT_EQ(Preferences::GetInt("Quiz_3_Ok"), 1);
    // Below a pass the needle does not move to a score state.
    EXPECT_EQ(Needle(), "Idle");
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Shown("BigText"), "CHE PECCATO!");
}

TEST_F(QuizSceneTest, TheFinalQuizsFirstPassUnlocksThePlanetariumOnce) {
    Play("Quiz_Finale", 4);
    EXPECT_EQ(Preferences::GetInt("Quiz_Finale_Ok"), 1);
    EXPECT_EQ(Preferences::GetInt("planetario_unlk"), 1);
    EXPECT_EQ(Needle(), "Score_4");
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(Shown("SmallText"),
              "Complimenti, hai esplorato tutto il Sistema Solare. Ora puoi osservare il planetario!");
    EXPECT_TRUE(Showing("ScorePanel/Card/PlanetsUnlocked"));

    TestSupport::ResetRuntime();
    eventLines.clear();
    Resources::SetContentRoot((dir / "content").string());
    // A better result than the first, yet it brings the ordinary text and no unlock panel, because
    // the final has already been passed.
    Play("Quiz_Finale", 5);
    EXPECT_EQ(Shown("SmallText"), "Congratulazioni, puoi continuare l'esplorazione del Sistema Solare!");
    EXPECT_FALSE(Showing("ScorePanel/Card/PlanetsUnlocked"));
}

TEST_F(QuizSceneTest, AWrongAnswerBlinksRedAndShowsTheRightOneGreenAtOnce) {
    Open("Quiz_1");
    WaitForQuestion();
    // Both cards are looked up before the check, as judging moves currentQuestionIndex on and
    // CardFor would then read another question.
    const int wrong = CardFor(false), right = CardFor(true);
    Tap("Answer" + std::to_string(wrong + 1));
    EXPECT_EQ(Answer(wrong)->ImRender.Get()->GetColor(), Answer(wrong)->Selected);
    Tap("ButtonCheck");
    // The right card was never tapped; it takes its colour from the check of the wrong one.
    EXPECT_EQ(Answer(right)->ImRender.Get()->GetColor(), Answer(right)->Correct);
    EXPECT_EQ(Answer(wrong)->state, SingleAnswerButton::AnswerState::Wrong);
    // Blinking: the wrong colour and the selected colour take turns for a second.
    std::set<std::string> seen;
    // The first sample is taken before a further step, so the colour right after the check counts
    // too. A third colour would enter the set as "other" and fail the comparison.
    for (int i = 0; i < 30; ++i) {
        const Color c = Answer(wrong)->ImRender.Get()->GetColor();
        seen.insert(c == Answer(wrong)->Wrong ? "wrong" : c == Answer(wrong)->Selected ? "selected" : "other");
        Step();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"wrong", "selected"}));
    EXPECT_EQ(Handler()->points, 0);
}

TEST_F(QuizSceneTest, CheckNeedsAnAnswerASecondCheckIsIgnoredAndASecondTapDeselects) {
    Open("Quiz_1");
    WaitForQuestion();
    Tap("ButtonCheck");  // nothing selected
    EXPECT_EQ(CountOf("evVerifyAnswer"), 0u);

    // Found once and used for three taps, which works because the question stays the same until a
    // check is accepted.
    const int right = CardFor(true);
    Tap("Answer" + std::to_string(right + 1));
    Tap("Answer" + std::to_string(right + 1));  // deselected
    EXPECT_EQ(Answer(right)->ImRender.Get()->GetColor(), Answer(right)->Normal);
    Tap("ButtonCheck");
    EXPECT_EQ(CountOf("evVerifyAnswer"), 0u);

    Tap("Answer" + std::to_string(right + 1));
    Tap("ButtonCheck");
    Tap("ButtonCheck");  // while judging
    Tap("Answer1");      // and an answer tapped meanwhile
    Tap("ButtonCheck");
    EXPECT_EQ(CountOf("evVerifyAnswer"), 1u);
    EXPECT_EQ(Handler()->points, 1);
    // One step forward and one point in spite of three taps on the button: the later ones neither
    // score nor skip a question.
    EXPECT_EQ(Handler()->currentQuestionIndex, 1);
}

TEST_F(QuizSceneTest, WithNoQuestionFileTheSceneSaysSoAndBackStillLeaves) {
    // The scene is loaded by hand here, as Open would put the shipped questions back over these
    // two files.
    WriteQuiz("it", "garbage");
    WriteQuiz("en", "");
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Quiz_Scene"));
    QuizPersistentDataHandler::Instance()->SetQuiz("Quiz_1");
    Step(40);
    EXPECT_TRUE(Showing("NoQuestions"));
    // No question is sent to the cards when there is none to ask.
    EXPECT_EQ(CountOf("evSendData"), 0u);
    EXPECT_TRUE(Logged(errors, "QuizLoader: Impossibile leggere il file indicato !"));
    // The default of -1 tells a score never stored from a stored 0; without questions nothing may
    // be written.
    EXPECT_EQ(Preferences::GetInt("Quiz_1", -1), -1);
}
