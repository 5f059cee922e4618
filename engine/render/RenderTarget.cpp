/*
 * Builds an offscreen framebuffer from a colour texture and a depth/stencil renderbuffer,
 * redirects drawing to it and copies its pixels back. Create stores the context generation, and
 * the other methods do no GL work once the context is gone or its generation differs. Binding,
 * unbinding and reading flush the queued 2D batch before they switch framebuffers, so draws land
 * in the target they were issued for.
 */
#include "engine/render/RenderTarget.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace Engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) {
        Log::Error("RenderTarget: invalid size " + std::to_string(widthPx) + "x" + std::to_string(heightPx));
        return nullptr;
    }
    if (!GlContext::Alive()) {
        Log::Error("RenderTarget: renderer not initialised");
        return nullptr;
    }
    std::unique_ptr<RenderTarget> rt(new RenderTarget());
    rt->width_ = widthPx;
    rt->height_ = heightPx;
    rt->generation_ = GlContext::Generation();

    // Saved and put back below, so creating a target in mid-frame does not redirect the caller's
    // drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    GLuint tex = 0, rb = 0, fb = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, widthPx, heightPx);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // Stored before the status test, because the destructor deletes only what these fields hold.
    rt->framebuffer_ = fb;
    rt->colorTexture_ = tex;
    rt->depthStencil_ = rb;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTarget: framebuffer incomplete (status " + std::to_string(status) + ")");
        return nullptr;  // the destructor releases what was made
    }
    GlContext::CheckError("RenderTarget::Create");
    return rt;
}

RenderTarget::~RenderTarget() {
    if (!GlContext::Alive() || generation_ != GlContext::Generation()) return;
    // Flushes draws still queued for this target while its framebuffer exists, then returns to the
    // previous one.
    if (bound_) Unbind();
    GLuint fb = framebuffer_, tex = colorTexture_, rb = depthStencil_;
    if (fb) glDeleteFramebuffers(1, &fb);
    if (tex) glDeleteTextures(1, &tex);
    if (rb) glDeleteRenderbuffers(1, &rb);
}

void RenderTarget::Bind() {
    if (!GlContext::Alive() || generation_ != GlContext::Generation()) return;
    Renderer::Flush();  // pending 2D draws belong to the previous target
    // A repeated Bind keeps the first saved framebuffer; saving again would record this target
    // itself.
    if (!bound_) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        // If this framebuffer is somehow current already, 0 is saved instead, so Unbind still
        // leaves it.
        previousFramebuffer_ = static_cast<GLuint>(previous) == framebuffer_ ? 0 : previous;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bound_ = true;
}

void RenderTarget::Unbind() {
    if (!GlContext::Alive() || generation_ != GlContext::Generation()) return;
    Renderer::Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    bound_ = false;
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& rgbaTopFirst) const {
    if (!GlContext::Alive() || generation_ != GlContext::Generation()) {
        Log::Error("RenderTarget: read-back without a live context");
        return false;
    }
    // Must precede the switch: Renderer::ReadPixels flushes too, but by then draws queued for
    // another target would land in this one.
    Renderer::Flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bool ok = Renderer::ReadPixels(PixelRect{0, 0, width_, height_}, rgbaTopFirst);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return ok;
}

}  // namespace Engine
