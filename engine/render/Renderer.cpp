#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlyphAtlasPage.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/ImageGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelCoverage.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

const char* kVertex2D = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPremultiplied;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    // A premultiplied texture carries its alpha in rgb already; the straight
    // vertex colour's alpha still has to scale it. Done here, per vertex, so
    // the fragment stage is a plain texture-times-colour (the cheapest kind a
    // software rasteriser can run).
    vColor = vec4(aColor.rgb * mix(1.0, aColor.a, uPremultiplied), aColor.a);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kFragment2D = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUV) * vColor;
}
)";

// The mesh shaders, one program per kind of shading (MeshShading): the
// source below with LIT and NIGHT defined after its version line. A software
// rasteriser runs every instruction of a fragment shader for every pixel,
// whatever uniform a branch would test, so an unlit quad (a glow, a limb)
// must not carry the lit path. The arithmetic of each path is the same in
// every program.
const char* kVertexMeshBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUV;
#if LIT
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec3 vWorldPos;
#endif
void main() {
    vUV = aUV;
    vec4 world = uModel * vec4(aPos, 1.0);
#if LIT
    vNormal = uNormalMat * aNormal;
    vWorldPos = world.xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* kFragmentMeshBody = R"(
precision mediump float;
in vec2 vUV;
uniform sampler2D uMainTex;
uniform vec4 uColor;
#if LIT
in vec3 vNormal;
in vec3 vWorldPos;
uniform vec3 uLightDir;    // normalised, the way the light travels
uniform vec3 uLightPos;    // world position of the light, used when uUseLightPos is set
uniform float uUseLightPos;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform float uPerspective;
uniform vec3 uLightColor;  // colour * intensity, zero when the light is off
uniform vec3 uAmbient;
#endif
#if NIGHT
uniform sampler2D uSecondTex;
uniform float uEmission;
#endif
out vec4 oColor;
void main() {
    vec4 albedo = texture(uMainTex, vUV) * uColor;
    vec3 rgb = albedo.rgb;
#if LIT
    // Two-sided: a face seen from behind (the underside of a ring) is
    // shaded with its normal turned towards the viewer.
    vec3 n = normalize(vNormal);
    vec3 toEye = uPerspective > 0.5 ? uCameraPos - vWorldPos : -uCameraForward;
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 l = uLightDir;
    if (uUseLightPos > 0.5) {
        vec3 d = vWorldPos - uLightPos;
        l = dot(d, d) > 1e-10 ? normalize(d) : uLightDir;
    }
    float ndl = dot(n, -l);
    rgb = albedo.rgb * (uAmbient + uLightColor * max(ndl, 0.0));
#if NIGHT
    // Night side glow, fading in across the terminator.
    float night = clamp((0.1 - ndl) / 0.3, 0.0, 1.0);
    rgb += texture(uSecondTex, vUV).rgb * night * uEmission;
#endif
#endif
    oColor = vec4(rgb, albedo.a);
}
)";

// How a mesh is shaded: its material's colour times its texture; that lit by
// the frame's light; or lit with a second map glowing on the night side.
enum MeshShading { kMeshUnlit, kMeshLit, kMeshLitNight, kMeshShadings };

// One mesh program and where its uniforms are (-1: not in this program).
struct MeshProgram {
    GLuint program = 0;
    bool failed = false;  // built at its first mesh drawn; a failure is logged once
    GLint model = -1, viewProj = -1, normalMat = -1, color = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, emission = -1, mainTex = -1, secondTex = -1;
    GLint lightPos = -1, useLightPos = -1, cameraPos = -1, cameraForward = -1, perspective = -1;
};

// Everything the renderer keeps between calls.
struct State {
    bool initialized = false;
    GLuint program2D = 0;
    GLsync previousFrame = nullptr;  // the fence after the last frame's commands
    GLint uViewProj2D = -1, uTex2D = -1, uPremul2D = -1;
    MeshProgram meshPrograms[kMeshShadings];
    // The 2D batches' buffers: each flush of a frame fills a vertex array of
    // its own, and frames alternate between two sets. Refilling a buffer that
    // a draw still queued reads makes a driver wait for that draw (a software
    // rasteriser finishes the whole queued frame first); a buffer last used
    // two frames ago is free, as EndFrame keeps at most one frame in flight.
    struct StreamBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    std::vector<StreamBuffers> streams[2];
    int streamSet = 0;
    size_t nextStream = 0;
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> softDot;  // made on first use

    int targetWidth = 0, targetHeight = 0;
    PixelRect viewport;
    Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vec3 cameraPos{0.0f}, cameraForward{0, 0, -1};  // world, from view
    float nearDistance = 0.0f;                       // camera to its near plane, along cameraForward
    bool culling = false;                            // GL_CULL_FACE on
    bool perspective = false;
    bool depth2D = false;
    // Something wrote depth since the last depth clear (an opaque mesh).
    // Until then every 2D fragment passes the depth test, so none is run.
    bool depthWritten = false;
    std::vector<PixelRect> clips;
    RenderStats stats;
    bool countCoverage = false;

    // The open 2D batch.
    std::vector<Vertex2D> verts;
    std::vector<uint32_t> indices;
    GLuint batchTexture = 0;
    BlendMode batchBlend = BlendMode::Alpha;
    // The batch covers what is behind it (an opaque texture, opaque vertex
    // colours, alpha or premultiplied blending): drawn without blending, the
    // same pixels for less work (a full-screen backdrop is most of a frame).
    bool batchOpaque = false;

