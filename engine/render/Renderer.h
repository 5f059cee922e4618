#pragma once
// The low-level renderer: an immediate API that the scene's render pass
// calls every frame. It keeps nothing between frames except GPU resources
// and its own scratch buffers.
//
// Sections: frame and target; camera; meshes (3D, depth-tested); the batched
// 2D path (quads, triangles, sprites, UI images, text, lines, billboards);
// clipping; read-back. Coordinate conventions are in RenderTypes.h and
// TextLayout.h.
//
// Ordering: 2D draws are batched while texture and blend mode stay the same
// and are drawn in call order (the scene sorts: sorting order for sprites,
// sibling order for UI). Anything that changes GL state (a mesh, the
// camera, a clip rect, the target) flushes the pending batch first.
//
// All calls need Init to have succeeded with a GL ES 3 context current;
// before that (or after a failed Init) draws do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Mesh;
class Material;
class Texture;
struct Sprite;
struct TextLayout;

// Counters since the last BeginFrame, for tests and the debug overlay.
struct RenderStats {
    int drawCalls = 0;   // GL draw calls of any kind
    int batches2D = 0;   // flushed 2D batches
    int vertices2D = 0;
    int meshes = 0;
    int meshesOutside = 0;  // meshes wholly outside the view, not sent to the GPU
    // Only while SetCoverageCounting(true): the target pixels the frame's
    // triangles cover (see PixelCoverage; overlaps counted once per layer),
    // split by whether they were drawn with blending, and the pixels cleared.
    double pixelsOpaque = 0;
    double pixelsBlended = 0;
    double pixelsCleared = 0;
};

// Static facade over one GL context. Not thread-safe: call from the thread
// that owns the context.
class Renderer {
public:
    // Builds shaders and buffers in the current context. False (logged)
    // when the context can't compile them; the renderer then stays off.
    static bool Init();
    // Where linked shader programs are kept as driver binaries, so that a
    // later start loads them instead of compiling (empty: none kept). Set
    // before Init.
    static void SetProgramCacheFolder(const std::string& folder);
    // How many programs were loaded from kept binaries so far.
    static int ProgramsLoadedFromCache();
    // Builds one of the programs that are built on first use (the mesh
    // programs, one per kind of shading) and not built yet, so a later
    // compile does not bring the shader compiler back (see
    // ReleaseShaderCompiler) on a scene's load frame. Main thread, outside a
    // frame's drawing; a few milliseconds when it compiles: call it on a light
    // frame, once a frame until it returns false. True when it built one.
    static bool BuildProgramsAhead();
    // Once programs were compiled from their sources (a first start, or a
    // kept binary refused), the driver may free its shader compiler's state:
    // megabytes in a software driver, kept otherwise until the context goes.
    // A later compile builds it again. Freeing it takes a few milliseconds:
    // call it on a light frame. True when there was something to release.
    static bool ReleaseShaderCompiler();
    // Releases the renderer's GPU objects. Textures, meshes and targets that
    // outlive it stop touching GL (their context may be gone).
    static void Shutdown();
    static bool IsInitialized();

    // --- Frame and target -------------------------------------------------
    // Starts a frame on the bound framebuffer (window or RenderTarget) of
    // the given size in pixels: full viewport, no clip, clears colour,
    // depth and stencil, resets the stats, and sets a pixel camera
    // (SetCamera2D(width, height)).
    static void BeginFrame(int targetWidthPx, int targetHeightPx, Color clear);
    // Draws what is pending, after waiting (bounded) until the GPU has
    // finished the frame before: at most one frame is ever in flight. The
    // caller then swaps or reads back.
    static void EndFrame();
    static void Flush();
    // Waits until the GPU has finished everything sent so far.
    static void Finish();
    static int TargetWidth();
    static int TargetHeight();
    // Restricts drawing to part of the target (a camera's viewport), target pixels.
    static void SetViewport(const PixelRect& viewport);
    static PixelRect Viewport();
    // Clears inside the viewport (e.g. depth only between cameras).
    static void Clear(bool color, Color clearColor, bool depth);

    // --- Camera -----------------------------------------------------------
    // Matrices for everything drawn next; 2D vertex positions and mesh
    // model matrices are in the space view expects (world, or canvas).
    static void SetCamera(const Mat4& view, const Mat4& proj);
    // An orthographic pixel camera: (0, 0) bottom-left, (width, height)
    // top-right, z from -1000 to 1000. For overlay canvases in design pixels.
    static void SetCamera2D(float width, float height);
    static const Mat4& View();
    static const Mat4& Projection();
    // Where a point of the current space lands, in target pixels (bottom-left origin).
    static Vec2 ToTargetPixels(const Vec3& point);
    // About how many target pixels a sphere of that radius around `centre`
    // spans from its centre to its edge, seen through the current camera;
    // infinity when the centre is not in front of the camera.
    static float ProjectedRadiusPixels(const Vec3& centre, float radius);

