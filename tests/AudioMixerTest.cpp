// Behaviour of the software mixer on a fixed frame clock, the headless
// recording path (mixer pulled per frame into a WavWriter) and the SDL device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

using Engine::AudioClip;
using Engine::AudioMixer;

namespace {

// Pulls the shared software mixer by hand in exact frame counts and compares what comes out with
// the samples that went in. Clips are built in memory with recognisable content, handed to Play,
// and mixed through MixChunks into a zeroed buffer; the tests then examine samples, reported time
// and voice state. AudioMixer::Get() is one instance for the whole process, so the fixture resets
// it around each test and tests that loop over cases stop leftover voices themselves. In the
// fixed-clock tests time moves by the frames mixed, not by the wall clock. The device tests at the
// end hand the pulling over to SDL's callback instead.
constexpr int kRate = AudioClip::kSampleRate;

// Left sample of frame i is (i+1)/65536 and right is its negation: exact in
// float, never zero, and unique per frame, so any output sample names the
// clip frame it came from.
float RampLeft(int i) { return static_cast<float>(i + 1) / 65536.0f; }

std::shared_ptr<AudioClip> MakeRamp(int frames) {
    // Samples are interleaved stereo: frame i occupies elements 2i (left) and 2i+1 (right), hence
    // twice as many floats as frames.
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        s[i * 2] = RampLeft(i);
        s[i * 2 + 1] = -RampLeft(i);
    }
    return AudioClip::FromSamples("ramp", std::move(s));
}

// Gives left and right their own level so that a test can tell the channels apart and predict sums
// by hand, for example 0.8 + 0.7 = 1.5 on the left.
std::shared_ptr<AudioClip> MakeConstant(int frames, float left, float right) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        s[i * 2] = left;
        s[i * 2 + 1] = right;
    }
    return AudioClip::FromSamples("constant", std::move(s));
}

std::shared_ptr<AudioClip> MakeSine(float seconds, float hz, float amplitude) {
    // Rounds instead of truncating, because a float such as 0.3f is not exactly 0.3: 0.3 s has to
    // give 13230 frames and not one fewer.
    const int frames = static_cast<int>(std::lround(seconds * kRate));
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        // The phase is worked out in double from the frame index rather than summed up step by
        // step, so no error builds up over a long clip.
        const float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / kRate));
        s[i * 2] = v;
        s[i * 2 + 1] = v;
    }
    return AudioClip::FromSamples("sine", std::move(s));
}

// Mixes `total` frames in calls of `chunk` frames into a zeroed buffer.
std::vector<float> MixChunks(int total, int chunk) {
    // Mix adds to what the buffer already holds, so it must start at zero for the result to be the
    // mixer's output alone.
    std::vector<float> out(static_cast<size_t>(total) * 2, 0.0f);
    for (int done = 0; done < total; done += chunk) {
        // The last call is shortened to the frames left, so a chunk that does not divide the total
        // stays inside the buffer: 1000 frames in chunks of 300 become 300, 300, 300 and 100.
        AudioMixer::Get().Mix(out.data() + done * 2, std::min(chunk, total - done));
    }
    return out;
}

// Bounds count samples, not frames, so callers multiply a frame number by 2. The upper bound is
// cut to the vector's size, which makes the default mean "to the end". An empty range passes, as
// for a delay of 0. Negative zero counts as silence, NaN does not.
bool AllZero(const std::vector<float>& v, size_t fromSample = 0, size_t toSample = SIZE_MAX) {
    toSample = std::min(toSample, v.size());
    for (size_t i = fromSample; i < toSample; ++i) {
        if (v[i] != 0.0f) return false;
    }
    return true;
}

// Fixture that puts the shared mixer into a known state before and after each test, so that
// neither voices nor settings leak from one test into the next.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Besides dropping the voices it restores unmuted output, full master volume and no limiter.
    // The exact sample comparisons depend on this, as a leftover gain would scale the ramp and its
    // values would no longer name their frames. Static, and also called in the middle of the
    // limiter test.
    static void Reset() {
        AudioMixer& m = AudioMixer::Get();
        m.StopAll();
        m.SetMuted(false);
        m.SetMasterVolume(1.0f);
        m.SetLimiter(0.0f);
    }
    AudioMixer& mixer = AudioMixer::Get();
};

}  // namespace

