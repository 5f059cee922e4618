// Renderer: clears, 2D batching and blending, sprites, UI images (sliced and
// filled), lit meshes, text layout and drawing, clipping, read-back and PNG
// files. GL tests draw into a 320x180 offscreen target on a headless GL ES 3
// context (SDL offscreen driver); layout and geometry tests need no GL.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlasPage.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 320;
constexpr int kH = 180;
// The text tests read these installed system fonts by absolute path; on a machine without them
// Font::Load gives null and the tests stop at their first assertion.
const char* kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const char* kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Plain ints rather than bytes, so that Near() can subtract two channels and get a negative
// difference instead of a wrapped one.
struct Rgba {
    int r, g, b, a;
};

// A scratch folder removed at the end of the test.
class TempDir {
public:
    // mkdtemp replaces the X characters in place, hence the writable data() pointer, and creates
    // the folder. When it fails path_ stays empty, which is what Ok() reports and what keeps the
    // destructor from removing anything.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "lumivarra-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    bool Ok() const { return !path_.empty(); }

private:
    fs::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    // The listener captures `this`, so the object must stay where it was built until its
    // destructor removes the listener. It must also exist before the call whose message is wanted.
    // Info lines are left out, so a count of lines means warnings and errors only.
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) lines.push_back(text);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A headless GL ES 3.0 context shared by the GL tests of one suite.
class GLContext {
public:
    bool Create() {
        // A driver chosen in the environment wins; offscreen is only the default, so that the
        // tests run without a display.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);  // keep runs hermetic
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
        videoInit_ = true;
        // SDL reads these attributes when the window and its context are created, so they have to
        // be set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        // The window exists only because SDL ties a GL context to one. Its size has no bearing on
        // the results, since the tests draw into a RenderTarget of their own.
        window_ = SDL_CreateWindow("RendererTest", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return Fail("window");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return Fail("GL context");
        SDL_GL_MakeCurrent(window_, context_);
        return true;
    }
    // Releases in the reverse order of creation: context, window, video subsystem. Each step
    // checks what exists, so this also cleans up after a Create() that failed halfway, and the
    // reset fields make a second call do nothing.
    void Destroy() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context_ = nullptr;
        window_ = nullptr;
        videoInit_ = false;
    }
    std::string error;

private:
    // Reads SDL_GetError() at once, before another SDL call can replace the message, and returns
    // false so that a failing step can be written as one return statement.
    bool Fail(const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoInit_ = false;
};

GLContext g_gl;
// Set once per suite. While it is false, SetUp() skips each test and shows the reason kept in
// g_gl.error.
bool g_glReady = false;

// Draws into a 320x180 offscreen target; each test starts a frame cleared to
// opaque black with a pixel camera (0,0 bottom-left .. 320,180).
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::SetPrintLevel(LogLevel::Error);
        // The short circuit matters: Renderer::Init() needs a current GL context, so it runs only
        // once Create() has made one.
        g_glReady = g_gl.Create() && Renderer::Init();
    }
    static void TearDownTestSuite() {
        // The renderer goes first because its GL objects can only be deleted while their context
        // is still alive.
        Renderer::Shutdown();
        g_gl.Destroy();
        g_glReady = false;
        Log::SetPrintLevel(LogLevel::Info);
    }
    void SetUp() override {
        // Skipping in SetUp() keeps the test body from running, but TearDown() still runs, which
        // is why that one checks for a null target.
        if (!g_glReady) GTEST_SKIP() << "no headless GL ES 3 context: " << g_gl.error;
        target = RenderTarget::Create(kW, kH);
        ASSERT_NE(target, nullptr);
        target->Bind();
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    }
    void TearDown() override {
        if (target) target->Unbind();
        target.reset();
    }

    // Ends the frame and reads it back.
    void Finish() {
        // The frame has to be ended first: 2D draws are queued into batches, and pixels read
        // before the last batch is submitted would lack it.
        Renderer::EndFrame();
        ASSERT_TRUE(target->ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH * 4));
    }
    // A pixel of the read-back, x from the left, y from the BOTTOM.
    Rgba At(int x, int y) const {
        // The read-back stores the top row first, so y is turned around: At(0, 0) reads row 179
        // and starts at byte (179 * 320 + 0) * 4 = 229120. Nothing checks the range, so x must
        // stay below kW and y below kH.
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Every channel, alpha included, may differ by `tol` steps out of 255. This absorbs rounding
    // in blending and in the conversion to bytes.
    static bool Near(Rgba p, Rgba q, int tol = 3) {
        return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol &&
               std::abs(p.a - q.a) <= tol;
    }
    static std::string Str(Rgba p) {
        return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
               std::to_string(p.a) + ")";
    }
    static int Brightness(Rgba p) { return (p.r + p.g + p.b) / 3; }
    // Texture from a generator of top-first RGBA pixels.
    template <typename F>
    static std::shared_ptr<Texture> MakeTexture(int w, int h, F colorAt, bool mipmaps = false) {
        // The generator is asked for each texel with y counted from the top, unlike At(), whose y
        // counts from the bottom. A pattern that is red for small y therefore appears red at large
        // y on the target.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba c = colorAt(x, y);  // y from the top
                uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
                d[0] = static_cast<uint8_t>(c.r);
                d[1] = static_cast<uint8_t>(c.g);
                d[2] = static_cast<uint8_t>(c.b);
                d[3] = static_cast<uint8_t>(c.a);
            }
        }
        TextureOptions o;
        o.linear = false;  // exact texels for pixel checks
        o.mipmaps = mipmaps;
        return Texture::FromRGBA(w, h, px.data(), "test", o);
    }

    std::unique_ptr<RenderTarget> target;
    std::vector<uint8_t> pixels;
};

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

}  // namespace

// --- Frame, quads, blending, batching -------------------------------------

TEST_F(RendererTest, BeginFrameClearsToTheGivenColour) {
    // Starts the frame over with another colour than the black of SetUp(). The expected bytes are
    // the fractions times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    Renderer::BeginFrame(kW, kH, Color(0.2f, 0.4f, 0.6f, 1.0f));
    Finish();
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {160, 90}}) {
        EXPECT_TRUE(Near(At(x, y), {51, 102, 153, 255})) << Str(At(x, y));
    }
}

TEST_F(RendererTest, QuadCoversExactlyItsPixelRectangleWithYUp) {
    // The rectangle covers x 40 to 139 and y 30 to 79: its left and bottom edges belong to it,
    // while 40 + 100 = 140 and 30 + 50 = 80 are the first pixels outside. The probes sit on either
    // side of each edge, so a shift of a single pixel shows.
    Renderer::DrawImage(nullptr, Rect(40, 30, 100, 50), Color(1, 0, 0, 1));
    Finish();
    EXPECT_TRUE(Near(At(40, 30), kRed)) << "bottom-left pixel of the rect";
    EXPECT_TRUE(Near(At(139, 79), kRed)) << "top-right pixel of the rect";
    EXPECT_TRUE(Near(At(90, 55), kRed));
    EXPECT_TRUE(Near(At(39, 55), kBlack)) << "left of the rect";
    EXPECT_TRUE(Near(At(140, 55), kBlack)) << "right of the rect";
    EXPECT_TRUE(Near(At(90, 29), kBlack)) << "below the rect";
    EXPECT_TRUE(Near(At(90, 80), kBlack)) << "above the rect";
}