    // Scratch for helpers that build geometry, reused every frame.
    std::vector<Vertex2D> scratchVerts;
    std::vector<uint32_t> scratchIndices;
};

State& S() {
    static State s;
    return s;
}

constexpr size_t kMaxBatchVertices = 1u << 18;
constexpr size_t kMaxStreamsPerFrame = 256;

void ApplyBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Alpha:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void ApplyClip() {
    State& s = S();
    if (s.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& c = s.clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, c.y, std::max(c.width, 0), std::max(c.height, 0));
}

GLuint TextureHandle(const Texture* t) {
    GLuint h = t ? t->GlHandle() : 0;
    if (h == 0 && S().white) h = S().white->GlHandle();
    return h;
}

// Where a draw may land now: the viewport, narrowed by the clip rectangle.
PixelRect DrawBounds() {
    const State& s = S();
    return s.clips.empty() ? s.viewport : PixelRect::Intersect(s.viewport, s.clips.back());
}

bool IsAffine(const Mat4& m) { return m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f; }

// The program for `shading`, built on first use; null (logged once) when it
// cannot be.
const MeshProgram* EnsureMeshProgram(MeshShading shading) {
    static const char* const kNames[kMeshShadings] = {"MeshUnlit", "MeshLit", "MeshLitNight"};
    static const char* const kDefines[kMeshShadings] = {"#define LIT 0\n#define NIGHT 0\n",
                                                        "#define LIT 1\n#define NIGHT 0\n",
                                                        "#define LIT 1\n#define NIGHT 1\n"};
    MeshProgram& m = S().meshPrograms[shading];
    if (m.program) return &m;
    if (m.failed) return nullptr;
    const std::string head = std::string("#version 300 es\n") + kDefines[shading];
    const std::string vertex = head + kVertexMeshBody, fragment = head + kFragmentMeshBody;
    m.program = GlContext::BuildProgram(kNames[shading], vertex.c_str(), fragment.c_str());
    if (!m.program) {
        m.failed = true;
        Log::Error(std::string("Renderer: the mesh program '") + kNames[shading] +
                   "' could not be built, meshes shaded so will not be drawn");
        return nullptr;
    }
    const GLuint p = m.program;
    m.model = glGetUniformLocation(p, "uModel");
    m.viewProj = glGetUniformLocation(p, "uViewProj");
    m.normalMat = glGetUniformLocation(p, "uNormalMat");
    m.color = glGetUniformLocation(p, "uColor");
    m.lightDir = glGetUniformLocation(p, "uLightDir");
    m.lightColor = glGetUniformLocation(p, "uLightColor");
    m.ambient = glGetUniformLocation(p, "uAmbient");
    m.emission = glGetUniformLocation(p, "uEmission");
    m.mainTex = glGetUniformLocation(p, "uMainTex");
    m.secondTex = glGetUniformLocation(p, "uSecondTex");
    m.lightPos = glGetUniformLocation(p, "uLightPos");
    m.useLightPos = glGetUniformLocation(p, "uUseLightPos");
    m.cameraPos = glGetUniformLocation(p, "uCameraPos");
    m.cameraForward = glGetUniformLocation(p, "uCameraForward");
    m.perspective = glGetUniformLocation(p, "uPerspective");
    return &m;
}

// An opaque closed mesh seen from outside shows only its front faces: the
// back ones (half its triangles) are hidden behind them, so they are culled
// instead of being shaded and then overdrawn or failing the depth test. Only
// when its bounding sphere lies wholly beyond the near plane (the camera is
// outside it and no cut opens the inside to view).
bool CullsBackFaces(const Mesh& mesh, const Material& material, const Mat4& model) {
    const State& s = S();
    if (!mesh.closed || material.Blends()) return false;
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = mesh.UploadedRadius() * scale;
    const float depth = glm::dot(Vec3(model[3]) - s.cameraPos, s.cameraForward);
    return depth - radius > s.nearDistance;
}

// The mesh's bounding sphere lies wholly outside the view volume (beyond one
// of its six planes): nothing of it can reach the target, so the driver need
// not transform, clip and bin its triangles at all.
bool OutsideView(const Mesh& mesh, const Mat4& model) {
    const State& s = S();
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = mesh.UploadedRadius() * scale;
    const Vec4 centre(Vec3(model[3]), 1.0f);
    const Mat4& m = s.viewProj;
    const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                         {m[0][1], m[1][1], m[2][1], m[3][1]},
                         {m[0][2], m[1][2], m[2][2], m[3][2]},
                         {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vec4 plane = row[3] + sign * row[axis];
            const float length = glm::length(Vec3(plane));
            if (length < 1e-20f) continue;
            if (glm::dot(plane, centre) < -radius * length) return true;
        }
    }
    return false;
}