TEST_F(AudioMixerTest, DelayedStartBeginsOnTheExactFrame) {
    // One delay in seconds, the frame it must land on at 44100 Hz, and the size of the mix calls
    // used to get there.
    struct Case {
        double delay;
        int startFrame;
        int chunk;
    };
    // The chunk sizes place the end of the delay differently. With 1024 it falls inside a call (21
    // calls cover 21504 frames, so 546 into the next), with 735 exactly between two calls (30 x
    // 735 = 22050), with 22050 one call swallows the whole delay.
    const Case cases[] = {
        {0.5, 22050, 1024}, {0.5, 22050, 735}, {0.5, 22050, 22050}, {0.5, 22050, 1},
        {0.25, 11025, 512}, {1.0 / 60.0, 735, 735}, {0.0, 0, 256},
    };
    const auto clip = MakeRamp(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + " chunk " + std::to_string(c.chunk));
        // The previous case mixed 1500 of the clip's 2000 frames, so its voice is still playing
        // and would be added to this case's output.
        mixer.StopAll();
        const AudioMixer::VoiceId id = mixer.Play(clip, 1.0f, false, c.delay);
        ASSERT_NE(id, AudioMixer::kNoVoice);
        // Stops 500 frames short of the clip's end: a finished voice would report time 0, and the
        // check on GetTime below needs it alive.
        const int total = c.startFrame + 1500;
        const std::vector<float> out = MixChunks(total, c.chunk);
        EXPECT_TRUE(AllZero(out, 0, static_cast<size_t>(c.startFrame) * 2)) << "sound before the delay ended";
        for (int k = 0; k < 1500; ++k) {
            // Exact comparison works because the ramp is exact in float and the gain is 1. ASSERT
            // ends the test at the first wrong frame instead of reporting up to 1500 of them.
            ASSERT_EQ(out[(c.startFrame + k) * 2], RampLeft(k)) << "frame " << c.startFrame + k;
            ASSERT_EQ(out[(c.startFrame + k) * 2 + 1], -RampLeft(k)) << "frame " << c.startFrame + k;
        }
        EXPECT_DOUBLE_EQ(mixer.GetTime(id), 1500.0 / kRate);
    }
}

TEST_F(AudioMixerTest, PendingVoiceCountsAsPlayingWithZeroTime) {
    // At 44100 Hz the delay is 4410 frames and the start offset 441 frames.
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(1000), 1.0f, false, 0.1, 0.01);
    std::vector<float> out(2 * 4000, 0.0f);
    mixer.Mix(out.data(), 4000);  // 4410 frames of delay: still waiting
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPaused(id));
    // The start offset does not show while the voice waits: the time is 0 although playback will
    // begin at 0.01 s.
    EXPECT_EQ(mixer.GetTime(id), 0.0);
    EXPECT_TRUE(AllZero(out));
    mixer.Mix(out.data(), 420);  // 410 frames of delay left, then 10 frames from 0.01 s (frame 441)
    EXPECT_DOUBLE_EQ(mixer.GetTime(id), (441.0 + 10.0) / kRate);
    EXPECT_EQ(out[410 * 2], RampLeft(441));
}

TEST_F(AudioMixerTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(5000), 1.0f, false);
    // Leaves the position at frame 1000, with the last of the four calls shortened to 100 frames.
    MixChunks(1000, 300);
    mixer.Pause(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.IsPaused(id));
    // Mixing goes on while the voice is paused; the 600 frames pulled here must not move its
    // position.
    const std::vector<float> paused = MixChunks(600, 256);
    EXPECT_TRUE(AllZero(paused)) << "a paused voice was heard";
    EXPECT_DOUBLE_EQ(mixer.GetTime(id), 1000.0 / kRate);
    mixer.Resume(id);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPaused(id));
    const std::vector<float> resumed = MixChunks(50, 50);
    for (int k = 0; k < 50; ++k) ASSERT_EQ(resumed[k * 2], RampLeft(1000 + k)) << "frame " << k;
}

