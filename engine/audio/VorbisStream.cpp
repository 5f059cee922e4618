#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Reads from the shared compressed bytes; libvorbisfile sees a seekable file.
struct MemoryFile {
    VorbisStream::Bytes bytes;
    size_t position = 0;
};

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t left = f->bytes->size() - f->position;
    const size_t n = std::min(count, left / size);
    std::memcpy(ptr, f->bytes->data() + f->position, n * size);
    f->position += n * size;
    return n;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(f->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->position) : size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    f->position = static_cast<size_t>(target);
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

// Folds `n` frames of `channels` channels (Vorbis I channel order) into
// stereo at out. Centre goes to both sides at -3 dB, surrounds to their side,
// LFE is dropped; each side is normalised by its summed weight so nothing clips.
void FoldToStereo(float** channelData, int channels, int n, float* out) {
    constexpr float k = 0.70710678f;
    // Per-channel weights {left, right} for 3..8 channels.
    static const float kMix[6][8][2] = {
        {{1, 0}, {k, k}, {0, 1}},                                                  // 3: L C R
        {{1, 0}, {0, 1}, {k, 0}, {0, k}},                                          // 4: FL FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}},                                  // 5: FL C FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {0, 0}},                          // 6: + LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k * k, k * k}, {0, 0}},          // 7: FL C FR SL SR RC LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k, 0}, {0, k}, {0, 0}},          // 8: FL C FR SL SR RL RR LFE
    };
    if (channels == 1) {
        for (int i = 0; i < n; ++i) out[i * 2] = out[i * 2 + 1] = channelData[0][i];
        return;
    }
    if (channels == 2 || channels > 8) {
        // Beyond 8 channels the layout is application defined; keep the first pair.
        for (int i = 0; i < n; ++i) {
            out[i * 2] = channelData[0][i];
            out[i * 2 + 1] = channelData[1][i];
        }
        return;
    }
    const auto& mix = kMix[channels - 3];
    float sumL = 0, sumR = 0;
    for (int c = 0; c < channels; ++c) {
        sumL += mix[c][0];
        sumR += mix[c][1];
    }
    for (int i = 0; i < n; ++i) {
        float l = 0, r = 0;
        for (int c = 0; c < channels; ++c) {
            l += channelData[c][i] * mix[c][0];
            r += channelData[c][i] * mix[c][1];
        }
        out[i * 2] = l / sumL;
        out[i * 2 + 1] = r / sumR;
    }
}

}  // namespace

struct VorbisStream::Impl {
    MemoryFile file;
    OggVorbis_File vf{};
    bool open = false;
    int channels = 0;
    int holes = 0;  // damaged stretches skipped in a row
};

VorbisStream::VorbisStream() : impl_(std::make_unique<Impl>()) {}

VorbisStream::~VorbisStream() {
    if (impl_->open) ov_clear(&impl_->vf);
}

std::unique_ptr<VorbisStream> VorbisStream::Open(Bytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "no data";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    s->impl_->file.bytes = std::move(bytes);
    const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
    const int code = ov_open_callbacks(&s->impl_->file, &s->impl_->vf, nullptr, 0, callbacks);
    if (code != 0) {
        // On failure the OggVorbis_File is already cleared by the library.
        error = "not a readable Ogg Vorbis stream (libvorbisfile error " + std::to_string(code) + ")";
        return nullptr;
    }
    s->impl_->open = true;
    const vorbis_info* info = ov_info(&s->impl_->vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        error = "unsupported Vorbis stream (" + std::to_string(info ? info->channels : 0) + " channels, " +
                std::to_string(info ? info->rate : 0) + " Hz)";
        return nullptr;
    }
    s->impl_->channels = info->channels;
    s->rate_ = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&s->impl_->vf, -1);
    s->declaredFrames_ = total >= 0 ? static_cast<int64_t>(total) : -1;
    return s;
}

int VorbisStream::Read(float* outStereo, int frames) {
    int written = 0;
    while (written < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&impl_->vf, &pcm, frames - written, &section);
        if (n == OV_HOLE) {
            // A damaged or missing page: skip it, but give up on a stream that is nothing else.
            if (++impl_->holes > 64) break;
            continue;
        }
        if (n <= 0) break;
        impl_->holes = 0;
        // A chained stream may change its channel count between sections.
        const vorbis_info* info = ov_info(&impl_->vf, section);
        const int channels = info ? info->channels : impl_->channels;
        FoldToStereo(pcm, channels, static_cast<int>(n), outStereo + static_cast<ptrdiff_t>(written) * 2);
        written += static_cast<int>(n);
    }
    return written;
}

bool VorbisStream::Seek(int64_t frame) {
    impl_->holes = 0;
    return ov_pcm_seek(&impl_->vf, static_cast<ogg_int64_t>(frame)) == 0;
}

}  // namespace Engine
