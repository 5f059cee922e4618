// Decoding audio files into 44100 Hz stereo clips, and the WAV recorder's output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisStream.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

using Engine::AudioClip;
namespace fs = std::filesystem;

namespace {

// Tones that are compared sample by sample have to be made at the rate LoadFile delivers, so that
// no resampling comes between what was written and what is read.
constexpr int kRate = AudioClip::kSampleRate;

// Found from the path this source was compiled under, so the source tree must still be in place
// when the tests run.
fs::path DataDir() { return fs::path(__FILE__).parent_path() / "data"; }

// A fresh folder under the test temp dir, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id and test name keep runs that overlap out of each other's folders.
        // current_test_info() is null outside a running test, so create this object inside a test
        // body.
        path_ = fs::path(::testing::TempDir()) /
                ("lumivarra_audio_" + std::to_string(::getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier process with the same id may have died before its destructor ran; its files
        // must not leak into this test.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// A file that can't be opened gives an empty vector, not an error. Callers that slice the result
// need to check its size first.
std::vector<unsigned char> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes, lowest first: 0x44 0xAC 0 0 gives 68 + 172 * 256 = 44100. The top byte is
// widened to unsigned before its shift, because a value of 0x80 or more shifted by 24 doesn't fit
// a signed int. The caller makes sure that at + 3 is inside the vector.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

enum class SampleFormat { U8, S16, S24, F32 };

// Writes a canonical WAV of `frames` frames where every channel carries
// amplitude * sin(2 pi hz t); written here by hand so the decoder is tested
// against layouts our own writer never produces.
void WriteTestWav(const fs::path& p, int channels, int rate, SampleFormat format, int frames, double hz, double amplitude) {
    // This width also feeds the byte rate, the frame size and the bits per sample in the header,
    // so a new format needs its width here as well as a case in the switch below.
    const int bytesPerSample = format == SampleFormat::U8 ? 1 : format == SampleFormat::S16 ? 2 : format == SampleFormat::S24 ? 3 : 4;
    std::vector<unsigned char> b;
    // Appends the low n bytes of v, lowest first. Negative samples arrive as two's complement, so
    // -2 in two bytes becomes 0xFE 0xFF and the upper bytes are dropped.
    const auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
    };
    const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bytesPerSample);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data chunk's head make 36. With 100 stereo 16-bit frames the data is 400
    // bytes, this field 436 and the file 444.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format tag 3 marks IEEE float samples and 1 marks integer PCM. A reader needs it to tell
    // 32-bit floats from 32-bit integers.
    put(format == SampleFormat::F32 ? 3 : 1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * bytesPerSample), 4);
    put(static_cast<uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<uint32_t>(bytesPerSample * 8), 2);
    tag("data");
    put(dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        // Computed once per frame and repeated for each channel, so left and right can be held to
        // the same expected level.
        const double v = amplitude * std::sin(2.0 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            switch (format) {
                // 8-bit WAV samples are unsigned with silence at 128, unlike the wider signed
                // formats. An amplitude of 0.5 swings from about 64 to 192.
                case SampleFormat::U8: put(static_cast<uint32_t>(std::lround(128 + v * 127)), 1); break;
                // The step through int32_t keeps the sign; turning it into uint32_t then wraps in
                // a defined way, which leaves the right two's complement bytes for put.
                case SampleFormat::S16: put(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32767))), 2); break;
                case SampleFormat::S24: put(static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 8388607))), 3); break;
                case SampleFormat::F32: {
                    const float f = static_cast<float>(v);
                    uint32_t u;
                    // Copies the bit pattern; a plain conversion to uint32_t would round the
                    // value, and a pointer cast would break the aliasing rules.
                    std::memcpy(&u, &f, 4);
                    put(u, 4);
                    break;
                }
            }
        }
    }
    WriteBytes(p, b);
}

struct Stats {
    double rmsLeft = 0, rmsRight = 0;
    double hz = 0;  // from rising zero crossings of the left channel
    bool channelsEqual = true;
    bool finite = true;
};

