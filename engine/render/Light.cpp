/*
 * Turns light components into the plain state a frame is lit with. Current walks the active
 * objects and hands the light it settles on to ToState; with no match it returns a default state
 * marked disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

LightState Light::ToState() const {
    LightState s;
    // Without a transform the direction falls back to +z, the unrotated forward axis.
    s.direction = GetTransform() ? GetTransform()->Forward() : Vec3(0, 0, 1);
    s.color = color;
    s.intensity = intensity;
    s.ambient = ambient;
    s.enabled = true;
    return s;
}

LightState Light::Current() {
    Light* found = nullptr;
    World::Get().ForEachActive([&found](GameObject* go) {
        for (Light* l : go->GetComponents<Light>())
            if (l->IsEnabled()) {
                found = l;
                return false;
            }
        return true;
    });
    if (found) return found->ToState();
    LightState none;
    none.enabled = false;
    return none;
}

ENGINE_COMPONENT(Light) {
    t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

}  // namespace Engine
