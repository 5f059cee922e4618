// VorbisStream on stb_vorbis (Debian's libstb-dev), for builds without
// libvorbisfile (the browser build): the same interface, decoded from the
// shared compressed bytes.
#include "engine/audio/VorbisStream.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/StereoFold.h"

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-value"
#pragma clang diagnostic ignored "-Wunused-parameter"
#pragma clang diagnostic ignored "-Wsign-compare"
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic ignored "-Wunused-but-set-variable"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wimplicit-fallthrough"
#pragma clang diagnostic ignored "-Wshadow"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif

namespace Engine {
namespace {

// The Ogg page checksum: CRC-32 with polynomial 0x04c11db7, not reflected,
// starting at 0, over the page with its checksum field as zeros.
uint32_t OggCrc(const unsigned char* data, size_t size) {
    // Built once, on the first call. Entry i is what the byte i, placed in the top eight bits,
    // turns into after eight shift steps, so the loop below can take a whole byte at a time. Entry
    // 1, for example, reaches the top bit after seven shifts and on the eighth becomes the
    // polynomial itself, 0x04c11db7.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the stored checksum. It was computed while they were zero, so they
        // have to count as zero here too, or no page would ever match.
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : data[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// stb_vorbis does not check page checksums while decoding, so a damaged page
// would be decoded as noise. The pages whose checksum fails, and bytes
// between pages, are left out (as libvorbisfile skips them); the bytes are
// shared unchanged when every page is intact.
VorbisStream::Bytes IntactPages(const VorbisStream::Bytes& bytes) {
    const std::vector<unsigned char>& in = *bytes;
    std::vector<unsigned char> kept;
    bool damaged = false;
    size_t at = 0;
    while (at < in.size()) {
        // A page header has 27 fixed bytes, so the length is checked first; near the end of the
        // data the comparison and the reads of in[at + 26] below would otherwise run past the
        // buffer.
        const bool capture = at + 27 <= in.size() && std::memcmp(in.data() + at, "OggS", 4) == 0;
        size_t size = 0;
        // Byte 26 gives the number of entries in the segment table that follows the fixed header.
        // The whole table must lie inside the data before its entries are summed.
        if (capture && at + 27 + in[at + 26] <= in.size()) {
            const size_t segments = in[at + 26];
            size = 27 + segments;
            // Each table entry is the length of one piece of the body. Entries 255 and 10 give a
            // page of 27 + 2 + 265 = 294 bytes.
            for (size_t i = 0; i < segments; ++i) size += in[at + 27 + i];
            const uint32_t stored = in[at + 22] | (in[at + 23] << 8) | (in[at + 24] << 16) | (uint32_t{in[at + 25]} << 24);
            // A size of 0 marks a page that runs past the end or fails its checksum, the same as
            // finding no page at this position.
            if (at + size > in.size() || OggCrc(in.data() + at, size) != stored) size = 0;
        }
        // Only one byte is skipped, not the claimed page size: that size may itself be damaged, or
        // the "OggS" may be chance data, and a larger jump could pass over an intact page.
        if (size == 0) {
            damaged = true;
            ++at;  // look for the next page
            continue;
        }
        kept.insert(kept.end(), in.begin() + static_cast<std::ptrdiff_t>(at),
                    in.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    // The copy in `kept` is used only when something was left out. It can be empty, which Open
    // reports as an error.
    if (!damaged) return bytes;
    return std::make_shared<const std::vector<unsigned char>>(std::move(kept));
}

}  // namespace

// The decoder and the memory it depends on. `bytes` must stay alive and unchanged for as long as
// `vorbis` is open, and it may be the filtered copy rather than the caller's data.
struct VorbisStream::Impl {
    Bytes bytes;  // stb_vorbis reads them in place
    stb_vorbis* vorbis = nullptr;
    int channels = 0;
    std::vector<std::vector<float>> planes;  // one decode buffer per channel
    // Start of each plane's storage, in the form the decoder and FoldToStereo expect. Has to be
    // rebuilt whenever `planes` is reassigned.
    std::vector<float*> pointers;
};

VorbisStream::VorbisStream() : impl_(std::make_unique<Impl>()) {}

// Closing happens in the destructor body, before impl_ and the bytes it holds are released. This
// also covers the returns in Open that give up after the decoder was created.
VorbisStream::~VorbisStream() {
    if (impl_->vorbis) stb_vorbis_close(impl_->vorbis);
}

std::unique_ptr<VorbisStream> VorbisStream::Open(Bytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "no data";
        return nullptr;
    }
    // stb_vorbis takes the length as an int. Filtering can only shrink the data, so the cast below
    // still fits.
    if (bytes->size() > static_cast<size_t>(0x7fffffff)) {
        error = "too large";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    s->impl_->bytes = IntactPages(bytes);
    if (s->impl_->bytes->empty()) {
        error = "not a readable Ogg Vorbis stream (no intact Ogg page)";
        return nullptr;
    }
    int code = 0;
    s->impl_->vorbis = stb_vorbis_open_memory(s->impl_->bytes->data(), static_cast<int>(s->impl_->bytes->size()),
                                              &code, nullptr);
    if (!s->impl_->vorbis) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(s->impl_->vorbis);
    if (info.channels < 1 || info.channels > 255 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "unsupported Vorbis stream (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.sample_rate) + " Hz)";
        return nullptr;
    }
    s->impl_->channels = info.channels;
    s->rate_ = static_cast<int>(info.sample_rate);
    const unsigned int total = stb_vorbis_stream_length_in_samples(s->impl_->vorbis);
    // A length of 0 is treated as unknown and becomes -1, the value DeclaredFrames uses for a
    // stream that does not say.
    s->declaredFrames_ = total > 0 ? static_cast<int64_t>(total) : -1;
    return s;
}

int VorbisStream::Read(float* outStereo, int frames) {
    Impl& m = *impl_;
    if (frames <= 0) return 0;
    // The planes are kept between calls and replaced only when a request is larger than they can
    // hold: after a read of 1024 frames, one of 512 reuses them and one of 2048 reallocates. On
    // the first call the size comparison is already true, so planes[0] is not touched while there
    // are none.
    if (m.planes.size() != static_cast<size_t>(m.channels) || m.planes[0].size() < static_cast<size_t>(frames)) {
        m.planes.assign(static_cast<size_t>(m.channels), std::vector<float>(static_cast<size_t>(frames)));
        m.pointers.clear();
        for (auto& plane : m.planes) m.pointers.push_back(plane.data());
    }
    int written = 0;
    while (written < frames) {
        // Every pass decodes to the start of the planes and folds at once, so the next pass may
        // overwrite them; only the output position advances by `written`.
        const int n = stb_vorbis_get_samples_float(m.vorbis, m.channels, m.pointers.data(), frames - written);
        if (n <= 0) break;
        FoldToStereo(m.pointers.data(), m.channels, n, outStereo + static_cast<ptrdiff_t>(written) * 2);
        written += n;
    }
    return written;
}

bool VorbisStream::Seek(int64_t frame) {
    // The decoder takes an unsigned 32-bit sample number, so a negative frame would wrap to a huge
    // one. The upper bound is about 13.5 hours at 44100 Hz.
    if (frame < 0 || frame > 0x7fffffff) return false;
    return stb_vorbis_seek(impl_->vorbis, static_cast<unsigned int>(frame)) != 0;
}

}  // namespace Engine
