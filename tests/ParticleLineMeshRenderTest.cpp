// Particles, lines and textured meshes through the scene render pass, checked
// pixel by pixel on a headless GL ES 3 context: additive and alpha particles
// sorted with sprites, closed and open line loops with a gradient, an
// equirectangular texture on a lit sphere, the night texture on the side
// away from a material's light position, unlit and lit meshes alternating in
// one frame, and a see-through ring in front of and behind its planet. A
// showcase frame is saved as a PNG to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/SceneRenderSupport.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using TestSupport::Rgba;

namespace {

// One frame at 60 fps. Particle ages in the tests below are counted in these steps, so 45 frames
// are 0.75 s.
constexpr double kDt = 1.0 / 60.0;

// Each test builds a small scene, steps frames if particles need them, renders once or more and
// reads pixels back. The expected colours are worked out from the blend or lighting arithmetic, so
// a change to a scene's sizes, positions or colours means working out the probe points again.
class ParticleLineMeshRenderTest : public TestSupport::SceneRenderFixture {
protected:
    void SetUp() override {
        SceneRenderFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it goes on to build a scene.
        if (IsSkipped()) return;
        MakeCamera("Main Camera", Color(0, 0, 0));
    }
    // World (x, y) on the z = 0 plane to screen pixels: 100 pixels a unit
    // around the centre of the 1920 x 1080 frame.
    static int Px(float x) { return 960 + static_cast<int>(std::lround(x * 100.0f)); }
    // Rows grow upwards like world y: Py(2.0f) is 740, above the centre row 540.
    static int Py(float y) { return 540 + static_cast<int>(std::lround(y * 100.0f)); }

