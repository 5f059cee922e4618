#pragma once
// ScorePanel: the result of a quiz: a big and a small message, the needle on
// the score dial and up to three stars.
//   0-2 points: "BigMessage_0" / "Message_0", no needle, no star;
//   3, 4, 5:    "BigMessage_1", "_2", "_3" / "Message_1" (or "Message_Final"
//               at the first pass of the final quiz), needle state "Score_3",
//               "Score_4", "Score_5", one to three stars lit from the left at
//               1.0, 1.2 and 1.4 s ("Activate").
// At the first pass of the final quiz it also shows PlanetsUnlocked and
// stores "planetario_unlk" = 1.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Animator;
class GameObject;
class Text;
}  // namespace Engine

namespace Lumivarra {

// The score panel (see the header comment).
class ScorePanel : public Kavro::Framework::KavroBehaviour {
public:
    Engine::WeakRef<Engine::Text> BigText;
    Engine::WeakRef<Engine::Text> SmallText;
    std::vector<Engine::WeakRef<Engine::Animator>> Stars;  // left to right
    Engine::WeakRef<Engine::Animator> Lancetta;
    Engine::WeakRef<Engine::GameObject> PlanetsUnlocked;

    // Italian reference texts; what is shown comes from the language file.
    std::string BigMessage_0 = "CHE PECCATO!";
    std::string BigMessage_1 = "BENE!";
    std::string BigMessage_2 = "GRANDE!";
    std::string BigMessage_3 = "PERFETTO!";
    std::string Message_0 = "PER SBLOCCARE L'ESPLORAZIONE DEL SISTEMA SOLARE, RIPROVA A GIOCARE AL QUIZ";
    std::string Message_1 = "CONGRATULAZIONI, PUOI CONTINUARE L'ESPLORAZIONE DEL SISTEMA SOLARE";
    std::string Message_Final = "COMPLIMENTI, HAI ESPLORATO TUTTO IL SISTEMA SOLARE. ORA PUOI OSSERVARE IL PLANETARIO!";

    void ShowStars(int score);

private:
    Engine::Routine LightStars(int score, bool unlock);
    void SetLocalized(const Engine::WeakRef<Engine::Text>& text, const std::string& key, const std::string& fallback);
};

}  // namespace Lumivarra
