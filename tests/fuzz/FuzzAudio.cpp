// Fuzz targets: sound files as the resources load them, by file (the decoder
// picks the format by its extension): FUZZ_EXT is ".wav" or ".ogg". Each
// input is decoded whole, then opened the way long music is (streamed).
#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = FuzzSupport::WriteScratch(std::string("clip") + FUZZ_EXT, data, size);
    if (auto clip = Engine::AudioClip::LoadFile(file, Engine::AudioClip::Mode::Decode)) (void)clip->Length();
    if (auto clip = Engine::AudioClip::LoadFile(file, Engine::AudioClip::Mode::Stream)) {
        if (auto stream = clip->OpenStream()) {
            float buffer[2 * 1024];
            // Read as the mixer does, with a loop back to the start on the way.
            for (int chunk = 0; chunk < 64 && stream->Read(buffer, 1024) > 0; ++chunk)
                if (chunk == 8) stream->Seek(0);
        }
    }
    return 0;
}
