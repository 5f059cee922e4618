/*
 * Replaces the base fades with ones that recolour lines, while the events, the state and the
 * routine swapping stay in InfoUIElement. The base's images and texts are not touched by these
 * overrides.
 */
#include "app/InfoUILines.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"

namespace Lumivarra {

namespace {
Engine::Gradient WhiteAt(float alpha) {
    return Engine::Gradient::TwoKey(Engine::Color(1, 1, 1, alpha), Engine::Color(1, 1, 1, alpha));
}
}  // namespace

Engine::Routine InfoUILines::Show() {
    float a = 0.0f;
    while (a < 1.0f) {
        const float s = StepIn();
        // With three lines and a step of 0.1 the first frame paints 0, 0.1 and 0.2 and the next
        // begins at 0.3, so more lines make the fade run faster.
        for (auto& line : Render) {
            const Engine::Gradient g = WhiteAt(a);
            a += s;
            if (Engine::LineRenderer* r = line.Get()) r->SetColorGradient(g);
        }
        // Without lines a never moves, and the loop would wait for ever.
        if (Render.empty()) break;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine InfoUILines::Hide() {
    float a = 1.0f;
    while (a > 0.0f) {
        const float s = StepOut();
        for (auto& line : Render) {
            const Engine::Gradient g = WhiteAt(a);
            a -= s;
            if (Engine::LineRenderer* r = line.Get()) r->SetColorGradient(g);
        }
        if (Render.empty()) break;
        co_await Engine::NextFrame{};
    }
}

ENGINE_COMPONENT(InfoUILines) { t.Base<InfoUIElement>().Field("Render", &InfoUILines::Render); }

}  // namespace Lumivarra
