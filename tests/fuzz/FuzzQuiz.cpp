// Fuzz target: a question file as the quiz reads it — parsed, turned into
// questions by the loader (bad ones left out), then drawn for every quiz and
// every answer judged.
#include <nlohmann/json.hpp>
#include <string>

#include "activities/QuizJsonLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    static Lumivarra::QuizJsonLoader* loader =
        Engine::World::Get().CreateObject("QuizManager")->AddComponent<Lumivarra::QuizJsonLoader>();
    const nlohmann::ordered_json node =
        nlohmann::ordered_json::parse(FuzzSupport::Text(data, size), nullptr, /*allow_exceptions=*/false,
                                      /*ignore_comments=*/true);
    if (node.is_discarded()) return 0;
    loader->AllQuestions.clear();
    loader->Deserialize(node);
    for (const char* quiz : {"Quiz_1", "Quiz_2", "Quiz_3", "Quiz_Finale", ""})
        for (const Lumivarra::QuestionData& q : loader->GetRandomQuestions(quiz))
            for (const std::string& answer : q.AnswerList()) q.IsCorrect(answer);
    return 0;
}
