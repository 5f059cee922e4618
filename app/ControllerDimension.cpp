/*
 * Turns the codes of the two plates into three scales, then starts the routines that resize and
 * move the bodies. Both post hooks take the same path: Resize() derives a scale for left, centre
 * and right, Animate() hands them out, and the Sun note is refreshed last. One divisor serves all
 * three scales, so a change on one plate can resize every body shown. The plate codes and
 * isLeftUpdating come from the base class and must already describe the new state when a hook
 * runs.
 */
#include "app/ControllerDimension.h"

#include <algorithm>

#include "app/BodyEvents.h"
#include "app/Constants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

namespace {

// Must pass before a code becomes an index: the -1 of an empty plate, cast to size_t, would point
// far outside SCALE_ARRAY.
bool IsBody(int code) { return code >= 0 && code < Constants::NUMBER_OF_BODIES; }

float RadiusOf(int code) { return IsBody(code) ? Constants::SCALE_ARRAY[static_cast<size_t>(code)] : 0.0f; }

}  // namespace

std::array<float, 3> ControllerDimension::ResizeFor(int leftCode, int rightCode) {
    std::array<float, 3> scales = {RadiusOf(leftCode), Constants::SCALE_EARTH, RadiusOf(rightCode)};
    float divisor;
    if (leftCode == Constants::CODE_SUN || rightCode == Constants::CODE_SUN) {
        // The Sun becomes SUN_SIZE; everything else keeps its true ratio to it.
        divisor = Constants::SCALE_SUN / SUN_SIZE;
    } else {
        // The largest body shown becomes MAX_PLANET_SIZE (the Earth in the
        // centre is always shown, so the largest is never 0).
        const float largest = std::max({0.0f, scales[0], scales[1], scales[2]});
        // With a largest radius of 10 the divisor is 10 * (1 / 2) = 5, so that body ends at 2 and
        // one of radius 1 at 0.2.
        divisor = largest * (1.0f / MAX_PLANET_SIZE);
    }
    for (float& s : scales) s /= divisor;
    return scales;
}

Engine::Vec3 ControllerDimension::SunPlace(Engine::Vec3 platePosition, bool isLeft) {
    const float outwards = isLeft ? -SUN_OFFSET_X : SUN_OFFSET_X;
    // The depth is replaced, not offset. A left plate at (-3, 1, 0) sends the Sun to (-16.2, 12.8,
    // 21).
    return Engine::Vec3(platePosition.x + outwards, platePosition.y + SUN_OFFSET_Y, SUN_DEPTH);
}

void ControllerDimension::AnimatePlate(bool isLeft, float scale) {
    const int code = isLeft ? leftCode : rightCode;
    // The plate that changed is always handled (a body just dropped there, or
    // it was emptied and holds nothing); the other one only when it holds a
    // body other than the Sun, which keeps its size and place.
    const bool changed = isLeftUpdating == isLeft;
    if (!changed && (code == Constants::CODE_EMPTY || code == Constants::CODE_SUN)) return;
    Engine::GameObject* body = (isLeft ? planetLeftObject : planetRightObject).Get();
    if (!body) return;
    Engine::Transform* t = body->GetTransform();
    // An emptied plate arrives here with scale 0, so a body still referenced there shrinks away.
    StartRoutine(ScaleToValue(0.0f, t->GetLocalScale(), Engine::Vec3(scale, scale, scale), ANIMATION_TIME, body));
    // A Sun gets this far only on the plate that just changed, so the other plate's changes never
    // move it again.
    if (code != Constants::CODE_SUN) return;
    Engine::GameObject* plate = (isLeft ? LeftBox : RightBox).Get();
    // Measuring from the plate makes the target independent of where the body was dropped. The
    // body's own position is used only when there is no plate object.
    const Engine::Vec3 from = plate ? plate->GetTransform()->GetPosition() : t->GetPosition();
    StartRoutine(MoveToPosition(from, SunPlace(from, isLeft), ANIMATION_TIME, body));
}

void ControllerDimension::Animate(const std::array<float, 3>& currentScales) {
    AnimatePlate(true, currentScales[0]);
    if (Engine::GameObject* centre = CenterBox.Get()) {
        const float s = currentScales[1];
        StartRoutine(ScaleToValue(0.0f, centre->GetTransform()->GetLocalScale(), Engine::Vec3(s, s, s),
                                  ANIMATION_TIME, centre));
    }
    AnimatePlate(false, currentScales[2]);
    if (Engine::Text* name = LeftName.Get()) name->SetText(PlateName(leftCode));
    if (Engine::Text* name = RightName.Get()) name->SetText(PlateName(rightCode));
}

std::string ControllerDimension::PlateName(int code) {
    if (code == Constants::CODE_SUN) return "";
    const std::string body = Constants::NameOfCode(code);
    if (body.empty()) return "";
    // The code leads to a name, the name to a row, and the row's key to the localized text. A name
    // without a row gives an empty label.
    for (const BodyEvents::Row& row : BodyEvents::Rows())
        if (body == row.name) return BodyEvents::Localized(row.key, true);
    return "";
}

void ControllerDimension::OnPostEndDrag(Engine::GameObject*, const Engine::PointerEventData&) {
    Animate(Resize());
    ShowSunNote();
    // Only a drop plays the sound; the event path below resizes silently.
    if (Engine::AudioSource* release = ReleasePlanets.Get()) release->PlayDelayed(RELEASE_DELAY);
}

void ControllerDimension::OnPostEventReceived(const Kavro::Framework::EventBase*) {
    Animate(Resize());
    ShowSunNote();
}

void ControllerDimension::ShowSunNote() {
    if (Engine::GameObject* note = SunNote.Get())
        note->SetActive(leftCode == Constants::CODE_SUN || rightCode == Constants::CODE_SUN);
}

ENGINE_COMPONENT(ControllerDimension) {
    t.Base<ControllerScrollPanel>()
        .Field("ReleasePlanets", &ControllerDimension::ReleasePlanets)
        .Field("SunNote", &ControllerDimension::SunNote)
        .Field("LeftName", &ControllerDimension::LeftName)
        .Field("RightName", &ControllerDimension::RightName);
}

}  // namespace Lumivarra