TEST_F(AudioMixerTest, PauseDuringTheDelayHoldsTheRemainingDelay) {
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(1000), 1.0f, false, 0.1);  // 4410 frames
    MixChunks(2000, 1000);
    mixer.Pause(id);
    // Far more frames than the 2410 still to wait, so a delay that kept counting down during the
    // pause would let the ramp be heard here.
    EXPECT_TRUE(AllZero(MixChunks(10000, 1024)));
    mixer.Resume(id);
    // 4410 - 2000 = 2410 silent frames remain, then 10 audible ones. The start falls inside the
    // fifth 512-frame call.
    const std::vector<float> out = MixChunks(2420, 512);
    EXPECT_TRUE(AllZero(out, 0, 2410 * 2));
    EXPECT_EQ(out[2410 * 2], RampLeft(0));
}

TEST_F(AudioMixerTest, LoopWrapsSeamlesslyAcrossMixCalls) {
    constexpr int kClip = 300;
    const auto clip = MakeRamp(kClip);
    // Chunks smaller than, equal to, larger than the clip, and single frames.
    for (int chunk : {256, 300, 1024, 1, 735}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        mixer.StopAll();
        const AudioMixer::VoiceId id = mixer.Play(clip, 1.0f, true);
        const int total = 2000;
        // With the 1024 chunk the first call alone crosses the 300-frame clip's end three times,
        // so the wrap has to repeat within one call and not just once per call.
        const std::vector<float> out = MixChunks(total, chunk);
        for (int k = 0; k < total; ++k) {
            ASSERT_EQ(out[k * 2], RampLeft(k % kClip)) << "frame " << k;
            ASSERT_EQ(out[k * 2 + 1], -RampLeft(k % kClip)) << "frame " << k;
        }
        EXPECT_TRUE(mixer.IsPlaying(id));
        // The time is the position inside the clip, not the total played: 2000 % 300 = 200 frames.
        EXPECT_DOUBLE_EQ(mixer.GetTime(id), (total % kClip) / static_cast<double>(kRate));
    }
}

TEST_F(AudioMixerTest, LoopStartedMidClipWrapsToTheClipStart) {
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(1000), 1.0f, true, 0.0, 0.01);  // frame 441
    const std::vector<float> out = MixChunks(1500, 128);
    // The end is reached after 1000 - 441 = 559 frames. Output frame 559 must then be clip frame
    // 0, as the start offset applies to the first pass alone.
    for (int k = 0; k < 1500; ++k) ASSERT_EQ(out[k * 2], RampLeft((441 + k) % 1000)) << "frame " << k;
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, ClearingLoopLetsTheVoiceFinishAtTheClipEnd) {
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(100), 1.0f, true);
    MixChunks(250, 250);  // position 50 of the third pass
    mixer.SetLoop(id, false);
    const std::vector<float> out = MixChunks(100, 100);
    // From position 50 there are 50 frames left, so output frame 49 is the clip's last one, frame
    // 99, and silence follows from frame 50.
    EXPECT_EQ(out[49 * 2], RampLeft(99));
    EXPECT_TRUE(AllZero(out, 50 * 2));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(AudioMixerTest, VoiceAndMasterVolumeScaleTheOutput) {
    struct Case {
        float volume, master, gain;
    };
    // The expected gain is volume times master. Negative values on either side and a NaN volume
    // must give silence, not an inverted or NaN signal.
    const Case cases[] = {{1, 1, 1}, {0.5f, 1, 0.5f}, {1, 0.25f, 0.25f}, {0.5f, 0.5f, 0.25f}, {0, 1, 0},
                          {-1, 1, 0}, {NAN, 1, 0}, {1, -3, 0}};
    const auto clip = MakeRamp(500);
    for (const Case& c : cases) {
        SCOPED_TRACE("volume " + std::to_string(c.volume) + " master " + std::to_string(c.master));
        mixer.StopAll();
        mixer.SetMasterVolume(c.master);
        mixer.Play(clip, c.volume, false);
        const std::vector<float> out = MixChunks(500, 128);
        for (int k = 0; k < 500; ++k) {
            // At gain 0 the product may be negative zero, which still compares equal to zero.
            ASSERT_FLOAT_EQ(out[k * 2], RampLeft(k) * c.gain) << "frame " << k;
            ASSERT_FLOAT_EQ(out[k * 2 + 1], -RampLeft(k) * c.gain) << "frame " << k;
        }
    }
}