TEST_F(RendererTest, BlendModesCombineWithWhatIsAlreadyThere) {
    struct Case {
        const char* name;
        BlendMode mode;
        Color clear;
        Color draw;
        Rgba expected;
    };
    // Alpha gives source * a + background * (1 - a): red at 0.25 over blue is 255 * 0.25 = 64 red
    // and 255 * 0.75 = 191 blue. Additive keeps the whole background and adds source * a: 0.2 +
    // 0.5 = 0.7 is 179, and with alpha 0.5 it is 0.2 + 0.25 = 0.45, or 115.
    const Case cases[] = {
        {"alpha 50% white over black", BlendMode::Alpha, {0, 0, 0, 1}, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
        {"alpha 25% red over blue", BlendMode::Alpha, {0, 0, 1, 1}, {1, 0, 0, 0.25f}, {64, 0, 191, 255}},
        {"additive grey on dark grey", BlendMode::Additive, {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 1}, {179, 179, 179, 255}},
        {"additive scales by alpha", BlendMode::Additive, {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {115, 115, 115, 255}},
    };
    for (const Case& c : cases) {
        Renderer::BeginFrame(kW, kH, c.clear);
        Renderer::DrawImage(nullptr, Rect(0, 0, kW, kH), c.draw, {}, Mat4(1.0f), c.mode);
        Finish();
        EXPECT_TRUE(Near(At(100, 100), c.expected, 2)) << c.name << ": " << Str(At(100, 100));
    }
    // Premultiplied: a texel (0.5 red, alpha 0.5) already multiplied over blue.
    auto tex = MakeTexture(1, 1, [](int, int) { return Rgba{128, 0, 0, 128}; });
    ASSERT_NE(tex, nullptr);
    Sprite s = *Sprite::FromTexture(tex);
    Renderer::BeginFrame(kW, kH, Color(0, 0, 1, 1));
    Renderer::DrawImage(&s, Rect(0, 0, kW, kH), Color::White(), {}, Mat4(1.0f), BlendMode::Premultiplied);
    Finish();
    EXPECT_TRUE(Near(At(100, 100), {128, 0, 127, 255}, 2)) << "premultiplied: " << Str(At(100, 100));
}

TEST_F(RendererTest, ConsecutiveDrawsShareABatchAndLaterDrawsCoverEarlierOnes) {
    // The three quads overlap by 50 pixels each: x 75 lies in the first and second, x 125 in the
    // second and third. All are untextured with the same blend mode, so they fit in one batch, and
    // their order within it must still decide which one is on top.
    Renderer::DrawImage(nullptr, Rect(0, 0, 100, 100), Color(1, 0, 0, 1));
    Renderer::DrawImage(nullptr, Rect(50, 0, 100, 100), Color(0, 1, 0, 1));
    Renderer::DrawImage(nullptr, Rect(100, 0, 100, 100), Color(0, 0, 1, 1));
    Finish();
    EXPECT_EQ(Renderer::Stats().batches2D, 1);
    EXPECT_TRUE(Near(At(25, 50), kRed));
    EXPECT_TRUE(Near(At(75, 50), kGreen)) << "the second quad covers the first";
    EXPECT_TRUE(Near(At(125, 50), kBlue)) << "the third quad covers the second";

    auto tex = MakeTexture(2, 2, [](int, int) { return Rgba{255, 255, 255, 255}; });
    Sprite s = *Sprite::FromTexture(tex);
    // Starting a frame also restarts the statistics: the 3 counted below are this frame's alone,
    // without the single batch of the frame before.
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::DrawImage(nullptr, Rect(0, 0, 10, 10), Color::White());
    Renderer::DrawImage(&s, Rect(20, 0, 10, 10), Color::White());               // new texture
    Renderer::DrawImage(&s, Rect(40, 0, 10, 10), Color::White(), {}, Mat4(1.0f), BlendMode::Additive);  // new blend
    // Same texture and same blend mode as the call before, so it joins that batch. Four draws thus
    // make three batches: untextured, textured, textured additive.
    Renderer::DrawImage(&s, Rect(60, 0, 10, 10), Color::White(), {}, Mat4(1.0f), BlendMode::Additive);  // same
    Finish();
    EXPECT_EQ(Renderer::Stats().batches2D, 3);
}

// Every flushed batch of a frame goes up in buffers of its own, and frames
// alternate between two sets of them; past the set's size the flushes reuse
// it from the start. Each column here is a batch of its own (the texture
// alternates), more of them than a set holds, over frames that refill the
// same buffers with other colours: every column must keep its own vertices.
TEST_F(RendererTest, EveryBatchOfAFrameKeepsItsOwnVerticesWhateverTheirNumber) {
    auto tex = MakeTexture(1, 1, [](int, int) { return Rgba{255, 255, 255, 255}; });
    ASSERT_NE(tex, nullptr);
    Sprite s = *Sprite::FromTexture(tex);
    // Neighbouring columns and successive frames get different colours, so vertices left from
    // another batch or an earlier frame show up as a mismatch. Column 10 of frame 1, for example,
    // is (70 + 50, 130 + 90, 80 + 10) = (120, 220, 90).
    auto colourOf = [](int frame, int column) {
        return Rgba{(column * 7 + frame * 50) % 256, (column * 13 + 90) % 256, (frame * 80 + column) % 256, 255};
    };
    for (int frame = 0; frame < 3; ++frame) {
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
        for (int x = 0; x < kW; ++x) {
            const Rgba c = colourOf(frame, x);
            // Switching between the sprite and no texture prevents merging, so every column
            // becomes its own batch, 320 in a frame. The texture is plain white and leaves the
            // colour as it is.
            Renderer::DrawImage(x % 2 ? &s : nullptr, Rect(static_cast<float>(x), 0, 1, kH),
                                Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
        }
        // Batches are counted when they are submitted, so the last queued column has to be flushed
        // before the count is read in the middle of the frame.
        Renderer::Flush();
        EXPECT_EQ(Renderer::Stats().batches2D, kW) << "frame " << frame;
        Finish();
        int wrong = 0;
        for (int x = 0; x < kW; ++x) {
            for (int y : {0, kH / 2, kH - 1}) {
                // Every mismatch is counted, but only the first five of a frame are printed, so a
                // broken frame does not bury the log under hundreds of lines.
                if (!Near(At(x, y), colourOf(frame, x), 1) && ++wrong <= 5)
                    ADD_FAILURE() << "frame " << frame << ", column " << x << ", row " << y << ": " << Str(At(x, y))
                                  << " instead of " << Str(colourOf(frame, x));
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
}

// Both index widths are used here: 16-bit for the valid triangle, 32-bit for the refused one. The
// triangle's long side runs from (160, 10) to (100, 70), where x + y = 170, so (110, 20) with a
// sum of 130 is inside and (150, 60) with 210 is outside.
TEST_F(RendererTest, QuadsAndIndexedTrianglesDrawTheirVertices) {
    const Color32 yellow(255, 255, 0, 255);
    Vertex2D quad[4] = {{{10, 10, 0}, {0, 0}, yellow}, {{30, 10, 0}, {1, 0}, yellow},
                        {{30, 30, 0}, {1, 1}, yellow}, {{10, 30, 0}, {0, 1}, yellow}};
    Renderer::DrawQuads(quad, 4, nullptr);
    const Color32 cyan(0, 255, 255, 255);
    Vertex2D tri[3] = {{{100, 10, 0}, {0, 0}, cyan}, {{160, 10, 0}, {0, 0}, cyan}, {{100, 70, 0}, {0, 0}, cyan}};
    const uint16_t idx[3] = {0, 1, 2};
    Renderer::DrawTriangles(tri, 3, idx, 3, nullptr);
    // Index 7 points past the three vertices. The call must be dropped as a whole with a warning,
    // as reading that vertex would leave the caller's array.
    const uint32_t bad[3] = {0, 1, 7};
    LogCapture log;
    Renderer::DrawTriangles(tri, 3, bad, 3, nullptr);  // skipped with a warning
    Finish();
    EXPECT_TRUE(Near(At(20, 20), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(110, 20), {0, 255, 255, 255})) << "inside the triangle";
    EXPECT_TRUE(Near(At(150, 60), kBlack)) << "beyond the triangle's hypotenuse";
    EXPECT_TRUE(log.Contains("out-of-range index"));
}

// An opaque texture drawn with opaque colours is drawn without blending (the
// same pixels, less work for a full-screen backdrop); anything that lets the
// background through still blends.
TEST_F(RendererTest, OpaqueTexturesCoverWhatIsBehindAndAnythingTranslucentStillBlends) {
    const Rgba texel{10, 200, 30, 255};
    auto opaque = MakeTexture(2, 2, [&](int, int) { return texel; });
    // The holed texture keeps the same red, green and blue in its transparent texel. Only the
    // alpha differs, so IsOpaque() has to look at alpha, and drawing must let the red background
    // through on that half.
    auto holed = MakeTexture(2, 1, [&](int x, int) { return x == 0 ? texel : Rgba{10, 200, 30, 0}; });
    ASSERT_TRUE(opaque && holed);
    EXPECT_TRUE(opaque->IsOpaque());
    EXPECT_FALSE(holed->IsOpaque());
    Sprite full = *Sprite::FromTexture(opaque);
    Sprite withHole = *Sprite::FromTexture(holed);
    struct Case {
        const char* name;
        const Sprite* sprite;
        Color tint;
        BlendMode mode;
        Rgba left, right;  // at a quarter and three quarters across
    };
    // The tinted case mixes halves: 10 * 0.5 + 255 * 0.5 = 133 red, 100 green, 15 blue. The
    // additive one reaches 10 + 255 in red, which stops at 255, and keeps green 200 and blue 30.
    // Both would come out as the plain texel if blending were skipped for them.
    const Case cases[] = {
        {"opaque, alpha blending", &full, Color::White(), BlendMode::Alpha, texel, texel},
        {"opaque, premultiplied", &full, Color::White(), BlendMode::Premultiplied, texel, texel},
        {"half-transparent tint", &full, Color(1, 1, 1, 0.5f), BlendMode::Alpha, {133, 100, 15, 255}, {133, 100, 15, 255}},
        {"texture with a transparent texel", &withHole, Color::White(), BlendMode::Alpha, texel, kRed},
        {"additive adds", &full, Color::White(), BlendMode::Additive, {255, 200, 30, 255}, {255, 200, 30, 255}},
    };
    for (const Case& c : cases) {
        Renderer::BeginFrame(kW, kH, Color(1, 0, 0, 1));
        // The quad is 400 wide and hangs over the 320-pixel target, so its two texel columns meet
        // at x = 200, and the probes at 100 and 300 sit in the middle of each.
        Renderer::DrawImage(c.sprite, Rect(0, 0, 400, 100), c.tint, {}, Mat4(1.0f), c.mode);
        Finish();
        EXPECT_TRUE(Near(At(100, 50), c.left, 2)) << c.name << ": " << Str(At(100, 50));
        EXPECT_TRUE(Near(At(300, 50), c.right, 2)) << c.name << ": " << Str(At(300, 50));
    }

    // Rows replaced with transparent ones make the texture blend from then on.
    const uint8_t clearRow[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Here row 0 is the bottom row of the texture. The eight bytes are its two RGBA texels. The
    // sprite made earlier still draws this texture, so it shows the change without being made
    // again.
    opaque->UpdateRows(0, 1, clearRow);
    EXPECT_FALSE(opaque->IsOpaque());
    Renderer::BeginFrame(kW, kH, Color(1, 0, 0, 1));
    Renderer::DrawImage(&full, Rect(0, 0, 400, 100), Color::White());
    Finish();
    EXPECT_TRUE(Near(At(100, 25), kRed, 2)) << "the cleared bottom row shows the background: " << Str(At(100, 25));
    // The upper row was not replaced and keeps its opaque texel, although the texture as a whole
    // now blends.
    EXPECT_TRUE(Near(At(100, 75), texel, 2)) << Str(At(100, 75));
}

// A coverage texture (the glyph atlas's kind: one alpha byte a pixel) draws
// as white with that alpha, so a tint colours it exactly; rows replaced
// later show their new coverage.
TEST_F(RendererTest, CoverageTexturesDrawAsWhiteWithTheirAlphaAndTakeNewRows) {
    // 4 x 2 texels, bottom row first: bottom row coverage 255, 128, 0, 255; top row 0.
    const uint8_t coverage[8] = {255, 128, 0, 255, 0, 0, 0, 0};
    TextureOptions o;
    o.linear = false;
    auto tex = Texture::FromCoverage(4, 2, coverage, "coverage", o);
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->IsOpaque());
    EXPECT_FALSE(tex->HasMipmaps());
    // Drawn on 320 x 100 pixels, each of the 4 x 2 texels covers 80 x 50. The probes at x 40, 120,
    // 200 and 280 and at y 25 and 75 are the texel centres.
    Sprite sprite = *Sprite::FromTexture(tex);
    struct Case {
        const char* name;
        Color tint;
        int x, y;  // pixel of a 320 x 100 quad at the origin
        Rgba expected;
    };
    // Half coverage over red: the white adds 128 to green and blue, while red is 255 on both sides
    // of the mix and stays there, giving (255, 128, 128).
    const Case cases[] = {
        {"full coverage, untinted", Color::White(), 40, 25, {255, 255, 255, 255}},
        {"half coverage over red", Color::White(), 120, 25, {255, 128, 128, 255}},
        {"no coverage shows the background", Color::White(), 200, 25, kRed},
        {"full coverage takes the tint", Color(0, 0, 1, 1), 280, 25, kBlue},
        {"the top row is empty", Color::White(), 40, 75, kRed},
    };
    for (const Case& c : cases) {
        Renderer::BeginFrame(kW, kH, Color(1, 0, 0, 1));
        Renderer::DrawImage(&sprite, Rect(0, 0, 320, 100), c.tint);
        Finish();
        EXPECT_TRUE(Near(At(c.x, c.y), c.expected, 2)) << c.name << ": " << Str(At(c.x, c.y));
    }
    const uint8_t topRow[4] = {0, 0, 0, 255};
    // Row 1 is the top one, and one byte a texel makes four bytes for the row. Only its last texel
    // is now covered.
    tex->UpdateCoverageRows(1, 1, topRow);
    const uint8_t rgbaRow[16] = {};
    // If this all-zero upload were accepted it would wipe the coverage written just before, and
    // the white pixel expected at (280, 75) would be red.
    tex->UpdateRows(1, 1, rgbaRow);  // not a coverage upload: ignored
    Renderer::BeginFrame(kW, kH, Color(1, 0, 0, 1));
    Renderer::DrawImage(&sprite, Rect(0, 0, 320, 100), Color::White());
    Finish();
    EXPECT_TRUE(Near(At(280, 75), {255, 255, 255, 255}, 2)) << Str(At(280, 75));
    EXPECT_TRUE(Near(At(40, 75), kRed, 2)) << Str(At(40, 75));
}

// --- Textures and sprites -------------------------------------------------

// Images are measured by their header before anything is decoded: a 26-byte
// BMP claiming 23058x23020 pixels (and holding none), or any side over the
// GPU's texture limit, is refused with a log line and no allocation for pixels.
TEST(ImageDataTest, ImagesLargerThanTheLimitsAreRefusedBeforeDecoding) {
    // The data files are found beside this source file through __FILE__, so the source tree has to
    // be present where the tests run.
    const std::string huge = (fs::path(__FILE__).parent_path() / "data" / "huge_header.bmp").string();
    int w = 0, h = 0;
    // Probe() must succeed on a file that cannot be decoded, since it only reads the claimed size.
    // At four bytes a pixel, 23058 x 23020 would ask for about 2.1 GB.
    ASSERT_TRUE(ImageData::Probe(huge, &w, &h));
    EXPECT_EQ(w, 23058);
    EXPECT_EQ(h, 23020);
    {
        LogCapture log;
        ImageData image;
        EXPECT_FALSE(ImageData::LoadFile(huge, image));
        EXPECT_TRUE(image.Empty());
        // One refusal gives exactly one line, and it names the size, so whoever reads the log can
        // find the image that is too large.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("23058x23020"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("not decoded"), std::string::npos) << log.lines[0];
    }
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::vector<uint8_t> pixels(8 * 4 * 4, 200);
    const std::string small = (dir / "small.png").string();
    ASSERT_TRUE(SavePNG(small, 8, 4, pixels.data()));
    // The limit is shared by the whole process. It is saved here and put back at the end, or the
    // tiny limits of this test would refuse the images of later tests.
    const int side = ImageData::MaxSide();
    ImageData::SetMaxSide(6);
    {
        LogCapture log;
        ImageData image;
        EXPECT_FALSE(ImageData::LoadFile(small, image)) << "8 pixels wide, over a limit of 6";
        EXPECT_TRUE(log.Contains("not decoded"));
    }
    // A side equal to the limit is accepted; only larger ones are refused. The pixels must then
    // come back as saved, 8 * 4 texels of four bytes each.
    ImageData::SetMaxSide(8);
    ImageData image;
    EXPECT_TRUE(ImageData::LoadFile(small, image));
    EXPECT_EQ(image.rgba.size(), 8u * 4 * 4);
    EXPECT_TRUE(image.rgba == pixels);
    ImageData::SetMaxSide(side);
}

// A PNG chunk whose length claims more than the file holds is refused before
// the decoder sizes a buffer by it (a 2 GB allocation for a few bytes).
TEST(ImageDataTest, MipmapLevelsHalveEachSideDownToOnePixelAndAverageTheirSquares) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> levels;
    };
    // The list starts with the first reduced level, not with the image itself. Each side is halved
    // and rounded down but never goes below 1: 5x3 gives 2x1, then 1x1. A 1x1 image has nothing
    // left to halve, so its list is empty.
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {6, 1, {{3, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        // A flat image checks the averaging at every level: the mean of equal values must be that
        // value, so any rounding drift or read outside the square would move it away from 7.
        std::vector<uint8_t> px(static_cast<size_t>(c.w) * c.h * 4, 7);
        const auto levels = ImageData::MipmapLevels(c.w, c.h, px.data());
        ASSERT_EQ(levels.size(), c.levels.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].size(), static_cast<size_t>(c.levels[i].first) * c.levels[i].second * 4) << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(levels[i].front(), 7) << "a flat image stays flat";
        }
    }
    // 3x2, one channel shown: [10 20 40 / 30 60 80] -> the left 2x2 square's
    // rounded mean; the odd last column falls out, as on the GPU.
    std::vector<uint8_t> px(3 * 2 * 4, 0);
    // Only the red channel is filled. The added 2 rounds to the nearest whole number: 10 + 20 + 30
    // + 60 = 120, and 122 / 4 gives 30. If the column holding 40 and 80 took part, the mean would
    // be higher.
    const uint8_t red[] = {10, 20, 40, 30, 60, 80};
    for (int i = 0; i < 6; ++i) px[static_cast<size_t>(i) * 4] = red[i];
    const auto levels = ImageData::MipmapLevels(3, 2, px.data());
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0][0], 30) << "(10 + 20 + 30 + 60 + 2) / 4";
    ImageData image;
    image.BuildMipmaps();
    EXPECT_TRUE(image.mipmaps.empty()) << "an empty image has none";
}

// An image wanted no larger than a cap keeps the first level that fits as
// its pixels and the smaller levels as its mipmaps; one that fits is left
// as it is.
TEST(ImageDataTest, KeepingLevelsWithinACapStartsAtTheFirstLevelThatFits) {
    struct Case {
        int w, h, cap;
        int keptW, keptH;
        // Counts levels with the full image as 0, while the list from MipmapLevels() starts at
        // level 1. Hence the `keptLevel - 1` when the kept pixels are compared.
        size_t keptLevel;  // 0: unchanged (no mipmaps built)
    };
    // The longer side decides. 64x32 with cap 16 goes to 32x16 and then 16x8, which fits, so level
    // 2 is kept. A cap of 1 needs six halvings of 64, and a cap of 0 leaves the image alone.
    const Case cases[] = {
        {64, 32, 16, 16, 8, 2},
        {64, 32, 20, 16, 8, 2},  // a cap between two levels: the smaller one
        {64, 32, 64, 64, 32, 0},
        {64, 32, 0, 64, 32, 0},  // no cap
        {64, 32, 1, 1, 1, 6},
        {12, 3, 4, 3, 1, 2},  // 12x3 -> 6x1 -> 3x1: the short side stops at 1
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> px(static_cast<size_t>(c.w) * c.h * 4);
        // A varying pattern, so that the levels differ in content and keeping pixels of some other
        // level would be noticed, not only a different size.
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 % 251);
        const auto levels = ImageData::MipmapLevels(c.w, c.h, px.data());
        ImageData image;
        image.width = c.w;
        image.height = c.h;
        image.rgba = PixelBuffer::Copy(px.data(), px.size());
        image.KeepLevelsWithin(c.cap);
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h) + " cap " + std::to_string(c.cap);
        EXPECT_EQ(image.width, c.keptW) << label;
        EXPECT_EQ(image.height, c.keptH) << label;
        if (c.keptLevel == 0) {
            EXPECT_TRUE(image.rgba == px) << label;
            EXPECT_TRUE(image.mipmaps.empty()) << label;
            continue;
        }
        EXPECT_TRUE(image.rgba == levels[c.keptLevel - 1]) << label << ": the level's own pixels";
        // What remains are the levels after the kept one. For 64x32 with cap 16 there are six
        // levels in all; level 2 becomes the image and the other four, 8x4 down to 1x1, become its
        // mipmaps.
        ASSERT_EQ(image.mipmaps.size(), levels.size() - c.keptLevel) << label;
        for (size_t i = 0; i < image.mipmaps.size(); ++i)
            EXPECT_EQ(image.mipmaps[i], levels[c.keptLevel + i]) << label << " level " << i + 1;
    }
}

