/*
 * Lowers the image's alpha in a routine and posts evFadeOutCompleted when nothing is left to
 * lower. FadeOut() and FadeIn() start the same routine and differ in whether the previous one is
 * stopped first.
 */
#include "framework/FadeOutPanel.h"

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

// An opacity this close to 0 counts as 0 (see FadeInPanel).
constexpr float kSnap = 1e-4f;

}  // namespace

// RefFade then names the new routine alone: an earlier one still running is out of reach of
// StopFadeOut() and IsFading().
void FadeOutPanel::FadeOut() { RefFade = StartRoutine(Fade()); }

void FadeOutPanel::FadeIn() {
    StopFadeOut();
    RefFade = StartRoutine(Fade());
}

void FadeOutPanel::StopFadeOut() {
    if (RefFade) StopRoutine(RefFade);
    RefFade = {};
}

bool FadeOutPanel::IsFading() const { return RefFade && Engine::World::Get().Routines().IsRunning(RefFade); }

Engine::Routine FadeOutPanel::Fade() {
    if (!image) DLog::error("FadeOutPanel: no image to fade", GetGameObject());
    for (;;) {
        // Looked up again at each step because the image can be destroyed while the routine waits;
        // with no image the loop goes straight to the post.
        Engine::Image* img = image.Get();
        if (img && img->color.a > 0.0f) {
            Engine::Color c = img->color;
            c.a -= std::max(FadeSpeed, 0.0f) * Engine::Time::DeltaTime();
            // From alpha 0.05 with speed 2 and a 0.05 s frame, the result -0.05 becomes 0. A speed
            // of zero or less also ends at 0 at once, since the loop would otherwise not finish.
            if (c.a < kSnap || FadeSpeed <= 0.0f) c.a = 0.0f;
            img->color = c;
            co_await Engine::NextFrame{};
            continue;
        }
        if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evFadeOutCompleted);
        co_return;
    }
}

ENGINE_COMPONENT(FadeOutPanel) {
    t.Base<KavroBehaviour>()
        .Field("image", &FadeOutPanel::image)
        .Field("Percentage", &FadeOutPanel::Percentage)
        .Field("FadeSpeed", &FadeOutPanel::FadeSpeed)
        .Method("FadeOut", &FadeOutPanel::FadeOut)
        .Method("FadeIn", &FadeOutPanel::FadeIn)
        .Method("StopFadeOut", &FadeOutPanel::StopFadeOut);
}

}  // namespace Kavro::Framework