TEST_F(AudioMixerTest, SetVolumeAppliesFromTheNextMix) {
    const AudioMixer::VoiceId id = mixer.Play(MakeConstant(1000, 0.5f, 0.5f), 1.0f, false);
    const std::vector<float> before = MixChunks(10, 10);
    mixer.SetVolume(id, 0.5f);
    // The very first sample of the next call already has the new level, so there is no fade from
    // the old one.
    const std::vector<float> after = MixChunks(10, 10);
    EXPECT_FLOAT_EQ(before[0], 0.5f);
    EXPECT_FLOAT_EQ(after[0], 0.25f);
}

TEST_F(AudioMixerTest, MuteSilencesEveryVoiceWhileTimeAdvances) {
    // Two voices with different content, one of them looping, so that the sum after unmuting shows
    // whether both moved on.
    const AudioMixer::VoiceId a = mixer.Play(MakeRamp(5000), 1.0f, false);
    const AudioMixer::VoiceId b = mixer.Play(MakeConstant(5000, 0.2f, 0.2f), 1.0f, true);
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.IsMuted());
    EXPECT_TRUE(AllZero(MixChunks(1000, 333)));
    EXPECT_DOUBLE_EQ(mixer.GetTime(a), 1000.0 / kRate);
    EXPECT_DOUBLE_EQ(mixer.GetTime(b), 1000.0 / kRate);
    EXPECT_TRUE(mixer.IsPlaying(a));
    mixer.SetMuted(false);
    const std::vector<float> out = MixChunks(1, 1);
    // The ramp continues at frame 1000, as if it had been audible all along; a mute that froze the
    // voices would give frame 0 here.
    EXPECT_FLOAT_EQ(out[0], RampLeft(1000) + 0.2f);
}

TEST_F(AudioMixerTest, StopCancelsAPendingDelayedStart) {
    // 0.05 s is 2205 frames, of which 1000 are used up before the stop. The 5000 frames mixed
    // afterwards run well past the moment the clip would have started.
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(1000), 1.0f, false, 0.05);
    MixChunks(1000, 500);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(AllZero(MixChunks(5000, 1024))) << "a stopped delayed voice started anyway";
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioMixerTest, FinishedVoiceReportsNotPlayingAndIsReleased) {
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(100), 1.0f, false);
    // The clip ends inside the second 64-frame call, at its frame 36, so the rest of that call has
    // to stay silent as well.
    const std::vector<float> out = MixChunks(150, 64);
    EXPECT_EQ(out[99 * 2], RampLeft(99));
    EXPECT_TRUE(AllZero(out, 100 * 2));
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPaused(id));
    // A released id reports time 0, the same as a voice still waiting to start; IsPlaying is what
    // tells the two apart.
    EXPECT_EQ(mixer.GetTime(id), 0.0);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    // Calls on the released id change nothing: it does not come back.
    mixer.Resume(id);
    // Turning the loop on is the risky one of these calls: applied to a stale voice it could start
    // the clip over.
    mixer.SetLoop(id, true);
    mixer.SetVolume(id, 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(AllZero(MixChunks(200, 200)));
}

TEST_F(AudioMixerTest, MixReleasesTheClipAfterTheNextCall) {
    // Watches the clip without keeping it alive. Once the block below ends, the test holds no
    // reference, so the clip's lifetime depends on the mixer.
    std::weak_ptr<AudioClip> weak;
    {
        auto clip = MakeRamp(10);
        weak = clip;
        mixer.Play(std::move(clip), 1.0f, false);
    }
    MixChunks(20, 20);
    EXPECT_FALSE(weak.expired()) << "the clip must not be freed on the audio thread";
    // A finished voice stops counting at once, even though its clip is still held until a later
    // call lets go of it.
    EXPECT_EQ(mixer.VoiceCount(), 0);
    mixer.Play(MakeRamp(10), 1.0f, false);  // any main-thread call reaps finished voices
    EXPECT_TRUE(weak.expired());
}