TEST(ImageDataTest, APngChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::vector<uint8_t> pixels(2 * 2 * 4, 90);
    const std::string file = (dir / "tiny.png").string();
    ASSERT_TRUE(SavePNG(file, 2, 2, pixels.data()));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageData image;
    // The unchanged bytes must load, so that the refusals below can only come from the altered
    // length. It also fills `image`, and the later Empty() checks thus show that a failed load
    // clears earlier pixels.
    ASSERT_TRUE(ImageData::LoadMemory(bytes.data(), bytes.size(), "tiny", image));
    size_t idat = 0;
    // A PNG chunk starts with a four-byte length followed by its four-letter type, so `i` stands
    // at the length field of the chunk when the type matches at i + 4. The search begins after the
    // eight-byte signature, and the bound keeps the comparison inside the file.
    for (size_t i = 8; i + 8 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i + 4], "IDAT", 4) == 0) {
            idat = i;
            break;
        }
    ASSERT_GT(idat, 0u);
    // Two claims: one close to 2 GB, and one of just the file's own size. The second looks
    // harmless but is still more than what is left after the chunk's start, so a check against the
    // total size alone would let it pass.
    for (const uint32_t claim : {0x7FFFFFF0u, static_cast<uint32_t>(bytes.size())}) {
        SCOPED_TRACE(claim);
        std::vector<uint8_t> bad = bytes;
        // PNG lengths are big-endian: the highest byte goes first, so 0x7FFFFFF0 is written as 7F
        // FF FF F0.
        for (int k = 0; k < 4; ++k) bad[idat + k] = static_cast<uint8_t>(claim >> (24 - 8 * k));
        LogCapture log;
        EXPECT_FALSE(ImageData::LoadMemory(bad.data(), bad.size(), "claims", image));
        EXPECT_TRUE(image.Empty());
        EXPECT_TRUE(log.Contains("a PNG chunk claims more bytes than the file holds"));
    }
}

// A JPEG Huffman table with more than 256 codes would overrun the decoder's
// table (found by fuzzing): refused before decoding; a plain JPEG still loads.
// The second file's oversized table lies past the end of a segment whose
// tables claim more bytes than it holds (the decoder reads on); the third
// opens with fill bytes before its start marker.
TEST(ImageDataTest, AJpegHuffmanTableWithTooManyCodesIsRefused) {
    // Each file has to be refused with the same message. A refusal for some other reason would not
    // show that the table was found in all three layouts.
    for (const char* name : {"jpeg_huffman_overflow.jpg", "jpeg_huffman_overread.jpg", "jpeg_huffman_after_fill.jpg"}) {
        SCOPED_TRACE(name);
        const std::string bad = (fs::path(__FILE__).parent_path() / "data" / name).string();
        LogCapture log;
        ImageData image;
        EXPECT_FALSE(ImageData::LoadFile(bad, image));
        EXPECT_TRUE(log.Contains("a JPEG Huffman table holds more than 256 codes"));
    }
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    // The counterpart of the refusals: an ordinary JPEG must still get through the check. Only its
    // size is compared, because JPEG compression does not promise the same pixel values.
    std::vector<uint8_t> pixels(16 * 8 * 4, 120);
    const std::string good = (dir / "good.jpg").string();
    ASSERT_NE(stbi_write_jpg(good.c_str(), 16, 8, 4, pixels.data(), 90), 0);
    ImageData image;
    EXPECT_TRUE(ImageData::LoadFile(good, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
}

TEST_F(RendererTest, TextureFilesLoadWithTheirTopRowAtTheTop) {
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    // 4x4: top half green, bottom half blue.
    std::vector<uint8_t> img(4 * 4 * 4);
    // Rows are written top first, the order SavePNG() expects: y 0 and 1 are green, y 2 and 3 are
    // blue.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &img[(y * 4 + x) * 4];
            p[0] = 0;
            p[1] = y < 2 ? 255 : 0;
            p[2] = y < 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    const std::string good = (dir / "halves.png").string();
    ASSERT_TRUE(SavePNG(good, 4, 4, img.data()));
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is examined.
    std::ofstream(dir / "corrupt.png") << "not an image at all";

    EXPECT_TRUE(Texture::FileLooksLoadable(good));
    EXPECT_FALSE(Texture::FileLooksLoadable((dir / "corrupt.png").string()));
    EXPECT_FALSE(Texture::FileLooksLoadable((dir / "missing.png").string()));
    {
        // Both failures give null, and each leaves a line naming its file, so a picture missing
        // from the screen can be traced from the log.
        LogCapture log;
        EXPECT_EQ(Texture::LoadFile((dir / "missing.png").string()), nullptr);
        EXPECT_EQ(Texture::LoadFile((dir / "corrupt.png").string()), nullptr);
        EXPECT_TRUE(log.Contains("missing.png"));
        EXPECT_TRUE(log.Contains("corrupt.png"));
    }

    auto tex = Texture::LoadFile(good);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 4);
    EXPECT_EQ(tex->Height(), 4);
    // The name is the file name without folder and extension.
    EXPECT_EQ(tex->Name(), "halves");
    auto sprite = Sprite::FromTexture(tex);
    Renderer::DrawImage(sprite.get(), Rect(0, 0, kW, kH), Color::White());
    Finish();
    EXPECT_TRUE(Near(At(160, 170), kGreen, 4)) << "top of the target shows the image's top: " << Str(At(160, 170));
    EXPECT_TRUE(Near(At(160, 10), kBlue, 4)) << "bottom shows the bottom: " << Str(At(160, 10));
}

// The levels are made on the CPU: drawn at an eighth of its size, a texture
// shows the mean of each 8x8 square, the right way up.
TEST_F(RendererTest, AMipmappedTextureDrawnSmallShowsTheMeanOfItsSquaresTheRightWayUp) {
    // 16x16: the top half red and black columns in turn, the bottom half blue.
    auto tex = MakeTexture(16, 16, [](int x, int y) { return y < 8 ? (x % 2 == 0 ? kRed : kBlack) : kBlue; }, true);
    ASSERT_NE(tex, nullptr);
    // Shrunk from 16x16 to 2x2, each target pixel stands for an 8x8 square. Reading the full-size
    // level instead would hit a single column and give pure red or pure black, not the 128 that is
    // the mean of 255 and 0.
    EXPECT_TRUE(tex->HasMipmaps());
    auto sprite = Sprite::FromTexture(tex);
    Renderer::DrawImage(sprite.get(), Rect(10, 10, 2, 2), Color::White());
    Finish();
    EXPECT_TRUE(Near(At(10, 11), Rgba{128, 0, 0, 255}, 2)) << "top: the mean of red and black " << Str(At(10, 11));
    EXPECT_TRUE(Near(At(11, 10), kBlue, 2)) << "bottom: blue " << Str(At(11, 10));
}

// A big image goes up band by band over several frames: the bands land
// where they belong in every level, and one translucent band is enough to
// make the texture blend.
TEST_F(RendererTest, ATextureFilledBandByBandShowsItsImageInEveryLevel) {
    // 16x16, top half green, bottom half blue; the last row translucent in `soft`.
    auto image = [](bool soft) {
        // Rows run top first. In the soft variant only y = 15 is translucent, a row that travels
        // in the last band alone.
        std::vector<uint8_t> px(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* p = &px[static_cast<size_t>(y * 16 + x) * 4];
                p[0] = 0;
                p[1] = y < 8 ? 255 : 0;
                p[2] = y < 8 ? 0 : 255;
                p[3] = soft && y == 15 ? 128 : 255;
            }
        return px;
    };
    TextureOptions o;
    o.linear = false;
    o.mipmaps = true;
    std::shared_ptr<Texture> textures[2];
    for (int soft = 0; soft < 2; ++soft) {
        const std::vector<uint8_t> px = image(soft != 0);
        auto tex = Texture::Allocate(16, 16, "bands", o);
        ASSERT_NE(tex, nullptr);
        // Five levels count the full one: 16, 8, 4, 2 and 1 pixels a side.
        ASSERT_EQ(tex->LevelCount(), 5);
        // Bands of five rows start at 0, 5, 10 and 15. Sixteen is not a multiple of five, so the
        // last band is a single row, and min() keeps it from reading past the image. Unlike
        // UpdateRows(), row 0 is the image's top row here.
        for (int row = 0; row < 16; row += 5) tex->UploadBand(0, row, std::min(5, 16 - row), px.data() + row * 16 * 4);
        const auto levels = ImageData::MipmapLevels(16, 16, px.data());
        for (size_t i = 0; i < levels.size(); ++i) {
            // Allocate() only reserves the smaller levels; nothing derives them from level 0, so
            // each is made on the CPU and uploaded as one band. List index i is texture level i +
            // 1.
            int w = 0, h = 0;
            tex->LevelSize(static_cast<int>(i) + 1, w, h);
            tex->UploadBand(static_cast<int>(i) + 1, 0, h, levels[i].data());
        }
        // The first bands of the soft image are fully opaque, so the answer must come from all
        // bands together: the one translucent row at the end turns it.
        EXPECT_EQ(tex->IsOpaque(), soft == 0);
        textures[soft] = tex;
    }
    auto sprite = Sprite::FromTexture(textures[0]);
    // Drawn at its own size the sprite shows level 0; drawn at 2x2 it shows a reduced one. Green
    // above blue in both places proves that the bands of every level landed the same way up.
    Renderer::DrawImage(sprite.get(), Rect(0, 0, 16, 16), Color::White());
    Renderer::DrawImage(sprite.get(), Rect(40, 40, 2, 2), Color::White());
    Finish();
    for (auto [x, y, want] : {std::tuple{3, 12, kGreen}, std::tuple{3, 3, kBlue}, std::tuple{40, 41, kGreen}, std::tuple{41, 40, kBlue}})
        EXPECT_TRUE(Near(At(x, y), want, 2)) << x << "," << y << ": " << Str(At(x, y));
}

TEST_F(RendererTest, SpriteIsSizedByPixelsPerUnitAroundItsPivotAndFlipsAboutIt) {
    // 64x32 pixels, left half red, right half blue, at 32 pixels per unit:
    // 2 x 1 world units. The camera shows 10 x 5.625 units (32 pixels per unit).
    auto tex = MakeTexture(64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
    auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), Vec2(0, 0), 32.0f);
    // The size in world units is pixels divided by pixels per unit: 64 / 32 = 2 and 32 / 32 = 1.
    EXPECT_EQ(sprite->WorldSize(), Vec2(2, 1));
    const Mat4 proj = glm::ortho(-5.0f, 5.0f, -2.8125f, 2.8125f, -10.0f, 10.0f);
    Renderer::SetCamera(Mat4(1.0f), proj);
    Renderer::DrawSprite(*sprite, Mat4(1.0f), Color::White());
    Finish();
    // Pivot (0, 0) at the origin = pixel (160, 90): the sprite spans x 160..224, y 90..122.
    EXPECT_TRUE(Near(At(162, 92), kRed));
    EXPECT_TRUE(Near(At(221, 119), kBlue));
    EXPECT_TRUE(Near(At(226, 100), kBlack)) << "right of the sprite";
    EXPECT_TRUE(Near(At(180, 124), kBlack)) << "above the sprite";
    EXPECT_TRUE(Near(At(158, 100), kBlack)) << "left of the pivot";

    // A flip keeps the pivot where it is. With the pivot on the sprite's left edge, the whole
    // picture swings over to the other side: what spanned x 160 to 224 now spans 96 to 160, and
    // red stays next to the pivot.
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::SetCamera(Mat4(1.0f), proj);
    Renderer::DrawSprite(*sprite, Mat4(1.0f), Color::White(), /*flipX=*/true);
    Finish();
    // Mirrored about the pivot: spans x 96..160, red now on the right.
    EXPECT_TRUE(Near(At(157, 100), kRed));
    EXPECT_TRUE(Near(At(99, 100), kBlue));
    EXPECT_TRUE(Near(At(163, 100), kBlack));
}

