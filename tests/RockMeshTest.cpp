// The procedural rock mesh: repeatable per seed, bounded lumps, closed
// seams and smooth unit normals; and the mesh renderer's Rock shape.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/FreshRuntime.h"
#include "tests/FieldReadSupport.h"

using namespace Engine;

namespace {

TEST(RockMeshTest, EachSeedGivesItsOwnLumpyShapeTheSameEveryTime) {
    auto a = Mesh::Rock(7), again = Mesh::Rock(7), other = Mesh::Rock(8), round = Mesh::Rock(7, 0.0f);
    // The counts must match before the loop, which uses one index for all these meshes.
    ASSERT_EQ(a->VertexCount(), again->VertexCount());
    ASSERT_EQ(a->VertexCount(), other->VertexCount());
    bool differs = false;
    // The starting values lie outside the range of possible radii, so the first vertex replaces
    // both.
    float lo = 1e9f, hi = 0.0f;
    for (int i = 0; i < a->VertexCount(); ++i) {
        EXPECT_EQ(a->positions[i], again->positions[i]);
        differs = differs || a->positions[i] != other->positions[i];
        const float r = glm::length(a->positions[i]);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        EXPECT_NEAR(glm::length(a->normals[i]), 1.0f, 1e-4f);
        // The rock is centred on the origin, so a vertex's position also serves as its outward
        // direction.
        EXPECT_GT(glm::dot(a->normals[i], a->positions[i]), 0.0f) << "normals point outward";
        EXPECT_NEAR(glm::length(round->positions[i]), 0.5f, 1e-5f) << "roughness 0 is a sphere";
    }
    EXPECT_TRUE(differs) << "seeds 7 and 8 made the same rock";
    // The radius may vary by 35 percent around 0.5, so from 0.325 to 0.675, with a little slack
    // for rounding.
    EXPECT_GE(lo, 0.5f * (1.0f - 0.35f) - 1e-4f);
    EXPECT_LE(hi, 0.5f * (1.0f + 0.35f) + 1e-4f);
    EXPECT_GT(hi - lo, 0.05f) << "visibly lumpy";
}

TEST(RockMeshTest, SeamAndPoleCopiesShareTheirPositionAndNormal) {
    const int segments = 20, rings = 14;
    auto rock = Mesh::Rock(3, 0.5f, segments, rings);
    // Each ring stores its first vertex again at the end, so a row has 21 vertices for 20
    // segments, and rings 0 to 14 make 15 rows.
    const int row = segments + 1;
    for (int i = 0; i <= rings; ++i) {
        const int first = i * row, last = i * row + segments;
        EXPECT_EQ(rock->positions[first], rock->positions[last]) << "ring " << i;
        // A difference between the two copies' normals would show as a line in the shading.
        // Positions must match exactly, normals only within rounding.
        EXPECT_LT(glm::length(rock->normals[first] - rock->normals[last]), 1e-5f) << "no shading seam, ring " << i;
    }
    // The first and last rows each collapse to one point; the last starts at index 14 * 21 = 294.
    for (int j = 1; j <= segments; ++j) {
        EXPECT_EQ(rock->positions[j], rock->positions[0]) << "south pole";
        EXPECT_EQ(rock->positions[rings * row + j], rock->positions[rings * row]) << "north pole";
    }
}

TEST(RockMeshTest, MeshRendererDrawsARockPerSeedFromSceneData) {
    TestSupport::ResetRuntime();
    GameObject* go = GameObject::Create("Asteroid");
    auto* r = go->AddComponent<MeshRenderer>();
    TestSupport::StubFieldContext ctx;
    // The value is JSON text, so the string carries its own quotes inside the raw literal.
    EXPECT_TRUE(TestSupport::ReadField(*r, "mesh", R"("Rock")", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*r, "rockSeed", "12", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*r, "rockRoughness", "0.5", ctx));
    auto mesh = r->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Rock");
    EXPECT_EQ(mesh->positions, Mesh::Rock(12, 0.5f)->positions);
    EXPECT_EQ(r->GetMesh(), mesh) << "shared by every renderer of that seed";
    // Changing the field is enough: GetMesh looks at the seed on each call. The old mesh is still
    // held here, so a different pointer means a different mesh.
    r->rockSeed = 13;
    EXPECT_NE(r->GetMesh(), mesh);
    TestSupport::ResetRuntime();
}

// Drawn small, a sphere or a rock is a coarser copy of the same shape: the
// coarsest step whose outline stays within half a pixel of the circle (a
// sphere's steps a quarter, a third, a half, two thirds and five sixths of the
// full segments; a rock's, whose lumps follow its vertices, a quarter and a
// half); a rock's copy keeps its seed's shape.
TEST(MeshDetailTest, SpheresAndRocksDrawnSmallUseCoarserCopiesOfTheirShape) {
    TestSupport::ResetRuntime();
    GameObject* go = GameObject::Create("Body");
    auto* r = go->AddComponent<MeshRenderer>();
    struct Case {
        MeshShape shape;
        float radiusPixels;
        int segments, rings;
    };
    // An infinite radius asks for full detail.
    const float endless = std::numeric_limits<float>::infinity();
    // The outline of n segments strays from the circle by radius * (1 - cos(pi / n)). At 150
    // pixels 32 segments stray about 0.72 pixels, too much, and 40 stray about 0.46, so 40 is
    // chosen. At 300 even 48 stray more than half a pixel, but nothing finer exists. Rings shrink
    // by the same fraction and are rounded: 32 * 5/6 gives 27.
    const Case cases[] = {
        {MeshShape::Sphere, endless, 48, 32}, {MeshShape::Sphere, 300, 48, 32}, {MeshShape::Sphere, 200, 48, 32},
        {MeshShape::Sphere, 150, 40, 27},     {MeshShape::Sphere, 100, 32, 21}, {MeshShape::Sphere, 60, 32, 21},
        {MeshShape::Sphere, 40, 24, 16},      {MeshShape::Sphere, 20, 16, 11},  {MeshShape::Sphere, 10, 12, 8},
        {MeshShape::Sphere, 0.5f, 12, 8},     {MeshShape::Rock, endless, 20, 14}, {MeshShape::Rock, 40, 20, 14},
        {MeshShape::Rock, 20, 20, 14},        {MeshShape::Rock, 10, 10, 7},     {MeshShape::Rock, 2, 5, 4},
    };
    for (const Case& c : cases) {
        r->mesh = c.shape;
        auto mesh = r->GetMesh(c.radiusPixels);
        ASSERT_NE(mesh, nullptr);
        // The repeated seam column and the extra ring add one each way: 12 by 8 gives 13 * 9 = 117
        // vertices. Each grid cell has two triangles, so 12 * 8 * 6 = 576 indices.
        EXPECT_EQ(mesh->VertexCount(), (c.segments + 1) * (c.rings + 1)) << c.radiusPixels << " px";
        EXPECT_EQ(mesh->IndexCount(), c.segments * c.rings * 6) << c.radiusPixels << " px";
        EXPECT_EQ(r->GetMesh(c.radiusPixels), mesh) << "shared";
    }
    r->mesh = MeshShape::Sphere;
    EXPECT_EQ(r->GetMesh(), r->GetMesh(endless)) << "up close: the full mesh";

    r->mesh = MeshShape::Rock;
    r->rockSeed = 12;
    r->rockRoughness = 0.5f;
    EXPECT_EQ(r->GetMesh(2)->positions, Mesh::Rock(12, 0.5f, 5, 4)->positions) << "the same rock, coarser";
    r->rockSeed = 13;
    // Coarse copies must be kept apart by seed as well as by detail, or this would return the
    // shape of seed 12.
    EXPECT_EQ(r->GetMesh(2)->positions, Mesh::Rock(13, 0.5f, 5, 4)->positions) << "each seed its own coarse copy";
    TestSupport::ResetRuntime();
}

}  // namespace