    // A texture of w x h pixels coloured by f(x, y), y = 0 the top row.
    template <class F>
    static std::shared_ptr<Texture> MakeTexture(int w, int h, F f) {
        // Four bytes a pixel, in the order red, green, blue, alpha.
        std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = f(x, y);
                // Rows are stored one after another: in a texture 64 wide, pixel (1, 2) starts at
                // byte (2 * 64 + 1) * 4 = 516.
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // The casts keep the low eight bits, so f has to return channels from 0 to 255;
                // 256 would turn into 0.
                p[0] = static_cast<uint8_t>(c.r);
                p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b);
                p[3] = static_cast<uint8_t>(c.a);
            }
        return Texture::FromRGBA(w, h, px.data(), "test");
    }
    // The scale is the same on the three axes. A sphere has a diameter of one unit at scale 1, so
    // scale 4 gives a radius of 2, and the probe points below are chosen from that.
    static GameObject* Object(const std::string& name, Vec3 position, float scale = 1.0f) {
        GameObject* go = World::Get().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale(Vec3(scale));
        return go;
    }
    // With no rotation the light travels along +z, away from the camera. Ambient is a required
    // argument because several tests need the unlit side to be exactly black or a known grey.
    static Light* FrameLight(Vec3 eulerDegrees, Color ambient) {
        GameObject* go = Object("Sun", Vec3(0));
        go->GetTransform()->SetEulerAngles(eulerDegrees);
        auto* light = go->AddComponent<Light>();
        light->ambient = ambient;
        return light;
    }
    // A still particle burst at `at`: count particles of one colour and size,
    // emitted on the first frame.
    static ParticleSystem* Burst(Vec3 at, int count, Color color, float size, BlendMode blend, int order) {
        GameObject* go = Object("Burst", at);
        // The object is switched off while the system is set up, so the component does not become
        // active with its default settings.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // With no steady emission the burst is the sole source, so the particle count can be
        // compared exactly.
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, count, 1, 0.0f}};
        ps->shape = ParticleShape::Point;
        ps->startSpeed = 0.0f;
        ps->startLifetime = 10.0f;
        ps->startSize = size;
        ps->startColor = color;
        ps->blend = blend;
        ps->sortingOrder = order;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleLineMeshRenderTest, ParticlesBlendAndSortWithSprites) {
    struct Case {
        const char* what;
        BlendMode blend;
        int count;
        Color color;
        int order;  // the red sprite under them has order 0
        Rgba centre;
    };
    // The centre values follow from the blending. 0.3 of 255 is 76.5, so two additive dots give
    // 153 green on top of the untouched 255 red. With alpha 1 the upper dot replaces what is
    // below, leaving 77 green and no red. At order -1 the opaque sprite is drawn last and hides
    // the green.
    const Case cases[] = {
        {"two additive particles add up over the sprite", BlendMode::Additive, 2, Color(0, 0.3f, 0, 1), 1,
         {255, 153, 0, 255}},
        {"alpha particles cover it", BlendMode::Alpha, 2, Color(0, 0.3f, 0, 1), 1, {0, 77, 0, 255}},
        {"a lower sorting order draws under the sprite", BlendMode::Additive, 2, Color(0, 1, 0, 1), -1,
         {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ResetRuntime();
        // The reset also removes the camera made in SetUp, so each case needs a new one.
        MakeCamera("Main Camera", Color(0, 0, 0));
        GameObject* back = Object("Red", Vec3(0), 3.0f);
        auto* sr = back->AddComponent<SpriteRenderer>();
        sr->sprite = SolidSprite(100, {255, 0, 0, 255});  // 3 units wide at this scale
        ParticleSystem* ps = Burst(Vec3(0), c.count, c.color, 1.0f, c.blend, c.order);
        // One frame is needed for the burst to come out; rendering straight away would show the
        // sprite alone.
        TestSupport::StepFrames(kDt);
        ASSERT_EQ(ps->ParticleCount(), c.count);
        Render();
        ExpectPixel(960, 540, c.centre, "the particles' centre");
        // The dot reaches 0.5 from the centre and the sprite 1.5, so 1.0 shows bare sprite and 2.0
        // shows background.
        ExpectPixel(Px(1.0f), 540, {255, 0, 0, 255}, "the sprite beyond the 1-unit dot");
        ExpectPixel(Px(2.0f), 540, {0, 0, 0, 255}, "the background");
    }
}

TEST_F(ParticleLineMeshRenderTest, ParticlesFadeAndShrinkOverTheirLifetime) {
    ParticleSystem* ps = Burst(Vec3(0), 1, Color(1, 1, 1, 1), 2.0f, BlendMode::Additive, 0);
    ps->colorOverLifetime.SetKeys({{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}});
    ps->sizeOverLifetime.SetKeys({{0.0f, 1.0f}, {1.0f, 0.0f}});
    // Changed after Burst has switched the system on but before the first frame, so the particle
    // is born with the one-second lifetime.
    ps->startLifetime = 1.0f;
    TestSupport::StepFrames(kDt);
    Render();
    // The early readings are stored now because the second Render replaces the frame they come
    // from.
    const int early = At(960, 540).r;
    const bool earlyReachesHalfUnit = At(Px(0.5f), 540).r > 40;
    // One frame plus 44 makes 45, or 0.75 s of a one-second life. Alpha is then 0.25, giving about
    // 64 of 255, and the size is 2 * 0.25 = 0.5, so the dot reaches just 0.25 out and the probe at
    // half a unit finds black.
    TestSupport::StepFrames(kDt, 44);  // three quarters of its life
    Render();
    EXPECT_GT(early, 240);
    EXPECT_TRUE(earlyReachesHalfUnit) << "a 2-unit dot reaches half a unit out";
    EXPECT_NEAR(At(960, 540).r, 64, 12) << "a quarter of its colour left";
    EXPECT_LT(At(Px(0.5f), 540).r, 4) << "shrunk to half a unit across";
}

TEST_F(ParticleLineMeshRenderTest, LinesCloseTheirLoopAndFollowTheirGradient) {
    // Starts at the bottom left and runs along the bottom, up the right side and back along the
    // top. The left side is the closing one, drawn if the line loops or its points return to the
    // start.
    const std::vector<Vec3> square = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    std::vector<Vec3> repeated = square;
    // Coming back to the first point has to give the same picture as loop = true, including the
    // joined corner at the start.
    repeated.push_back(square.front());
    struct Case {
        const char* what;
        const std::vector<Vec3>* points;
        bool loop;
        bool closingSide, startCornerMitred;
    };
    const Case cases[] = {
        {"loop", &square, true, true, true},
        {"open", &square, false, false, false},
        {"open, the last point repeating the first", &repeated, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ResetRuntime();
        MakeCamera("Main Camera", Color(0, 0, 0));
        auto* line = Object("Orbit", Vec3(0))->AddComponent<LineRenderer>();
        line->SetPositions(*c.points);
        line->loop = c.loop;
        line->SetWidth(0.1f, 0.1f);
        // Red at the first point to blue at the last (by length).
        line->SetColorGradient(Gradient::TwoKey(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
        Render();
        ExpectPixel(Px(-1.9f), Py(-2.0f), {250, 0, 5, 255}, "the start is red");
        // The middle of the top is 10 units along the line. That is 10/16 of the closed path and
        // 10/12 of the open one, so blue outweighs red in both while some red remains.
        const Rgba top = At(960, Py(2.0f));
        EXPECT_GT(top.b, top.r) << "later along the line, more blue: " << Describe(top);
        EXPECT_GT(top.r, 0) << Describe(top);
        // The line reaches 0.05 to each side of its path, so a point 0.1 away must be untouched.
        ExpectPixel(960, Py(2.0f + 0.1f), {0, 0, 0, 255}, "outside the 0.1-unit width");
        ExpectPixel(960, 540, {0, 0, 0, 255}, "inside the square");
        // The middle of the closing side is 14 units along a 16-unit path. Red and blue trade
        // places along the gradient, so their sum stays near 255 and the check needs no exact mix.
        const Rgba left = At(Px(-2.0f), 540);
        if (c.closingSide) EXPECT_GT(left.r + left.b, 200) << "the closing side is drawn: " << Describe(left);
        else EXPECT_TRUE(Near(left, {0, 0, 0, 255})) << "no closing side: " << Describe(left);
        // The outer corner of the start: filled by a mitre, empty at a butt end.
        const Rgba corner = At(Px(-2.035f), Py(-2.035f));
        // The probe is 0.035 outside the corner in both directions, within the half-width of 0.05.
        // A butt end stops at x = -2 and cannot reach it; a mitre does.
        if (c.startCornerMitred) EXPECT_GT(corner.r + corner.b, 200) << "mitred start: " << Describe(corner);
        else EXPECT_TRUE(Near(corner, {0, 0, 0, 255})) << "butt end: " << Describe(corner);
        // The top right corner lies inside the path in the three cases, so its join must not
        // depend on the loop flag.
        const Rgba inner = At(Px(2.035f), Py(2.035f));
        EXPECT_GT(inner.r + inner.b, 200) << "a corner between two segments is mitred in every case: " << Describe(inner);
    }
}

TEST_F(ParticleLineMeshRenderTest, TexturedSphereShowsItsTextureAtTheCentreAndDarkensToTheEdge) {
    // Equirectangular: the left half of the picture red, the right half green.
    auto texture = MakeTexture(64, 32, [](int x, int) { return x < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}; });
    FrameLight(Vec3(0), Color(0, 0, 0));  // travels +z, away from the camera: lights the face we see
    struct Case {
        float turnY;
        Rgba centre;
    };
    // The face towards the camera (-z) shows u = 0.75; half a turn shows 0.25.
    const Case cases[] = {{0.0f, {0, 255, 0, 255}}, {180.0f, {255, 0, 0, 255}}};
    // Scale 4 makes the radius 2. The same planet is kept for both cases and turned between
    // renders, while the light stays where it is, so a change at the centre comes from the texture
    // alone.
    GameObject* planet = Object("Planet", Vec3(0), 4.0f);
    auto* mesh = planet->AddComponent<MeshRenderer>();
    mesh->shader = ShaderKind::Lit;
    mesh->texture = texture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnY);
        planet->GetTransform()->SetEulerAngles(Vec3(0, c.turnY, 0));
        Render();
        ExpectPixel(960, 540, c.centre, "the texture's colour, fully lit, at the centre");
        // At 1.9 of a radius of 2 the surface faces the light with a cosine of about 0.31, so
        // roughly 80 of 255 is left: below the half mark of 127 and above the floor of 20.
        const Rgba rim = At(Px(1.9f), 540);
        const Rgba c2 = c.centre;
        EXPECT_LT(rim.r + rim.g, (c2.r + c2.g) / 2) << "darker towards the terminator: " << Describe(rim);
        EXPECT_GT(rim.r + rim.g, 20) << "but still lit: " << Describe(rim);
    }
}

TEST_F(ParticleLineMeshRenderTest, NightTextureShowsOnlyOnTheSideAwayFromTheLightPosition) {
    // With no ambient light the night side gets no blue from the ocean texture, which the check
    // for dark spots depends on.
    FrameLight(Vec3(0), Color(0, 0, 0));
    GameObject* earth = Object("Earth", Vec3(0), 4.0f);
    auto* mesh = earth->AddComponent<MeshRenderer>();
    mesh->shader = ShaderKind::Lit;
    // The two textures share no main channel: the ocean has blue and no red, the night lights red
    // and no blue. Red and blue at a pixel therefore tell night from day.
    mesh->texture = MakeTexture(8, 4, [](int, int) { return Rgba{0, 0, 255, 255}; });  // blue oceans
    Material* m = mesh->GetMaterial();
    m->SetTexture("_EmissionTex", MakeTexture(8, 4, [](int, int) { return Rgba{255, 160, 0, 255}; }));
    m->SetVector("_LightDir", Vec4(0, 0, -1, 0));  // the position, when set, wins over the direction
    struct Case {
        const char* what;
        Vec3 lightPos;
        bool leftDay, centreDay, rightDay;
    };
    // The visible middle of the planet is at z = -2, nearer the camera than a light at z = 0. A
    // light straight to the left or right is thus below its horizon, and the centre counts as
    // night in the first two cases.
    const Case cases[] = {
        {"light on the left", {-10, 0, 0}, true, false, false},
        {"light on the right", {10, 0, 0}, false, false, true},
        {"light behind the planet", {0, 0, 4.3f}, false, false, false},
        {"light towards the camera", {0, 0, -6}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The material is shared by the cases, so the position is overwritten before each render.
        m->SetVector("_LightPos", Vec4(c.lightPos, 0));
        Render();
        // The side spots are at 1.6 of a radius of 2, close enough to the edge to be clearly on
        // one side but not on the rim itself. With the light at z = -6 they are lit at a slant and
        // must still be brighter than 60.
        const struct {
            const char* where;
            int x;
            bool day;
        } spots[] = {{"left", Px(-1.6f), c.leftDay}, {"centre", 960, c.centreDay}, {"right", Px(1.6f), c.rightDay}};
        for (const auto& s : spots) {
            const Rgba p = At(s.x, 540);
            if (s.day) {
                EXPECT_GT(p.b, 60) << s.where << " is day: " << Describe(p);
                EXPECT_LT(p.r, 10) << s.where << " shows no night lights: " << Describe(p);
            } else {
                EXPECT_GT(p.r, 200) << s.where << " shows the night lights: " << Describe(p);
                EXPECT_LT(p.b, 10) << s.where << " is dark: " << Describe(p);
            }
        }
    }
}

TEST_F(ParticleLineMeshRenderTest, UnlitLitAndNightLitMeshesInOneFrameEachKeepTheirOwnShading) {
    // One row of spheres drawn in one frame, the kinds of shading alternating,
    // so each draw follows one of another kind: an unlit sphere keeps its
    // colour to the rim, a lit one darkens away from the light, one with a
    // night map glows on its dark side only.
    FrameLight(Vec3(0, 90, 0), Color(0.1f, 0.1f, 0.1f));  // travels +x: lights the left sides
    // White leaves a mesh's own colour unchanged, so the unlit spheres show exactly the colour
    // they were given.
    auto white = MakeTexture(4, 4, [](int, int) { return Rgba{255, 255, 255, 255}; });
    auto blue = MakeTexture(4, 4, [](int, int) { return Rgba{0, 0, 255, 255}; });
    auto lights = MakeTexture(4, 4, [](int, int) { return Rgba{255, 160, 0, 255}; });
    struct Case {
        const char* what;
        ShaderKind shader;
        Color color;
        bool night;
        Rgba left, right;  // 1.2 units left and right of the centre (radius 1.5)
        int tolerance;
    };
    // At 1.2 of a radius of 1.5 the surface faces the light with a cosine of 0.8. The left side
    // gets 204 of direct light plus 26 of ambient, which is 230; the right side gets the ambient
    // 26 alone. The night map adds its 255 red and 160 green there. Unlit colours need no such
    // sum, hence their tighter tolerance.
    const Case cases[] = {
        {"unlit orange", ShaderKind::Unlit, Color(1, 0.5f, 0, 1), false, {255, 128, 0, 255}, {255, 128, 0, 255}, 2},
        {"lit blue", ShaderKind::Lit, Color::White(), false, {0, 0, 230, 255}, {0, 0, 26, 255}, 12},
        {"lit blue with night lights", ShaderKind::Lit, Color::White(), true, {0, 0, 230, 255}, {255, 160, 26, 255}, 12},
        {"unlit green after them", ShaderKind::Unlit, Color(0, 1, 0, 1), false, {0, 255, 0, 255}, {0, 255, 0, 255}, 2},
    };
    // Centres 4 apart with a radius of 1.5 leave a gap of one unit, so no sphere covers another's
    // probe points.
    const float xs[] = {-6.0f, -2.0f, 2.0f, 6.0f};
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        auto* mesh = Object(c.what, Vec3(xs[i], 0, 0), 3.0f)->AddComponent<MeshRenderer>();
        mesh->shader = c.shader;
        mesh->color = c.color;
        mesh->texture = c.shader == ShaderKind::Lit ? blue : white;
        // Just the third sphere gets a night map. If the setting leaked into the next draw, the
        // unlit green sphere after it would show it.
        if (c.night) mesh->GetMaterial()->SetTexture("_EmissionTex", lights);
    }
    Render();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const struct {
            const char* where;
            float dx;
            Rgba want;
        } spots[] = {{"left", -1.2f, c.left}, {"right", 1.2f, c.right}};
        for (const auto& spot : spots) {
            const Rgba got = At(Px(xs[i] + spot.dx), 540);
            EXPECT_TRUE(Near(got, spot.want, c.tolerance))
                << spot.where << ": " << Describe(got) << ", want " << Describe(spot.want);
        }
    }
}

TEST_F(ParticleLineMeshRenderTest, SeeThroughRingCrossesInFrontOfItsPlanetAndHidesBehindIt) {
    GameObject* planet = Object("Saturn", Vec3(0), 2.0f);  // radius 1
    // No light is made in this test and white is still expected at full strength, so the planet is
    // drawn with the mesh's default, unlit shading.
    planet->AddComponent<MeshRenderer>()->color = Color(1, 1, 1, 1);
    GameObject* ringGo = Object("Rings", Vec3(0), 2.0f);  // radii 1.2 to 2.0
    // Tilting the ring about x leaves its left and right ends on the centre row and moves its near
    // and far parts up or down by 1.6 * sin(20°), about 0.55. Both are then within the planet's
    // outline of radius 1.
    ringGo->GetTransform()->SetEulerAngles(Vec3(-20, 0, 0));
    auto* ring = ringGo->AddComponent<MeshRenderer>();
    ring->mesh = MeshShape::Ring;
    ring->innerRadius = 0.6f;
    ring->outerRadius = 1.0f;
    // The ring must blend with what lies behind it and still be hidden by the planet's depth, so
    // its near and far halves come out differently in a single draw.
    ring->transparent = true;
    ring->texture = MakeTexture(16, 1, [](int, int) { return Rgba{255, 255, 0, 128}; });
    Render();
    SaveFrame("lumivarra-ring");
    // The near and far middles of the ring (0.8 local units from its centre).
    const Vec3 a = ringGo->GetTransform()->TransformPoint(Vec3(0, 0, -0.8f));
    const Vec3 b = ringGo->GetTransform()->TransformPoint(Vec3(0, 0, 0.8f));
    // The nearer point is picked by its z, the smaller being closer to the camera, so the test
    // does not depend on which way the tilt goes.
    const Vec3 nearSide = a.z < b.z ? a : b, farSide = a.z < b.z ? b : a;
    // Alpha 128 is about half. Yellow over white keeps red and green at 255 and halves the blue to
    // 128; over black, in the last check, red and green come out at 128.
    ExpectPixel(Px(nearSide.x), Py(nearSide.y), {255, 255, 128, 255}, "half-see-through yellow over the planet");
    ExpectPixel(Px(farSide.x), Py(farSide.y), {255, 255, 255, 255}, "the far side hidden by the planet");
    // This point lies on the tilt axis, 1.6 from the centre: beyond the planet's edge at 1 and
    // midway between the ring's radii of 1.2 and 2.0.
    ExpectPixel(Px(1.6f), 540, {128, 128, 0, 255}, "half-see-through yellow over space");
}

// Mainly a picture to look at; the few checks at the end confirm that the comet's tail, the planet
// and the orbit were really drawn.
TEST_F(ParticleLineMeshRenderTest, ShowcaseFrameSavesAsPNG) {
    FrameLight(Vec3(0, 40, 0), Color(0.08f, 0.08f, 0.1f));
    auto bands = MakeTexture(64, 32, [](int x, int y) {
        // Stripes four rows high, with the darker ones changing their red between 170 and 200
        // every eight columns.
        const int band = (y / 4) % 2;
        const int swirl = (x / 8) % 2;
        return band ? Rgba{220, 170, 110, 255} : Rgba{170 + 30 * swirl, 110, 70, 255};
    });
    GameObject* planet = Object("Planet", Vec3(-4, 0.5f, 0), 3.0f);
    auto* mesh = planet->AddComponent<MeshRenderer>();
    mesh->shader = ShaderKind::Lit;
    mesh->texture = bands;
    GameObject* ringGo = Object("Rings", Vec3(-4, 0.5f, 0), 3.0f);
    ringGo->GetTransform()->SetEulerAngles(Vec3(-15, 0, 10));
    auto* ring = ringGo->AddComponent<MeshRenderer>();
    ring->mesh = MeshShape::Ring;
    ring->innerRadius = 0.65f;
    ring->outerRadius = 1.1f;
    ring->transparent = true;
    // Every fifth column is nearly clear, which gives thin gaps between the ring's bands.
    ring->texture = MakeTexture(32, 1, [](int x, int) { return Rgba{230, 210, 160, x % 5 == 0 ? 60 : 170}; });

    auto* orbit = Object("Orbit", Vec3(0))->AddComponent<LineRenderer>();
    std::vector<Vec3> points;
    // The points stop one step short of a full turn, because the loop flag draws the last segment.
    // Repeating the first point as well would add a segment of no length.
    for (int i = 0; i < 96; ++i) {
        const float t = static_cast<float>(i) / 96.0f * 2.0f * Mathf::Pi;
        // An ellipse around (3, 0) with half-axes 4.5 and 2.2. Its first point, at t = 0, is (7.5,
        // 0), which is the orbit pixel checked at the end.
        points.emplace_back(3.0f + 4.5f * std::cos(t), 2.2f * std::sin(t), 0.0f);
    }
    orbit->SetPositions(points);
    orbit->loop = true;
    orbit->SetWidth(0.04f, 0.04f);
    orbit->color = Color(0.6f, 0.8f, 1.0f, 0.7f);

    GameObject* comet = Object("Comet", Vec3(5, 1, 0));
    comet->GetTransform()->SetEulerAngles(Vec3(0, 0, -60));
    // Switched off until the system is fully set up, as in Burst.
    comet->SetActive(false);
    auto* tail = comet->AddComponent<ParticleSystem>();
    tail->rateOverTime = 120.0f;
    tail->startLifetime = MinMaxFloat(0.8f, 1.6f);
    tail->startSpeed = MinMaxFloat(1.0f, 2.0f);
    tail->startSize = MinMaxFloat(0.15f, 0.4f);
    tail->startColor = MinMaxColor(Color(0.6f, 0.8f, 1.0f, 0.8f), Color(1.0f, 1.0f, 1.0f, 0.6f));
    tail->colorOverLifetime.SetKeys({{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}});
    tail->sizeOverLifetime = FloatCurve::TwoKey(1.0f, 0.3f);
    tail->shapeAngle = 12.0f;
    tail->shapeRadius = 0.1f;
    tail->simulationSpace = ParticleSpace::World;
    tail->blend = BlendMode::Additive;
    tail->sortingOrder = 2;
    comet->SetActive(true);
    // A few rocks of an asteroid belt, each seed its own shape.
    auto grey = MakeTexture(4, 4, [](int x, int y) { return (x + y) % 2 ? Rgba{140, 130, 120, 255} : Rgba{110, 100, 95, 255}; });
    for (int i = 0; i < 5; ++i) {
        // The sizes repeat after three rocks: 0.6, 0.75, 0.9, 0.6, 0.75. The turn grows with the
        // index, so neighbours show different sides.
        GameObject* rockGo = Object("Rock", Vec3(-7.5f + 1.1f * static_cast<float>(i), -3.6f, 0), 0.6f + 0.15f * static_cast<float>(i % 3));
        rockGo->GetTransform()->SetEulerAngles(Vec3(20.0f * static_cast<float>(i), 35.0f * static_cast<float>(i), 0));
        auto* rock = rockGo->AddComponent<MeshRenderer>();
        rock->mesh = MeshShape::Rock;
        // Seeds run from 1 to 5, one for each rock.
        rock->rockSeed = i + 1;
        rock->shader = ShaderKind::Lit;
        rock->texture = grey;
    }
    // An Earth lit from its left by a light position: day on the left, city
    // lights on the right.
    GameObject* earthGo = Object("Earth", Vec3(0.5f, -3.0f, 0), 2.4f);
    auto* earth = earthGo->AddComponent<MeshRenderer>();
    earth->shader = ShaderKind::Lit;
    earth->texture = MakeTexture(64, 32, [](int x, int y) {
        const bool land = ((x / 6 + y / 5) % 3) == 0;
        return land ? Rgba{70, 150, 70, 255} : Rgba{30, 80, 200, 255};
    });
    earth->GetMaterial()->SetTexture("_EmissionTex", MakeTexture(64, 32, [](int x, int y) {
        // Black wherever there is no city, so the night side gets light from scattered pixels and
        // stays dark between them.
        return (x * 7 + y * 13) % 11 == 0 ? Rgba{255, 200, 90, 255} : Rgba{0, 0, 0, 255};
    }));
    // A position in the world: 6.5 units left of the Earth's centre at the same height, and 2
    // towards the camera, so part of the visible face is in daylight.
    earth->GetMaterial()->SetVector("_LightPos", Vec4(-6.0f, -3.0f, -2.0f, 0.0f));

    // 90 frames are 1.5 s. At 120 particles a second about 180 have been emitted, and with
    // lifetimes of 0.8 to 1.6 s some have already died, leaving around 140. That is why the check
    // below asks for more than 100.
    TestSupport::StepFrames(kDt, 90);
    Render();
    const std::string png = SaveFrame("lumivarra-particles-lines-meshes");
    EXPECT_GT(tail->ParticleCount(), 100);
    EXPECT_GT(At(Px(-4.0f), Py(0.5f)).r, 60) << "the planet is drawn";
    // The orbit's blue of 1.0 at alpha 0.7 over black gives about 178, well above the limit of
    // 100.
    const Rgba onOrbit = At(Px(7.5f), 540);
    EXPECT_GT(onOrbit.b, 100) << "the orbit's right end: " << Describe(onOrbit);
}

}  // namespace
