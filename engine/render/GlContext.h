#pragma once
// engine/render internals: the GL ES 3 header and the context bookkeeping
// that lets GPU objects outlive Renderer::Shutdown safely. Include only from
// engine/render .cpp files.
#include <GLES3/gl3.h>

#include <string>

namespace Engine::GlContext {

// Whether the renderer is initialised (a context is current and ours).
bool Alive();
// Increases with every Renderer::Init; a GPU object made under another
// generation belongs to a context that is gone and must not be touched.
unsigned int Generation();
// Called by Renderer::Init (true: a new generation starts) and Shutdown.
void SetAlive(bool alive);
// Logs any pending GL error with where, once per distinct call site burst.
void CheckError(const char* where);
// Compiles and links a program from GLSL ES 3.00 sources; 0 (logged) on failure.
// With a program cache folder set, a program linked before from the same
// sources by the same driver is loaded from its binary there instead (a
// binary the driver refuses, or a damaged file, falls back to the sources and
// is written anew).
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// Where BuildProgram keeps program binaries (created when missing); empty:
// none kept.
void SetProgramCacheFolder(const std::string& folder);
// How many programs BuildProgram has loaded from their binaries.
int ProgramsLoadedFromCache();
// Tells the driver it may free its shader compiler's state when BuildProgram
// compiled sources since the last call (a later compile builds it again).
// True when it had compiled.
bool ReleaseCompiler();

}  // namespace Engine::GlContext
