#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/StereoFold.h"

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

constexpr ov_callbacks kCallbacks{ReadCallback, SeekCallback, nullptr, TellCallback};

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
    const int code = ov_open_callbacks(&s->impl_->file, &s->impl_->vf, nullptr, 0, kCallbacks);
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
    if (!impl_->open) return 0;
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
    // No ov_pcm_seek: on a damaged file its bisection can leave libogg's
    // stream state inconsistent (a negative-length memmove in
    // ogg_stream_pagein on the next read). Reopening the bytes in memory and
    // decoding forward reads the pages in order, as every playback does. A
    // loop back to the start costs one header parse; a start part-way in (no
    // product sound does that) decodes what it skips.
    impl_->holes = 0;
    if (impl_->open) ov_clear(&impl_->vf);
    impl_->open = false;
    impl_->file.position = 0;
    if (ov_open_callbacks(&impl_->file, &impl_->vf, nullptr, 0, kCallbacks) != 0) return false;
    impl_->open = true;
    int64_t left = frame;
    while (left > 0) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&impl_->vf, &pcm, static_cast<int>(std::min<int64_t>(left, 4096)), &section);
        if (n == OV_HOLE) {
            if (++impl_->holes > 64) return false;
            continue;
        }
        if (n <= 0) return false;  // past its end
        impl_->holes = 0;
        left -= n;
    }
    return true;
}

}  // namespace Engine