TEST_F(RendererTest, SlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    // 30x30: 10-pixel red corners, green edges, blue centre; 10-pixel borders.
    auto tex = MakeTexture(30, 30, [](int x, int y) {
        // A texel near an edge in both directions is a corner, near an edge in only one it is a
        // border, otherwise it is the centre.
        bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
        return ex && ey ? kRed : (ex || ey ? kGreen : kBlue);
    });
    auto sprite = Sprite::Create(tex, Rect(0, 0, 30, 30), Vec2(0.5f), 100.0f, Vec4(10, 10, 10, 10));
    ImageOptions sliced;
    sliced.type = ImageType::Sliced;
    Renderer::DrawImage(sprite.get(), Rect(20, 20, 240, 120), Color::White(), sliced);
    Finish();
    EXPECT_TRUE(Near(At(22, 22), kRed)) << "bottom-left corner";
    EXPECT_TRUE(Near(At(257, 137), kRed)) << "top-right corner";
    // This pixel lies 15 to the right and 5 up from the image's corner: past the 10-pixel corner
    // piece but still inside the bottom border.
    EXPECT_TRUE(Near(At(35, 25), kGreen)) << "bottom edge starts 10 pixels in: " << Str(At(35, 25));
    EXPECT_TRUE(Near(At(25, 80), kGreen)) << "left edge";
    EXPECT_TRUE(Near(At(140, 80), kBlue)) << "stretched centre";

    // The same sprite stretched as a simple image has 80-pixel corners.
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    // As a simple image the 30-pixel texture is stretched 8 times across and 4 times up, so the
    // red corner grows to 80 x 40 pixels and now covers the pixel that was green.
    Renderer::DrawImage(sprite.get(), Rect(20, 20, 240, 120), Color::White());
    Finish();
    EXPECT_TRUE(Near(At(35, 25), kRed));
}

TEST_F(RendererTest, FilledImagesRevealTheExpectedPart) {
    // Rect 200x120 at (60, 30); probes at the centres of its four quadrants,
    // plus two probes either side of the bottom-left to top-right diagonal.
    const Rect rect(60, 30, 200, 120);
    // Takes fractions of the rectangle and gives a target pixel: (0.25, 0.25) is (60 + 50, 30 +
    // 30) = (110, 60). Fractions outside 0 to 1 give points outside the rectangle, which the last
    // check of each case uses.
    auto at = [&](float fx, float fy) { return std::pair<int, int>(int(rect.x + fx * rect.width), int(rect.y + fy * rect.height)); };
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        bool bl, br, tl, tr;  // expected filled at each quadrant centre
    };
    // What an origin number means depends on the method: 0 is the bottom for the radial 360 and
    // 180 fills but the left for the horizontal one. Three quarters clockwise from the top passes
    // the top-right, bottom-right and bottom-left quadrants and leaves the top-left one empty.
    // Amounts 0 and 1 are the ends where the whole image is absent or present.
    const Case cases[] = {
        {"radial 360 from bottom, a quarter clockwise", FillMethod::Radial360, 0, 0.25f, true, true, false, false, false},
        {"radial 360 from bottom, a quarter counter-clockwise", FillMethod::Radial360, 0, 0.25f, false, false, true, false, false},
        {"radial 360 from top, three quarters clockwise", FillMethod::Radial360, 2, 0.75f, true, true, true, false, true},
        {"radial 180 from bottom, half clockwise", FillMethod::Radial180, 0, 0.5f, true, true, false, true, false},
        {"radial 180 from left, half clockwise", FillMethod::Radial180, 1, 0.5f, true, false, false, true, true},
        {"horizontal from the left, half", FillMethod::Horizontal, 0, 0.5f, true, true, false, true, false},
        {"horizontal from the right, half", FillMethod::Horizontal, 1, 0.5f, true, false, true, false, true},
        {"vertical from the top, half", FillMethod::Vertical, 1, 0.5f, true, false, false, true, true},
        {"nothing at zero", FillMethod::Radial360, 0, 0.0f, true, false, false, false, false},
        {"everything at one", FillMethod::Radial180, 3, 1.0f, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        ImageOptions o;
        o.type = ImageType::Filled;
        o.fillMethod = c.method;
        o.fillOrigin = c.origin;
        o.fillAmount = c.amount;
        o.fillClockwise = c.clockwise;
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
        Renderer::DrawImage(nullptr, rect, Color::White(), o);
        Finish();
        auto filled = [&](float fx, float fy) {
            auto [x, y] = at(fx, fy);
            // The image is white on black, so any limit well between the two works; a probe is
            // simply filled or not.
            return Brightness(At(x, y)) > 200;
        };
        EXPECT_EQ(filled(0.25f, 0.25f), c.bl) << c.name << ": bottom-left quadrant";
        EXPECT_EQ(filled(0.75f, 0.25f), c.br) << c.name << ": bottom-right quadrant";
        EXPECT_EQ(filled(0.25f, 0.75f), c.tl) << c.name << ": top-left quadrant";
        EXPECT_EQ(filled(0.75f, 0.75f), c.tr) << c.name << ": top-right quadrant";
        EXPECT_FALSE(filled(-0.05f, 0.5f)) << c.name << ": nothing outside the rect";
    }
    // Radial 90 from the bottom-left corner, half clockwise: from straight up
    // down to the diagonal, i.e. the triangle above the diagonal.
    ImageOptions o;
    o.type = ImageType::Filled;
    o.fillMethod = FillMethod::Radial90;
    o.fillOrigin = 0;
    o.fillAmount = 0.5f;
    // A square, so that half of the quarter turn ends exactly on its 45-degree diagonal. The
    // probes are 20 right and 80 up, above that line, and 80 right and 20 up, below it.
    const Rect square(100, 40, 100, 100);
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::DrawImage(nullptr, square, Color::White(), o);
    Finish();
    EXPECT_GT(Brightness(At(120, 120)), 200) << "above the diagonal";
    EXPECT_LT(Brightness(At(180, 60)), 50) << "below the diagonal";
}

TEST(ImageGeometryTest, PreserveAspectFitsTheSpriteCentred) {
    // The tighter side sets the scale and the spare room is split evenly. A square sprite in
    // 200x100 becomes 100x100 with 50 free on each side. A 2:1 sprite in 100x300 becomes 100x50,
    // and y is 10 + (300 - 50) / 2 = 135.
    Rect fitted = ImageGeometry::FitAspect(Rect(0, 0, 200, 100), 50, 50);
    EXPECT_EQ(fitted, Rect(50, 0, 100, 100));
    fitted = ImageGeometry::FitAspect(Rect(10, 10, 100, 300), 200, 100);
    EXPECT_EQ(fitted, Rect(10, 135, 100, 50));
}

// --- Meshes and materials -------------------------------------------------

TEST_F(RendererTest, LitSphereIsBrighterOnTheSideFacingTheLight) {
    auto sphere = Mesh::Sphere();
    Material lit(ShaderKind::Lit, Color(0.8f, 0.8f, 0.8f, 1));
    LightState light;
    // The direction is the way the light travels, not where it comes from, so the lit side is the
    // one facing against the vector.
    light.direction = Vec3(-1, 0, 0);  // travels towards -x: lights the +x side
    light.ambient = Color(0.1f, 0.1f, 0.1f, 1);
    // Orthographic camera at +z looking down -z, 1.8 units tall.
    Renderer::SetCamera(glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0)),
                        glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));
    Renderer::DrawMesh(*sphere, lit, glm::scale(Mat4(1.0f), Vec3(1.6f)), light);
    Finish();
    // The sphere (radius 0.8 units = 80 px) is centred at (160, 90).
    const int litSide = Brightness(At(220, 90)), farSide = Brightness(At(100, 90)), middle = Brightness(At(160, 90));
    EXPECT_GT(litSide, 150) << Str(At(220, 90));
    // Ambient light of 0.1 on the 0.8 albedo leaves about 0.08, or 20 of 255, so a limit of 40
    // leaves no room for direct light.
    EXPECT_LT(farSide, 40) << "only ambient on the far side: " << Str(At(100, 90));
    EXPECT_GT(litSide, middle) << "light falls off towards the terminator";
    EXPECT_TRUE(Near(At(10, 10), kBlack)) << "outside the sphere";
    EXPECT_EQ(Renderer::Stats().meshes, 1);
}

// The shader compiler's state is let go once every program is built; a
// renderer started afterwards compiles its programs again and draws with
// them. Releasing twice without a compile between has nothing to free.
TEST_F(RendererTest, ProgramsCompiledAfterTheShaderCompilerIsReleasedStillDraw) {
    // One program a call (one for each kind of mesh shading, less those
    // earlier draws built), then none.
    int built = 0;
    while (built < 10 && Renderer::BuildProgramsAhead()) ++built;
    EXPECT_LE(built, 3) << "at most the unlit, lit and night-lit mesh programs";
    EXPECT_FALSE(Renderer::BuildProgramsAhead()) << "the mesh programs are built already";
    Renderer::ReleaseShaderCompiler();
    EXPECT_FALSE(Renderer::ReleaseShaderCompiler()) << "nothing was compiled since the release";

    // SetUp() already began a frame and bound a target. Both are wound up before the renderer is
    // shut down, so that no frame is left open and the target's GL objects go while nothing uses
    // them.
    Renderer::EndFrame();
    target->Unbind();
    target.reset();
    Renderer::Shutdown();
    ASSERT_TRUE(Renderer::Init()) << "the 2D program compiles with the compiler released";
    int rebuilt = 0;
    while (rebuilt < 10 && Renderer::BuildProgramsAhead()) ++rebuilt;
    // After a restart the count is exact: no draw has built anything yet, whatever tests came
    // before.
    EXPECT_EQ(rebuilt, 3) << "a new renderer builds its mesh programs again";
    EXPECT_TRUE(Renderer::ReleaseShaderCompiler()) << "the programs were compiled from their sources";
    // The fixture's target was given up above. A new one takes its place, so Finish() and
    // TearDown() work as they do in the other tests.
    target = RenderTarget::Create(kW, kH);
    ASSERT_NE(target, nullptr);
    target->Bind();
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    // Queued under the frame's pixel camera, before SetCamera() changes it. That the quad still
    // appears at pixels 0 to 40 shows that a 2D draw keeps the camera in force when it was issued.
    Renderer::DrawImage(nullptr, Rect(0, 0, 40, 30), Color(1, 0, 0, 1));
    Renderer::SetCamera(glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0)),
                        glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));
    Renderer::DrawMesh(*Mesh::Sphere(), Material(ShaderKind::Unlit, Color(0, 1, 0, 1)), glm::scale(Mat4(1.0f), Vec3(1.6f)),
                       LightState{});
    Finish();
    EXPECT_TRUE(Near(At(10, 10), kRed)) << "the quad: " << Str(At(10, 10));
    EXPECT_TRUE(Near(At(160, 90), kGreen)) << "the sphere's centre: " << Str(At(160, 90));
    EXPECT_TRUE(Near(At(300, 170), kBlack)) << "outside both: " << Str(At(300, 170));
    EXPECT_FALSE(Renderer::ReleaseShaderCompiler()) << "drawing compiled nothing new";
}

// How wide a sphere is drawn: under an orthographic camera its radius in
// pixels; under a perspective one it shrinks with the distance; behind the
// camera it has no size.
TEST_F(RendererTest, ProjectedRadiusFollowsTheCameraAndIsEndlessBehindIt) {
    const Mat4 eye = glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    Renderer::SetCamera(eye, glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));  // 100 px a unit
    // Without perspective depth plays no part: 180 pixels over 1.8 units are 100 a unit, so 0.8
    // gives 80 here and 0.1 gives 10 below, wherever the sphere stands.
    EXPECT_NEAR(Renderer::ProjectedRadiusPixels(Vec3(0), 0.8f), 80.0f, 0.01f);
    EXPECT_NEAR(Renderer::ProjectedRadiusPixels(Vec3(1, 0.5f, -3), 0.1f), 10.0f, 0.01f);
    // 90 degrees tall over 180 pixels: at distance d a unit spans 90 / d pixels.
    Renderer::SetCamera(eye, glm::perspective(glm::radians(90.0f), 16.0f / 9.0f, 0.1f, 100.0f));
    // The eye is at z 5. The sphere at the origin is 5 away and gets 90 / 5 = 18 pixels a unit;
    // the one at z -5 is 10 away and gets 90 / 10 = 9.
    EXPECT_NEAR(Renderer::ProjectedRadiusPixels(Vec3(0), 1.0f), 18.0f, 0.05f);
    EXPECT_NEAR(Renderer::ProjectedRadiusPixels(Vec3(0, 0, -5), 1.0f), 9.0f, 0.05f);
    // At z 8 the centre lies behind the eye, where dividing by the distance has no meaning; the
    // answer is infinity, so a caller has to be ready for a value that is not finite.
    EXPECT_EQ(Renderer::ProjectedRadiusPixels(Vec3(0, 0, 8), 1.0f), std::numeric_limits<float>::infinity());
    Finish();
}

TEST_F(RendererTest, EmissionTextureGlowsOnlyOnTheNightSide) {
    auto sphere = Mesh::Sphere(32, 16);
    auto nightLights = MakeTexture(2, 2, [](int, int) { return Rgba{255, 160, 0, 255}; });
    Material earth(ShaderKind::Lit, Color(0.5f, 0.5f, 0.5f, 1));
    earth.SetTexture("_EmissionTex", nightLights);
    // The light now travels towards +x, so the left half is day and the right half night. Ambient
    // is black, which leaves the emission texture as the only source of colour on the night side.
    LightState light;
    light.direction = Vec3(1, 0, 0);  // from the left this time
    light.ambient = Color(0, 0, 0, 1);
    Renderer::SetCamera(glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0)),
                        glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));
    Renderer::DrawMesh(*sphere, earth, glm::scale(Mat4(1.0f), Vec3(1.6f)), light);
    Finish();
    Rgba day = At(100, 90), night = At(220, 90);
    // Grey has equal red and green. The texture's red is 95 above its green, so any real share of
    // glow on the day side would break the tolerance of 8.
    EXPECT_NEAR(day.r, day.g, 8) << "day side is the grey albedo, no glow: " << Str(day);
    EXPECT_GT(night.r, 200) << "night side glows: " << Str(night);
    EXPECT_LT(night.b, 30) << Str(night);

    // "_LightDir" on the material overrides the frame's light direction.
    earth.SetVector("_LightDir", Vec4(-1, 0, 0, 0));
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::SetCamera(glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0)),
                        glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));
    Renderer::DrawMesh(*sphere, earth, glm::scale(Mat4(1.0f), Vec3(1.6f)), light);
    Finish();
    EXPECT_GT(At(100, 90).r, 200) << "the glow moved to the left: " << Str(At(100, 90));
}

