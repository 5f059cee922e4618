#pragma once
// MeshRenderer: draws a procedural mesh (sphere, ring, quad) with a
// material at its object's transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Engine {

class Mesh;
class Texture;
struct LightState;

// Which procedural mesh is drawn (see Mesh.h): a sphere of diameter 1, a
// flat ring in the XZ plane between innerRadius and outerRadius, a 1 x 1
// quad in the XY plane, or a lumpy rock of about diameter 1 shaped by
// rockSeed and rockRoughness. Sizes are local units, scaled by the object.
enum class MeshShape { Sphere, Ring, Quad, Rock };

// A mesh drawn depth-tested. The material comes from the `material`
// resource when set, else from the inline fields (color, texture, shader,
// transparent). Each renderer draws with its own instance, so changing it
// affects this object only. The instance is made at the first draw or
// GetMaterial() call; after that, edit the instance (the inline fields and
// `material` are only read again after SetSharedMaterial).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;

    MeshShape mesh = MeshShape::Sphere;
    float innerRadius = 0.6f;  // Ring: world units before scaling
    float outerRadius = 1.0f;
    int rockSeed = 1;            // Rock: each seed its own shape
    float rockRoughness = 0.35f; // Rock: 0 round .. 0.9 deeply lumpy
    std::shared_ptr<Material> material;  // shared resource; copied into the instance
    // Inline material, used when `material` is null.
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    ShaderKind shader = ShaderKind::Unlit;  // Unlit, Lit or Additive
    bool transparent = false;               // alpha-blend without depth writes
    // Order among blending meshes and sprites (higher on top); opaque meshes ignore it.
    int sortingOrder = 0;

    // This renderer's material instance (made on first use). Owned by it.
    Material* GetMaterial();
    // Copies made while the original already had its own material instance
    // (changed by code) start with a copy of that instance.
    void CopyMaterialInstanceFrom(const MeshRenderer& source);
    // Replaces the resource and remakes the instance from it.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The mesh drawn up close (procedural meshes are shared by every renderer).
    std::shared_ptr<Mesh> GetMesh() const;
    // The mesh drawn when the object's sphere spans radiusPixels on the
    // target: spheres and rocks drawn small use a coarser copy of the same
    // shape (fewer segments and rings: a sphere in steps of a twelfth of the
    // full mesh's from a quarter up, a rock half or a quarter), the coarsest
    // whose outline stays within half a pixel of the true one; the rest
    // GetMesh().
    std::shared_ptr<Mesh> GetMesh(float radiusPixels) const;

    // Whether the material blends (drawn after opaque meshes, sorted).
    bool Blends();
    // Draws with the renderer's current camera and the frame's light.
    void Draw(const LightState& light);

private:
    std::unique_ptr<Material> instance_;
};

}  // namespace Engine
