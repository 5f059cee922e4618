/*
 * Turns a quiz score into messages, a needle position and a timed row of stars. ShowStars sets the
 * texts and the needle at once, then leaves the stars and the planetarium unlock to the LightStars
 * routine. The current quiz comes from QuizPersistentDataHandler, and a preference tells whether
 * the final quiz was passed before.
 */
#include "activities/ScorePanel.h"

#include "activities/QuizPersistentDataHandler.h"
#include "app/Constants.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedSingleText.h"

namespace Lumivarra {

void ScorePanel::SetLocalized(const Engine::WeakRef<Engine::Text>& text, const std::string& key,
                              const std::string& fallback) {
    Engine::Text* target = text.Get();
    if (!target) return;
    auto* localization = Kavro::Framework::LocalizationManager::Instance();
    const std::string found = localization ? localization->GetTextFromDictionary(key) : std::string();
    // Without a localization manager the fallback text is what gets shown, and the fallbacks are
    // Italian, hence "it".
    const std::string language = localization ? localization->getShortLanguage() : std::string("it");
    target->SetText(Kavro::Framework::LocalizedSingleText::Prepare(found.empty() ? fallback : found, false, language));
}

void ScorePanel::ShowStars(int score) {
    const QuizPersistentDataHandler* data = QuizPersistentDataHandler::Instance();
    const bool finalQuiz = data && data->GetQuiz() == Constants::QUIZ_FINAL_NAME;
    // Read before LightStars writes the same preference, and handed to it as a value, so message
    // and unlock agree.
    const bool firstFinalPass = finalQuiz && Engine::Preferences::GetInt(Constants::PLANETARIO_SBLOCCATO, 0) == 0;
    if (score < 3) {
        SetLocalized(BigText, "BigMessage_0", BigMessage_0);
        SetLocalized(SmallText, "Message_0", Message_0);
        return;
    }
    // 3 gives 1, 4 gives 2, and 5 or more gives 3, which keeps the index into the arrays below in
    // range.
    const int level = score >= 5 ? 3 : score - 2;  // 1, 2 or 3
    static const char* const bigKeys[] = {"BigMessage_1", "BigMessage_2", "BigMessage_3"};
    const std::string* bigFallbacks[] = {&BigMessage_1, &BigMessage_2, &BigMessage_3};
    SetLocalized(BigText, bigKeys[level - 1], *bigFallbacks[level - 1]);
    if (firstFinalPass) SetLocalized(SmallText, "Message_Final", Message_Final);
    else SetLocalized(SmallText, "Message_1", Message_1);
    // Adding 2 turns the level back into points: level 1 plays "Score_3". A score above 5 also
    // ends at "Score_5".
    if (Engine::Animator* needle = Lancetta.Get()) needle->Play("Score_" + std::to_string(level + 2));
    StartRoutine(LightStars(level, firstFinalPass));
}

Engine::Routine ScorePanel::LightStars(int stars, bool unlock) {
    static const float delays[] = {1.0f, 0.2f, 0.2f};
    for (int i = 0; i < stars && i < 3; ++i) {
        co_await Engine::WaitSeconds{delays[i]};
        // A missing star is skipped, but its delay has already been waited, so the others keep
        // their timing.
        if (static_cast<size_t>(i) < Stars.size())
            if (Engine::Animator* star = Stars[static_cast<size_t>(i)].Get()) star->SetTrigger("Activate");
    }
    // Reached only after the last star: 1.0 s in for 3 points, 1.4 s for 5. If the routine is
    // stopped earlier the preference stays unset, and the next pass counts as the first again.
    if (unlock) {
        if (Engine::GameObject* shown = PlanetsUnlocked.Get()) shown->SetActive(true);
        Engine::Preferences::SetInt(Constants::PLANETARIO_SBLOCCATO, 1);
    }
}

ENGINE_COMPONENT(ScorePanel) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("BigText", &ScorePanel::BigText)
        .Field("SmallText", &ScorePanel::SmallText)
        .Field("Stars", &ScorePanel::Stars)
        .Field("Lancetta", &ScorePanel::Lancetta)
        .Field("PlanetsUnlocked", &ScorePanel::PlanetsUnlocked);
}

}  // namespace Lumivarra
