// VorbisStream on stb_vorbis (Debian's libstb-dev), for builds without
// libvorbisfile (the browser build): the same interface, decoded from the
// shared compressed bytes.
#include "engine/audio/VorbisStream.h"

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

struct VorbisStream::Impl {
    Bytes bytes;  // stb_vorbis reads them in place
    stb_vorbis* vorbis = nullptr;
    int channels = 0;
    std::vector<std::vector<float>> planes;  // one decode buffer per channel
    std::vector<float*> pointers;
};

VorbisStream::VorbisStream() : impl_(std::make_unique<Impl>()) {}

VorbisStream::~VorbisStream() {
    if (impl_->vorbis) stb_vorbis_close(impl_->vorbis);
}

std::unique_ptr<VorbisStream> VorbisStream::Open(Bytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "no data";
        return nullptr;
    }
    if (bytes->size() > static_cast<size_t>(0x7fffffff)) {
        error = "too large";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    s->impl_->bytes = std::move(bytes);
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
    s->declaredFrames_ = total > 0 ? static_cast<int64_t>(total) : -1;
    return s;
}

int VorbisStream::Read(float* outStereo, int frames) {
    Impl& m = *impl_;
    if (frames <= 0) return 0;
    if (m.planes.size() != static_cast<size_t>(m.channels) || m.planes[0].size() < static_cast<size_t>(frames)) {
        m.planes.assign(static_cast<size_t>(m.channels), std::vector<float>(static_cast<size_t>(frames)));
        m.pointers.clear();
        for (auto& plane : m.planes) m.pointers.push_back(plane.data());
    }
    int written = 0;
    while (written < frames) {
        const int n = stb_vorbis_get_samples_float(m.vorbis, m.channels, m.pointers.data(), frames - written);
        if (n <= 0) break;
        FoldToStereo(m.pointers.data(), m.channels, n, outStereo + static_cast<ptrdiff_t>(written) * 2);
        written += n;
    }
    return written;
}

bool VorbisStream::Seek(int64_t frame) {
    if (frame < 0 || frame > 0x7fffffff) return false;
    return stb_vorbis_seek(impl_->vorbis, static_cast<unsigned int>(frame)) != 0;
}

}  // namespace Engine
