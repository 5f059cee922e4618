#pragma once
// Size of the screen (the window's drawable area, or the offscreen target in
// headless runs) in pixels. Set by the application each frame; tests set it
// directly. Revision() counts the changes of size, so that whatever is fitted
// to the screen (cameras, backgrounds) can refit when the window is resized.
namespace Engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 16.0f / 9.0f; }
    static void SetSize(int width, int height) {
        const int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        ++revision_;
    }
    // Grows by one whenever SetSize changes the size.
    static unsigned Revision() { return revision_; }
    // The design resolution the interface is laid out against.
    static constexpr int DesignWidth = 1920;
    static constexpr int DesignHeight = 1080;

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline unsigned revision_ = 0;
};

}  // namespace Engine
