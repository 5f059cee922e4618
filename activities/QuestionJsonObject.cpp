/*
 * Copies the UI texts of one authored question into a JSON node, after the base class has filled
 * in its own part. TextOf turns a missing text into an empty string, so the keys are written
 * either way.
 */
#include "activities/QuestionJsonObject.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

namespace {
std::string TextOf(const Engine::WeakRef<Engine::Text>& text) {
    const Engine::Text* t = text.Get();
    return t ? t->GetText() : std::string();
}
}  // namespace

void QuestionJsonObject::SetJSONData(Kavro::Framework::JsonNode& node) {
    JSONWrapper::SetJSONData(node);
    node["Type"] = TextOf(QuizType);
    node["Question"] = TextOf(QuestionText);
    // Four answer keys are written whatever the size of Answers: with two entries, Answer_3 and
    // Answer_4 are empty, and a fifth entry is ignored.
    for (size_t i = 0; i < 4; ++i)
        node["Answer_" + std::to_string(i + 1)] = i < Answers.size() ? TextOf(Answers[i]) : std::string();
    node["Correct"] = TextOf(CorrectAnswer);
}

ENGINE_COMPONENT(QuestionJsonObject) {
    t.Base<Kavro::Framework::JSONWrapper>()
        .Field("QuestionText", &QuestionJsonObject::QuestionText)
        .Field("Answers", &QuestionJsonObject::Answers)
        .Field("CorrectAnswer", &QuestionJsonObject::CorrectAnswer)
        .Field("QuizType", &QuestionJsonObject::QuizType);
}

}  // namespace Lumivarra