TEST_F(RendererTest, OpaqueMeshHidesWhatIsBehindItAndDepthTested2DToo) {
    auto quad = Mesh::Quad();
    Material red(ShaderKind::Unlit, Color(1, 0, 0, 1));
    Material green(ShaderKind::Unlit, Color(0, 1, 0, 1));
    Renderer::SetCamera(glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0)),
                        glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f));
    LightState light;
    // Near quad first, far quad second: the far one must not show through.
    Renderer::DrawMesh(*quad, red, glm::translate(Mat4(1.0f), Vec3(0, 0, 1)), light);
    Renderer::DrawMesh(*quad, green, glm::translate(glm::scale(Mat4(1.0f), Vec3(2, 2, 1)), Vec3(0, 0, -1)), light);
    // A depth-tested world sprite behind the red quad is hidden there too.
    Renderer::SetDepthTest2D(true);
    // At 100 pixels per unit, 320 x 180 becomes 3.2 x 1.8 units, the camera's whole view, so one
    // sprite can be checked both behind the red quad and beside it. It has no texture and is drawn
    // in the plain tint.
    auto white = Sprite::Create(nullptr, Rect(0, 0, 320, 180), Vec2(0.5f), 100.0f);
    Renderer::DrawSprite(*white, glm::translate(Mat4(1.0f), Vec3(0, 0, 0)), Color(0, 0, 1, 1));
    Finish();
    EXPECT_TRUE(Near(At(160, 90), kRed)) << Str(At(160, 90));
    EXPECT_TRUE(Near(At(160 + 75, 90), kBlue)) << "sprite in front of the far quad: " << Str(At(235, 90));
}

// An opaque closed mesh seen from outside is drawn with its front faces
// only (half the fill work); the picture is the one both sides gave, and
// whatever may show its inside still draws both sides.
TEST_F(RendererTest, OpaqueSpheresSeenFromOutsideSkipTheirBackFacesAndLookTheSame) {
    // The covered pixels tell whether back faces were drawn, which the picture of an opaque sphere
    // cannot: they would be hidden anyway. The switch is global and is turned off again at the
    // end.
    Renderer::SetCoverageCounting(true);
    auto sphere = Mesh::Sphere();
    LightState light;
    const Mat4 ortho = glm::ortho(-1.6f, 1.6f, -0.9f, 0.9f, 0.1f, 20.0f);
    const Mat4 eye = glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    // The sphere's outline on the target, about 20106 pixels. Front faces alone cover it once,
    // both sides twice.
    const double disc = Mathf::Pi * 80.0 * 80.0;  // radius 0.8 units = 80 px
    struct Case {
        const char* name;
        bool transparent;
        Vec3 scale;
        double sides;  // how many times the disc is covered
    };
    // A negative scale on one axis reverses the winding of the triangles, so what counts as a
    // front face has to be swapped with it; otherwise the near half would be dropped and the far
    // half kept.
    const Case cases[] = {
        {"opaque", false, Vec3(1.6f), 1},
        {"opaque, mirrored by a negative scale", false, Vec3(-1.6f, 1.6f, 1.6f), 1},
        {"transparent: both sides blend", true, Vec3(1.6f), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material red(ShaderKind::Unlit, Color(1, 0, 0, c.transparent ? 0.5f : 1.0f));
        red.transparent = c.transparent;
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
        Renderer::SetCamera(eye, ortho);
        Renderer::DrawMesh(*sphere, red, glm::scale(Mat4(1.0f), c.scale), light);
        // Opaque and blended pixels are added together, because the cases differ in which of the
        // two counters their draw goes to.
        const double covered = Renderer::Stats().pixelsOpaque + Renderer::Stats().pixelsBlended;
        Finish();
        // One percent is allowed because the mesh has flat faces, so its outline is a polygon
        // slightly smaller than the true circle.
        EXPECT_NEAR(covered, c.sides * disc, 0.01 * c.sides * disc);
        // The radius is 80 pixels, so 75 from the centre is just inside the rim and 85 just
        // outside.
        const Rgba centre = At(160, 90), inside = At(160 + 75, 90), outside = At(160 + 85, 90);
        EXPECT_GT(centre.r, c.transparent ? 100 : 250) << Str(centre);
        EXPECT_GT(inside.r, c.transparent ? 100 : 250) << "near the rim: " << Str(inside);
        EXPECT_TRUE(Near(outside, kBlack)) << Str(outside);
    }

    // The side facing the camera shows, under a right-handed view and under
    // the scene's left-handed camera (at -z looking towards +z): a texture red
    // on its first half (u < 0.5, the +z side) and green on the other.
    auto halves = MakeTexture(4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    Material textured(ShaderKind::Unlit, Color(1, 1, 1, 1), halves);
    struct View {
        const char* name;
        Mat4 view;
        Rgba facing;
    };
    // The second view contains a mirror in z, which reverses the winding just as a mirrored model
    // does. If only the model matrix were considered, the sphere's far side would be drawn here
    // and the centre would be red instead of green.
    const View views[] = {
        {"right-handed, from +z", eye, kRed},
        {"left-handed, from -z", glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::translate(Mat4(1.0f), Vec3(0, 0, 5)), kGreen},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
        Renderer::SetCamera(v.view, ortho);
        Renderer::DrawMesh(*sphere, textured, glm::scale(Mat4(1.0f), Vec3(1.6f)), light);
        Finish();
        EXPECT_TRUE(Near(At(160, 90), v.facing)) << Str(At(160, 90));
    }

    // A sphere wholly outside the view is not drawn at all; one that only
    // reaches into it is.
    struct Place {
        const char* name;
        Vec3 position;
        bool drawn;
    };
    // The view reaches 1.6 units sideways and 0.9 up, and the sphere's radius is 0.8. At x -2.5
    // its edge is at -1.7, outside; at -2.3 it is at -1.5, which is 10 pixels into the target. At
    // y 1.8 its lowest point is 1.0, above the view.
    const Place places[] = {
        {"left of the view", Vec3(-2.5f, 0, 0), false},
        {"above it", Vec3(0, 1.8f, 0), false},
        {"behind the camera", Vec3(0, 0, 10), false},
        {"beyond the far plane", Vec3(0, 0, -20), false},
        {"its edge just inside, on the left", Vec3(-2.3f, 0, 0), true},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        Material red(ShaderKind::Unlit, Color(1, 0, 0, 1));
        Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
        Renderer::SetCamera(eye, ortho);
        Renderer::DrawMesh(*sphere, red, glm::translate(Mat4(1.0f), p.position) * glm::scale(Mat4(1.0f), Vec3(1.6f)),
                           light);
        // The two counters complement each other: a mesh left out for being outside the view is
        // not counted as drawn but appears in meshesOutside.
        EXPECT_EQ(Renderer::Stats().meshes, p.drawn ? 1 : 0);
        EXPECT_EQ(Renderer::Stats().meshesOutside, p.drawn ? 0 : 1);
        Finish();
        if (p.drawn) {
            EXPECT_TRUE(Near(At(2, 90), kRed)) << Str(At(2, 90));
        }
    }

    // A camera inside the sphere sees its inside: nothing is culled.
    Material green(ShaderKind::Unlit, Color(0, 1, 0, 1));
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::SetCamera(eye, glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f));
    // The scaled sphere has a radius of 5 units around the eye itself, so every view ray meets
    // only back faces. If those were skipped as for a sphere seen from outside, the frame would
    // stay black.
    Renderer::DrawMesh(*sphere, green, glm::translate(Mat4(1.0f), Vec3(0, 0, 5)) * glm::scale(Mat4(1.0f), Vec3(10.0f)),
                       light);
    Finish();
    EXPECT_TRUE(Near(At(160, 90), kGreen)) << "the inside, all around: " << Str(At(160, 90));
    EXPECT_TRUE(Near(At(5, 5), kGreen)) << Str(At(5, 5));
    Renderer::SetCoverageCounting(false);
}

// The covered-pixel counters: every draw's area on the target, clipped to
// the viewport and the clip rectangle, counted once per layer, blended and
// opaque apart; clears apart. Nothing is counted while counting is off.
TEST_F(RendererTest, CoverageCountsThePixelsEachDrawCoversOnTheTarget) {
    auto opaque = MakeTexture(2, 2, [](int, int) { return Rgba{255, 255, 255, 255}; });
    auto opaqueSprite = Sprite::Create(opaque, Rect(0, 0, 2, 2), Vec2(0.5f), 100.0f);
    struct Case {
        const char* name;
        std::function<void()> draw;
        double opaque, blended, cleared;
    };
    // The whole target, 320 * 180 = 57600 pixels. BeginFrame() clears it once, so this appears as
    // the cleared count in every case, even when nothing is drawn.
    const double full = kW * kH;
    // Only what lands on the target counts: the image at x -50 shows 50 of its 100 columns, 50 *
    // 50 = 2500, and the clip rectangle leaves 20 * 5 = 100. Overlap is not merged, so two 100x100
    // images give 20000 although they share 2500 pixels.
    const Case cases[] = {
        {"nothing drawn: the frame's clear", [] {}, 0, 0, full},
        {"a translucent 100 x 50 image", [] { Renderer::DrawImage(nullptr, Rect(40, 30, 100, 50), Color(1, 0, 0, 0.5f)); },
         0, 5000, full},
        {"an opaque image over the whole target",
         [&] { Renderer::DrawImage(opaqueSprite.get(), Rect(0, 0, kW, kH), Color(1, 1, 1, 1)); }, full, 0, full},
        {"half off the target", [] { Renderer::DrawImage(nullptr, Rect(-50, 10, 100, 50), Color(1, 1, 1, 0.5f)); }, 0,
         2500, full},
        {"inside a clip rectangle",
         [] {
             Renderer::PushClipRect(PixelRect{10, 10, 20, 5});
             Renderer::DrawImage(nullptr, Rect(0, 0, kW, kH), Color(1, 1, 1, 0.5f));
             Renderer::PopClipRect();
         },
         0, 100, full},
        {"two overlapping layers count twice",
         [] {
             Renderer::DrawImage(nullptr, Rect(0, 0, 100, 100), Color(1, 1, 1, 0.5f));
             Renderer::DrawImage(nullptr, Rect(50, 50, 100, 100), Color(1, 1, 1, 0.5f));
         },
         0, 20000, full},
        {"a camera's clear of its viewport",
         [] {
             Renderer::SetViewport(PixelRect{0, 0, 160, 90});
             Renderer::Clear(true, Color(0, 0, 0, 1), true);
             // Puts the full viewport back, so that the case leaves the drawing area as it found
             // it.
             Renderer::SetViewport(PixelRect{0, 0, kW, kH});
         },
         0, 0, full + 160 * 90},
    };
    for (bool counting : {true, false}) {
        Renderer::SetCoverageCounting(counting);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (counting ? "" : ", counting off"));
            Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
            c.draw();
            // Queued 2D draws reach the counters only when their batch is submitted; without this
            // the case would read zeros.
            Renderer::Flush();
            const RenderStats stats = Renderer::Stats();
            // With counting off every expected number becomes 0, the frame's own clear included.
            const double k = counting ? 1.0 : 0.0;
            EXPECT_NEAR(stats.pixelsOpaque, k * c.opaque, 0.5);
            EXPECT_NEAR(stats.pixelsBlended, k * c.blended, 0.5);
            EXPECT_NEAR(stats.pixelsCleared, k * c.cleared, 0.5);
        }
    }
    Renderer::SetCoverageCounting(false);
}

TEST(MeshTest, ProceduralShapesHaveTheDocumentedGeometry) {
    auto sphere = Mesh::Sphere(24, 12);
    ASSERT_GT(sphere->VertexCount(), 0);
    EXPECT_EQ(sphere->IndexCount() % 3, 0);
    for (int i = 0; i < sphere->VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(sphere->positions[i]), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::length(sphere->normals[i]), 1.0f, 1e-5f);
        Vec2 uv = sphere->uvs[i];
        // Latitude runs evenly in v: y = 0 gives 0.5 + 0 = 0.5 at the equator, and y = 0.5 gives
        // 0.5 + (Pi / 2) / Pi = 1 at the north pole.
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
        // v is 0 at the south pole and 1 at the north.
        EXPECT_NEAR(uv.y, 0.5f + std::asin(sphere->positions[i].y / 0.5f) / Mathf::Pi, 1e-4f);
    }
    auto ring = Mesh::Ring(1.0f, 2.0f, 16);
    // The count is 2 * (16 + 1): an inner and an outer row, each with one more vertex than there
    // are segments, so that the texture can run to its end where the ring closes.
    ASSERT_EQ(ring->VertexCount(), 34);
    for (int i = 0; i < ring->VertexCount(); ++i) {
        Vec3 p = ring->positions[i];
        EXPECT_FLOAT_EQ(p.y, 0.0f) << "flat in XZ";
        float r = glm::length(p);
        // The radii are 1 and 2, so the ring is one unit wide and uv.x is simply the distance from
        // the inner edge.
        EXPECT_NEAR(ring->uvs[i].x, r - 1.0f, 1e-5f) << "uv.x runs 0 inside to 1 outside";
    }
    auto quad = Mesh::Quad();
    EXPECT_EQ(quad->VertexCount(), 4);
    // Two triangles of three indices share the quad's four vertices.
    EXPECT_EQ(quad->IndexCount(), 6);
}

