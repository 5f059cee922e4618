#include "engine/render/MeshRenderer.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Procedural meshes shared by every renderer (rings per pair of radii).
struct MeshCache {
    std::shared_ptr<Mesh> sphere, quad;
    std::map<std::pair<float, float>, std::shared_ptr<Mesh>> rings;
    std::map<std::pair<int, float>, std::shared_ptr<Mesh>> rocks;
};

MeshCache& Meshes() {
    static MeshCache c;
    return c;
}

}  // namespace


Material* MeshRenderer::GetMaterial() {
    if (!instance_) {
        if (material) {
            instance_ = std::make_unique<Material>(*material);
        } else {
            instance_ = std::make_unique<Material>(shader, color, texture);
            instance_->transparent = transparent;
        }
    }
    return instance_.get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material = std::move(m);
    instance_.reset();
}

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    MeshCache& c = Meshes();
    switch (mesh) {
        case MeshShape::Sphere:
            if (!c.sphere) c.sphere = Mesh::Sphere();
            return c.sphere;
        case MeshShape::Quad:
            if (!c.quad) c.quad = Mesh::Quad();
            return c.quad;
        case MeshShape::Rock: {
            auto& rock = c.rocks[std::make_pair(rockSeed, rockRoughness)];
            if (!rock) rock = Mesh::Rock(static_cast<uint32_t>(rockSeed), rockRoughness);
            return rock;
        }
        case MeshShape::Ring: {
            auto key = std::make_pair(innerRadius, outerRadius);
            auto& ring = c.rings[key];
            if (!ring) ring = Mesh::Ring(innerRadius, outerRadius);
            return ring;
        }
    }
    return nullptr;
}

bool MeshRenderer::Blends() { return GetMaterial()->Blends(); }

void MeshRenderer::Draw(const LightState& light) {
    std::shared_ptr<Mesh> m = GetMesh();
    if (!m || !GetTransform()) return;
    Renderer::DrawMesh(*m, *GetMaterial(), GetTransform()->LocalToWorldMatrix(), light);
}

void MeshRenderer::CopyMaterialInstanceFrom(const MeshRenderer& source) {
    instance_ = source.instance_ ? std::make_unique<Material>(*source.instance_) : nullptr;
}

ENGINE_COMPONENT(MeshRenderer) {
    t.AfterClone([](MeshRenderer& copy, const MeshRenderer& source) { copy.CopyMaterialInstanceFrom(source); })
        .Enum("mesh", &MeshRenderer::mesh,
           {{"Sphere", MeshShape::Sphere}, {"Ring", MeshShape::Ring}, {"Quad", MeshShape::Quad}, {"Rock", MeshShape::Rock}})
        .Field("innerRadius", &MeshRenderer::innerRadius)
        .Field("outerRadius", &MeshRenderer::outerRadius)
        .Field("rockSeed", &MeshRenderer::rockSeed)
        .Field("rockRoughness", &MeshRenderer::rockRoughness)
        .Field("material", &MeshRenderer::material)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Enum("shader", &MeshRenderer::shader,
              {{"Unlit", ShaderKind::Unlit}, {"Lit", ShaderKind::Lit}, {"Additive", ShaderKind::Additive}})
        .Field("transparent", &MeshRenderer::transparent)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace Engine