// Needs a clip that holds its samples. A streamed clip has a null Data() but a non-zero frame
// count, so pass its Decoded() clip instead.
Stats Analyse(const AudioClip& clip) {
    Stats s;
    const float* d = clip.Data();
    int rising = 0;
    for (int i = 0; i < clip.Frames(); ++i) {
        const float l = d[i * 2], r = d[i * 2 + 1];
        s.finite = s.finite && std::isfinite(l) && std::isfinite(r);
        // Until the loop ends these fields hold sums of squares; the square roots after it turn
        // them into rms levels. Adding in double keeps small terms from being lost.
        s.rmsLeft += double{l} * l;
        s.rmsRight += double{r} * r;
        if (l != r) s.channelsEqual = false;
        // Counts a step from below zero to zero or above, once per period. The first sample has no
        // predecessor, so a sine starting at zero doesn't count its own start.
        if (i > 0 && d[(i - 1) * 2] < 0.0f && l >= 0.0f) ++rising;
    }
    // The lower bound of 1 gives an empty clip a level of 0 instead of a division by zero.
    s.rmsLeft = std::sqrt(s.rmsLeft / std::max(1, clip.Frames()));
    s.rmsRight = std::sqrt(s.rmsRight / std::max(1, clip.Frames()));
    // At 0.2 s each crossing is worth 5 Hz: a 441 Hz tone has 88 of them after its start, which
    // gives 440.
    s.hz = rising / clip.Length();
    return s;
}

// Counts error lines logged during its lifetime.
class ErrorCounter {
public:
    ErrorCounter() {
        // The listener keeps a pointer to this object, so the counter must stay where it was built
        // and the destructor must unregister it. It sees errors from any code that logs, so keep
        // its scope tight around the call under test.
        id_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string&) {
            if (level == Engine::LogLevel::Error) ++count;
        });
    }
    ~ErrorCounter() { Engine::Log::RemoveListener(id_); }
    int count = 0;

private:
    int id_ = 0;
};

}  // namespace

TEST(AudioClipTest, FromSamplesDescribesTheFrames) {
    // Samples are interleaved, two per frame, so 44100 floats are 22050 frames, or half a second.
    const auto clip = AudioClip::FromSamples("beep", std::vector<float>(2 * 22050, 0.25f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Frames(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // The right sample of the last frame, so the whole buffer must have been taken over.
    EXPECT_EQ(clip->Data()[2 * 22050 - 1], 0.25f);
}

TEST(AudioClipTest, FromSamplesDropsAnOddTrailingSample) {
    // 0.1 and 0.2 form the one whole frame; 0.3 would be a left sample without its right partner.
    const auto clip = AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 1);
    EXPECT_EQ(clip->Data()[1], 0.2f);
}

TEST(AudioClipTest, WavWriterRoundTripMatchesWithin16BitQuantisation) {
    TempFolder tmp;
    // A quarter of a second, which is 15 pieces of 735 frames, each a sixtieth of a second.
    constexpr int kFrames = 11025;
    std::vector<float> samples(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        samples[i * 2] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / kRate));
        samples[i * 2 + 1] = 0.25f * static_cast<float>(std::cos(2.0 * M_PI * 660.0 * i / kRate));
    }
    // Full scale, silence and out-of-range values (clamped on write).
    samples[0] = 1.0f;
    samples[1] = -1.0f;
    samples[2] = 0.0f;
    // Above full scale on the right of frame 1, and below it on the left of frame 2: both limits
    // are covered, and a wrapped value would show up with the wrong sign.
    samples[3] = 3.0f;
    samples[4] = -7.0f;
    const fs::path path = tmp / "round_trip.wav";
    Engine::WavWriter writer;
    ASSERT_TRUE(writer.Open(path.string()));
    // Appended in uneven pieces, as a frame clock would.
    for (int done = 0; done < kFrames; done += 735) writer.Append(samples.data() + done * 2, std::min(735, kFrames - done));
    EXPECT_EQ(writer.FramesWritten(), kFrames);
    writer.Close();
    // A second Close() must do no harm, as the destructor still runs after an explicit one.
    writer.Close();

    const auto clip = AudioClip::LoadFile(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "round_trip");
    ASSERT_EQ(clip->Frames(), kFrames);
    // One 16-bit step after decoding. Rounding to the nearest step is off by at most half of it,
    // and the extra 1e-7 below allows for float error.
    constexpr float kStep = 1.0f / 32768.0f;
    for (int i = 0; i < 2 * kFrames; ++i) {
        const float expected = std::clamp(samples[i], -1.0f, 1.0f);
        // +1 is written as 32767, one step short; everything else rounds to the nearest step.
        ASSERT_NEAR(clip->Data()[i], expected, expected >= 1.0f ? kStep : kStep / 2 + 1e-7f) << "sample " << i;
    }
}

