#pragma once
// QuestionData: one quiz question in memory: its text, its four answers in
// file order, the quiz it belongs to and which answer is right.
#include <string>
#include <utility>
#include <vector>

#include "framework/EventManager.h"

namespace Lumivarra {

// One question of a quiz (see the header comment).
class QuestionData {
public:
    // Position within the running quiz (0 to 4), set when it is shown.
    int ProgressiveNumber = 0;
    // "Quiz_1", "Quiz_2" or "Quiz_3".
    std::string Type;
    // 1-based position of the correct answer in AnswerList.
    int correctIndex = 0;

    QuestionData() = default;
    QuestionData(std::string Question, std::vector<std::string> Answers, int correct);

    const std::string& QuestionText() const { return question_; }
    const std::vector<std::string>& AnswerList() const { return answers_; }

    // True when the first position of `answer` in AnswerList (exact
    // comparison), counted from 1, is correctIndex.
    bool IsCorrect(const std::string& answer) const;

private:
    std::string question_;
    std::vector<std::string> answers_;
};

// A question as the parameter of evSendData; its text form (in the trace) is
// "<number>: <question>".
struct QuestionEventData : Kavro::Framework::EventParam::Data {
    QuestionData Question;
    explicit QuestionEventData(QuestionData q) : Question(std::move(q)) {}
    std::string ToText() const override {
        return std::to_string(Question.ProgressiveNumber) + ": " + Question.QuestionText();
    }
};

}  // namespace Lumivarra
