// The scene render pass on a headless GL ES 3 context: frames rendered into
// a 1920x1080 offscreen target and checked pixel by pixel. Covers drawing
// without a camera, UI draw order (siblings, canvases, masks), sprite
// sorting and culling, camera clears, and a small scene with a sprite, a lit
// sphere, a UI image and an Italian text (saved as a PNG to look at).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ImageData.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInit.h"
#include "tests/SceneRenderSupport.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using TestSupport::Rgba;

// Renders frames of the current World into a 1920x1080 target.
class SceneRenderTest : public TestSupport::SceneRenderFixture {
protected:
    GameObject* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = World::Get().CreateObject(name);
        go->AddComponent<Canvas>();
        return go;
    }
    // A coloured UI image centred at (x, y) screen pixels.
    Image* MakeImage(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size, Color color) {
        GameObject* go = World::Get().CreateObject(name, parent->GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->GetTransform()->SetPosition(Vec3(centre, 0));
        auto* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    }
    SpriteRenderer* MakeSprite(const std::string& name, Vec3 position, std::shared_ptr<Sprite> sprite, int order = 0) {
        GameObject* go = World::Get().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        sr->sortingOrder = order;
        return sr;
    }

};

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(SceneRenderTest, UIInstallsTheRenderPass) {
    EXPECT_TRUE(UIInit::IsInstalled()) << "installed by the static registrar";
    UIInit::Install();  // a second call changes nothing
    MakeImage("Panel", MakeCanvas(), {960, 540}, {100, 100}, Color(1, 0, 0));
    Render();
    // Drawn once: an overlay drawn twice would still look the same, so count
    // the vertices the renderer was given (one quad).
    EXPECT_EQ(Renderer::Stats().vertices2D, 4);
}

TEST_F(SceneRenderTest, WithoutACameraTheFrameIsBlackAndCanvasesStillDraw) {
    MakeImage("Panel", MakeCanvas(), {960, 540}, {200, 100}, Color(1, 0, 0));
    Render();
    ExpectPixel(960, 540, kRed, "the image");
    ExpectPixel(10, 10, kBlack, "cleared to black");
    ExpectPixel(960, 600, kBlack, "just above the image");
}

TEST_F(SceneRenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    GameObject* canvas = MakeCanvas();
    Image* red = MakeImage("Red", canvas, {900, 540}, {300, 300}, Color(1, 0, 0));
    MakeImage("Green", canvas, {1100, 540}, {300, 300}, Color(0, 1, 0));
    Render();
    ExpectPixel(1000, 540, kGreen, "overlap: the later sibling wins");
    ExpectPixel(800, 540, kRed, "red alone");

    red->GetTransform()->SetAsLastSibling();
    Render();
    ExpectPixel(1000, 540, kRed, "after moving red to the last place");

    // A canvas with a higher sorting order covers both, though created first
    // in the hierarchy's roots order it comes after.
    GameObject* overlay = MakeCanvas("Overlay");
    overlay->GetComponent<Canvas>()->sortingOrder = 1;
    overlay->GetTransform()->SetSiblingIndex(0);
    MakeImage("Blue", overlay, {1000, 540}, {50, 50}, Color(0, 0, 1));
    Render();
    ExpectPixel(1000, 540, kBlue, "the higher canvas");
}

TEST_F(SceneRenderTest, RectMaskClipsDescendantsAndGroupAlphaFades) {
    GameObject* canvas = MakeCanvas();
    Image* viewport = MakeImage("Viewport", canvas, {960, 540}, {200, 200}, Color(0, 0, 1));
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    MakeImage("Content", viewport->GetGameObject(), {960, 540}, {800, 100}, Color(1, 0, 0));
    Image* faded = MakeImage("Faded", canvas, {300, 300}, {100, 100}, Color(1, 1, 1, 0.5f));
    Render();
    ExpectPixel(960, 540, kRed, "content inside the mask");
    ExpectPixel(1200, 540, kBlack, "content outside the mask is clipped");
    ExpectPixel(960, 620, kBlue, "the mask's own image");
    Rgba grey = At(300, 300);
    EXPECT_NEAR(grey.r, 128, 3) << "half-transparent white over black";
    (void)faded;
}