TEST(MaterialTest, NamedParametersAreStoredPerCopy) {
    Material base(ShaderKind::Lit, Color(1, 1, 1, 1));
    base.SetFloat("_EmissionStrength", 2.0f);
    base.SetVector("_LightDir", Vec4(0, 0, 1, 0));
    // The copy starts with the values set so far, so "_LightDir" is in both. What is set on the
    // copy afterwards must not reach the original, or tinting one object would recolour all that
    // came from the same material.
    Material copy = base;
    copy.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    copy.SetFloat("_EmissionStrength", 0.5f);
    copy.SetColor("_Tint", Color(1, 0, 0, 1));
    EXPECT_EQ(copy.color, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "_Color is the main colour";
    EXPECT_EQ(base.color, Color(1, 1, 1, 1)) << "the original is untouched";
    EXPECT_FLOAT_EQ(base.GetFloat("_EmissionStrength"), 2.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_EmissionStrength"), 0.5f);
    EXPECT_EQ(copy.GetColor("_Tint"), Color(1, 0, 0, 1));
    EXPECT_FALSE(base.HasVector("_Tint"));
    EXPECT_EQ(copy.GetVector("_LightDir"), Vec4(0, 0, 1, 0));
    // A name that was never set gives back the caller's default.
    EXPECT_FLOAT_EQ(copy.GetFloat("_Missing", 7.0f), 7.0f);
    // The colour's alpha is 0.4 by now, yet the material does not blend. Blending follows from the
    // `transparent` flag or from the additive kind, not from alpha.
    EXPECT_FALSE(copy.Blends());
    copy.transparent = true;
    EXPECT_TRUE(copy.Blends());
    EXPECT_TRUE(Material(ShaderKind::Additive).Blends());
}

// --- Lines and clipping ---------------------------------------------------

TEST_F(RendererTest, LineIsDrawnWithItsWidthAndPointColours) {
    // The first two points share a colour, so the first segment is pure red and only the second
    // one runs to blue. At x 290 it is (290 - 160) / 140, about 93 percent of the way.
    const Vec3 pts[3] = {{20, 90, 0}, {160, 90, 0}, {300, 90, 0}};
    const Color cols[3] = {Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    Renderer::DrawLine(pts, 3, 6.0f, cols);
    Finish();
    EXPECT_TRUE(Near(At(60, 90), kRed)) << Str(At(60, 90));
    // A width of 6 reaches 3 pixels to each side of y 90, so 92 is inside the line and 95 outside.
    EXPECT_TRUE(Near(At(60, 92), kRed)) << "within the half width";
    EXPECT_TRUE(Near(At(60, 95), kBlack)) << "beyond the half width";
    Rgba late = At(290, 90);
    EXPECT_GT(late.b, late.r) << "the colour runs towards the last point's: " << Str(late);
}

TEST_F(RendererTest, ClipRectsExcludePixelsOutsideAndNestAsIntersections) {
    Renderer::PushClipRect(PixelRect{100, 50, 60, 40});
    Renderer::DrawImage(nullptr, Rect(0, 0, kW, kH), Color(1, 0, 0, 1));
    // The outer rectangle covers x 100 to 159 and y 50 to 89, the inner one x 130 to 229 and y 60
    // to 159. Drawing is allowed only where they meet: x 130 to 159, y 60 to 89. A nested clip can
    // therefore narrow the area but not widen it.
    Renderer::PushClipRect(PixelRect{130, 60, 100, 100});
    Renderer::DrawImage(nullptr, Rect(0, 0, kW, kH), Color(0, 1, 0, 1));
    Renderer::PopClipRect();
    // Every push needs its own pop; the blue square drawn next would be cut away if one rectangle
    // were still in force.
    Renderer::PopClipRect();
    Renderer::DrawImage(nullptr, Rect(0, 0, 10, 10), Color(0, 0, 1, 1));  // unclipped again
    Finish();
    EXPECT_TRUE(Near(At(105, 55), kRed)) << "inside the outer clip only";
    EXPECT_TRUE(Near(At(140, 70), kGreen)) << "inside both";
    EXPECT_TRUE(Near(At(170, 70), kBlack)) << "inside the inner clip only";
    EXPECT_TRUE(Near(At(99, 55), kBlack));
    EXPECT_TRUE(Near(At(105, 90), kBlack));
    EXPECT_TRUE(Near(At(5, 5), kBlue)) << "after popping, the whole target is drawable";

    // A rect in the current space converts to target pixels.
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::SetCamera2D(160, 90);  // 2 target pixels per unit
    // The rectangle from 10 to 30 units becomes pixels 20 to 60, so 21 and 58 are inside while 18
    // and 61 are outside. Taking the units for pixels would end the clip at 30, and the probe at
    // 58 would stay dark.
    Renderer::PushClipRect(Rect(10, 10, 20, 20), Mat4(1.0f));
    Renderer::DrawImage(nullptr, Rect(0, 0, 160, 90), Color(1, 1, 1, 1));
    Renderer::PopClipRect();
    Finish();
    EXPECT_GT(Brightness(At(21, 21)), 200);
    EXPECT_GT(Brightness(At(58, 58)), 200);
    EXPECT_LT(Brightness(At(18, 30)), 50);
    EXPECT_LT(Brightness(At(61, 30)), 50);
}

// --- Read-back and PNG ----------------------------------------------------

TEST_F(RendererTest, SavePNGWritesAFileThatReloadsToTheSamePixels) {
    // The frame mixes a backdrop, an opaque box and a translucent one to give varied values. PNG
    // keeps pixels without loss, so the reloaded bytes are compared for equality, with no
    // tolerance.
    Renderer::BeginFrame(kW, kH, Color(0.1f, 0.2f, 0.3f, 1));
    Renderer::DrawImage(nullptr, Rect(10, 10, 50, 20), Color(1, 0.5f, 0, 1));
    Renderer::DrawImage(nullptr, Rect(200, 100, 60, 60), Color(0, 1, 1, 0.5f));
    Finish();
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(SavePNG(path, kW, kH, pixels.data()));
    ImageData back;
    ASSERT_TRUE(ImageData::LoadFile(path, back));
    EXPECT_EQ(back.width, kW);
    EXPECT_EQ(back.height, kH);
    EXPECT_TRUE(back.rgba == pixels);
    LogCapture log;
    // The folder is not created for the caller: the save returns false and leaves a line in the
    // log.
    EXPECT_FALSE(SavePNG((dir / "no-such-folder" / "x.png").string(), kW, kH, pixels.data()));
    EXPECT_TRUE(log.Contains("SavePNG"));
}

// --- Text ---------------------------------------------------------------

namespace {

// Turns code points back into bytes so that failures print readable text. U+00E8, for example,
// becomes 0xC0 | 3 = C3 and 0x80 | 0x28 = A8. The longest form written is three bytes, so the
// input has to stay below U+10000.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::shared_ptr<Font> LoadComfortaa() {
    auto f = Font::Load(kComfortaa);
    // The second font supplies characters that Comfortaa does not have. When Comfortaa itself
    // cannot be loaded the result is null, which callers assert on.
    if (f) f->SetFallback(Font::Load(kDejaVu));
    return f;
}

// Counts from zero: nth = 1 gives the second occurrence. The counter goes down only on a matching
// character, since the right side of && is not evaluated otherwise. The pointer leads into the
// layout's own list, so the layout has to outlive it.
const LayoutGlyph* FindGlyph(const TextLayout& l, char32_t c, int nth = 0) {
    for (const LayoutGlyph& g : l.glyphs) {
        if (g.codepoint == c && nth-- == 0) return &g;
    }
    return nullptr;
}

}  // namespace

TEST(RichTextTest, TagsSetStyleAndUnknownOrBrokenTagsStayAsText) {
    const Color base(1, 1, 1, 1);
    struct Case {
        const char* input;
        bool rich;
        const char* visible;  // the characters that remain
    };
    // Whatever is not understood must stay visible as typed: an unknown tag, a closing tag without
    // an opening one, a malformed colour or size, a lone "<". Tag names ignore case, and with rich
    // text off even a valid tag is plain text.
    const Case cases[] = {
        {"<b>grassetto</b>", true, "grassetto"},
        {"<color=#FF0000>rosso</color>", true, "rosso"},
        {"<size=40>A</size>b", true, "Ab"},
        {"<foo>bar</foo>", true, "<foo>bar</foo>"},
        {"a</b>", true, "a</b>"},
        {"<color=#GG0000>x</color>", true, "<color=#GG0000>x</color>"},
        {"<size=abc>x", true, "<size=abc>x"},
        {"1 < 2 <b>ok</b>", true, "1 < 2 ok"},
        {"<b>off</b>", false, "<b>off</b>"},
        {"<B>Maiuscolo</B>", true, "Maiuscolo"},
    };
    for (const Case& c : cases) {
        auto chars = RichText::Parse(c.input, c.rich, base, 20.0f);
        std::u32string got;
        for (const StyledChar& sc : chars) got += sc.codepoint;
        EXPECT_EQ(Utf8(got), c.visible) << c.input;
    }
    // The tags cross on purpose: </b> closes bold while italic, opened later, stays on. The
    // letters a to f sit at indexes 0 to 5, so c is bold and italic, d only italic, and a closed
    // size or colour leaves no trace on the next letter.
    auto chars = RichText::Parse("a<b>b<i>c</b>d</i><size=30>e</size><color=yellow>f</color>", true, base, 20.0f);
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0].style, FontRegular);
    EXPECT_EQ(chars[1].style, FontBold);
    EXPECT_EQ(chars[2].style, FontBold | FontItalic);
    EXPECT_EQ(chars[3].style, FontItalic);
    EXPECT_FLOAT_EQ(chars[3].size, 20.0f);
    EXPECT_FLOAT_EQ(chars[4].size, 30.0f);
    EXPECT_EQ(chars[5].color, Color(1, 0.92f, 0.016f));
    EXPECT_EQ(chars[4].color, base);

    Color c;
    // Eight hex digits are red, green, blue and alpha, so the last pair 80 gives 128 / 255. Quotes
    // around a name are accepted, while five digits or an unknown name fail.
    ASSERT_TRUE(RichText::ParseColor("#00FF0080", c));
    EXPECT_NEAR(c.g, 1.0f, 1e-6f);
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_TRUE(RichText::ParseColor("\"red\"", c));
    EXPECT_EQ(c, Color(1, 0, 0, 1));
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("chartreuse-ish", c));
}