TEST(AudioClipTest, WavWriterHeaderDescribes16BitStereo44100) {
    TempFolder tmp;
    const fs::path path = tmp / "header.wav";
    {
        // There is no Close() here, so the sizes checked below depend on the destructor, and the
        // inner scope makes it run before the file is read.
        Engine::WavWriter writer;
        ASSERT_TRUE(writer.Open(path.string()));
        const std::vector<float> frames(2 * 1000, 0.5f);
        writer.Append(frames.data(), 1000);
        // The header must count both calls: 1470 frames are 5880 data bytes, so the RIFF field is
        // 5916 and the file 5924 bytes.
        writer.Append(frames.data(), 470);
    }  // the destructor patches the header
    const auto b = ReadBytes(path);
    ASSERT_EQ(b.size(), 44u + 1470u * 4u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(U32(b, 4), 36u + 1470u * 4u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U16(b, 20), 1);  // PCM
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 44100u * 4u);
    EXPECT_EQ(U16(b, 32), 4);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 1470u * 4u);
    // The first sample after the 44-byte header, read back as signed: 0.5 * 32768 = 16384.
    EXPECT_EQ(static_cast<int16_t>(U16(b, 44)), 16384);
}

TEST(AudioClipTest, WavWriterOpenFailureIsLoggedAndAppendIsIgnored) {
    ErrorCounter errors;
    Engine::WavWriter writer;
    EXPECT_FALSE(writer.Open("/nonexistent_dir_for_lumivarra/out.wav"));
    EXPECT_EQ(errors.count, 1);
    EXPECT_FALSE(writer.IsOpen());
    const float frame[2] = {0.1f, 0.2f};
    // Neither this nor the Close() below may fail on a writer that never opened, and the frame
    // count must stay at zero.
    writer.Append(frame, 1);
    EXPECT_EQ(writer.FramesWritten(), 0);
    writer.Close();
}

TEST(AudioClipTest, WavOfAnyLayoutBecomes44100Stereo) {
    struct Case {
        const char* name;
        int channels, rate;
        SampleFormat format;
        bool checkLevel;  // multichannel downmix levels are SDL's choice
    };
    // The rates cover converting up (8000 and 22050), converting down (48000) and no conversion at
    // all, so a fault in one path shows under its own case name.
    const Case cases[] = {
        {"mono_22050_s16", 1, 22050, SampleFormat::S16, true},
        {"stereo_48000_s16", 2, 48000, SampleFormat::S16, true},
        {"mono_44100_u8", 1, 44100, SampleFormat::U8, true},
        {"stereo_44100_s24", 2, 44100, SampleFormat::S24, true},
        {"stereo_44100_f32", 2, 44100, SampleFormat::F32, true},
        {"mono_8000_f32", 1, 8000, SampleFormat::F32, true},
        {"surround_44100_s16", 6, 44100, SampleFormat::S16, false},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = tmp / (std::string(c.name) + ".wav");
        WriteTestWav(path, c.channels, c.rate, c.format, c.rate / 5, 441.0, 0.5);  // 0.2 s
        const auto clip = AudioClip::LoadFile(path.string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        // The margin of 0.002 s is about 88 output frames, room for a resampler to gain or lose a
        // little at the ends.
        EXPECT_NEAR(clip->Length(), 0.2f, 0.002f);
        const Stats s = Analyse(*clip);
        EXPECT_TRUE(s.finite);
        EXPECT_NEAR(s.hz, 441.0, 441.0 * 0.03) << "wrong pitch: the rate conversion is off";
        EXPECT_GT(s.rmsLeft, 0.1);
        EXPECT_GT(s.rmsRight, 0.1);
        if (c.checkLevel) {
            // A sine of amplitude 0.5 has an rms of 0.5 / sqrt(2), about 0.354. A mono source must
            // reach this on both sides, not half of it.
            EXPECT_NEAR(s.rmsLeft, 0.5 / std::sqrt(2.0), 0.02);
            EXPECT_NEAR(s.rmsRight, 0.5 / std::sqrt(2.0), 0.02);
        }
        if (c.channels == 1) {
            EXPECT_TRUE(s.channelsEqual) << "mono must reach both sides";
        }
    }
}

TEST(AudioClipTest, OggVorbisDecodesTo44100Stereo) {
    struct Case {
        const char* file;
        bool mono;
    };
    // Made with: sox -n -r 44100 -c 2 tone.ogg synth 0.2 sine 440 vol 0.5
    //            sox -n -r 22050 -c 1 tone_mono22050.ogg synth 0.2 sine 440 vol 0.5
    for (const Case& c : {Case{"tone.ogg", false}, Case{"tone_mono22050.ogg", true}}) {
        SCOPED_TRACE(c.file);
        const auto clip = AudioClip::LoadFile((DataDir() / c.file).string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), fs::path(c.file).stem().string());
        EXPECT_NEAR(clip->Length(), 0.2f, 0.005f);
        const Stats s = Analyse(*clip);
        EXPECT_TRUE(s.finite);
        EXPECT_NEAR(s.hz, 440.0, 440.0 * 0.03);
        // Vorbis is lossy, so the level gets a margin of 0.03 where the WAV cases have 0.02.
        EXPECT_NEAR(s.rmsLeft, 0.5 / std::sqrt(2.0), 0.03);
        EXPECT_NEAR(s.rmsRight, 0.5 / std::sqrt(2.0), 0.03);
        if (c.mono) {
            EXPECT_TRUE(s.channelsEqual);
        }
        EXPECT_EQ(clip->SampleBytes(), static_cast<size_t>(clip->Frames()) * 2 * sizeof(float)) << "no room beyond the samples";
    }
}