// The next 2D batch's vertex array of this frame's set (made on first use),
// bound, with its buffers bound for refilling.
void BindNextStream() {
    State& s = S();
    std::vector<State::StreamBuffers>& set = s.streams[s.streamSet];
    // Flushes beyond the cap (or without frames) reuse the set from its start:
    // still right, the driver may only wait.
    if (s.nextStream >= kMaxStreamsPerFrame) s.nextStream = 0;
    if (s.nextStream == set.size()) {
        State::StreamBuffers b;
        GLuint buffers[2] = {0, 0};
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(2, buffers);
        b.vbo = buffers[0];
        b.ibo = buffers[1];
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        const GLsizei stride = sizeof(Vertex2D);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
        set.push_back(b);
    }
    const State::StreamBuffers& b = set[s.nextStream++];
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
}

void SetCulling(bool on, bool mirrored) {
    State& s = S();
    if (on != s.culling) {
        if (on) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        s.culling = on;
    }
    // A mirroring model matrix turns counter-clockwise faces clockwise.
    if (on) glFrontFace(mirrored ? GL_CW : GL_CCW);
}

}  // namespace

bool Renderer::Init() {
    State& s = S();
    if (s.initialized) return true;
    GlContext::SetAlive(true);
    // The mesh program is built when the first mesh is drawn: scenes of
    // sprites and interface only (the first scene) never compile it.
    s.program2D = GlContext::BuildProgram("2D", kVertex2D, kFragment2D);
    if (!s.program2D) {
        GlContext::SetAlive(false);
        Log::Error("Renderer: initialisation failed, nothing will be drawn");
        return false;
    }
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    ImageData::SetMaxSide(maxTextureSize);  // images larger than a texture can be are not decoded
    s.uViewProj2D = glGetUniformLocation(s.program2D, "uViewProj");
    s.uTex2D = glGetUniformLocation(s.program2D, "uTex");
    s.uPremul2D = glGetUniformLocation(s.program2D, "uPremultiplied");

    s.initialized = true;
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    Texture::Options opts;
    opts.mipmaps = false;
    s.white = Texture::FromRGBA(1, 1, whitePixel, "White", opts);
    s.verts.reserve(4096);
    s.indices.reserve(6144);
    glDisable(GL_CULL_FACE);
    GlContext::CheckError("Renderer::Init");
    return true;
}

void Renderer::Shutdown() {
    State& s = S();
    if (!s.initialized) return;
    ImageDecodePool::Shutdown();
    s.white.reset();
    s.softDot.reset();
    glDeleteProgram(s.program2D);
    for (const MeshProgram& m : s.meshPrograms)
        if (m.program) glDeleteProgram(m.program);
    if (s.previousFrame) glDeleteSync(s.previousFrame);
    for (auto& set : s.streams) {
        for (const State::StreamBuffers& b : set) {
            const GLuint buffers[2] = {b.vbo, b.ibo};
            glDeleteBuffers(2, buffers);
            glDeleteVertexArrays(1, &b.vao);
        }
    }
    s = State{};
    GlContext::SetAlive(false);
}

bool Renderer::IsInitialized() { return S().initialized; }

void Renderer::BeginFrame(int targetWidthPx, int targetHeightPx, Color clear) {
    State& s = S();
    if (!s.initialized) return;
    s.verts.clear();
    s.indices.clear();
    s.streamSet ^= 1;
    s.nextStream = 0;
    s.stats = RenderStats{};
    s.targetWidth = std::max(targetWidthPx, 1);
    s.targetHeight = std::max(targetHeightPx, 1);
    s.clips.clear();
    s.depth2D = false;
    SetViewport({0, 0, s.targetWidth, s.targetHeight});
    SetCamera2D(static_cast<float>(s.targetWidth), static_cast<float>(s.targetHeight));
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    s.depthWritten = false;
    if (s.countCoverage) s.stats.pixelsCleared += static_cast<double>(s.targetWidth) * s.targetHeight;
}

void Renderer::EndFrame() {
    State& s = S();
    if (!s.initialized) return;
    Flush();
    // At most one frame in flight: wait until the GPU has finished the frame
    // before this one. A driver whose buffer swap does not wait (a software
    // rasteriser, an offscreen window) would otherwise queue frame after
    // frame and their buffers without end; with a waiting swap the fence has
    // long passed. Bounded, so a lost fence cannot hang the app.
    // A browser paces frames itself, and WebGL refuses any client wait with
    // a timeout, so the web build does not fence.
#ifndef __EMSCRIPTEN__
    constexpr GLuint64 kMaxWaitNs = 250'000'000;
    if (s.previousFrame) {
        glClientWaitSync(s.previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs);
        glDeleteSync(s.previousFrame);
    }
    s.previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
    GlContext::CheckError("Renderer::EndFrame");
}

void Renderer::SetProgramCacheFolder(const std::string& folder) { GlContext::SetProgramCacheFolder(folder); }
int Renderer::ProgramsLoadedFromCache() { return GlContext::ProgramsLoadedFromCache(); }
bool Renderer::BuildProgramsAhead() {
    State& s = S();
    if (!s.initialized) return false;
    for (int k = 0; k < kMeshShadings; ++k) {
        const MeshProgram& m = s.meshPrograms[k];
        if (m.program || m.failed) continue;
        EnsureMeshProgram(static_cast<MeshShading>(k));  // logged when it fails; not tried again
        return true;
    }
    return false;
}
bool Renderer::ReleaseShaderCompiler() { return S().initialized && GlContext::ReleaseCompiler(); }

void Renderer::Finish() {
    if (S().initialized) glFinish();
}

