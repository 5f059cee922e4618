#include "engine/render/GlContext.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::GlContext {

namespace {
bool g_alive = false;
unsigned int g_generation = 0;
int g_errorsLogged = 0;
constexpr int kMaxErrorLines = 20;  // a broken driver must not flood the log

bool Compile(GLuint shader, const char* name, const char* kind) {
    GLint ok = 0;
    glCompileShader(shader);
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error(std::string("Renderer: ") + kind + " shader of '" + name + "' failed: " + text.data());
    return false;
}
}  // namespace

bool Alive() { return g_alive; }
unsigned int Generation() { return g_generation; }

void SetAlive(bool alive) {
    if (alive && !g_alive) {
        ++g_generation;
        g_errorsLogged = 0;
    }
    g_alive = alive;
}

void CheckError(const char* where) {
    if (!g_alive) return;
    for (int i = 0; i < 8; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        if (g_errorsLogged < kMaxErrorLines) {
            ++g_errorsLogged;
            Log::Error(std::string("GL error 0x") + [e] {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04X", e);
                return std::string(buf);
            }() + " at " + where);
        }
    }
}

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(vs, 1, &vertexSource, nullptr);
    glShaderSource(fs, 1, &fragmentSource, nullptr);
    bool ok = Compile(vs, name, "vertex") && Compile(fs, name, "fragment");
    GLuint prog = 0;
    if (ok) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint linked = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &linked);
        if (!linked) {
            GLint len = 0;
            glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
            std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
            glGetProgramInfoLog(prog, static_cast<GLsizei>(text.size()), nullptr, text.data());
            Log::Error(std::string("Renderer: program '") + name + "' failed to link: " + text.data());
            glDeleteProgram(prog);
            prog = 0;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return prog;
}

}  // namespace Engine::GlContext