TEST(RichTextTest, DecodesUtf8AndReplacesInvalidBytes) {
    EXPECT_EQ(RichText::DecodeUtf8("è°ù"), std::u32string(U"è°ù"));
    // The literal is split because a hex escape takes every hex digit that follows: written as one
    // string, the "b" would become part of the escape. Decoding goes on after the bad byte, so the
    // b survives.
    EXPECT_EQ(RichText::DecodeUtf8("a\xFF" "b"), std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(RichText::DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD")) << "truncated sequence";
    // C0 AF spells a slash in two bytes where one would do, which UTF-8 forbids. The pair gives a
    // single replacement character, not a slash and not two replacements.
    EXPECT_EQ(RichText::DecodeUtf8("\xC0\xAF"), std::u32string(U"\uFFFD")) << "overlong form";
    EXPECT_EQ(RichText::DecodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
}

TEST(FontTest, MissingFontFileIsLoggedAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
}

TEST(FontTest, KerningTightensKnownPairsInBothKinds) {
    // Comfortaa carries its kerning in GPOS (measured through shaping),
    // DejaVu in a kern table.
    // Whether a file kerns is found once for the file, not per size: every
    // size keeps its pairs.
    for (const char* path : {kComfortaa, kDejaVu}) {
        auto font = Font::Load(path);
        ASSERT_NE(font, nullptr) << path;
        // The size changes upwards and downwards on the same font object, so an answer remembered
        // from one size cannot pass for another. The pair "nn" has no kerning and shows that the
        // adjustment is not applied to every pair.
        for (int px : {40, 24, 96}) {
            EXPECT_LT(font->Kerning(U'A', U'V', FontRegular, px), 0) << path << " at " << px;
            EXPECT_LT(font->Kerning(U'T', U'o', FontRegular, px), 0) << path << " at " << px;
            EXPECT_EQ(font->Kerning(U'n', U'n', FontRegular, px), 0) << path << " at " << px;
        }
    }
    auto font = Font::Load(kComfortaa);
    TextStyle style;
    style.fontSize = 40;
    TextLayout l = LayoutText(*font, "AV", style, Vec2(400, 100));
    ASSERT_EQ(l.glyphs.size(), 2u);
    TextLayout a = LayoutText(*font, "A", style, Vec2(400, 100));
    TextLayout v = LayoutText(*font, "V", style, Vec2(400, 100));
    // The layout must use the kerning, not just report it: the pair takes less room than the two
    // letters laid out one by one.
    EXPECT_LT(l.preferredWidth, a.preferredWidth + v.preferredWidth);
}

TEST(TextLayoutTest, ItalianTextGivesOneQuadPerVisibleCharacterWithAccentsAbove) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 32;
    TextLayout l = LayoutText(*font, "Perché è così", style, Vec2(300, 60));
    EXPECT_EQ(l.glyphs.size(), 11u) << "13 characters, 2 spaces";
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_GT(l.preferredWidth, 100.0f);
    EXPECT_LT(l.preferredWidth, 300.0f);
    for (const LayoutGlyph& g : l.glyphs) {
        // Glyph boxes may reach a little beyond the text's own extent, so the bounds allow a pixel
        // or two.
        EXPECT_GE(g.position.x, -1.0f);
        EXPECT_LE(g.position.x + g.size.x, l.preferredWidth + 2.0f);
        EXPECT_GE(g.position.y, -1.0f) << "y grows down from the rect's top";
    }
    const LayoutGlyph* e = FindGlyph(l, U'e');
    const LayoutGlyph* eAcute = FindGlyph(l, U'é');
    const LayoutGlyph* eGrave = FindGlyph(l, U'è');
    ASSERT_TRUE(e && eAcute && eGrave);
    // y grows downwards, so a smaller y is higher up. The accented letter starts at least 3 pixels
    // above the plain one while their bottoms agree, which means the accent adds height and does
    // not push the letter down.
    EXPECT_LT(eAcute->position.y, e->position.y - 3.0f) << "the accent rises above the plain e";
    EXPECT_NEAR(eAcute->position.y + eAcute->size.y, e->position.y + e->size.y, 1.5f) << "same baseline";
    // A replacement character here would mean that the text's UTF-8 bytes had been misread.
    EXPECT_FALSE(FindGlyph(l, U'\uFFFD'));
}

TEST(TextLayoutTest, WordWrapBreaksAtSpacesInsideTheWidth) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 24;
    const std::string text = "Il Sole è una stella che dà luce e calore a tutti i pianeti";
    // The height of 400 leaves room for all lines, so only the width of 200 decides where they
    // break.
    TextLayout l = LayoutText(*font, text, style, Vec2(200, 400));
    EXPECT_GT(l.lineCount, 2);
    // Rebuild each line's text (spaces are not glyphs) and check the breaks
    // fall between words.
    std::vector<std::u32string> lines(static_cast<size_t>(l.lineCount));
    for (const LayoutGlyph& g : l.glyphs) {
        EXPECT_LE(g.position.x + g.size.x, 200.0f + 2.0f) << "inside the width (plus the padding pixel)";
        lines[static_cast<size_t>(g.line)] += g.codepoint;
    }
    std::u32string words = RichText::DecodeUtf8(text);
    std::u32string joined;
    for (const auto& line : lines) {
        joined += line;
        // Every line end is a word end of the original text.
        std::u32string noSpaces;
        // Walks the original text until as many non-space characters have passed as the lines hold
        // so far. The next character must then be a space or the end. With a first line "Il Sole"
        // the joined text is "IlSole", the walk stops at index 7, and a space stands there.
        size_t k = 0;
        for (; k < words.size() && noSpaces.size() < joined.size(); ++k) {
            if (words[k] != U' ') noSpaces += words[k];
        }
        EXPECT_TRUE(k == words.size() || words[k] == U' ') << "line ends inside a word: " << Utf8(line);
    }
    std::u32string expected;
    for (char32_t c : words) {
        if (c != U' ') expected += c;
    }
    EXPECT_EQ(Utf8(joined), Utf8(expected)) << "no character lost";

    // A word longer than the width breaks between characters.
    TextLayout longWord = LayoutText(*font, "Supercalifragilistichespiralidoso", style, Vec2(120, 400));
    EXPECT_GT(longWord.lineCount, 1);
    // Without wrapping it stays on one line.
    style.wrap = false;
    EXPECT_EQ(LayoutText(*font, text, style, Vec2(200, 400)).lineCount, 1);
}

TEST(TextLayoutTest, NewlinesAndLineSpacingStackLinesDownwards) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 30;
    // Windows line ends count as one break, so the text gives four lines: uno, uno, an empty one,
    // uno. Only three of them hold a letter u, which is why the last line is the third match but
    // has line index 3.
    TextLayout l = LayoutText(*font, "uno\nuno\r\n\nuno", style, Vec2(300, 300));
    EXPECT_EQ(l.lineCount, 4) << "an empty line counts";
    const LayoutGlyph* first = FindGlyph(l, U'u', 0);
    const LayoutGlyph* second = FindGlyph(l, U'u', 1);
    const LayoutGlyph* fourth = FindGlyph(l, U'u', 2);
    ASSERT_TRUE(first && second && fourth);
    EXPECT_EQ(fourth->line, 3);
    float step = second->position.y - first->position.y;
    EXPECT_GT(step, 25.0f);
    // The empty line takes up a full step, so the last line is two steps below the second.
    EXPECT_NEAR(fourth->position.y - second->position.y, 2 * step, 1.0f);
    style.lineSpacing = 2.0f;
    TextLayout wide = LayoutText(*font, "uno\nuno", style, Vec2(300, 300));
    // A line spacing of 2 doubles the distance between the lines measured with spacing 1.
    EXPECT_NEAR(FindGlyph(wide, U'u', 1)->position.y - FindGlyph(wide, U'u', 0)->position.y, 2 * step, 1.0f);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRect) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    const Vec2 rect(300, 200);
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // 0 = left/top edge, 0.5 = centred, 1 = right/bottom edge
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},   {TextAnchor::LowerCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 1},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 28;
        style.alignment = c.anchor;
        TextLayout l = LayoutText(*font, "Ciao", style, rect);
        ASSERT_FALSE(l.glyphs.empty());
        // Starts from extremes that any glyph replaces, so after the loop x0 and x1 are the left
        // and right ends of the drawn word.
        float x0 = 1e9f, x1 = -1e9f;
        for (const LayoutGlyph& g : l.glyphs) {
            x0 = std::min(x0, g.position.x);
            x1 = std::max(x1, g.position.x + g.size.x);
        }
        // The line box: its top is where the block starts.
        float blockTop = (rect.y - l.preferredHeight) * c.fy;
        float lineLeft = (rect.x - l.preferredWidth) * c.fx;
        // Four pixels are allowed because a letter's outline does not begin and end exactly where
        // its advance does.
        EXPECT_NEAR(x0, lineLeft, 4.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(x1, lineLeft + l.preferredWidth, 4.0f) << static_cast<int>(c.anchor);
        const LayoutGlyph* C = FindGlyph(l, U'C');
        ASSERT_TRUE(C);
        EXPECT_GE(C->position.y, blockTop - 1.0f);
        EXPECT_LE(C->position.y + C->size.y, blockTop + l.preferredHeight + 1.0f);
    }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.bestFit = true;
    style.minSize = 10;
    style.maxSize = 80;
    const std::string text = "Mercurio è il pianeta più vicino al Sole";
    const Vec2 rect(300, 100);
    TextLayout l = LayoutText(*font, text, style, rect);
    EXPECT_GT(l.fontSizeUsed, 10.0f);
    EXPECT_LT(l.fontSizeUsed, 80.0f);
    // Wrapping keeps the lines within the width, so height is what limits the size here: the
    // chosen size must fit 100 pixels, and the next whole size must not.
    EXPECT_LE(l.preferredHeight, rect.y);
    TextStyle bigger = style;
    bigger.bestFit = false;
    bigger.fontSize = l.fontSizeUsed + 1;
    EXPECT_GT(LayoutText(*font, text, bigger, rect).preferredHeight, rect.y) << "one size up no longer fits";
}

// Best fit against plain layouts of every size of its range: the size chosen
// fits, the next one up does not (unless it is the largest), the smallest is
// used when none fits, and the glyphs are exactly those of a plain layout at
// the chosen size (a probe that stops early must not leak into the result).
TEST(TextLayoutTest, BestFitAgreesWithPlainLayoutsOfEverySize) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* name;
        std::string text;
        Vec2 rect;
        bool wrap;
        float minSize, maxSize, scale, lineSpacing;
        // Tells apart the three ways the search can end, as each needs its own checks: at its
        // upper limit, at its lower limit although even that overflows, or somewhere between.
        int expect;  // 1: the largest size, -1: the smallest, 0: one in between
    };
    const std::string longText = "Mercurio è il pianeta più vicino al Sole e gira intorno in 88 giorni";
    const Case cases[] = {
        {"short label fits at its largest", "SOLE", Vec2(400, 80), false, 40, 52, 1.0f, 1.0f, 1},
        {"wrapped paragraph shrinks", longText, Vec2(420, 160), true, 10, 64, 1.0f, 1.0f, 0},
        {"one line too wide shrinks", "SATURNO E URANO", Vec2(300, 200), false, 12, 90, 1.0f, 1.0f, 0},
        {"nothing fits: the smallest", longText, Vec2(60, 20), true, 20, 40, 1.0f, 1.0f, -1},
        {"raster scale and line spacing", longText, Vec2(500, 200), true, 10, 60, 1.5f, 1.3f, 0},
        {"explicit lines", "uno\ndue\ntre\nquattro", Vec2(400, 150), true, 10, 80, 1.0f, 1.0f, 0},
        {"bold run", "<b>Giove</b> è il più grande", Vec2(250, 120), true, 10, 70, 1.0f, 1.0f, 0},
        {"mixed sizes", "<size=30>Marte</size> è rosso", Vec2(250, 90), true, 10, 70, 1.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.bestFit = true;
        style.wrap = c.wrap;
        style.minSize = c.minSize;
        style.maxSize = c.maxSize;
        style.lineSpacing = c.lineSpacing;
        const TextLayout fit = LayoutText(*font, c.text, style, c.rect, c.scale);
        // The comparison style differs only in having best fit off, so wrapping, spacing and
        // alignment are the same and only the size is set by hand.
        TextStyle plain = style;
        plain.bestFit = false;
        // Fitting is judged in target pixels, with half a pixel of slack. The width counts only
        // without wrapping, since wrapped lines are broken to fit it. The sizes are multiplied by
        // the raster scale first, so the slack stays half a target pixel at scale 1.5 too.
        auto fitsAt = [&](float size) {
            plain.fontSize = size;
            const TextLayout l = LayoutText(*font, c.text, plain, c.rect, c.scale);
            return l.preferredHeight * c.scale <= c.rect.y * c.scale + 0.5f &&
                   (c.wrap || l.preferredWidth * c.scale <= c.rect.x * c.scale + 0.5f);
        };
        const float used = fit.fontSizeUsed;
        if (c.expect == 1) {
            EXPECT_EQ(used, c.maxSize);
        }
        if (c.expect == -1) {
            EXPECT_EQ(used, c.minSize);
        }
        if (c.expect == 0) {
            EXPECT_GT(used, c.minSize);
            EXPECT_LT(used, c.maxSize);
        }
        if (c.expect != -1) {
            EXPECT_TRUE(fitsAt(used));
        } else {
            // The smallest size is used even though it overflows: text that is too long is still
            // drawn, not dropped.
            EXPECT_FALSE(fitsAt(used));
        }
        // Left out where it cannot hold: above the largest size nothing may be chosen, and when
        // nothing fits the size is not chosen for fitting.
        if (used < c.maxSize && c.expect != -1) {
            EXPECT_FALSE(fitsAt(used + 1)) << "one size up no longer fits";
        }
        plain.fontSize = used;
        const TextLayout same = LayoutText(*font, c.text, plain, c.rect, c.scale);
        EXPECT_EQ(fit.lineCount, same.lineCount);
        EXPECT_EQ(fit.preferredWidth, same.preferredWidth);
        EXPECT_EQ(fit.preferredHeight, same.preferredHeight);
        // The sizes must agree before the glyphs are compared one by one, as the loop uses the
        // same index in both lists.
        ASSERT_EQ(fit.glyphs.size(), same.glyphs.size());
        for (size_t i = 0; i < fit.glyphs.size(); ++i) {
            EXPECT_EQ(fit.glyphs[i].position, same.glyphs[i].position) << i;
            EXPECT_EQ(fit.glyphs[i].size, same.glyphs[i].size) << i;
            // Equal texture coordinates mean that both layouts use the same rasterised glyph in
            // the atlas, not just one of the same size.
            EXPECT_EQ(fit.glyphs[i].uvMin, same.glyphs[i].uvMin) << i;
        }
    }
}

TEST(TextLayoutTest, GlyphsAreRasterisedAtTheTargetPixelSize) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 20;
    TextLayout one = LayoutText(*font, "M", style, Vec2(200, 100), 1.0f);
    TextLayout two = LayoutText(*font, "M", style, Vec2(200, 100), 2.0f);
    ASSERT_EQ(one.glyphs.size(), 1u);
    ASSERT_EQ(two.glyphs.size(), 1u);
    // About the same size in design pixels...
    EXPECT_NEAR(two.glyphs[0].size.y, one.glyphs[0].size.y, one.glyphs[0].size.y * 0.15f);
    // ...but twice the texels in the atlas.
    const float page = 1024.0f;
    float texelsOne = (one.glyphs[0].uvMax.y - one.glyphs[0].uvMin.y) * page;
    float texelsTwo = (two.glyphs[0].uvMax.y - two.glyphs[0].uvMin.y) * page;
    EXPECT_NEAR(texelsTwo, 2 * texelsOne, 3.0f);
    EXPECT_NEAR(texelsTwo, two.glyphs[0].size.y * 2.0f, 0.01f) << "one texel per target pixel";
}

TEST(TextLayoutTest, BoldComesFromItsFileOrIsSynthesised) {
    // DejaVu's bold file has its own, wider advances; synthesised bold
    // widens each glyph by a different amount.
    auto font = Font::Load(kDejaVu);
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 30;
    // The order matters: both widths are measured before the bold file is set, because afterwards
    // the font no longer synthesises bold and there would be nothing to compare with.
    const float regular = LayoutText(*font, "mmmm", style, Vec2(600, 100)).preferredWidth;
    const float synthesised = LayoutText(*font, "<b>mmmm</b>", style, Vec2(600, 100)).preferredWidth;
    EXPECT_GT(synthesised, regular);
    EXPECT_TRUE(font->SetStyleFiles("", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "", ""));
    const float fromFile = LayoutText(*font, "<b>mmmm</b>", style, Vec2(600, 100)).preferredWidth;
    EXPECT_GT(fromFile, regular);
    EXPECT_NE(fromFile, synthesised) << "the bold file is used instead of synthesis";
    EXPECT_EQ(LayoutText(*font, "mmmm", style, Vec2(600, 100)).preferredWidth, regular) << "regular unchanged";
    LogCapture log;
    // A style file that cannot be opened gives false and a log line with its path.
    EXPECT_FALSE(font->SetStyleFiles("", "/no/bold.ttf", "", ""));
    EXPECT_TRUE(log.Contains("/no/bold.ttf"));

    // Kerning measured through shaping must not eat synthesised bold's extra
    // advance: bold text with a GPOS-kerned font is as much wider as its glyphs.
    auto comfortaa = Font::Load(kComfortaa);
    ASSERT_NE(comfortaa, nullptr);
    // What synthesised bold adds to one letter's advance. Four letters must make the line wider by
    // exactly 4 * extra; if measuring the kerning took the addition back, the two widths would
    // come out closer.
    const int extra = comfortaa->Advance(U'm', FontBold, 30) - comfortaa->Advance(U'm', FontRegular, 30);
    EXPECT_GT(extra, 0);
    EXPECT_EQ(LayoutText(*comfortaa, "<b>mmmm</b>", style, Vec2(600, 100)).preferredWidth,
              LayoutText(*comfortaa, "mmmm", style, Vec2(600, 100)).preferredWidth + 4.0f * extra);
}