TEST_F(AudioMixerTest, StopAllSilencesEverything) {
    // One voice looping, one waiting out a delay and one paused: VoiceCount includes the three
    // states, and StopAll has to clear each of them.
    const AudioMixer::VoiceId a = mixer.Play(MakeRamp(1000), 1.0f, true);
    const AudioMixer::VoiceId b = mixer.Play(MakeRamp(1000), 1.0f, false, 0.5);
    const AudioMixer::VoiceId c = mixer.Play(MakeRamp(1000), 1.0f, false);
    mixer.Pause(c);
    EXPECT_EQ(mixer.VoiceCount(), 3);
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0);
    for (AudioMixer::VoiceId id : {a, b, c}) {
        EXPECT_FALSE(mixer.IsPlaying(id));
        EXPECT_FALSE(mixer.IsPaused(id));
    }
    // 30000 frames reach beyond the 22050-frame delay of the second voice, so a start that
    // survived StopAll would be heard.
    EXPECT_TRUE(AllZero(MixChunks(30000, 4096)));
}

TEST_F(AudioMixerTest, MixWithoutVoicesLeavesTheBufferUntouched) {
    // Two of the values lie outside -1 to 1 on purpose: with nothing to add, the clamp must not
    // touch the buffer either.
    std::vector<float> out = {0.3f, -0.3f, 1.5f, -2.0f};
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.3f, -0.3f, 1.5f, -2.0f}));
    // Only paused voices: still nothing added.
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(100), 1.0f, false);
    mixer.Pause(id);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.3f, -0.3f, 1.5f, -2.0f}));
}

TEST_F(AudioMixerTest, MixAddsToTheBufferAndClampsTheSum) {
    mixer.Play(MakeConstant(100, 0.8f, -0.8f), 1.0f, false);
    mixer.Play(MakeConstant(100, 0.7f, -0.1f), 1.0f, false);
    std::vector<float> out(200, 0.0f);
    out[0] = -0.6f;  // 1.5 - 0.6 = 0.9: the prefilled content is part of the sum
    out[1] = 0.05f;
    // Clamping comes after the whole sum. If the voices were clamped first, frame 0 would be 1.0 -
    // 0.6 = 0.4 on the left instead of 0.9.
    mixer.Mix(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0.9f);
    EXPECT_FLOAT_EQ(out[1], -0.85f);
    for (int k = 1; k < 100; ++k) {
        // With no prefilled content the left sum of 1.5 is cut to 1.0, while the right sum of -0.9
        // is in range and passes unchanged.
        ASSERT_EQ(out[k * 2], 1.0f) << "frame " << k;
        ASSERT_FLOAT_EQ(out[k * 2 + 1], -0.9f) << "frame " << k;
    }
}

