/*
 * Turns the body codes of the two plates into scale, position, particle and counter animations.
 * OnPostEndDrag starts them all: isLeftUpdating selects the side whose size and text change, while
 * the balance moves both sides. Each side keeps one routine handle per kind of animation, and the
 * old routine is stopped before a new one starts, so two drops in quick succession do not leave
 * two routines writing to the same object.
 */
#include "activities/ControllerMass.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Constants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "ui/LocalizationManager.h"

namespace Lumivarra {

using Kavro::Framework::DLog;
using Kavro::Framework::LocalizationManager;

namespace {

// Must pass before a code is used as an index into WEIGHT_ARRAY: negative codes and codes from
// NUMBER_OF_BODIES up are refused.
bool IsBody(int code) { return code >= 0 && code < Constants::NUMBER_OF_BODIES; }

}  // namespace

void ControllerMass::OnPostEndDrag(Engine::GameObject*, const Engine::PointerEventData&) {
    SetSize();
    // With one plate empty there is no ratio to form, so the bodies stay where they are and the
    // particles keep their lifetimes.
    if (leftCode != Constants::CODE_EMPTY && rightCode != Constants::CODE_EMPTY) MovePlanetsByWeight();
    UpdateText();
    // The lambda captures this weak reference instead of the controller and resolves it only when
    // the delay ends, so a source destroyed in the meantime is skipped.
    Engine::WeakRef<Engine::AudioSource> release = ReleasePlanets;
    StartRoutine(DelayMethod(
        [release] {
            if (Engine::AudioSource* s = release.Get()) s->Play();
        },
        RELEASE_DELAY));
}

void ControllerMass::SetSize() {
    float scales[3] = {PLANET_SIZE, PLANET_SIZE, PLANET_SIZE};
    if (leftCode == Constants::CODE_SATURN) scales[0] = SATURN_SIZE;
    else if (rightCode == Constants::CODE_SATURN) scales[2] = SATURN_SIZE;
    AnimateToScale(scales);
}

// Reads index 0 for the left body and index 2 for the right one, and scales only the side just
// changed.
void ControllerMass::AnimateToScale(const float currentScales[3]) {
    Engine::GameObject* body = (isLeftUpdating ? planetLeftObject : planetRightObject).Get();
    if (!body) return;
    const float target = isLeftUpdating ? currentScales[0] : currentScales[2];
    Engine::RoutineHandle& handle = isLeftUpdating ? leftScale_ : rightScale_;
    // The new routine starts from the body's present scale, so growth that is interrupted carries
    // on without a jump.
    StopRoutine(handle);
    handle = StartRoutine(ScaleToValue(0.0f, body->GetTransform()->GetLocalScale(), Engine::Vec3(target),
                                       ANIMATION_SECONDS, Engine::WeakRef<Engine::GameObject>(body)));
}

// The ratio is left mass over right mass, so a positive leftOffset means that the left body is the
// lighter one and rises.
ControllerMass::Tip ControllerMass::TipFor(float ratio) {
    Tip tip;
    if (ratio > 1.0f / PERCENTUALE_SCALA && ratio < PERCENTUALE_SCALA) {
        // Both directions use the same measure, with the sign telling which side is heavier. A
        // ratio of 4 gives 3 and a ratio of 0.25 gives -(4 - 1) = -3. Divided by 10.55 that is
        // about 0.284 either way, so the left body sinks or rises by 0.284 and the circle
        // lifetimes become about 1.23 and 1.37, or the reverse.
        float d = ratio >= 1.0f ? ratio - 1.0f : -(1.0f / ratio - 1.0f);
        d /= RATIO_DIVISOR;
        tip.leftOffset = -d;
        tip.lifetimes[0] = 1.3f - 0.25f * d;
        tip.lifetimes[1] = 1.3f + 0.25f * d;
        tip.lifetimes[2] = 3.0f - 0.5f * d;
        tip.lifetimes[3] = 3.0f + 0.5f * d;
    } else if (ratio <= 1.0f / PERCENTUALE_SCALA) {
        // The right body is far heavier: the left one rises all the way.
        tip.leftOffset = FULL_TIP;
        tip.lifetimes[0] = 1.8f, tip.lifetimes[1] = 0.8f, tip.lifetimes[2] = 4.0f, tip.lifetimes[3] = 2.0f;
    } else {
        // The mirror case, from a ratio of 20 up. Just below 20 the formula gives 19 / 10.55,
        // about 1.80, so reaching the limit adds only a step of about 0.1.
        tip.leftOffset = -FULL_TIP;
        tip.lifetimes[0] = 0.8f, tip.lifetimes[1] = 1.8f, tip.lifetimes[2] = 2.0f, tip.lifetimes[3] = 4.0f;
    }
    return tip;
}

void ControllerMass::MovePlanetsByWeight() {
    if (!IsBody(leftCode) || !IsBody(rightCode)) return;
    const float ratio = Constants::WEIGHT_ARRAY[leftCode] / Constants::WEIGHT_ARRAY[rightCode];
    const Tip tip = TipFor(ratio);
    struct Side {
        Engine::WeakRef<Engine::GameObject> body, box;
        float offset;
        Engine::RoutineHandle* handle;
    };
    // Targets are measured from the plate, not from the body's present position, so offsets do not
    // add up over several drops.
    for (const Side& side : {Side{planetLeftObject, LeftBox, tip.leftOffset, &leftMove_},
                             Side{planetRightObject, RightBox, -tip.leftOffset, &rightMove_}}) {
        Engine::GameObject* body = side.body.Get();
        Engine::GameObject* box = side.box.Get();
        // A side without its body or box is skipped; the other side and the particles still
        // change.
        if (!body || !box) continue;
        const Engine::Vec3 plate = box->GetTransform()->GetPosition();
        StopRoutine(*side.handle);
        *side.handle = StartRoutine(MoveToPosition(body->GetTransform()->GetPosition(),
                                                   Engine::Vec3(plate.x, plate.y + side.offset, plate.z),
                                                   ANIMATION_SECONDS, side.body));
    }
    // This order must match Tip::lifetimes, because the loop below pairs the two arrays by index.
    Engine::ParticleSystem* systems[4] = {LeftCircleParticleSystem.Get(), RightCircleParticleSystem.Get(),
                                          LeftParticleSystem.Get(), RightParticleSystem.Get()};
    for (int i = 0; i < 4; ++i)
        if (systems[i]) systems[i]->SetStartLifetime(tip.lifetimes[i]);
}

void ControllerMass::UpdateText() {
    const int code = isLeftUpdating ? leftCode : rightCode;
    if (!IsBody(code)) return;
    Engine::Text* name = (isLeftUpdating ? LeftNameText : RightNameText).Get();
    const Engine::WeakRef<Engine::Text> number = isLeftUpdating ? LeftPercentageText : RightPercentageText;
    if (name) {
        std::string text;
        // The key list is scene data and may be shorter than the list of bodies; the name line is
        // then empty, but the "x" below it is still written.
        if (static_cast<size_t>(code) < PlanetsNameKeys.size())
            if (LocalizationManager* loc = LocalizationManager::Instance())
                text = loc->ToUpper(loc->GetTextFromDictionary(PlanetsNameKeys[code]));
        name->SetText(text + "\nx");
    }
    // Dividing by Earth's entry makes Earth itself exactly 1, shown as "1.00".
    const float value = Constants::WEIGHT_ARRAY[code] / Constants::WEIGHT_ARRAY[Constants::CODE_EARTH];
    DLog::write(std::string(isLeftUpdating ? "left number: " : "right number: ") + std::to_string(value));
    if (!number.Get()) return;
    // Rolling on from the displayed number keeps an interrupted roll smooth. An empty text, or one
    // written with another language's separator, reads as 0, so the roll then starts from zero.
    const float start = ParseMass(number.Get()->GetText(), DecimalSeparator());
    Engine::RoutineHandle& handle = isLeftUpdating ? leftRoll_ : rightRoll_;
    StopRoutine(handle);
    handle = StartRoutine(animText(number, start, value));
}

Engine::Routine ControllerMass::animText(Engine::WeakRef<Engine::Text> texttoanim, float initVal, float endVal) {
    // Read once, so one roll keeps the same separator from start to end.
    const char separator = DecimalSeparator();
    float t = 0.0f;
    for (;;) {
        // Clamping makes t end exactly at ANIMATION_SECONDS, which both the end-value choice and
        // the exit test rely on.
        t = std::min(t + Engine::Time::DeltaTime(), ANIMATION_SECONDS);
        // The last frame writes the end value itself: from the Sun's 333054
        // down to Venus, init + (end - init) in single precision ends about
        // 0.003 away from the mass (a counter reading 0.812 instead of 0.815).
        const double f = t / ANIMATION_SECONDS;
        const float value = t >= ANIMATION_SECONDS ? endVal : static_cast<float>(initVal + (double(endVal) - initVal) * f);
        if (Engine::Text* text = texttoanim.Get()) text->SetText(FormatMass(value, separator));
        // The wait comes before the exit test, so the routine finishes one frame after writing the
        // end value.
        co_await Engine::NextFrame{};
        if (t >= ANIMATION_SECONDS) break;
    }
}

std::string ControllerMass::FormatMass(float value, char decimalSeparator) {
    char buffer[64];
    const double v = value;
    // Larger values get fewer decimals: 0.815 gives "0.815", 14.5 gives "14.50", 317.8 gives
    // "317.8". The band is chosen before rounding, so 9.996 prints as "10.00". The zero flag pads
    // to the full width, turning 1234 into "001234".
    if (v < 1.0) std::snprintf(buffer, sizeof buffer, "%.3f", v);
    else if (v < 10.0) std::snprintf(buffer, sizeof buffer, "%.2f", v);
    else if (v < 100.0) std::snprintf(buffer, sizeof buffer, "%05.2f", v);
    else if (v < 1000.0) std::snprintf(buffer, sizeof buffer, "%05.1f", v);
    else std::snprintf(buffer, sizeof buffer, "%06.0f", v);
    std::string out = buffer;
    for (char& c : out)
        if (c == '.') c = decimalSeparator;
    return out;
}

float ControllerMass::ParseMass(const std::string& text, char decimalSeparator) {
    std::string s = text;
    // strtof expects a point in the default C locale, so the language's separator is translated
    // first: "0,815" becomes "0.815".
    for (char& c : s) {
        if (c == decimalSeparator) c = '.';
        else if (c == '.' || c == ',') return 0.0f;  // the other separator: not this language's number
    }
    if (s.empty()) return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    // The whole text has to be a number: "12 x" gives 0, not 12. Infinity and NaN, which strtof
    // accepts, are refused so that a roll cannot start from them.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(value)) return 0.0f;
    return value;
}

// FormatMass and ParseMass need the same separator for a displayed number to be read back. Without
// a LocalizationManager the language counts as English.
char ControllerMass::DecimalSeparator() {
    LocalizationManager* loc = LocalizationManager::Instance();
    const std::string lang = loc ? loc->getShortLanguage() : std::string("en");
    // Languages writing a decimal comma; the rest (English among them) a point.
    static const char* const kComma[] = {"it", "de", "fr", "es", "pt", "nl", "cz", "sk", "pl", "ru", "uk", "sv",
                                         "no", "da", "fi", "el", "tr", "ro", "hu", "bg", "sl", "hr", "ca", "eu",
                                         "et", "lv", "lt", "is", "fo", "id", "be", "vi", "af"};
    for (const char* code : kComma)
        if (lang == code) return ',';
    return '.';
}

ENGINE_COMPONENT(ControllerMass) {
    t.Base<ControllerScrollPanel>()
        .Field("LeftNameText", &ControllerMass::LeftNameText)
        .Field("LeftPercentageText", &ControllerMass::LeftPercentageText)
        .Field("RightNameText", &ControllerMass::RightNameText)
        .Field("RightPercentageText", &ControllerMass::RightPercentageText)
        .Field("PlanetsNameKeys", &ControllerMass::PlanetsNameKeys)
        .Field("LeftCircleParticleSystem", &ControllerMass::LeftCircleParticleSystem)
        .Field("RightCircleParticleSystem", &ControllerMass::RightCircleParticleSystem)
        .Field("LeftParticleSystem", &ControllerMass::LeftParticleSystem)
        .Field("RightParticleSystem", &ControllerMass::RightParticleSystem)
        .Field("ReleasePlanets", &ControllerMass::ReleasePlanets);
}

}  // namespace Lumivarra
