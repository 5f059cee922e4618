#pragma once
// QuizPersistentDataHandler: the quiz being played, kept across scenes on the
// persistent object "QuizManager" (created at start-up, together with the
// QuizJsonLoader that reads the questions): currentQuiz is "Quiz_1",
// "Quiz_2", "Quiz_3", "Quiz_Finale" or empty. The points of a quiz's last
// completed run live in the preference named like the quiz, and a quiz once
// passed (3 points or more) keeps its "<quiz>_Ok" preference at 1.
#include <string>
#include <vector>

#include "activities/QuestionData.h"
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
    // Stores the points of the run just completed under currentQuiz and, with
    // 3 points or more, sets the quiz's passed flag (never cleared).
    void SetQuizPoints(int points);
    // The random questions of currentQuiz (empty without a loader).
    std::vector<QuestionData> LoadQuestions() const;
};

}  // namespace Lumivarra
