#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Procedural meshes shared by every renderer (rings per pair of radii;
// spheres and rocks per number of segments).
struct MeshCache {
    std::shared_ptr<Mesh> quad;
    std::map<int, std::shared_ptr<Mesh>> spheres;
    std::map<std::pair<float, float>, std::shared_ptr<Mesh>> rings;
    std::map<std::tuple<int, float, int>, std::shared_ptr<Mesh>> rocks;
};

// The segments and rings of the sphere and the rock drawn up close.
constexpr int kSphereSegments = 48, kSphereRings = 32;
constexpr int kRockSegments = 20, kRockRings = 14;

// The coarsest of `steps` (twelfths of the full mesh's segments) around
// whose outline, a polygon inscribed in a circle of radiusPixels, keeps
// within half a pixel of the circle; else the full mesh. Finer facets than
// that only cost the rasteriser (a software driver sets up and bins each
// triangle at the same cost whatever its size).
int SegmentsFor(float radiusPixels, int full, std::initializer_list<int> steps) {
    constexpr float kGapPixels = 0.5f;
    for (int twelfths : steps) {
        const int n = full * twelfths / 12;
        if (n >= 4 && radiusPixels * (1.0f - std::cos(Mathf::Pi / static_cast<float>(n))) <= kGapPixels) return n;
    }
    return full;
}

// A sphere is round at any number of segments, so it steps finely (a
// quarter, a third, a half, two thirds, five sixths): bodies of 60 to 160
// pixels across their radius keep their outline with two thirds or five
// sixths of the full mesh. A rock's lumps follow its vertices, so it keeps
// to a half and a quarter, where it is drawn only a few pixels across.
constexpr std::initializer_list<int> kSphereSteps = {3, 4, 6, 8, 10};
constexpr std::initializer_list<int> kRockSteps = {3, 6};

// Rings for `segments`, in the proportion of the full mesh.
int RingsFor(int segments, int fullSegments, int fullRings) {
    return std::max(2, (fullRings * segments + fullSegments / 2) / fullSegments);
}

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

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const { return GetMesh(std::numeric_limits<float>::infinity()); }

std::shared_ptr<Mesh> MeshRenderer::GetMesh(float radiusPixels) const {
    MeshCache& c = Meshes();
    switch (mesh) {
        case MeshShape::Sphere: {
            const int segments = SegmentsFor(radiusPixels, kSphereSegments, kSphereSteps);
            auto& sphere = c.spheres[segments];
            if (!sphere) sphere = Mesh::Sphere(segments, RingsFor(segments, kSphereSegments, kSphereRings));
            return sphere;
        }
        case MeshShape::Quad:
            if (!c.quad) c.quad = Mesh::Quad();
            return c.quad;
        case MeshShape::Rock: {
            const int segments = SegmentsFor(radiusPixels, kRockSegments, kRockSteps);
            auto& rock = c.rocks[std::make_tuple(rockSeed, rockRoughness, segments)];
            if (!rock)
                rock = Mesh::Rock(static_cast<uint32_t>(rockSeed), rockRoughness, segments, RingsFor(segments, kRockSegments, kRockRings));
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
    if (!GetTransform()) return;
    const Mat4 model = GetTransform()->LocalToWorldMatrix();
    float radiusPixels = std::numeric_limits<float>::infinity();
    if (mesh == MeshShape::Sphere || mesh == MeshShape::Rock) {
        // Both are about 1 across: a sphere of radius 0.5 at the largest scale.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        radiusPixels = Renderer::ProjectedRadiusPixels(Vec3(model[3]), 0.5f * scale);
    }
    std::shared_ptr<Mesh> m = GetMesh(radiusPixels);
    if (!m) return;
    Renderer::DrawMesh(*m, *GetMaterial(), model, light);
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
