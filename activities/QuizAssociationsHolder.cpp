/*
 * Builds a table that ties each answer position to its button and its correctness, which the two
 * getters then search. SetList judges the text currently in each field, so the new answers have to
 * be written there before it runs.
 */
#include "activities/QuizAssociationsHolder.h"

#include "activities/QuestionData.h"
#include "activities/SingleAnswerButton.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

void QuizAssociationsHolder::SetList(const std::vector<Engine::WeakRef<Engine::Text>>& Bottoni, const QuestionData& Data) {
    // Fresh entries drop the previous question's marks, and a missing text keeps its default entry
    // so that later positions do not shift.
    assocList.assign(Bottoni.size(), QuizAssociation{});
    for (size_t i = 0; i < Bottoni.size(); ++i) {
        const Engine::Text* text = Bottoni[i].Get();
        if (!text) continue;
        assocList[i].Button = text->GetGameObject()->GetComponentInParent<SingleAnswerButton>();
        assocList[i].correct = Data.IsCorrect(text->GetText());
    }
}

SingleAnswerButton* QuizAssociationsHolder::GetCorrectAnswerButton() const {
    for (const QuizAssociation& a : assocList)
        if (a.correct) return a.Button.Get();
    return nullptr;
}

int QuizAssociationsHolder::GetCorrectIndexButton() const {
    for (size_t i = 0; i < assocList.size(); ++i)
        if (assocList[i].correct) return static_cast<int>(i);
    return -1;
}

ENGINE_COMPONENT(QuizAssociationsHolder) { t.Base<Kavro::Framework::KavroBehaviour>(); }

}  // namespace Lumivarra