TEST_F(AudioMixerTest, TheLimiterHoldsPeaksAtItsCeilingAndRecoversAfterwards) {
    struct Case {
        const char* what;
        float amplitude;  // of the loud part's constant level
        float first;      // the first loud frame after limiting
    };
    const Case cases[] = {{"below the ceiling: untouched", 0.5f, 0.5f}, {"above: held at the ceiling", 1.6f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the voices and the ceiling of the previous case before the new one is set up.
        Reset();
        mixer.SetLimiter(0.8f);
        EXPECT_EQ(mixer.LimiterCeiling(), 0.8f);
        // A loud tenth of a second, then a quiet second.
        const int loud = AudioClip::kSampleRate / 10, quiet = AudioClip::kSampleRate;
        mixer.Play(MakeConstant(loud, c.amplitude, -c.amplitude), 1.0f, false);
        // The quiet voice runs through both parts, so the loud part peaks at 0.5 + 0.1 = 0.6 or
        // 1.6 + 0.1 = 1.7 on the left.
        mixer.Play(MakeConstant(loud + quiet, 0.1f, 0.1f), 1.0f, false);
        std::vector<float> out(static_cast<size_t>(loud + quiet) * 2, 0.0f);
        mixer.Mix(out.data(), loud + quiet);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.8f + 1e-6f) << "nothing passes above the ceiling";
        // The very first frame must already be held at the ceiling: a limiter that took time to
        // react would let the start of the loud part through.
        EXPECT_NEAR(out[0], c.amplitude > 0.8f ? 0.8f : c.amplitude + 0.1f, 1e-5);
        // Right after the loud part the quiet one is still turned down, a
        // second later it is back at its own level.
        const float after = out[static_cast<size_t>(loud) * 2];
        // Holding 1.7 at 0.8 takes a gain of about 0.47, which leaves the quiet 0.1 near 0.047
        // just after the loud part. The bound of 0.09 leaves room for some recovery.
        if (c.amplitude > 0.8f) EXPECT_LT(after, 0.09f);
        else EXPECT_NEAR(after, 0.1f, 1e-6);
        EXPECT_NEAR(out.back(), 0.1f, 0.002f);
    }
    Reset();
    // The ceiling is clamped to the range 0 to 1, where 0 means that no limiting takes place.
    mixer.SetLimiter(3.0f);
    EXPECT_EQ(mixer.LimiterCeiling(), 1.0f) << "at most full scale";
    mixer.SetLimiter(-1.0f);
    EXPECT_EQ(mixer.LimiterCeiling(), 0.0f) << "off";
}

TEST_F(AudioMixerTest, PlayRejectsMissingOrEmptyClips) {
    int errors = 0;
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string&) {
        // Counts warnings as well as errors, so each rejected Play has to log exactly one line
        // above Info to reach the total of 2.
        if (level != Engine::LogLevel::Info) ++errors;
    });
    EXPECT_EQ(mixer.Play(nullptr, 1.0f, false), AudioMixer::kNoVoice);
    EXPECT_EQ(mixer.Play(AudioClip::FromSamples("empty", {}), 1.0f, true), AudioMixer::kNoVoice);
    // The callback refers to a local counter, so it must be removed before the test returns. The
    // checks above use EXPECT because a failed ASSERT would leave early with the listener still
    // registered.
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioMixerTest, OddStartAndDelayValuesAreSanitised) {
    // Negative or NaN delay starts at once; a start past the end of a one-shot finishes on the next mix.
    const AudioMixer::VoiceId now = mixer.Play(MakeRamp(100), 1.0f, false, -1.0, NAN);
    std::vector<float> out = MixChunks(1, 1);
    EXPECT_EQ(out[0], RampLeft(0));
    mixer.StopAll();
    // 10 s is far beyond the 100-frame clip. Play still hands out a voice id; the first mix finds
    // nothing left and ends it.
    const AudioMixer::VoiceId past = mixer.Play(MakeRamp(100), 1.0f, false, 0.0, 10.0);
    EXPECT_TRUE(AllZero(MixChunks(10, 10)));
    EXPECT_FALSE(mixer.IsPlaying(past));
    // The first voice is long stopped, yet its id is not given to the new one, so an old id cannot
    // reach a newer voice here.
    EXPECT_NE(now, past);
    // On a loop the start offset wraps: 150 frames into a 100-frame clip is frame 50.
    mixer.Play(MakeRamp(100), 1.0f, true, 0.0, 150.0 / kRate);
    out = MixChunks(1, 1);
    EXPECT_EQ(out[0], RampLeft(50));
}

