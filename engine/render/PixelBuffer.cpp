/*
 * Makes, fills, empties and compares image byte buffers; Adopt and Copy both hand the memory to
 * the unique_ptr, whose deleter gives it back through stbi_image_free.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <stb/stb_image.h>

namespace Engine {

PixelBuffer PixelBuffer::Adopt(uint8_t* data, size_t bytes) {
    PixelBuffer b;
    b.data_.reset(data);
    // A null pointer forces size 0, so a Copy whose malloc failed comes back empty.
    b.size_ = data ? bytes : 0;
    return b;
}

PixelBuffer PixelBuffer::Copy(const uint8_t* data, size_t bytes) {
    // stb_image allocates with malloc and frees with free.
    auto* copy = bytes && data ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr;
    if (copy) std::memcpy(copy, data, bytes);
    return Adopt(copy, bytes);
}

void PixelBuffer::Free::operator()(uint8_t* p) const { stbi_image_free(p); }

void PixelBuffer::clear() {
    data_.reset();
    size_ = 0;
}

bool PixelBuffer::operator==(const std::vector<uint8_t>& other) const {
    // Sizes go first: std::equal would otherwise read past a shorter `other`.
    return size_ == other.size() && std::equal(begin(), end(), other.begin());
}

}  // namespace Engine