TEST(AudioClipTest, MissingOrBrokenFilesReturnNullAndLogAnError) {
    TempFolder tmp;
    const auto ogg = ReadBytes(DataDir() / "tone.ogg");
    // ReadBytes returns an empty vector for a missing file, and the 200-byte slice taken below
    // would then run past its end.
    ASSERT_GT(ogg.size(), 1000u);
    WriteTestWav(tmp / "full.wav", 2, 44100, SampleFormat::S16, 100, 440, 0.5);
    const auto wav = ReadBytes(tmp / "full.wav");

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The cuts follow the 444-byte source file: 20 bytes end just after the format chunk's size
    // field, 36 end just before the data chunk, and 300 keep the full header and 256 bytes of
    // samples.
    const Case cases[] = {
        {"empty.wav", {}},
        {"garbage.wav", std::vector<unsigned char>(4000, 0x5a)},
        {"riff_header_only.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 20)},
        {"no_data_chunk.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 36)},
        // A data chunk claiming 3.4 GB in a file of a few hundred bytes (the decoder would allocate the claim).
        {"claims_gigabytes.wav", [&] {
             std::vector<unsigned char> b(wav.begin(), wav.begin() + 300);
             const uint32_t claim = 3440468218u;
             // Offset 40 holds the data chunk's size, lowest byte first; the rest of the header
             // stays valid, so the claim is the thing being tested.
             for (int k = 0; k < 4; ++k) b[40 + k] = static_cast<unsigned char>(claim >> (8 * k));
             return b;
         }()},
        // A data chunk of zero bytes followed by stray bytes (SDL returns no sample buffer).
        {"empty_data_chunk.wav", [&] {
             std::vector<unsigned char> b(wav.begin(), wav.begin() + 300);
             for (int k = 0; k < 4; ++k) b[40 + k] = 0;
             return b;
         }()},
        // No RIFF header, and a data chunk claiming 4 GB (SDL reads such files and allocates the claim).
        {"headerless_claims_gigabytes.wav",
         {'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0,
          16, 0, 'd', 'a', 't', 'a', 0xa0, 0x0f, 0xf6, 0xff, 0xff, 0xc0, 0x23, 0xc3, 0xe0, 0xc4, 0xfb, 0xc6}},
        // A format chunk claiming 4 GB: read whole, it would be allocated whole.
        {"format_claims_gigabytes.wav", [&] {
             std::vector<unsigned char> b(wav.begin(), wav.begin() + 300);
             // Offset 16 holds the format chunk's size, here set to 0xFFFFFFFF.
             for (int k = 0; k < 4; ++k) b[16 + k] = 0xff;
             return b;
         }()},
        // 16-bit mono at 2,695,000 Hz: its samples convert to no whole frame at the output rate.
        {"converts_to_nothing.wav", ReadBytes(DataDir() / "converts_to_nothing.wav")},
        {"truncated.ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 200)},
        {"garbage.ogg", std::vector<unsigned char>(4000, 0xa5)},
        // 96 bytes: a sound identification page, then a setup page whose packet is damaged.
        {"corrupt_96.ogg", ReadBytes(DataDir() / "corrupt_96.ogg")},
        {"text.mp3", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n', 'x', 'y'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(tmp / c.name, c.bytes);
        // A new counter for each case, so that exactly one error per load is required: a silent
        // failure and a doubled message both fail.
        ErrorCounter errors;
        EXPECT_EQ(AudioClip::LoadFile((tmp / c.name).string()), nullptr);
        EXPECT_EQ(errors.count, 1);
    }
    // The last path, tmp / "", is the folder itself, so a directory with no extension must be
    // refused like a missing file.
    for (const fs::path& p : {tmp / "missing.wav", tmp / "missing.ogg", tmp / ""}) {
        SCOPED_TRACE(p.string());
        ErrorCounter errors;
        EXPECT_EQ(AudioClip::LoadFile(p.string()), nullptr);
        EXPECT_EQ(errors.count, 1);
    }
}

// A WAV cut short still plays what is there, and a warning names the file.
TEST(AudioClipTest, AWavCutShortDecodesWhatIsThereWithAWarning) {
    TempFolder tmp;
    WriteTestWav(tmp / "full.wav", 2, 44100, SampleFormat::S16, 4410, 440, 0.5);
    const auto wav = ReadBytes(tmp / "full.wav");
    // The full file has 17684 bytes, so half is 8842. Less the 44-byte header that leaves 8798
    // bytes, or 2199.5 frames: the cut falls in the middle of a frame.
    WriteBytes(tmp / "half.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + wav.size() / 2));
    std::vector<std::string> warnings;
    const int id = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Warning) warnings.push_back(text);
    });
    const auto full = AudioClip::LoadFile((tmp / "full.wav").string());
    // Checked before the second load, so the single warning expected below must come from the
    // short file.
    EXPECT_TRUE(warnings.empty());
    const auto half = AudioClip::LoadFile((tmp / "half.wav").string());
    // The listener refers to the local vector, and a failing ASSERT returns from the test at once,
    // so it is removed before the first ASSERT.
    Engine::Log::RemoveListener(id);
    ASSERT_NE(full, nullptr);
    if (half) {
        EXPECT_LT(half->Frames(), full->Frames());
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("half.wav' is cut short"), std::string::npos) << warnings[0];
}

TEST(AudioClipTest, DamagedOggIsRejectedOrDecodesToFiniteSamples) {
    TempFolder tmp;
    ASSERT_EQ(ReadBytes(DataDir() / "tone.ogg").size(), 4881u) << "tone.ogg changed: the damaged ranges below assume its page layout";
    // Made with: sox -n -r 44100 -c 2 tone_pages.ogg synth 2.5 sine 300-900 vol 0.5
    ASSERT_EQ(ReadBytes(DataDir() / "tone_pages.ogg").size(), 11177u) << "tone_pages.ogg changed";
    struct Case {
        const char* what;
        const char* file;
        // The byte at from is changed and the one at to is not. 4381 lies in the page that starts
        // at 4030, and 8600 in the one that starts at 8282.
        size_t from, to;  // byte range inverted
        bool decodes;
    };
    // tone.ogg pages: identification at 0, comment and setup at 58, its only
    // audio page at 4030. tone_pages.ogg: the same, audio pages at 4030 and 8282.
    const Case cases[] = {
        {"setup header", "tone.ogg", 2000, 2300, false},
        {"the only audio page", "tone.ogg", 4381, 4581, false},
        {"the last of two audio pages", "tone_pages.ogg", 8600, 8800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = ReadBytes(DataDir() / c.file);
        // Inverting all eight bits changes a byte whatever it held; writing a fixed value could
        // leave some as they were.
        for (size_t i = c.from; i < c.to; ++i) bytes[i] ^= 0xff;
        WriteBytes(tmp / "damaged.ogg", bytes);
        ErrorCounter errors;
        const auto clip = AudioClip::LoadFile((tmp / "damaged.ogg").string());
        if (!c.decodes) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_EQ(errors.count, 1);
            continue;
        }
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(Analyse(*clip).finite);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_LT(clip->Length(), 2.5f) << "what the damaged page held is missing";
    }
}

// Long music is streamed: only the compressed file stays in memory, and
// decoding it whole gives exactly what a decoded load gives.
TEST(AudioClipTest, StreamedOggHoldsNoSamplesAndDecodesToTheSameSamples) {
    const std::string path = (DataDir() / "tone_pages.ogg").string();
    const auto decoded = AudioClip::LoadFile(path, AudioClip::Mode::Decode);
    const auto streamed = AudioClip::LoadFile(path, AudioClip::Mode::Stream);
    // With no mode given, LoadFile chooses between decoding and streaming itself, here by the
    // clip's length.
    const auto automatic = AudioClip::LoadFile(path);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_FALSE(decoded->IsStreamed());
    EXPECT_FALSE(automatic->IsStreamed()) << "2.5 s is short enough to decode";
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->Data(), nullptr);
    EXPECT_EQ(streamed->Name(), "tone_pages");
    EXPECT_EQ(streamed->Frames(), decoded->Frames());
    EXPECT_NEAR(streamed->Length(), 2.5f, 0.01f);
    EXPECT_EQ(decoded->Decoded(), decoded) << "a decoded clip is its own decoding";
    const auto again = streamed->Decoded();
    // The comparison below reads this many frames from both clips, so unequal counts must stop the
    // test before it runs past the shorter buffer.
    ASSERT_EQ(again->Frames(), decoded->Frames());
    EXPECT_TRUE(std::equal(again->Data(), again->Data() + again->Frames() * 2, decoded->Data()));
    const Stats s = Analyse(*again);
    EXPECT_NEAR(s.rmsLeft, 0.5 / std::sqrt(2.0), 0.03);
}

namespace {
// Reads from the current position, not from the start, and leaves the stream at its end, so Seek
// before reading again. Read counts in frames while the buffer counts floats, hence 2 * n.
std::vector<float> ReadToEnd(Engine::VorbisStream& s) {
    std::vector<float> out;
    float chunk[2 * 1024];
    for (int n; (n = s.Read(chunk, 1024)) > 0;) out.insert(out.end(), chunk, chunk + 2 * n);
    return out;
}
}  // namespace

// A streamed sound positions sample-exactly: back to the start (a loop) and
// part-way in; past its end it says so.
TEST(AudioClipTest, AStreamSeeksSampleExactly) {
    const auto clip = AudioClip::LoadFile((DataDir() / "tone_pages.ogg").string(), AudioClip::Mode::Stream);
    ASSERT_NE(clip, nullptr);
    auto stream = clip->OpenStream();
    ASSERT_NE(stream, nullptr);
    const std::vector<float> whole = ReadToEnd(*stream);
    ASSERT_EQ(whole.size(), static_cast<size_t>(clip->Frames()) * 2);
    // The start, a point part-way in, and the last 10 frames, which must give exactly 20 floats.
    for (const int64_t frame : {int64_t{0}, int64_t{3000}, int64_t{clip->Frames() - 10}}) {
        SCOPED_TRACE(frame);
        // ReadToEnd has drained the stream each time, so every seek here is a jump back from the
        // end.
        ASSERT_TRUE(stream->Seek(frame));
        const std::vector<float> rest = ReadToEnd(*stream);
        ASSERT_EQ(rest.size(), whole.size() - static_cast<size_t>(frame) * 2);
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + frame * 2));
    }
    // After the refused seek a read must give nothing, rather than carry on from some earlier
    // position.
    EXPECT_FALSE(stream->Seek(clip->Frames() + 5000));
    float chunk[2 * 16];
    EXPECT_EQ(stream->Read(chunk, 16), 0);
}

