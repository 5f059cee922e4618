/*
 * Takes over a question's strings by move and judges an answer by its text.
 */
#include "activities/QuestionData.h"

#include <utility>

namespace Lumivarra {

QuestionData::QuestionData(std::string Question, std::vector<std::string> Answers, int correct)
    : correctIndex(correct), question_(std::move(Question)), answers_(std::move(Answers)) {}

bool QuestionData::IsCorrect(const std::string& answer) const {
    // With correctIndex 3, a match at i = 2 is right, since 2 + 1 = 3.
    for (size_t i = 0; i < answers_.size(); ++i)
        if (answers_[i] == answer) return static_cast<int>(i) + 1 == correctIndex;
    return false;
}

}  // namespace Lumivarra
