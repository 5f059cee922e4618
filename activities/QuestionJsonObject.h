#pragma once
// QuestionJsonObject: the authoring form of one question: a scene object whose
// UI texts hold the question, its four answers, the number of the correct
// one and the quiz type. Serialized by QuizSerializer into the question-file
// format.
#include <vector>

#include "engine/core/Object.h"
#include "framework/JSONWrapper.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

// One authored question (see the header comment).
class QuestionJsonObject : public Kavro::Framework::JSONWrapper {
public:
    Engine::WeakRef<Engine::Text> QuestionText;
    std::vector<Engine::WeakRef<Engine::Text>> Answers;  // four
    Engine::WeakRef<Engine::Text> CorrectAnswer;
    Engine::WeakRef<Engine::Text> QuizType;

    // "name", then "Type", "Question", "Answer_1".."Answer_4", "Correct" from
    // the texts (empty for a missing text).
    void SetJSONData(Kavro::Framework::JsonNode& node) override;
};

}  // namespace Lumivarra