int Renderer::TargetWidth() { return S().targetWidth; }
int Renderer::TargetHeight() { return S().targetHeight; }

void Renderer::SetViewport(const PixelRect& viewport) {
    State& s = S();
    if (!s.initialized) return;
    Flush();
    s.viewport = viewport;
    glViewport(viewport.x, viewport.y, std::max(viewport.width, 1), std::max(viewport.height, 1));
}

PixelRect Renderer::Viewport() { return S().viewport; }

void Renderer::Clear(bool color, Color clearColor, bool depth) {
    State& s = S();
    if (!s.initialized || (!color && !depth)) return;
    Flush();
    // Clears honour the scissor: limit them to the viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.viewport.x, s.viewport.y, s.viewport.width, s.viewport.height);
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        bits |= GL_COLOR_BUFFER_BIT;
        if (s.countCoverage) s.stats.pixelsCleared += static_cast<double>(s.viewport.width) * s.viewport.height;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // A depth clear limited to part of the target leaves the rest as it was.
    const bool wholeTarget = s.viewport.x <= 0 && s.viewport.y <= 0 && s.viewport.x + s.viewport.width >= s.targetWidth &&
                             s.viewport.y + s.viewport.height >= s.targetHeight;
    if (depth && wholeTarget) s.depthWritten = false;
    glClear(bits);
    ApplyClip();
}

void Renderer::SetCamera(const Mat4& view, const Mat4& proj) {
    State& s = S();
    Flush();
    s.view = view;
    s.proj = proj;
    s.viewProj = proj * view;
    const Mat4 invView = glm::inverse(view);
    s.cameraPos = Vec3(invView[3]);
    const Vec3 back(invView[2]);
    s.cameraForward = glm::length(back) > 1e-12f ? -glm::normalize(back) : Vec3(0, 0, -1);
    s.perspective = !IsAffine(proj);
    // The near plane's distance: the view-space point on the axis at the
    // near end of the depth range.
    const Vec4 nearPoint = glm::inverse(proj) * Vec4(0, 0, -1, 1);
    s.nearDistance = std::fabs(nearPoint.w) > 1e-12f ? -nearPoint.z / nearPoint.w : 0.0f;
}

void Renderer::SetCamera2D(float width, float height) {
    SetCamera(Mat4(1.0f), glm::ortho(0.0f, std::max(width, 1e-3f), 0.0f, std::max(height, 1e-3f), -1000.0f, 1000.0f));
}

const Mat4& Renderer::View() { return S().view; }
const Mat4& Renderer::Projection() { return S().proj; }

Vec2 Renderer::ToTargetPixels(const Vec3& point) {
    const State& s = S();
    Vec4 clip = s.viewProj * Vec4(point, 1.0f);
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vec2 ndc(clip.x / w, clip.y / w);
    return {static_cast<float>(s.viewport.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(s.viewport.width),
            static_cast<float>(s.viewport.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.viewport.height)};
}

float Renderer::ProjectedRadiusPixels(const Vec3& centre, float radius) {
    const State& s = S();
    const Vec4 c = s.viewProj * Vec4(centre, 1.0f);
    if (c.w <= 1e-6f) return std::numeric_limits<float>::infinity();
    const Vec2 half(0.5f * static_cast<float>(s.viewport.width), 0.5f * static_cast<float>(s.viewport.height));
    const Vec2 at = Vec2(c) / c.w * half;
    float largest = 0.0f;
    // The camera's right and up axes in the space drawn in: the rows of the view's rotation.
    for (int axis = 0; axis < 2; ++axis) {
        const Vec3 along(s.view[0][axis], s.view[1][axis], s.view[2][axis]);
        const float length = glm::length(along);
        if (length < 1e-12f) continue;
        const Vec4 e = s.viewProj * Vec4(centre + along * (radius / length), 1.0f);
        if (e.w <= 1e-6f) return std::numeric_limits<float>::infinity();
        largest = std::max(largest, glm::length(Vec2(e) / e.w * half - at));
    }
    return largest;
}

void Renderer::Flush() {
    State& s = S();
    if (!s.initialized || s.indices.empty()) {
        s.verts.clear();
        s.indices.clear();
        return;
    }
    glUseProgram(s.program2D);
    glUniformMatrix4fv(s.uViewProj2D, 1, GL_FALSE, glm::value_ptr(s.viewProj));
    glUniform1i(s.uTex2D, 0);
    glUniform1f(s.uPremul2D, s.batchBlend == BlendMode::Premultiplied ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.batchTexture);
    if (s.batchOpaque) glDisable(GL_BLEND);
    else ApplyBlend(s.batchBlend);
    if (s.depth2D && s.depthWritten) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    ApplyClip();
    BindNextStream();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.verts.size() * sizeof(Vertex2D)), s.verts.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint32_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    if (s.countCoverage) {
        const double covered = PixelCoverage::Triangles(s.viewProj, s.viewport, DrawBounds(), &s.verts[0].pos,
                                                        sizeof(Vertex2D), s.verts.size(), s.indices.data(),
                                                        s.indices.size());
        (s.batchOpaque ? s.stats.pixelsOpaque : s.stats.pixelsBlended) += covered;
    }
    ++s.stats.drawCalls;
    ++s.stats.batches2D;
    s.stats.vertices2D += static_cast<int>(s.verts.size());
    s.verts.clear();
    s.indices.clear();
}