// Headless runs pull the mixer once per frame of a fixed 60 Hz clock into a
// recording; the file must hold exactly the frames mixed and be identical
// between runs.
TEST_F(AudioMixerTest, HeadlessRecordingIsFrameExactAndRepeatable) {
    // When this variable is set the recordings go to that folder and are kept for listening;
    // otherwise they go to the temporary folder and are deleted at the end.
    const char* keepDir = std::getenv("LUMIVARRA_TEST_OUTPUT_DIR");
    const std::filesystem::path dir = keepDir ? keepDir : ::testing::TempDir();
    // Named per process: suites of other checkouts may run this test at the same time.
    const std::string first = "lumivarra_mixer_recording_" + std::to_string(::getpid()) + ".wav";
    const std::string again = "lumivarra_mixer_recording_again_" + std::to_string(::getpid()) + ".wav";
    // Makes one complete recording and returns the file's bytes. It builds its own clips and
    // voices, so two calls share nothing but the mixer.
    const auto record = [&](const std::filesystem::path& path) {
        // The hum loops for ever, so without this the first recording's hum would carry on into
        // the second and the files would differ.
        mixer.StopAll();
        const auto tone = MakeSine(0.3f, 440.0f, 0.5f);
        const auto hum = MakeSine(0.1f, 110.0f, 0.2f);  // 11 whole periods: loops without a click
        Engine::WavWriter writer;
        EXPECT_TRUE(writer.Open(path.string()));
        // The tone starts at frame 11025 and lasts 13230 frames, so it ends at 24255; the ranges
        // checked below come from this.
        mixer.Play(tone, 1.0f, false, 0.25);
        const AudioMixer::VoiceId humId = mixer.Play(hum, 1.0f, true);
        constexpr int kFramesPerTick = kRate / 60;  // 735
        std::vector<float> block(kFramesPerTick * 2);
        for (int tick = 0; tick < 60; ++tick) {
            // Set before the tick's mix, so the hum drops to half exactly at frame 45 x 735 =
            // 33075.
            if (tick == 45) mixer.SetVolume(humId, 0.5f);
            // The block is reused, and since Mix adds, the previous tick's sound would otherwise
            // be mixed in again.
            std::fill(block.begin(), block.end(), 0.0f);
            mixer.Mix(block.data(), kFramesPerTick);
            writer.Append(block.data(), kFramesPerTick);
        }
        EXPECT_EQ(writer.FramesWritten(), kRate);
        // Closed before it is read back, so the bytes returned are those of the finished
        // recording.
        writer.Close();
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto a = record(dir / first);
    const auto b = record(dir / again);
    ASSERT_EQ(a.size(), 44u + 4u * kRate) << "one second of 16-bit stereo plus the header";
    EXPECT_EQ(a, b) << "two headless runs produced different recordings";

    // Read back: the hum alone before 0.25 s, tone added from frame 11025 to 24255.
    const auto clip = AudioClip::LoadFile((dir / first).string());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Frames(), kRate);
    // Looks at the left channel alone, which is enough because MakeSine writes the same value to
    // both.
    const auto peak = [&](int from, int to) {
        float p = 0;
        for (int i = from; i < to; ++i) p = std::max(p, std::fabs(clip->Data()[i * 2]));
        return p;
    };
    EXPECT_NEAR(peak(0, 11025), 0.2f, 0.01f);
    // The sum can reach 0.7, but the two waves need not peak on the same frame, hence the lower
    // bound of 0.6. It is still above the 0.5 the tone reaches alone.
    EXPECT_GT(peak(11025, 24255), 0.6f);
    EXPECT_NEAR(peak(24255, 45 * 735), 0.2f, 0.01f);
    // The hum's 0.2 at volume 0.5. The tolerance covers 16-bit rounding and peaks that fall
    // between two samples.
    EXPECT_NEAR(peak(45 * 735, kRate), 0.1f, 0.01f);
    if (!keepDir) {
        std::filesystem::remove(dir / first);
        std::filesystem::remove(dir / again);
    }
}

namespace {
// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // Also runs when a failed ASSERT leaves the test early, so the changed variable does not reach
    // later tests.
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    // Tells a variable that was unset from one that was set but empty, as the first must be
    // removed again and not restored as empty.
    bool had_ = false;
    std::string old_;
};
}  // namespace

