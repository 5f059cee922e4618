#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace Engine {

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() const {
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
    bool valid = n > 0 && indices.size() >= 3 && indices.size() % 3 == 0 &&
                 std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
    if (!valid) {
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        dirty_ = true;
    } else {
        glBindVertexArray(vao_);
    }
    if (dirty_) {
        std::vector<float> interleaved(n * 8);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = positions[i];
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
        GlContext::CheckError("Mesh upload");
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    const float r = 0.5f;
    for (int i = 0; i <= rings; ++i) {
        float v = static_cast<float>(i) / static_cast<float>(rings);  // 0 south .. 1 north
        float phi = (v - 0.5f) * Mathf::Pi;                          // latitude, radians
        float y = std::sin(phi), s = std::cos(phi);
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(segments);
            float theta = u * 2.0f * Mathf::Pi;
            // u = 0.75 on the -z face, the one an unrotated sphere shows the
            // scene camera, and u grows towards +x (the camera's right) there,
            // so an image reads left to right, not mirrored, from outside.
            Vec3 n(std::cos(theta) * s, y, std::sin(theta) * s);
            if (i == 0 || i == rings) n = Vec3(0, i == 0 ? -1.0f : 1.0f, 0);
            m->positions.push_back(n * r);
            m->normals.push_back(n);
            m->uvs.emplace_back(u, v);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
            uint32_t b = a + row;
            // Counter-clockwise seen from outside.
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    innerRadius = std::max(innerRadius, 0.0f);
    outerRadius = std::max(outerRadius, innerRadius);
    auto m = std::make_shared<Mesh>();
    m->name = "Ring";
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
    m->indices = {0, 1, 2, 2, 3, 0};
    return m;
}

}  // namespace Engine