void Renderer::Append(const Vertex2D* v, int vcount, const uint32_t* idx, const uint16_t* idx16, int icount,
                      const Texture* texture, BlendMode blend) {
    State& s = S();
    if (!s.initialized || !v || vcount <= 0 || icount <= 0) return;
    GLuint tex = TextureHandle(texture);
    const Texture* sampled = texture && texture->GlHandle() ? texture : s.white.get();
    bool opaque = blend != BlendMode::Additive && sampled && sampled->IsOpaque();
    for (int i = 0; opaque && i < vcount; ++i) opaque = v[i].color.a == 255;
    if (!s.indices.empty() && (tex != s.batchTexture || blend != s.batchBlend || opaque != s.batchOpaque ||
                               s.verts.size() + static_cast<size_t>(vcount) > kMaxBatchVertices)) {
        Flush();
    }
    s.batchTexture = tex;
    s.batchBlend = blend;
    s.batchOpaque = opaque;
    const uint32_t base = static_cast<uint32_t>(s.verts.size());
    s.verts.insert(s.verts.end(), v, v + vcount);
    for (int i = 0; i < icount; ++i) {
        uint32_t k = idx ? idx[i] : idx16[i];
        if (k >= static_cast<uint32_t>(vcount)) {
            // A bad index would read outside the batch: drop this draw.
            s.verts.resize(base);
            s.indices.resize(s.indices.size() - static_cast<size_t>(i));
            Log::Warning("Renderer: 2D draw with an out-of-range index skipped");
            return;
        }
        s.indices.push_back(base + k);
    }
}

void Renderer::DrawTriangles(const Vertex2D* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                             const Texture* texture, BlendMode blend) {
    if (!indices) return;
    Append(vertices, vertexCount, nullptr, indices, indexCount, texture, blend);
}

void Renderer::DrawTriangles(const Vertex2D* vertices, int vertexCount, const uint32_t* indices, int indexCount,
                             const Texture* texture, BlendMode blend) {
    if (!indices) return;
    Append(vertices, vertexCount, indices, nullptr, indexCount, texture, blend);
}

