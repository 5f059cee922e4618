#pragma once
// An offscreen framebuffer of an exact size, for headless rendering,
// screenshots and tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ImageData.h"  // SavePNG, for what ReadPixels returns

namespace Engine {

// A framebuffer with an RGBA8 colour texture and a depth/stencil buffer.
// Create, Bind, draw a frame (Renderer::BeginFrame with the same size), read
// back. Create and destroy it between Renderer::Init and Shutdown.
class RenderTarget {
public:
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // nullptr (logged) for a non-positive size, when the renderer is not
    // initialised, or when the driver rejects the framebuffer.
    static std::unique_ptr<RenderTarget> Create(int widthPx, int heightPx);

    // Makes this the framebuffer that draws go to; Unbind restores the one
    // bound before Bind (normally the window's).
    void Bind();
    void Unbind();

    // The colour buffer as RGBA8, top row first (image-file order).
    bool ReadPixels(std::vector<uint8_t>& rgbaTopFirst) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned int ColorTextureHandle() const { return colorTexture_; }  // engine/render only

private:
    RenderTarget() = default;

    unsigned int framebuffer_ = 0, colorTexture_ = 0, depthStencil_ = 0;
    unsigned int generation_ = 0;
    int previousFramebuffer_ = 0;
    bool bound_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace Engine
