#pragma once
// QuizJsonLoader: reads the question file of the current language once per
// run ("Quiz/Quiz.json_<code>.json", that is the resource "Quiz/Quiz_<code>",
// English as fallback), keeps every question, and hands out the random
// questions of one quiz. It lives on the persistent object "QuizManager",
// which it deactivates once the file is read (the questions stay available
// through Instance).
//
// A question the file gets wrong is left out with a logged error naming it:
// a missing key, a "Correct" that is not 1 to 4, or two answers with the same
// text (any of these would leave a wrong answer with no correct button to
// show). A quiz with fewer than five questions draws all it has.
#include <string>
#include <vector>

#include "activities/QuestionData.h"
#include "framework/JSONWrapper.h"

namespace Lumivarra {

// The quiz questions of this run (see the header comment).
class QuizJsonLoader : public Kavro::Framework::JSONWrapper {
public:
    // The file read when the current language has none.
    static constexpr const char* FALLBACK_FILE = "Quiz/Quiz.json_en.json";

    std::string FileToLoad = "Quiz/Quiz.json";
    // Read the data folder's file even when the application has the resource.
    bool ForceLoadFromFile = true;
    std::vector<QuestionData> AllQuestions;

    // The loader that started last (null before), or null once it is gone.
    static QuizJsonLoader* Instance();

    ~QuizJsonLoader() override;
    // Reads before any scene script starts, so the questions are there even
    // when the first scene of a run is the quiz.
    int StartOrder() const override { return -100; }
    void Start() override;
    void Deserialize(const Kavro::Framework::JsonNode& node) override;

    // Up to five different questions of `QuizName` ("Quiz_Finale": of every
    // quiz), in drawing order.
    std::vector<QuestionData> GetRandomQuestions(const std::string& QuizName) const;

    // Reads `fileName` now (with the fallback), replacing AllQuestions; true
    // when one of the two files gave questions. Start calls it once.
    bool Load(const std::string& fileName);
};

}  // namespace Lumivarra
