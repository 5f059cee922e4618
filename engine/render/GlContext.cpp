#include "engine/render/GlContext.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace Engine::GlContext {

namespace {
bool g_alive = false;
unsigned int g_generation = 0;
int g_errorsLogged = 0;
constexpr int kMaxErrorLines = 20;  // a broken driver must not flood the log
std::string g_cacheFolder;
int g_loadedFromCache = 0;
bool g_compiled = false;  // sources compiled since the compiler was last released

uint64_t Fnv1a(uint64_t h, const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    h ^= 0xFF;  // ends each part, so that moving text between parts changes the key
    return h * 1099511628211ull;
}

const char* GlString(GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

uint64_t CacheKey(const char* name, const char* vertexSource, const char* fragmentSource) {
    uint64_t h = 14695981039346656037ull;
    for (const char* part : {name, vertexSource, fragmentSource, GlString(GL_VENDOR), GlString(GL_RENDERER),
                             GlString(GL_VERSION), GlString(GL_SHADING_LANGUAGE_VERSION)})
        h = Fnv1a(h, part);
    return h;
}

#ifdef __EMSCRIPTEN__
// WebGL has no program binaries: every program is compiled.
bool CachingPrograms() { return false; }
GLuint LoadCached(const char*, uint64_t) { return 0; }
void Keep(const char*, uint64_t, GLuint) {}
#else
// FNV-1a over the driver's bytes: a file changed after it was written never
// reaches the driver (not every driver checks the blobs it is handed).
uint64_t Checksum(const uint8_t* bytes, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool CachingPrograms() {
    if (g_cacheFolder.empty()) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// A program binary file: this header, then the driver's bytes. The key
// covers the sources and the driver, so a changed shader or an updated
// driver never loads a stale binary.
struct CacheHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint32_t format;
    uint32_t length;
    uint64_t checksum;  // of the driver's bytes
};
constexpr char kCacheMagic[4] = {'L', 'V', 'P', 'B'};
constexpr uint32_t kCacheVersion = 2;
constexpr uint32_t kMaxBinaryBytes = 64u << 20;

std::string CacheFile(const char* name) { return g_cacheFolder + "Program-" + name + ".bin"; }

// The program linked from the binary kept for `name`, or 0 when there is
// none, it is for other sources or another driver, the file is damaged, or
// the driver refuses it.
GLuint LoadCached(const char* name, uint64_t key) {
    const std::string file = CacheFile(name);
    if (!FileSystem::IsFile(file)) return 0;
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAll(file, bytes)) return 0;
    CacheHeader h{};
    if (bytes.size() < sizeof h) {
        Log::Info(std::string("Renderer: the kept binary of program '") + name + "' is cut short; compiling it");
        return 0;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, kCacheMagic, sizeof h.magic) != 0 || h.version != kCacheVersion || h.length == 0 ||
        h.length > kMaxBinaryBytes || h.length != bytes.size() - sizeof h ||
        h.checksum != Checksum(bytes.data() + sizeof h, h.length)) {
        Log::Info(std::string("Renderer: the kept binary of program '") + name + "' is damaged; compiling it");
        return 0;
    }
    if (h.key != key) return 0;  // other sources or another driver: compiled and kept anew
    GLuint prog = glCreateProgram();
    glProgramParameteri(prog, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glProgramBinary(prog, h.format, bytes.data() + sizeof h, static_cast<GLsizei>(h.length));
    GLint linked = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!linked) {
        Log::Info(std::string("Renderer: the driver refused the kept binary of program '") + name + "'; compiling it");
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

// Keeps the binary of a freshly linked program for the next start. A failure
// costs a log line only: the program is compiled again next time.
void Keep(const char* name, uint64_t key, GLuint prog) {
    GLint length = 0;
    glGetProgramiv(prog, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxBinaryBytes) return;
    std::vector<uint8_t> bytes(sizeof(CacheHeader) + static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(prog, length, &written, &format, bytes.data() + sizeof(CacheHeader));
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    CacheHeader h{};
    std::memcpy(h.magic, kCacheMagic, sizeof h.magic);
    h.version = kCacheVersion;
    h.key = key;
    h.format = format;
    h.length = static_cast<uint32_t>(written);
    bytes.resize(sizeof h + static_cast<size_t>(written));
    h.checksum = Checksum(bytes.data() + sizeof h, h.length);
    std::memcpy(bytes.data(), &h, sizeof h);
    // Written aside and renamed over the old one: a start that is cut off
    // mid-write leaves the old file or none, never half of one. The aside
    // file is the process's own, so two starts on one data folder never
    // write into the same file.
    std::error_code ec;
    std::filesystem::create_directories(g_cacheFolder, ec);
    const std::string file = CacheFile(name);
    const std::string aside = file + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Log::Info("Renderer: cannot keep the binary of program '" + std::string(name) + "' in " + g_cacheFolder);
            return;
        }
    }
    std::filesystem::rename(aside, file, ec);
    if (ec) {
        Log::Info("Renderer: cannot keep the binary of program '" + std::string(name) + "': " + ec.message());
        std::filesystem::remove(aside, ec);
    }
}
#endif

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

void SetProgramCacheFolder(const std::string& folder) {
    g_cacheFolder = folder;
    if (!g_cacheFolder.empty() && g_cacheFolder.back() != '/') g_cacheFolder += '/';
}

int ProgramsLoadedFromCache() { return g_loadedFromCache; }

bool ReleaseCompiler() {
    if (!g_compiled || !g_alive) return false;
    g_compiled = false;
    glReleaseShaderCompiler();
    return true;
}

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const bool caching = CachingPrograms();
    const uint64_t key = caching ? CacheKey(name, vertexSource, fragmentSource) : 0;
    if (caching) {
        if (GLuint cached = LoadCached(name, key)) {
            ++g_loadedFromCache;
            Log::Info(std::string("Renderer: program '") + name + "' loaded from its kept binary");
            return cached;
        }
    }
    g_compiled = true;
    GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(vs, 1, &vertexSource, nullptr);
    glShaderSource(fs, 1, &fragmentSource, nullptr);
    bool ok = Compile(vs, name, "vertex") && Compile(fs, name, "fragment");
    GLuint prog = 0;
    if (ok) {
        prog = glCreateProgram();
        if (caching) glProgramParameteri(prog, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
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
    if (prog && caching) Keep(name, key, prog);
    return prog;
}

}  // namespace Engine::GlContext