// A streamed clip is decoded chunk by chunk inside Mix; whatever the size of
// the mix calls, the output is the decoded clip's, sample for sample: start
// offsets, the loop seam, the end and the reported time included.
TEST_F(AudioMixerTest, StreamedClipMixesExactlyLikeItsDecodedSamples) {
    const std::string path = (std::filesystem::path(__FILE__).parent_path() / "data" / "tone_pages.ogg").string();
    // The same file opened in both modes: the fully decoded clip serves as the reference for the
    // streamed one.
    const auto decoded = AudioClip::LoadFile(path, AudioClip::Mode::Decode);
    const auto streamed = AudioClip::LoadFile(path, AudioClip::Mode::Stream);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    ASSERT_TRUE(streamed->IsStreamed());
    struct Case {
        bool loop;
        double start, delay;
        int chunk;
    };
    const Case cases[] = {{false, 0, 0, 735}, {true, 0, 0.1, 1024}, {true, 1.7, 0, 4097}, {false, 2.0, 0, 333}, {true, 9.9, 0, 735}};
    // Two clip lengths plus 14700 frames. That is long enough for a one-shot to run out and for a
    // loop to cross its seam more than once.
    const int total = decoded->Frames() * 2 + kRate / 3;  // across the seam twice, or past the end
    for (const Case& c : cases) {
        SCOPED_TRACE("loop " + std::to_string(c.loop) + ", start " + std::to_string(c.start) + ", chunk " + std::to_string(c.chunk));
        std::vector<float> expected, heard;
        double expectedTime = 0, heardTime = 0;
        bool expectedPlaying = false, heardPlaying = false;
        // Both clips go through the same mixer one after the other with identical settings, so a
        // difference can come from streaming alone.
        for (const auto& clip : {decoded, streamed}) {
            const AudioMixer::VoiceId id = mixer.Play(clip, 0.5f, c.loop, c.delay, c.start);
            ASSERT_NE(id, AudioMixer::kNoVoice);
            std::vector<float> out = MixChunks(total, c.chunk);
            (clip == decoded ? expectedTime : heardTime) = mixer.GetTime(id);
            (clip == decoded ? expectedPlaying : heardPlaying) = mixer.IsPlaying(id);
            (clip == decoded ? expected : heard) = std::move(out);
            // Must follow the time and state queries above, which would report a stopped voice
            // otherwise, and must precede the next clip, which would be mixed with a voice still
            // looping.
            mixer.StopAll();
        }
        // Guards the comparison below: two silent buffers would be equal too.
        EXPECT_FALSE(AllZero(heard));
        EXPECT_TRUE(heard == expected);
        EXPECT_EQ(heardTime, expectedTime);
        EXPECT_EQ(heardPlaying, expectedPlaying);
        EXPECT_EQ(heardPlaying, c.loop);
    }
}

TEST_F(AudioMixerTest, DeviceCallbackDrivesTheMixer) {
    // SDL's dummy driver needs no sound hardware yet still calls the callback. The variable has to
    // be set before Open, when SDL picks its driver.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto pullMixer = [](float* out, int frames) { AudioMixer::Get().Mix(out, frames); };
    ASSERT_TRUE(Engine::AudioDevice::Open(AudioClip::kSampleRate, AudioClip::kChannels, pullMixer));
    EXPECT_TRUE(Engine::AudioDevice::IsOpen());
    EXPECT_TRUE(Engine::AudioDevice::Open(AudioClip::kSampleRate, AudioClip::kChannels, pullMixer)) << "opening twice keeps the device";
    const AudioMixer::VoiceId id = mixer.Play(MakeRamp(2205), 1.0f, false);  // 50 ms
    // The device runs on real time, so the wait is bounded: a callback that never comes fails the
    // test after 10 s instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.IsPlaying(id) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.IsPlaying(id)) << "the device never pulled the mixer";
    // Ends the callback before the test returns; a device still pulling the shared mixer would use
    // up frames that later tests count exactly.
    Engine::AudioDevice::Close();
    EXPECT_FALSE(Engine::AudioDevice::IsOpen());
    Engine::AudioDevice::Close();  // harmless when closed
}

TEST_F(AudioMixerTest, DeviceOpenFailureWarnsAndLeavesTheAppSilent) {
    // A name that matches no SDL driver forces Open to fail on machines with sound hardware as
    // well.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    int warnings = 0;
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string&) {
        if (level == Engine::LogLevel::Warning) ++warnings;
    });
    EXPECT_FALSE(Engine::AudioDevice::Open(AudioClip::kSampleRate, AudioClip::kChannels, [](float*, int) {}));
    // Removed before the local counter it refers to goes out of scope.
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(Engine::AudioDevice::IsOpen());
    Engine::AudioDevice::Close();
}