// A damaged file whose pages confuse a bisection seek: reading, looping back
// to the start and reading on stays within the decoder's buffers (the
// sanitizer build checks that) and gives finite samples.
TEST(AudioClipTest, ALoopBackOnADamagedOggReadsOnSafely) {
    const auto clip = AudioClip::LoadFile((DataDir() / "seek_corrupts_ogg.ogg").string(), AudioClip::Mode::Stream);
    ASSERT_NE(clip, nullptr);
    auto stream = clip->OpenStream();
    ASSERT_NE(stream, nullptr);
    float chunk[2 * 1024];
    int frames = 0;
    // The bound of 64 reads, at most 65536 frames, ends the loop even if the damaged stream never
    // reports its end.
    for (int k = 0; k < 64; ++k) {
        const int n = stream->Read(chunk, 1024);
        if (n <= 0) break;
        frames += n;
        for (int i = 0; i < 2 * n; ++i) ASSERT_TRUE(std::isfinite(chunk[i]));
        // Comes after nine reads, so at most 9216 frames in. The result is not checked: whether
        // the seek works or not, the reads that follow must give finite samples.
        if (k == 8) stream->Seek(0);
    }
    // Without this the test would pass on a stream that gave no frames at all.
    EXPECT_GT(frames, 0);
}
