#pragma once
// QuizPersistentDataHandler: the quiz being played, kept across scenes on the
// persistent object "QuizManager" (created at start-up): currentQuiz is
// "Quiz_1", "Quiz_2", "Quiz_3", "Quiz_Finale" or empty. The points of a
// quiz's last completed run live in the preference named like the quiz.
#include <string>

#include "framework/Singleton.h"

namespace Lumivarra {

// The remembered quiz and the stored results (see the header comment).
class QuizPersistentDataHandler : public Kavro::Framework::Singleton<QuizPersistentDataHandler> {
public:
    std::string currentQuiz;

    void SetQuiz(const std::string& quizName) { currentQuiz = quizName; }
    const std::string& GetQuiz() const { return currentQuiz; }
    // Points (0 to 5) of the last completed run of quiz `name`: the
    // preference `name`, 0 when absent.
    static int GetPointsByName(const std::string& name);
};

}  // namespace Lumivarra
