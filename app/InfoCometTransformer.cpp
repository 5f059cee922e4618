/*
 * Supplies the comet's layout values and scales its glow alongside the body. The base Start calls
 * SetLayouts, which also finds the glow; later state changes pass through SetState, which lets the
 * base act first.
 */
#include "app/InfoCometTransformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void InfoCometTransformer::SetLayouts() {
    NormalPlanetPosition = Engine::Vec3(0.0f, 0.0f, -50.0f);
    SmallPlanetPosition = Engine::Vec3(4.0f, 0.0f, -50.0f);
    BigPlanetPosition = Engine::Vec3(-0.7f, -1.55f, -5.0f);
    NormalPlanetScale = 10.0f;
    SmallPlanetScale = 5.88f;
    BigPlanetScale = 5.0f;
    // A reference that is already set is kept; the child is looked up by name only when it is
    // empty.
    if (!Bagliore.Get())
        if (Engine::Transform* glow = GetTransform()->Find("Bagliore"))
            Bagliore = Engine::WeakRef<Engine::GameObject>(glow->GetGameObject());
}

void InfoCometTransformer::SetState(InternalState newState) {
    InfoPlanetTransformer::SetState(newState);
    Engine::GameObject* glow = Bagliore.Get();
    // Big has no glow scale of its own, so the glow keeps its present one.
    if (!glow || newState == InternalState::Big) return;
    const float target = newState == InternalState::Small ? SmallLightScale : NormalLightScale;
    // No end event is passed, because the base routines already report the end of the transition.
    StartRoutine(ScaleToValue(0.0f, glow->GetTransform()->GetLocalScale(), Engine::Vec3(target), LAYOUT_TIME, Bagliore));
}

ENGINE_COMPONENT(InfoCometTransformer) {
    t.Base<InfoPlanetTransformer>()
        .Field("Bagliore", &InfoCometTransformer::Bagliore)
        .Field("NormalLightScale", &InfoCometTransformer::NormalLightScale)
        .Field("SmallLightScale", &InfoCometTransformer::SmallLightScale);
}

}  // namespace Lumivarra
