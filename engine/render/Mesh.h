#pragma once
// Triangle meshes in CPU memory, uploaded to the GPU on first draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// An indexed triangle list with positions, normals and texture coordinates
// (one of each per vertex). Edit the arrays, then call MarkDirty so the next
// draw re-uploads. Not copyable (it owns GPU buffers); share by shared_ptr.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;    // missing normals draw as +z
    std::vector<Vec2> uvs;        // missing uvs draw as (0, 0)
    std::vector<uint32_t> indices;  // three per triangle
    std::string name;
    // A closed surface wound counter-clockwise seen from outside (the sphere
    // and the rock): from outside, its back faces are always hidden behind
    // its front faces, so an opaque draw may skip them.
    bool closed = false;

    // A UV sphere of radius 0.5 around the origin, poles on the y axis.
    // Equirectangular mapping: u runs once around (0 and 1 at +x, 0.25 at
    // +z, 0.5 at -x, 0.75 at -z), v is 0 at the south pole and 1 at the
    // north, so the top of an equirectangular image is north and, seen from
    // the scene camera (at -z, +x to its right), the image reads left to
    // right. Vertices are duplicated along the seam. segments >= 3, rings >= 2.
    static std::shared_ptr<Mesh> Sphere(int segments = 48, int rings = 32);
    // A lumpy rock of about diameter 1: the sphere above with its radius
    // varied by smooth waves chosen by seed (each seed its own shape, the same
    // every run), roughness 0 (a sphere) to 0.9 (deep lumps), smooth normals.
    // Same uv mapping as the sphere.
    static std::shared_ptr<Mesh> Rock(uint32_t seed, float roughness = 0.35f, int segments = 20, int rings = 14);
    // A flat annulus in the XZ plane (normal +y) between the two radii (world
    // units). uv.x runs 0 at the inner edge to 1 at the outer edge, so a
    // horizontal strip texture maps across the ring; uv.y runs 0..1 around.
    static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 96);
    // A 1 x 1 square in the XY plane centred on the origin, normal +z,
    // uv (0, 0) at the bottom-left corner.
    static std::shared_ptr<Mesh> Quad();

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int IndexCount() const { return static_cast<int>(indices.size()); }
    void MarkDirty() { dirty_ = true; }

    // engine/render: uploads when needed and binds the vertex array; returns
    // false (and draws nothing) for an empty or inconsistent mesh.
    bool BindForDraw() const;
    // engine/render: the index count of the arrays on the GPU (what a draw
    // after BindForDraw may use).
    int UploadedIndexCount() const { return uploadedIndices_; }
    // engine/render: the largest distance of an uploaded position from the
    // origin (after BindForDraw).
    float UploadedRadius() const { return uploadedRadius_; }

private:
    void ReleaseGpu() const;

    mutable unsigned int vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable unsigned int generation_ = 0;
    mutable bool dirty_ = true;
    mutable bool validated_ = false;
    mutable int uploadedIndices_ = 0;
    mutable float uploadedRadius_ = 0;
    mutable bool reportedInvalid_ = false;
};

}  // namespace Engine