void Renderer::DrawQuads(const Vertex2D* vertices, int vertexCount, const Texture* texture, BlendMode blend) {
    State& s = S();
    if (!s.initialized || !vertices || vertexCount < 4) return;
    const int quads = vertexCount / 4;
    s.scratchIndices.clear();
    for (int q = 0; q < quads; ++q) {
        uint32_t b = static_cast<uint32_t>(q) * 4;
        s.scratchIndices.insert(s.scratchIndices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    Append(vertices, quads * 4, s.scratchIndices.data(), nullptr, static_cast<int>(s.scratchIndices.size()), texture,
           blend);
}

void Renderer::DrawSprite(const Sprite& sprite, const Mat4& model, Color tint, bool flipX, bool flipY,
                          BlendMode blend) {
    if (!S().initialized) return;
    Vec2 size = sprite.WorldSize();
    float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
    Vec4 uv = sprite.UvRect();
    if (flipX) {  // mirror about the pivot
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
        std::swap(uv.x, uv.z);
    }
    if (flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
        std::swap(uv.y, uv.w);
    }
    Color32 c = Color32::From(tint);
    auto at = [&](float x, float y) { return Vec3(model * Vec4(x, y, 0.0f, 1.0f)); };
    Vertex2D v[4] = {
        {at(x0, y0), {uv.x, uv.y}, c},
        {at(x1, y0), {uv.z, uv.y}, c},
        {at(x1, y1), {uv.z, uv.w}, c},
        {at(x0, y1), {uv.x, uv.w}, c},
    };
    static const uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    Append(v, 4, kQuad, nullptr, 6, sprite.texture.get(), blend);
}

void Renderer::DrawImage(const Sprite* sprite, const Rect& rect, Color color, const ImageOptions& options,
                         const Mat4& model, BlendMode blend) {
    State& s = S();
    if (!s.initialized) return;
    s.scratchVerts.clear();
    s.scratchIndices.clear();
    ImageGeometry::Append(sprite, rect, color, options, model, s.scratchVerts, s.scratchIndices);
    if (s.scratchIndices.empty()) return;
    Append(s.scratchVerts.data(), static_cast<int>(s.scratchVerts.size()), s.scratchIndices.data(), nullptr,
           static_cast<int>(s.scratchIndices.size()), sprite ? sprite->texture.get() : nullptr, blend);
}

void Renderer::DrawText(const TextLayout& layout, const Mat4& model, Color tint, bool pixelSnap) {
    State& s = S();
    if (!s.initialized || layout.glyphs.empty()) return;
    Vec3 offset(0.0f);
    if (pixelSnap && IsAffine(s.viewProj)) {
        // Shift the whole text so its origin sits on a pixel corner: glyphs
        // are whole raster pixels apart, so each then maps texel to pixel.
        Vec3 origin(model * Vec4(0, 0, 0, 1));
        Vec2 px = ToTargetPixels(origin);
        Vec2 deltaPx(std::round(px.x) - px.x, std::round(px.y) - px.y);
        Vec2 deltaNdc(deltaPx.x * 2.0f / static_cast<float>(std::max(s.viewport.width, 1)),
                      deltaPx.y * 2.0f / static_cast<float>(std::max(s.viewport.height, 1)));
        Mat4 inv = glm::inverse(s.viewProj);
        offset = Vec3(inv * Vec4(deltaNdc, 0.0f, 0.0f));
    }
    auto at = [&](float x, float y) { return Vec3(model * Vec4(x, y, 0.0f, 1.0f)) + offset; };
    static const uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    const Vec4 t = tint.ToVec4();
    for (const LayoutGlyph& g : layout.glyphs) {
        if (g.page < 0 || g.page >= static_cast<int>(layout.pages.size()) || !layout.pages[g.page]) continue;
        GlyphAtlasPage& page = *layout.pages[g.page];
        // Quads queued with the page's shorter texture go before it grows.
        if (page.TextureGrows()) Flush();
        const Texture* tex = page.GetTexture();
        if (!tex) continue;
        const float vScale = page.TextureVScale();
        Color32 c = Color32::From(Color(g.color.r * t.x, g.color.g * t.y, g.color.b * t.z, g.color.a * t.w));
        float x0 = g.position.x, x1 = g.position.x + g.size.x;
        float yTop = -g.position.y, yBottom = -(g.position.y + g.size.y);
        const float v0 = g.uvMin.y * vScale, v1 = g.uvMax.y * vScale;
        Vertex2D v[4] = {
            {at(x0, yBottom), {g.uvMin.x, v0}, c},
            {at(x1, yBottom), {g.uvMax.x, v0}, c},
            {at(x1, yTop), {g.uvMax.x, v1}, c},
            {at(x0, yTop), {g.uvMin.x, v1}, c},
        };
        Append(v, 4, kQuad, nullptr, 6, tex, BlendMode::Alpha);
    }
}

void Renderer::DrawLine(const Vec3* points, int count, float width, const Color* colors, Color color, bool loop,
                        BlendMode blend, const float* widths, const Texture* texture) {
    State& s = S();
    if (!s.initialized || !points || count < 2 || !(width > 0)) return;
    const Vec3 camPos = s.cameraPos;
    const Vec3 camForward = s.cameraForward;
    const bool perspective = s.perspective;
    const int n = count;
    const int stations = n + (loop ? 1 : 0);  // a loop repeats the first point at the end
    auto pointAt = [&](int i) { return points[((i % n) + n) % n]; };
    // An open line whose last point repeats its first is closed already:
    // its two ends join with a mitre like any other corner.
    const bool closedByRepeat = !loop && n >= 3 && points[0] == points[n - 1];

    // Length along the line at each station, for u.
    float total = 0.0f;
    for (int i = 1; i < stations; ++i) total += glm::length(pointAt(i) - pointAt(i - 1));
    const float invTotal = total > 1e-9f ? 1.0f / total : 0.0f;

    s.scratchVerts.clear();
    s.scratchIndices.clear();
    float run = 0.0f;
    for (int i = 0; i < stations; ++i) {
        const Vec3 p = pointAt(i);
        const bool hasPrev = i > 0 || loop || closedByRepeat, hasNext = i < stations - 1 || loop || closedByRepeat;
        if (i > 0) run += glm::length(p - pointAt(i - 1));
        const Vec3 prev = (closedByRepeat && i == 0) ? points[n - 2] : pointAt(i - 1);
        const Vec3 next = (closedByRepeat && i == n - 1) ? points[1] : pointAt(i + 1);
        Vec3 dIn = hasPrev ? p - prev : Vec3(0.0f);
        Vec3 dOut = hasNext ? next - p : Vec3(0.0f);
        const float lIn = glm::length(dIn), lOut = glm::length(dOut);
        dIn = lIn > 1e-9f ? dIn / lIn : dOut / std::max(lOut, 1e-9f);
        dOut = lOut > 1e-9f ? dOut / lOut : dIn;
        Vec3 tangent = dIn + dOut;
        if (glm::length(tangent) < 1e-6f) tangent = dOut;  // the line turns straight back
        if (glm::length(tangent) < 1e-9f) tangent = Vec3(1, 0, 0);
        tangent = glm::normalize(tangent);
        const Vec3 viewDir = perspective ? p - camPos : camForward;
        Vec3 side = glm::cross(tangent, viewDir);
        if (glm::length(side) < 1e-9f) side = Vec3(0, 1, 0);
        // Mitre: widen the join so both segments keep their width, up to 2x.
        const float cosHalf = std::fabs(glm::dot(tangent, dOut));
        const float mitre = 1.0f / std::max(cosHalf, 0.5f);
        const float half = 0.5f * width * (widths ? widths[i % n] : 1.0f) * mitre;
        side = glm::normalize(side) * half;
        Color32 c = Color32::From(colors ? colors[i % n] : color);
        const float u = run * invTotal;
        s.scratchVerts.push_back({p - side, {u, 0.0f}, c});
        s.scratchVerts.push_back({p + side, {u, 1.0f}, c});
        if (i > 0) {
            uint32_t b = static_cast<uint32_t>(i) * 2;
            s.scratchIndices.insert(s.scratchIndices.end(), {b - 2, b - 1, b + 1, b + 1, b, b - 2});
        }
    }
    Append(s.scratchVerts.data(), static_cast<int>(s.scratchVerts.size()), s.scratchIndices.data(), nullptr,
           static_cast<int>(s.scratchIndices.size()), texture, blend);
}

void Renderer::DrawBillboard(const Vec3& center, Vec2 size, float rotationDegrees, Color color, const Texture* texture,
                             BlendMode blend, Vec4 uvRect) {
    State& s = S();
    if (!s.initialized) return;
    // Camera right and up are the first two rows of the view rotation.
    Vec3 right(s.view[0][0], s.view[1][0], s.view[2][0]);
    Vec3 up(s.view[0][1], s.view[1][1], s.view[2][1]);
    float a = rotationDegrees * Mathf::Deg2Rad;
    float ca = std::cos(a), sa = std::sin(a);
    Vec3 r = (right * ca + up * sa) * (size.x * 0.5f);
    Vec3 u = (up * ca - right * sa) * (size.y * 0.5f);
    Color32 c = Color32::From(color);
    Vertex2D v[4] = {
        {center - r - u, {uvRect.x, uvRect.y}, c},
        {center + r - u, {uvRect.z, uvRect.y}, c},
        {center + r + u, {uvRect.z, uvRect.w}, c},
        {center - r + u, {uvRect.x, uvRect.w}, c},
    };
    static const uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    Append(v, 4, kQuad, nullptr, 6, texture, blend);
}

void Renderer::DrawBillboards(const Billboard* billboards, int count, const Texture* texture, BlendMode blend,
                              Vec4 uvRect) {
    State& s = S();
    if (!s.initialized || !billboards || count <= 0) return;
    const Vec3 right(s.view[0][0], s.view[1][0], s.view[2][0]);
    const Vec3 up(s.view[0][1], s.view[1][1], s.view[2][1]);
    // Straight into the open batch: no per-quad call or scratch copy.
    const GLuint tex = TextureHandle(texture);
    // Billboards always blend (soft particles over the scene).
    if (!s.indices.empty() && (tex != s.batchTexture || blend != s.batchBlend || s.batchOpaque)) Flush();
    s.batchTexture = tex;
    s.batchBlend = blend;
    s.batchOpaque = false;
    const int perBatch = static_cast<int>(kMaxBatchVertices / 4);
    for (int first = 0; first < count; first += perBatch) {
        const int n = std::min(perBatch, count - first);
        if (s.verts.size() + static_cast<size_t>(n) * 4 > kMaxBatchVertices) {
            Flush();
            s.batchTexture = tex;
            s.batchBlend = blend;
            s.batchOpaque = false;
        }
        uint32_t base = static_cast<uint32_t>(s.verts.size());
        s.verts.resize(s.verts.size() + static_cast<size_t>(n) * 4);
        s.indices.resize(s.indices.size() + static_cast<size_t>(n) * 6);
        Vertex2D* v = &s.verts[base];
        uint32_t* idx = &s.indices[s.indices.size() - static_cast<size_t>(n) * 6];
        for (int i = 0; i < n; ++i) {
            const Billboard& b = billboards[first + i];
            Vec3 r, u;
            if (b.rotationDegrees == 0.0f) {
                r = right * (b.size.x * 0.5f);
                u = up * (b.size.y * 0.5f);
            } else {
                const float a = b.rotationDegrees * Mathf::Deg2Rad;
                const float ca = std::cos(a), sa = std::sin(a);
                r = (right * ca + up * sa) * (b.size.x * 0.5f);
                u = (up * ca - right * sa) * (b.size.y * 0.5f);
            }
            v[0] = {b.center - r - u, {uvRect.x, uvRect.y}, b.color};
            v[1] = {b.center + r - u, {uvRect.z, uvRect.y}, b.color};
            v[2] = {b.center + r + u, {uvRect.z, uvRect.w}, b.color};
            v[3] = {b.center - r + u, {uvRect.x, uvRect.w}, b.color};
            v += 4;
            const uint32_t q = base + static_cast<uint32_t>(i) * 4;
            idx[0] = q;
            idx[1] = q + 1;
            idx[2] = q + 2;
            idx[3] = q + 2;
            idx[4] = q + 3;
            idx[5] = q;
            idx += 6;
        }
    }
}

void Renderer::SetDepthTest2D(bool enabled) {
    State& s = S();
    if (s.depth2D == enabled) return;
    Flush();
    s.depth2D = enabled;
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, const LightState& light) {
    State& s = S();
    if (!s.initialized) return;
    Flush();
    const bool lit = material.kind == ShaderKind::Lit;
    const Texture* second = lit ? material.GetTexture("_EmissionTex") : nullptr;
    const bool night = second && second->GlHandle() != 0;
    const MeshProgram* program = EnsureMeshProgram(lit ? (night ? kMeshLitNight : kMeshLit) : kMeshUnlit);
    if (!program || !mesh.BindForDraw()) return;
    if (OutsideView(mesh, model)) {
        glBindVertexArray(0);
        ++s.stats.meshesOutside;
        return;
    }
    const MeshProgram& u = *program;
    glUseProgram(u.program);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(s.viewProj));
    glUniform4f(u.color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1i(u.mainTex, 0);
    if (lit) {
        glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
        Vec3 dir = material.HasVector("_LightDir") ? Vec3(material.GetVector("_LightDir")) : light.direction;
        if (glm::length(dir) < 1e-9f) dir = Vec3(0, 0, 1);
        dir = glm::normalize(dir);
        glUniform3f(u.lightDir, dir.x, dir.y, dir.z);
        const bool usePos = material.HasVector("_LightPos");
        const Vec3 lightPos = usePos ? Vec3(material.GetVector("_LightPos")) : Vec3(0.0f);
        glUniform1f(u.useLightPos, usePos ? 1.0f : 0.0f);
        glUniform3f(u.lightPos, lightPos.x, lightPos.y, lightPos.z);
        glUniform3f(u.cameraPos, s.cameraPos.x, s.cameraPos.y, s.cameraPos.z);
        glUniform3f(u.cameraForward, s.cameraForward.x, s.cameraForward.y, s.cameraForward.z);
        glUniform1f(u.perspective, s.perspective ? 1.0f : 0.0f);
        const float k = light.enabled ? light.intensity : 0.0f;
        glUniform3f(u.lightColor, light.color.r * k, light.color.g * k, light.color.b * k);
        glUniform3f(u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    }
    if (night) {
        glUniform1f(u.emission, material.GetFloat("_EmissionStrength", 1.0f));
        glUniform1i(u.secondTex, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, TextureHandle(second));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureHandle(material.mainTexture.get()));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (material.Blends()) {
        ApplyBlend(material.kind == ShaderKind::Additive ? BlendMode::Additive : BlendMode::Alpha);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        s.depthWritten = true;
    }
    const bool cull = CullsBackFaces(mesh, material, model);
    // Counter-clockwise from outside is counter-clockwise on the target under
    // a right-handed view and a standard projection (whose own determinant
    // is negative: it turns z round); a left-handed camera (the scene's) or a
    // mirroring scale turns it clockwise.
    const bool mirrored = glm::determinant(glm::mat3(s.proj)) * glm::determinant(glm::mat3(s.view)) *
                              glm::determinant(glm::mat3(model)) > 0.0f;
    SetCulling(cull, mirrored);
    ApplyClip();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.UploadedIndexCount()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_FALSE);
    SetCulling(false, false);
    if (s.countCoverage) {
        const double covered = PixelCoverage::Triangles(s.viewProj * model, s.viewport, DrawBounds(),
                                                        mesh.positions.data(), sizeof(Vec3), mesh.positions.size(),
                                                        mesh.indices.data(), mesh.indices.size(), cull, mirrored);
        (material.Blends() ? s.stats.pixelsBlended : s.stats.pixelsOpaque) += covered;
    }
    ++s.stats.drawCalls;
    ++s.stats.meshes;
}

void Renderer::PushClipRect(const PixelRect& rectPx) {
    State& s = S();
    Flush();
    PixelRect r = rectPx;
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    if (!s.clips.empty()) r = PixelRect::Intersect(s.clips.back(), r);
    s.clips.push_back(r);
}

void Renderer::PushClipRect(const Rect& rect, const Mat4& model) {
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    for (const Vec2& c : corners) {
        Vec2 p = ToTargetPixels(Vec3(model * Vec4(c, 0.0f, 1.0f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    int x0 = static_cast<int>(std::floor(lo.x + 0.5f)), y0 = static_cast<int>(std::floor(lo.y + 0.5f));
    int x1 = static_cast<int>(std::floor(hi.x + 0.5f)), y1 = static_cast<int>(std::floor(hi.y + 0.5f));
    PushClipRect(PixelRect{x0, y0, x1 - x0, y1 - y0});
}

void Renderer::PopClipRect() {
    State& s = S();
    if (s.clips.empty()) {
        Log::Warning("Renderer: PopClipRect without a matching push");
        return;
    }
    Flush();
    s.clips.pop_back();
}

bool Renderer::ReadPixels(const PixelRect& regionPx, std::vector<uint8_t>& rgbaTopFirst) {
    State& s = S();
    if (!s.initialized || regionPx.width <= 0 || regionPx.height <= 0) {
        rgbaTopFirst.clear();
        return false;
    }
    Flush();
    const size_t rowBytes = static_cast<size_t>(regionPx.width) * 4;
    std::vector<uint8_t> bottomFirst(rowBytes * static_cast<size_t>(regionPx.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(regionPx.x, regionPx.y, regionPx.width, regionPx.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomFirst.data());
    rgbaTopFirst.resize(bottomFirst.size());
    for (int y = 0; y < regionPx.height; ++y) {
        std::copy_n(&bottomFirst[rowBytes * static_cast<size_t>(regionPx.height - 1 - y)], rowBytes,
                    &rgbaTopFirst[rowBytes * static_cast<size_t>(y)]);
    }
    GlContext::CheckError("Renderer::ReadPixels");
    return true;
}

const RenderStats& Renderer::Stats() { return S().stats; }

void Renderer::SetCoverageCounting(bool enabled) { S().countCoverage = enabled; }

const Texture* Renderer::WhiteTexture() { return S().white.get(); }

const Texture* Renderer::SoftDotTexture() {
    State& s = S();
    if (!s.initialized) return nullptr;
    if (!s.softDot) {
        constexpr int kSize = 64;
        std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Smooth bell: full at the centre, zero at the rim.
                const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
                const float a = t * t * (3.0f - 2.0f * t);
                uint8_t* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        s.softDot = Texture::FromRGBA(kSize, kSize, px.data(), "SoftDot");
    }
    return s.softDot.get();
}

}  // namespace Engine