    // --- Meshes -----------------------------------------------------------
    // Draws at once (after flushing 2D), depth-tested; opaque materials write
    // depth, blending ones do not (see Material::Blends). Back faces are drawn,
    // except those of an opaque closed mesh (Mesh::closed) seen from outside,
    // which its front faces always hide. A mesh whose bounding sphere lies
    // wholly outside the view is skipped (Stats().meshesOutside).
    static void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, const LightState& light);

    // --- Batched 2D -------------------------------------------------------
    // vertexCount vertices, four per quad (corners in order around the quad).
    // texture null = white. Pointers are only read during the call.
    static void DrawQuads(const Vertex2D* vertices, int vertexCount, const Texture* texture,
                          BlendMode blend = BlendMode::Alpha);
    static void DrawTriangles(const Vertex2D* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                              const Texture* texture, BlendMode blend = BlendMode::Alpha);
    static void DrawTriangles(const Vertex2D* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                              const Texture* texture, BlendMode blend = BlendMode::Alpha);
    // A sprite at its world size (rect / pixelsPerUnit) around its pivot,
    // placed by model. flipX/flipY mirror it about the pivot.
    static void DrawSprite(const Sprite& sprite, const Mat4& model, Color tint = Color::White(), bool flipX = false,
                           bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // A UI image over rect (in model's local space, y up; model = identity
    // for a rect already in the current space). sprite null = white.
    static void DrawImage(const Sprite* sprite, const Rect& rect, Color color, const ImageOptions& options = {},
                          const Mat4& model = Mat4(1.0f), BlendMode blend = BlendMode::Alpha);
    // Glyph quads of a layout. model maps the layout rect's top-left corner
    // to its origin, x right and y up (layout y is flipped); its scale should
    // be target pixels per design pixel = layout.rasterScale for crisp text.
    // tint multiplies each glyph's colour. pixelSnap moves the whole text so
    // its origin lands on a whole target pixel (orthographic cameras only).
    static void DrawText(const TextLayout& layout, const Mat4& model, Color tint = Color::White(),
                         bool pixelSnap = true);
    // A polyline of width world units, facing the camera, with mitred joins
    // (a sharp corner's mitre is capped at twice the width). colors: one per
    // point, or null to use color. widths: one per point multiplying width,
    // or null. loop joins the last point to the first; an open line whose
    // last point equals its first gets a mitred join there. texture (null =
    // white) is stretched once along the whole line: u runs 0..1 by length,
    // v 0..1 across.
    static void DrawLine(const Vec3* points, int count, float width, const Color* colors, Color color = Color::White(),
                         bool loop = false, BlendMode blend = BlendMode::Alpha, const float* widths = nullptr,
                         const Texture* texture = nullptr);
    // A camera-facing quad (a single particle). uvRect: u min, v min, u max, v max.
    static void DrawBillboard(const Vec3& center, Vec2 size, float rotationDegrees, Color color,
                              const Texture* texture, BlendMode blend = BlendMode::Alpha,
                              Vec4 uvRect = Vec4(0, 0, 1, 1));
    // Many camera-facing quads with one texture region and blend mode, in
    // order (later on top): one batch however many (particle systems).
    static void DrawBillboards(const Billboard* billboards, int count, const Texture* texture,
                               BlendMode blend = BlendMode::Alpha, Vec4 uvRect = Vec4(0, 0, 1, 1));
    // Depth-test 2D draws against meshes (no depth writes). Off by default;
    // world-space sprites that meshes may hide turn it on.
    static void SetDepthTest2D(bool enabled);

    // --- Clipping ---------------------------------------------------------
    // Limits drawing to a rectangle of target pixels; nested pushes clip to
    // the intersection. Cleared by BeginFrame.
    static void PushClipRect(const PixelRect& rectPx);
    // The target-pixel bounds of rect (model's local space, current camera).
    static void PushClipRect(const Rect& rect, const Mat4& model);
    static void PopClipRect();

    // --- Read-back and info -----------------------------------------------
    // Reads a region of the bound framebuffer as RGBA8, top row first.
    static bool ReadPixels(const PixelRect& regionPx, std::vector<uint8_t>& rgbaTopFirst);
    static const RenderStats& Stats();
    // Counts the pixels every draw covers into Stats() (off by default: it
    // projects every vertex again on the CPU). For benchmarks and tests.
    static void SetCoverageCounting(bool enabled);
    // A 1 x 1 white texture (borrowed, valid until Shutdown).
    static const Texture* WhiteTexture();
    // A 64 x 64 white dot whose alpha falls off smoothly from the centre to
    // the edge: the default particle picture (borrowed, valid until Shutdown;
    // made on first use).
    static const Texture* SoftDotTexture();

private:
    static void Append(const Vertex2D* v, int vcount, const uint32_t* idx, const uint16_t* idx16, int icount,
                       const Texture* texture, BlendMode blend);
};

}  // namespace Engine