TEST_F(SceneRenderTest, SpritesSortByOrderThenDistanceAndRespectCulling) {
    MakeCamera("Camera", Color(0, 0, 0));
    auto red = SolidSprite(100, kRed), green = SolidSprite(100, kGreen), blue = SolidSprite(100, kBlue);
    // Left: order beats hierarchy and distance.
    MakeSprite("RedOnTop", Vec3(-4, 0, 0), red, 1);
    MakeSprite("GreenBelow", Vec3(-4, 0, -1), green, 0);
    // Middle: equal order, the nearer one is drawn last.
    MakeSprite("NearGreen", Vec3(0, 0, -2), green);
    MakeSprite("FarRed", Vec3(0, 0, 2), red);
    // Right: on layer 9, which the camera does not draw.
    SpriteRenderer* hidden = MakeSprite("Hidden", Vec3(4, 0, 0), blue);
    hidden->GetGameObject()->SetLayer(9);
    Camera::Main()->cullingMask = ~(1u << 9);
    Render();
    ExpectPixel(960 - 400, 540, kRed, "higher sorting order");
    ExpectPixel(960, 540, kGreen, "nearer sprite");
    ExpectPixel(960 + 400, 540, kBlack, "culled layer");
    Camera::Main()->cullingMask = 0xFFFFFFFFu;
    Render();
    ExpectPixel(960 + 400, 540, kBlue, "layer drawn again");
}

TEST_F(SceneRenderTest, CamerasDrawByDepthWithTheirClearFlags) {
    Camera* back = MakeCamera("Back", Color(0, 0, 1));
    back->depth = 0;
    Camera* front = MakeCamera("Front", Color(1, 1, 1));
    front->depth = 1;
    front->clearFlags = CameraClearFlags::Depth;
    front->rect = Rect(0.5f, 0, 0.5f, 1);  // right half of the screen
    MakeSprite("Sprite", Vec3(0, 0, 0), SolidSprite(100, kRed));
    Render();
    ExpectPixel(100, 100, kBlue, "the back camera's clear");
    ExpectPixel(1800, 100, kBlue, "the front camera clears only depth");
    ExpectPixel(910, 540, kRed, "the sprite through the back camera");
    // Through the front camera the sprite is centred in the right half.
    ExpectPixel(960 + 480, 540, kRed, "the sprite through the front camera");
}

