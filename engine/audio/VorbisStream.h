#pragma once
// Incremental Ogg Vorbis decoding from compressed bytes held in memory,
// folded to interleaved stereo float at the stream's own rate. Decoded by
// Debian's libvorbisfile (VorbisStream.cpp), or by stb_vorbis
// (VorbisStreamStb.cpp) where the build has no libvorbisfile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class VorbisStream {
public:
    using Bytes = std::shared_ptr<const std::vector<unsigned char>>;

    // Opens the stream and reads its headers. Null with `error` set for
    // anything that is not a readable Vorbis stream of 1..255 channels at a
    // sane rate.
    static std::unique_ptr<VorbisStream> Open(Bytes bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int Rate() const { return rate_; }
    // Frames the stream says it holds (from its last granule position); -1
    // when it does not say.
    int64_t DeclaredFrames() const { return declaredFrames_; }

    // Decodes up to `frames` stereo frames into outStereo (2 * frames floats).
    // Returns the frames written; 0 at the end of the stream or when it cannot
    // be decoded further. Damaged pages in the middle are skipped.
    int Read(float* outStereo, int frames);
    // Positions the next Read at `frame` (sample-exact). False when the
    // stream cannot seek there.
    bool Seek(int64_t frame);

private:
    VorbisStream();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int rate_ = 0;
    int64_t declaredFrames_ = -1;
};

}  // namespace Engine
