#pragma once
// The bytes of a decoded image, owned as the decoder allocated them (never
// copied to be kept).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Takes `bytes` bytes at `data`, which must come from the image decoder's
    // allocator (freed with it).
    static PixelBuffer Adopt(uint8_t* data, size_t bytes);
    // A copy of `bytes` bytes at `data`, in the decoder's allocator.
    static PixelBuffer Copy(const uint8_t* data, size_t bytes);

    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return data_.get()[i]; }
    const uint8_t& operator[](size_t i) const { return data_.get()[i]; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }
    void clear();

    bool operator==(const std::vector<uint8_t>& other) const;

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, Free> data_;
    size_t size_ = 0;
};

}  // namespace Engine