TEST_F(SceneRenderTest, SmallSceneRendersSpriteLitSphereImageAndItalianText) {
    Camera* cam = MakeCamera("Main Camera", Color(0.05f, 0.05f, 0.15f));
    (void)cam;
    // A yellow sprite, 1.5 world units (150 px) wide, on the left.
    SpriteRenderer* star = MakeSprite("Star", Vec3(-6, 1, 0), SolidSprite(64, {255, 220, 0, 255}));
    star->GetTransform()->SetLocalScale(Vec3(150.0f / 64.0f));
    // A white lit sphere, 4 units across, on the right; the light travels
    // along +x+z (from behind the camera, on the left), so the sphere's left
    // side is fully lit, its centre less, and its right edge dark.
    GameObject* planet = World::Get().CreateObject("Planet");
    planet->GetTransform()->SetPosition(Vec3(3, 0, 0));
    planet->GetTransform()->SetLocalScale(Vec3(4));
    auto* mesh = planet->AddComponent<MeshRenderer>();
    mesh->shader = ShaderKind::Lit;
    mesh->color = Color(1, 1, 1);
    GameObject* sun = World::Get().CreateObject("Sun");
    sun->GetTransform()->SetEulerAngles(Vec3(0, 45, 0));
    auto* light = sun->AddComponent<Light>();
    light->ambient = Color(0.1f, 0.1f, 0.1f);

    GameObject* canvas = MakeCanvas();
    // A teal panel in the top-left corner, anchored there.
    GameObject* panelGo = World::Get().CreateObject("Panel", canvas->GetTransform());
    auto* panelRt = panelGo->AddComponent<RectTransform>();
    panelRt->SetAnchorMin(Vec2(0, 1));
    panelRt->SetAnchorMax(Vec2(0, 1));
    panelRt->SetPivot(Vec2(0, 1));
    panelRt->SetSizeDelta(Vec2(400, 200));
    panelRt->SetAnchoredPosition(Vec2(40, -40));
    panelGo->AddComponent<Image>()->color = Color(0.0f, 0.6f, 0.6f);
    // The caption along the bottom edge.
    GameObject* captionGo = World::Get().CreateObject("Caption", canvas->GetTransform());
    auto* captionRt = captionGo->AddComponent<RectTransform>();
    captionRt->SetAnchorMin(Vec2(0, 0));
    captionRt->SetAnchorMax(Vec2(1, 0));
    captionRt->SetPivot(Vec2(0.5f, 0));
    captionRt->SetSizeDelta(Vec2(-200, 160));
    captionRt->SetAnchoredPosition(Vec2(0, 40));
    auto* caption = captionGo->AddComponent<Text>();
    caption->text = "Perché è così? Più però";
    caption->fontSize = 80;
    caption->alignment = TextAnchor::MiddleCenter;

    Render();
    const std::string png = (fs::temp_directory_path() / "lumivarra-scene-render.png").string();
    EXPECT_TRUE(SavePNG(png, kW, kH, pixels_.data())) << png;

    ExpectPixel(1900, 600, {13, 13, 38, 255}, "the camera's background");
    ExpectPixel(960 - 600, 540 + 100, {255, 220, 0, 255}, "the sprite's centre");
    ExpectPixel(960 - 600 + 70, 540 + 100, {255, 220, 0, 255}, "inside the sprite's right edge");
    ExpectPixel(960 - 600 + 80, 540 + 100, {13, 13, 38, 255}, "just outside the sprite");
    // The sphere spans x 1060..1460 on screen.
    Rgba lit = At(1100, 540), dark = At(1420, 540), centre = At(1260, 540);
    EXPECT_GT(lit.r, 200) << "lit side " << Describe(lit);
    EXPECT_LT(dark.r, 50) << "dark side " << Describe(dark);
    EXPECT_GT(lit.r, centre.r) << "Lambert falls off towards the terminator";
    EXPECT_GT(centre.r, dark.r);
    ExpectPixel(1260, 540 + 210, {13, 13, 38, 255}, "above the sphere");
    ExpectPixel(40 + 200, 1080 - 40 - 100, {0, 153, 153, 255}, "the panel's centre");
    ExpectPixel(30, 1080 - 30, {13, 13, 38, 255}, "outside the panel's corner");

    // The caption: white glyph pixels inside its rectangle, none above it.
    int white = 0, above = 0;
    for (int y = 40; y < 200; ++y)
        for (int x = 100; x < 1820; ++x)
            if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200) ++white;
    for (int y = 220; y < 300; ++y)
        for (int x = 100; x < 1820; ++x)
            if (At(x, y).g > 200 && At(x, y).b > 200) ++above;
    EXPECT_GT(white, 2000) << "caption glyph pixels";
    EXPECT_EQ(above, 0);
    // Every accented letter came from the font itself, not the missing-glyph box.
    const TextLayout& layout = caption->GetLayout(1.0f);
    int accents = 0;
    for (const LayoutGlyph& g : layout.glyphs)
        if (g.codepoint == U'é' || g.codepoint == U'è' || g.codepoint == U'ì' || g.codepoint == U'ù' ||
            g.codepoint == U'ò')
            ++accents;
    EXPECT_EQ(accents, 5);
    std::shared_ptr<Font> font = Fonts::Default();
    ASSERT_NE(font, nullptr);
    for (char32_t c : std::u32string(U"éèìùò")) EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
    EXPECT_EQ(layout.lineCount, 1);
}

TEST_F(SceneRenderTest, TextIsRasterisedAtTheCanvasPixelScale) {
    Screen::SetSize(1440, 1080);
    GameObject* canvas = MakeCanvas();
    GameObject* go = World::Get().CreateObject("Label", canvas->GetTransform());
    go->AddComponent<RectTransform>()->SetSizeDelta(Vec2(1000, 200));
    auto* text = go->AddComponent<Text>();
    text->text = "Più";
    text->fontSize = 100;
    target_ = RenderTarget::Create(1440, 1080);
    ASSERT_NE(target_, nullptr);
    target_->Bind();
    SceneRenderer::Render(1440, 1080);
    target_->Unbind();
    // The layout drawn was rasterised for 0.75 target pixels per canvas unit.
    EXPECT_FLOAT_EQ(text->LastLayout().rasterScale, 0.75f);
    EXPECT_FLOAT_EQ(text->LastLayout().fontSizeUsed, 100.0f);
    ASSERT_FALSE(text->LastLayout().glyphs.empty());
    // Glyph quads are whole raster pixels: in canvas units, multiples of 1/0.75.
    for (const LayoutGlyph& g : text->LastLayout().glyphs) {
        float px = g.size.y * 0.75f;
        EXPECT_NEAR(px, std::round(px), 1e-3f) << static_cast<int>(g.codepoint);
    }
    const float design = text->GetPreferredHeight();
    EXPECT_GT(design, 80.0f) << "measured in canvas units, whatever the screen";
    EXPECT_LT(design, 200.0f);
}

}  // namespace
