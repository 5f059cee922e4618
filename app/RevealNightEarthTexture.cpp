/*
 * Moves the revealing light along with this object and passes its position and direction to the
 * object's material every frame. Start looks the light up by name, and Update does nothing while
 * there is none.
 */
#include "app/RevealNightEarthTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

void RevealNightEarthTexture::Start() {
    KavroBehaviour::Start();
    // A failed search leaves tfLight as scene data set it.
    if (Engine::GameObject* light = Engine::GameObject::Find(LIGHT_NAME)) tfLight = Engine::WeakRef<Engine::GameObject>(light);
}

void RevealNightEarthTexture::Update() {
    Engine::GameObject* light = tfLight.Get();
    if (!light) return;
    Engine::Transform* lightTf = light->GetTransform();
    // The light must move before its position is written to the material below, or the shader
    // values would lag behind the object's movement.
    lightTf->SetPosition(GetTransform()->GetPosition() + Engine::Vec3(0.0f, 0.0f, LIGHT_OFFSET_Z));
    auto* renderer = GetGameObject()->GetComponent<Engine::MeshRenderer>();
    Engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    material->SetVector("_LightPos", Engine::Vec4(lightTf->GetPosition(), 0.0f));
    material->SetVector("_LightDir", Engine::Vec4(lightTf->Forward(), 0.0f));
}

ENGINE_COMPONENT(RevealNightEarthTexture) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("tfLight", &RevealNightEarthTexture::tfLight);
}

}  // namespace Lumivarra
