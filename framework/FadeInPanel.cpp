/*
 * Runs the fade as a routine whose handle, RefFade, lets a new FadeIn() replace the one in
 * progress. Progress lives in the image's own alpha, so a restarted fade goes on from the current
 * opacity.
 */
#include "framework/FadeInPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {
namespace {

// An opacity this close to the target counts as the target, so that float
// steps (e.g. 20 x 0.05) do not cost an extra frame.
constexpr float kSnap = 1e-4f;

}  // namespace

void FadeInPanel::FadeIn() {
    // Two routines on one image would add their steps together and post evFadeInCompleted twice.
    StopFadeIn();
    RefFade = StartRoutine(Fade());
}

void FadeInPanel::StopFadeIn() {
    if (RefFade) StopRoutine(RefFade);
    RefFade = {};
}

// Fade() does not clear RefFade when it ends by itself, so a set handle alone does not prove that
// a fade runs.
bool FadeInPanel::IsFading() const { return RefFade && Engine::World::Get().Routines().IsRunning(RefFade); }

Engine::Routine FadeInPanel::Fade() {
    if (!image) DLog::error("FadeInPanel: no image to fade", GetGameObject());
    for (;;) {
        Engine::Image* img = image.Get();
        if (img && img->color.a < Percentage) {
            Engine::Color c = img->color;
            c.a += std::max(FadeSpeed, 0.0f) * Engine::Time::DeltaTime();
            // From alpha 0.95 with speed 2 and a 0.05 s frame, the sum 1.05 is cut to a Percentage
            // of 1. A speed of zero or less would never arrive, so it jumps there in one step.
            if (c.a > Percentage - kSnap || FadeSpeed <= 0.0f) c.a = Percentage;
            img->color = c;
            co_await Engine::NextFrame{};
            continue;
        }
        if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evFadeInCompleted);
        co_return;
    }
}

ENGINE_COMPONENT(FadeInPanel) {
    t.Base<KavroBehaviour>()
        .Field("image", &FadeInPanel::image)
        .Field("Percentage", &FadeInPanel::Percentage)
        .Field("FadeSpeed", &FadeInPanel::FadeSpeed)
        .Method("FadeIn", &FadeInPanel::FadeIn)
        .Method("StopFadeIn", &FadeInPanel::StopFadeIn);
}

}  // namespace Kavro::Framework
