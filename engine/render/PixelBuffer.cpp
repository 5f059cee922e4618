#include "engine/render/PixelBuffer.h"

#include <algorithm>

#include <stb/stb_image.h>

namespace Engine {

PixelBuffer PixelBuffer::Adopt(uint8_t* data, size_t bytes) {
    PixelBuffer b;
    b.data_.reset(data);
    b.size_ = data ? bytes : 0;
    return b;
}

void PixelBuffer::Free::operator()(uint8_t* p) const { stbi_image_free(p); }

void PixelBuffer::clear() {
    data_.reset();
    size_ = 0;
}

bool PixelBuffer::operator==(const std::vector<uint8_t>& other) const {
    return size_ == other.size() && std::equal(begin(), end(), other.begin());
}

}  // namespace Engine
