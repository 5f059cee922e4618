// Fuzz target: image files (PNG, JPG and whatever else the decoder reads)
// decoded from memory, as textures and sprites are.
#include "engine/render/ImageData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    Engine::ImageData image;
    if (Engine::ImageData::LoadMemory(data, size, "fuzz", image) && image.Empty()) __builtin_trap();
    return 0;
}
