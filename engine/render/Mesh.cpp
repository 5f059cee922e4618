/*
 * Builds procedural meshes in CPU arrays and copies them to GPU buffers when they are first bound
 * for drawing. BindForDraw checks the indices, creates the vertex array and buffers if needed, and
 * uploads again when the mesh is dirty or the GL context has been replaced. The GPU handles are
 * mutable cached state tied to a context generation, so a const mesh can still upload itself. Rock
 * starts from the sphere's vertices and triangles, so its steps depend on the sphere's layout.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/render/GlContext.h"

namespace Engine {

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() const {
    // Handles are deleted only in the context generation that made them. In a later one the same
    // numbers could name other objects, so they are just forgotten.
    if (vao_ != 0 && GlContext::Alive() && generation_ == GlContext::Generation()) {
        GLuint vao = vao_, buffers[2] = {vbo_, ibo_};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
    vao_ = vbo_ = ibo_ = 0;
}

bool Mesh::BindForDraw() const {
    if (!GlContext::Alive()) return false;
    const size_t n = positions.size();
    // Checked when the arrays are (re)uploaded; between uploads the GPU keeps
    // the last checked copy, so a draw needs no scan of the indices.
    if (dirty_ || vao_ == 0 || generation_ != GlContext::Generation()) {
        validated_ = n > 0 && indices.size() >= 3 && indices.size() % 3 == 0 &&
                     std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
    }
    // A rejected mesh keeps the condition above true, so it is checked again on each call and can
    // draw once its arrays are valid. The warning is logged only once per mesh.
    if (!validated_) {
        if (!reportedInvalid_) {
            Log::Warning("Mesh '" + name + "': empty or has out-of-range indices, not drawn");
            reportedInvalid_ = true;
        }
        return false;
    }
    if (vao_ != 0 && generation_ != GlContext::Generation()) {
        vao_ = vbo_ = ibo_ = 0;  // made in a context that is gone
        dirty_ = true;
    }
    if (vao_ == 0) {
        GLuint vao = 0, buffers[2] = {0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        vao_ = vao;
        vbo_ = buffers[0];
        ibo_ = buffers[1];
        generation_ = GlContext::Generation();
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array remembers the index buffer binding, so later draws need only bind the
        // vertex array. The GL_ARRAY_BUFFER binding is not part of it, which is why the upload
        // binds vbo_ again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Each vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24. The
        // upload loop must fill the same layout.
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        // New buffers hold no data, so the upload below must run even if the arrays have not
        // changed.
        dirty_ = true;
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        std::vector<float> interleaved(n * 8);
        float radius2 = 0.0f;
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = positions[i];
            // Tracks the squared distance from the mesh origin, not from the centre of its bounds,
            // and takes one square root at the end.
            radius2 = std::max(radius2, glm::dot(p, p));
            Vec3 nn = i < normals.size() ? normals[i] : Vec3(0, 0, 1);
            Vec2 uv = i < uvs.size() ? uvs[i] : Vec2(0);
            float* d = &interleaved[i * 8];
            d[0] = p.x; d[1] = p.y; d[2] = p.z;
            d[3] = nn.x; d[4] = nn.y; d[5] = nn.z;
            d[6] = uv.x; d[7] = uv.y;
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        dirty_ = false;
        // Recorded with the upload so that later edits to indices cannot change the count a draw
        // uses before MarkDirty is called.
        uploadedIndices_ = static_cast<int>(indices.size());
        uploadedRadius_ = std::sqrt(radius2);
        GlContext::CheckError("Mesh upload");
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    m->closed = true;
    const float r = 0.5f;
    for (int i = 0; i <= rings; ++i) {
        float v = static_cast<float>(i) / static_cast<float>(rings);  // 0 south .. 1 north
        float phi = (v - 0.5f) * Mathf::Pi;                          // latitude, radians
        float y = std::sin(phi), s = std::cos(phi);
        // Runs one column past segments, because the seam needs vertices with u = 0 and u = 1 at
        // the same place. The defaults, 48 by 32, give 49 * 33 = 1617 vertices.
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(segments);
            // The seam copy takes the first column's angle exactly, so both
            // copies of a seam vertex sit at the same point.
            float theta = (j == segments ? 0.0f : u) * 2.0f * Mathf::Pi;
            // u = 0.75 on the -z face, the one an unrotated sphere shows the
            // scene camera, and u grows towards +x (the camera's right) there,
            // so an image reads left to right, not mirrored, from outside.
            Vec3 n(std::cos(theta) * s, y, std::sin(theta) * s);
            // The cosine at a pole is not exactly 0 in floating point. Setting the normal outright
            // makes every copy of the pole coincide, so Rock displaces them all equally.
            if (i == 0 || i == rings) n = Vec3(0, i == 0 ? -1.0f : 1.0f, 0);
            m->positions.push_back(n * r);
            m->normals.push_back(n);
            m->uvs.emplace_back(u, v);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // With 48 segments a row is 49 vertices, so i = 1, j = 2 gives a = 51 and b = 100, and
            // triangles 51, 100, 52 and 52, 100, 101. In the first and last bands one triangle of
            // each pair has no area.
            uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            uint32_t b = a + row;
            // Counter-clockwise seen from outside.
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Rock(uint32_t seed, float roughness, int segments, int rings) {
    std::shared_ptr<Mesh> m = Sphere(segments, rings);
    m->name = "Rock";
    roughness = std::clamp(roughness, 0.0f, 0.9f);
    // Lumps: a few smooth waves along random directions, a function of the
    // undisplaced direction only, so the seam and pole copies stay together.
    struct Wave {
        Vec3 axis;
        float frequency, phase, amplitude;
    };
    // The seed is the only input to the stream, and the draws below happen in a fixed order;
    // reordering them would change the shape of every seed.
    RandomStream random(0x526F636Bull ^ (static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull));
    std::vector<Wave> waves(7);
    float total = 0.0f;
    for (Wave& w : waves) {
        w.axis = random.OnUnitSphere();
        w.frequency = random.Range(1.5f, 4.5f);
        w.phase = random.Range(0.0f, 2.0f * Mathf::Pi);
        // Dividing by the frequency makes the finer waves shallower.
        w.amplitude = random.Range(0.4f, 1.0f) / w.frequency;
        total += w.amplitude;
    }
    for (Vec3& p : m->positions) {
        const Vec3 dir = glm::normalize(p);
        float bump = 0.0f;
        for (const Wave& w : waves) bump += w.amplitude * std::cos(w.frequency * glm::dot(dir, w.axis) * Mathf::Pi + w.phase);
        // Dividing by the total amplitude keeps the bump within -1 to 1. Roughness 0.35 gives
        // radii from 0.325 to 0.675, and the 0.9 limit keeps at least 0.05, so the surface never
        // passes through the centre.
        p = dir * (0.5f * (1.0f + roughness * bump / total));
    }
    // Smooth normals: face normals summed over every copy of a position.
    std::map<std::array<int32_t, 3>, Vec3> sums;
    // Rounds coordinates to steps of 0.00001, so 0.25 becomes 25000. Seam and pole copies share a
    // key despite different indices, which avoids a shading crease there.
    auto key = [](const Vec3& p) {
        return std::array<int32_t, 3>{static_cast<int32_t>(std::lround(p.x * 1e5f)), static_cast<int32_t>(std::lround(p.y * 1e5f)),
                                      static_cast<int32_t>(std::lround(p.z * 1e5f))};
    };
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vec3& a = m->positions[m->indices[t]];
        const Vec3& b = m->positions[m->indices[t + 1]];
        const Vec3& c = m->positions[m->indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);  // outward, area-weighted
        for (int k = 0; k < 3; ++k) sums[key(m->positions[m->indices[t + k]])] += face;
    }
    for (size_t i = 0; i < m->positions.size(); ++i) {
        const Vec3 sum = sums[key(m->positions[i])];
        // If the face normals cancel out, the direction from the centre stands in, avoiding
        // normalization of a zero vector.
        m->normals[i] = glm::length(sum) > 1e-12f ? glm::normalize(sum) : glm::normalize(m->positions[i]);
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    innerRadius = std::max(innerRadius, 0.0f);
    // An outer radius below the inner one is raised to it, giving a ring of zero width rather than
    // an inverted one.
    outerRadius = std::max(outerRadius, innerRadius);
    auto m = std::make_shared<Mesh>();
    m->name = "Ring";
    // Adds an inner and an outer vertex per step, plus a final pair that repeats the first angle
    // with uv.y = 1.
    for (int j = 0; j <= segments; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(segments);
        float a = t * 2.0f * Mathf::Pi;
        Vec3 dir(std::cos(a), 0, std::sin(a));
        m->positions.push_back(dir * innerRadius);
        m->positions.push_back(dir * outerRadius);
        m->normals.insert(m->normals.end(), {Vec3(0, 1, 0), Vec3(0, 1, 0)});
        m->uvs.emplace_back(0.0f, t);
        m->uvs.emplace_back(1.0f, t);
    }
    for (int j = 0; j < segments; ++j) {
        // Even indices are inner and odd ones outer: j = 1 gives i0 = 2 and triangles 2, 4, 3 and
        // 3, 4, 5.
        uint32_t i0 = static_cast<uint32_t>(j) * 2;
        // Counter-clockwise seen from +y.
        m->indices.insert(m->indices.end(), {i0, i0 + 2, i0 + 1, i0 + 1, i0 + 2, i0 + 3});
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, Vec3(0, 0, 1));
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles share the diagonal from corner 0 to corner 2 and wind counter-clockwise seen
    // from +z. The closed flag stays false, since the back of a flat square can be seen.
    m->indices = {0, 1, 2, 2, 3, 0};
    return m;
}

}  // namespace Engine

