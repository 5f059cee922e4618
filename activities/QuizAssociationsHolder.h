#pragma once
// QuizAssociationsHolder: which shown answer button holds the correct answer
// of the current question: one association per answer position, rebuilt for
// every question from the answer texts on screen.
#include <vector>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

class QuestionData;
class SingleAnswerButton;

// One answer position: its button and whether it holds the correct answer.
struct QuizAssociation {
    Engine::WeakRef<SingleAnswerButton> Button;
    bool correct = false;
};

// The answer positions of the current question (see the header comment).
class QuizAssociationsHolder : public Kavro::Framework::KavroBehaviour {
public:
    std::vector<QuizAssociation> assocList;

    // assocList[i] = (the answer button found on Bottoni[i]'s object or its
    // parents, Data.IsCorrect(Bottoni[i]'s text)).
    void SetList(const std::vector<Engine::WeakRef<Engine::Text>>& Bottoni, const QuestionData& Data);
    // The first button marked correct, or null.
    SingleAnswerButton* GetCorrectAnswerButton() const;
    // Its position, or -1.
    int GetCorrectIndexButton() const;
};

}  // namespace Lumivarra
