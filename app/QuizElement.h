#pragma once
// QuizElement: a quiz element of the menu strip. At its first frame it shows
// the stars of the quiz's last result (the preference named like the quiz):
// 3 points light the left star, 4 two, 5 all three; other values none. A tap
// posts its event with the quiz name as the parameter.
#include <memory>
#include <string>
#include <vector>

#include "app/ControllerMenuButton.h"

namespace Engine {
class SpriteRenderer;
struct Sprite;
}  // namespace Engine

namespace Lumivarra {

// A quiz element (see the header comment).
class QuizElement : public ControllerMenuButton {
public:
    std::shared_ptr<Engine::Sprite> StarOn;
    std::shared_ptr<Engine::Sprite> StarOff;
    std::vector<Engine::WeakRef<Engine::SpriteRenderer>> Stars;  // left to right
    std::string Name;  // "Quiz_1", "Quiz_2", "Quiz_3", "Quiz_Finale"

    void Start() override;
    // Stars lit for a result of `points`.
    static int StarsForPoints(int points);

protected:
    void PostPressed() override;
};

}  // namespace Lumivarra