TEST_F(RendererTest, TextDrawsVisiblePixelsInsideItsRect) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 32;
    TextLayout l = LayoutText(*font, "Perché è così", style, Vec2(300, 60));
    // Rect top-left at (10, 170): the text hangs below it.
    Renderer::DrawText(l, glm::translate(Mat4(1.0f), Vec3(10, 170, 0)));
    Finish();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Skips the dim pixels of smoothed edges, so a faint fringe beyond the box does not
            // count as text drawn outside it.
            if (Brightness(At(x, y)) < 128) continue;
            bool in = x >= 10 && x < 10 + static_cast<int>(l.preferredWidth) + 2 && y <= 170 && y >= 170 - 60;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 400) << "strokes of 11 glyphs";
    EXPECT_EQ(outside, 0);
    EXPECT_LE(Renderer::Stats().batches2D, 1) << "one atlas page, one batch";
}

// A page holds only the rows its glyphs use: a fresh font's page starts
// small and grows by powers of two as glyphs are added, and text drawn
// before, across and after a growth is drawn exactly the same.
TEST_F(RendererTest, AtlasPagesGrowWithTheirGlyphsAndTextDrawsTheSameAcrossAGrowth) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 24;
    const TextLayout small = LayoutText(*font, "Sole e Luna", style, Vec2(300, 40));
    ASSERT_EQ(font->Pages().size(), 1u);
    // The reference is used throughout the test to watch one page grow; the assertion on a single
    // page, repeated after the large text, makes sure that no second page took the new glyphs
    // instead.
    GlyphAtlasPage& page = *font->Pages()[0];
    EXPECT_EQ(page.Rows(), GlyphAtlasPage::kMinRows) << "a few small glyphs fit the smallest page";
    Renderer::DrawText(small, glm::translate(Mat4(1.0f), Vec3(10, 170, 0)));
    Finish();
    // A copy, since Finish() overwrites `pixels` each time. It is the picture that the two later
    // frames must match byte for byte.
    const std::vector<uint8_t> before = pixels;

    // Many large glyphs: the page grows, in the middle of a frame whose
    // first text was queued with the short texture.
    TextStyle big;
    big.fontSize = 90;
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    // Queued but not yet submitted: this text still refers to the short texture when the next
    // layout makes the page grow, and it must not be disturbed by that.
    Renderer::DrawText(small, glm::translate(Mat4(1.0f), Vec3(10, 170, 0)));
    const int rowsBefore = page.Rows();
    const TextLayout large = LayoutText(*font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", big, Vec2(4000, 200));
    ASSERT_EQ(font->Pages().size(), 1u);
    EXPECT_GT(page.Rows(), rowsBefore);
    // A power of two has a single bit set, so it shares none with the number below it: 512 & 511
    // is 0, while 768 & 767 is not.
    EXPECT_EQ(page.Rows() & (page.Rows() - 1), 0) << "a power of two";
    EXPECT_LT(page.Rows(), page.Size()) << "not yet the whole page";
    // Layouts store v as a fraction of the full page, but the texture may be shorter, so v is
    // scaled by page height over texture height: a texture a quarter as high as the page needs a
    // factor of 4. Layouts made before a growth thus stay usable.
    EXPECT_EQ(page.TextureVScale(), static_cast<float>(page.Size()) / static_cast<float>(rowsBefore))
        << "until it is drawn, the texture drawn with keeps its height";
    Renderer::DrawText(large, glm::translate(Mat4(1.0f), Vec3(0, -400, 0)));  // below the target: no pixel
    // Drawing the new glyphs brings the texture up to the page's current rows, and the factor
    // shrinks to match.
    EXPECT_EQ(page.TextureVScale(), static_cast<float>(page.Size()) / static_cast<float>(page.Rows()));
    Finish();
    EXPECT_EQ(pixels, before) << "the text queued before the growth";

    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::DrawText(small, glm::translate(Mat4(1.0f), Vec3(10, 170, 0)));
    Finish();
    EXPECT_EQ(pixels, before) << "the same layout after the growth";
    int lit = 0;
    // Adds one for each pixel brighter than half, looking at the red channel only. Without it,
    // three blank frames would be equal and the test would pass.
    for (size_t i = 0; i < before.size(); i += 4) lit += before[i] > 128;
    EXPECT_GT(lit, 100) << "the text was drawn at all";
}

TEST_F(RendererTest, RichColourTagDrawsRedPixels) {
    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.fontSize = 40;
    TextLayout l = LayoutText(*font, "<color=#FF0000>rosso</color> bianco", style, Vec2(320, 60));
    ASSERT_EQ(l.glyphs.size(), 11u) << "tags produce no glyphs";
    // "rosso" takes glyphs 0 to 4 and "bianco" 5 to 10. The space between them is no glyph, so
    // index 5 is already the first letter after the closing tag and must be back to the style's
    // white.
    EXPECT_EQ(l.glyphs[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(l.glyphs[5].color, Color::White());
    Renderer::DrawText(l, glm::translate(Mat4(1.0f), Vec3(0, 170, 0)));
    Finish();
    int red = 0, white = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Rgba p = At(x, y);
            // Smoothed edges are darker than both limits and fall into neither count, so the
            // numbers stand for solid strokes.
            if (p.r > 200 && p.g < 40 && p.b < 40) ++red;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    }
    EXPECT_GT(red, 150);
    EXPECT_GT(white, 150);

    // The tint multiplies: a half-transparent tint halves the text's coverage.
    Renderer::BeginFrame(kW, kH, Color(0, 0, 0, 1));
    Renderer::DrawText(l, glm::translate(Mat4(1.0f), Vec3(0, 170, 0)), Color(1, 1, 1, 0.5f));
    Finish();
    int brightest = 0;
    // Red is read alone because both colours, red and white, have it at full strength. Over black
    // at alpha 0.5 the brightest value is 255 * 0.5 = 128.
    for (size_t i = 0; i < pixels.size(); i += 4) brightest = std::max<int>(brightest, pixels[i]);
    EXPECT_NEAR(brightest, 128, 3);
}

// Renders a showcase frame (sprites, panels, gauges, planet, text) and saves
// it; with LUMIVARRA_RENDER_DEMO=path.png set it is kept for a look.
TEST_F(RendererTest, ShowcaseFrameSavesAsPNG) {
    const int w = 960, h = 540;
    auto big = RenderTarget::Create(w, h);
    ASSERT_NE(big, nullptr);
    // The larger target stands in for the fixture's during this test, and the fixture's is bound
    // again at the end because TearDown() unbinds it.
    target->Unbind();
    big->Bind();
    Renderer::BeginFrame(w, h, Color(0.03f, 0.04f, 0.12f, 1));

    // A lit planet with a ring, perspective camera.
    auto planetTex = MakeTexture(64, 32, [](int, int y) {
        // Bands four rows high in two browns, eight of them over the 32 rows, run round the
        // sphere.
        int band = (y / 4) % 2;
        return band ? Rgba{214, 170, 110, 255} : Rgba{180, 130, 80, 255};
    }, true);
    auto ringTex = MakeTexture(16, 1, [](int x, int) { return Rgba{230, 210, 170, (x % 5 == 0) ? 60 : 190}; }, true);
    Material planet(ShaderKind::Lit, Color::White(), planetTex);
    Material ring(ShaderKind::Lit, Color::White(), ringTex);
    // The ring blends, so it is drawn after the opaque planet: what lies behind it has to be on
    // the target already.
    ring.transparent = true;
    LightState sun;
    sun.direction = Vec3(-1, -0.3f, -0.6f);
    sun.ambient = Color(0.06f, 0.06f, 0.1f, 1);
    Renderer::SetCamera(glm::lookAt(Vec3(0, 1.2f, 6), Vec3(0), Vec3(0, 1, 0)),
                        glm::perspective(glm::radians(40.0f), float(w) / h, 0.1f, 100.0f));
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(-1.4f, 0.3f, 0));
    m = glm::rotate(m, glm::radians(20.0f), Vec3(0, 0, 1));
    Renderer::DrawMesh(*Mesh::Sphere(), planet, glm::scale(m, Vec3(2.0f)), sun);
    Renderer::DrawMesh(*Mesh::Ring(1.3f, 2.1f), ring, m, sun);

    // UI in design pixels (960x540 here).
    Renderer::SetCamera2D(w, h);
    auto panelTex = MakeTexture(48, 48, [](int x, int y) {
        // dx and dy measure how far a texel lies outside the inner square from 12 to 35, and are 0
        // within it. Their length d rounds the corners: at (0, 0) it is about 17, so transparent;
        // at (2, 24) it is 10, which is solid and part of the rim. The ring from 11 to 12 is half
        // transparent to soften the edge.
        float dx = std::max({12 - x, x - 35, 0}), dy = std::max({12 - y, y - 35, 0});
        float d = std::sqrt(dx * dx + dy * dy);
        int a = d < 11 ? 255 : (d < 12 ? 128 : 0);
        bool rim = d > 9;
        return rim ? Rgba{255, 220, 120, a} : Rgba{40, 60, 120, a};
    }, false);
    // Borders of 16 pixels are wider than the 12-pixel rounding, so the curves lie wholly in the
    // corner pieces, which are not stretched when the panel grows to 400 x 420.
    auto panel = Sprite::Create(panelTex, Rect(0, 0, 48, 48), Vec2(0.5f), 100, Vec4(16, 16, 16, 16));
    ImageOptions sliced;
    sliced.type = ImageType::Sliced;
    Renderer::DrawImage(panel.get(), Rect(520, 60, 400, 420), Color(1, 1, 1, 0.92f), sliced);
    ImageOptions gauge;
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillAmount = 0.68f;
    Renderer::DrawImage(nullptr, Rect(560, 90, 110, 110), Color(0.3f, 0.8f, 1, 1), gauge);
    gauge.fillMethod = FillMethod::Radial180;
    gauge.fillAmount = 0.35f;
    Renderer::DrawImage(nullptr, Rect(700, 90, 180, 90), Color(1, 0.6f, 0.2f, 1), gauge);

    auto font = LoadComfortaa();
    ASSERT_NE(font, nullptr);
    font->SetStyleFiles("", kComfortaaBold, "", "");
    TextStyle title;
    title.fontSize = 44;
    title.alignment = TextAnchor::UpperCenter;
    TextLayout t = LayoutText(*font, "<b>Saturno</b>", title, Vec2(360, 60));
    Renderer::DrawText(t, glm::translate(Mat4(1.0f), Vec3(540, 460, 0)));
    TextStyle body;
    body.fontSize = 22;
    body.color = Color(0.95f, 0.95f, 1, 1);
    TextLayout b = LayoutText(*font,
                              "Perché è così bello? I suoi anelli sono fatti di ghiaccio e roccia. "
                              "La temperatura è di <color=#7FD4FF>-178 °C</color>. "
                              "Un giorno dura <color=yellow><b>10 ore</b></color> e 33 minuti. "
                              "<i>Città, età, più, può: àèéìòù ÀÈÉÌÒÙ</i>",
                              body, Vec2(340, 230));
    Renderer::DrawText(b, glm::translate(Mat4(1.0f), Vec3(550, 400, 0)));
    TextStyle small;
    small.fontSize = 14;
    TextLayout s = LayoutText(*font, "Testo piccolo a 14 px: ben leggibile? àèìòù °", small, Vec2(400, 30));
    Renderer::DrawText(s, glm::translate(Mat4(1.0f), Vec3(20, 40, 0)));
    // A canvas scaled to two thirds: 30 design pixels rasterised at 20 target pixels.
    const float canvasScale = 2.0f / 3.0f;
    TextStyle scaled;
    scaled.fontSize = 30;
    // The layout gets the same scale that the drawing applies, so 30 design pixels are rasterised
    // at 20 and each texel meets one target pixel. The fractional position puts the text between
    // whole pixels.
    TextLayout sc = LayoutText(*font, "Canvas a 2/3: Perché è così", scaled, Vec2(600, 50), canvasScale);
    Renderer::DrawText(sc, glm::scale(glm::translate(Mat4(1.0f), Vec3(20.3f, 80.6f, 0)), Vec3(canvasScale)));
    const Vec3 orbit[5] = {{20, 500, 0}, {200, 520, 0}, {380, 505, 0}, {470, 470, 0}, {480, 430, 0}};
    // Alpha rises from 0 to 0.9 in the middle and falls back, so the line fades out at both ends.
    const Color oc[5] = {Color(1, 1, 1, 0), Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.6f),
                         Color(1, 1, 1, 0)};
    Renderer::DrawLine(orbit, 5, 3, oc);
    Renderer::EndFrame();

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(big->ReadPixels(rgba));
    // A path from the environment lies outside the temporary folder, so the picture stays;
    // otherwise it is written to `dir` and disappears with it at the end of the test.
    const char* keep = std::getenv("LUMIVARRA_RENDER_DEMO");
    TempDir dir;
    const std::string path = keep ? std::string(keep) : (dir / "showcase.png").string();
    ASSERT_TRUE(SavePNG(path, w, h, rgba.data()));
    EXPECT_TRUE(Texture::FileLooksLoadable(path));
    big->Unbind();
    target->Bind();
}
