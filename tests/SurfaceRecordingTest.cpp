// What a child hears in three surface scenes, from the app binary's own
// recording of its mix (--audio-out): the Sun's two blasts, the Earth's rain
// and Pluto's probe beeps. Each scene runs twice on the same frame clock and
// seed, once with the action button tapped and once without: the music is
// the same sample for sample, so the difference of the two recordings is the
// effect alone. Checked on it: nothing differs before the tap; the effect's
// sounds come in at their stated times, Pluto's beeps step in volume and stop;
// no sample of the mix reaches full scale; the three effects sit at similar
// loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/AppRunSupport.h"
#include "tests/WavSamples.h"

using namespace AppRunSupport;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kSilent = -100.0;  // dBFS: the two runs do not differ there

// The effect alone: the tapped run's mix less the untouched run's.
struct Recording {
    std::vector<float> mix, effect;
    int channels = 2;
    double tap = -1;  // when the surface event was posted (seconds of the run)

    // RMS level of the effect between two times from the tap, in dBFS.
    double Level(double from, double to) const { return LevelAt(tap + from, tap + to); }
    double LevelAt(double from, double to) const {
        const size_t a = static_cast<size_t>(std::max(0.0, from) * kRate) * channels;
        const size_t b = std::min(effect.size(), static_cast<size_t>(to * kRate) * channels);
        if (b <= a) return -300.0;
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(effect[i]) * effect[i];
        return 10.0 * std::log10(sum / double(b - a) + 1e-30);
    }
    // The loudest second of the effect, in dBFS.
    double LoudestSecond() const {
        double best = -300.0;
        const double end = double(effect.size()) / channels / kRate;
        for (double t = 0; t + 1.0 <= end; t += 0.1) best = std::max(best, LevelAt(t, t + 1.0));
        return best;
    }
    float Peak() const {
        float p = 0;
        for (float v : mix) p = std::max(p, std::fabs(v));
        return p;
    }
};

class SurfaceRecordingTest : public AppRunFixture {
protected:
    std::string Prefix() const override { return "lumivarra-surface-rec-"; }

    // Records the scene for `seconds` after a second of rest, tapped or not.
    AppRun RecordOnce(const std::string& body, bool tapped, double seconds, const fs::path& wav) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::string script = "wait 1\n";
        if (tapped) script += "tap-object ActionButton\n";
        script += "wait " + std::to_string(seconds) + "\nquit\n";
        return Run(script, "--size 320x180 --scene Surface_Scene_" + body + " --audio-out " + wav.string());
    }
    Recording Record(const std::string& body, const std::string& event, double seconds) {
        Recording r;
        const AppRun quiet = RecordOnce(body, false, seconds, dir / "quiet.wav");
        EXPECT_EQ(quiet.status, 0) << quiet.output;
        const AppRun tapped = RecordOnce(body, true, seconds, dir / "tapped.wav");
        EXPECT_EQ(tapped.status, 0) << tapped.output;
        const std::vector<double> times = tapped.Times("event", event);
        EXPECT_EQ(times.size(), 1u) << "the button posted no " << event;
        if (!times.empty()) r.tap = times[0];
        int c1 = 0, c2 = 0;
        const std::vector<float> a = TestSupport::ReadWavSamples(dir / "quiet.wav", &c1);
        r.mix = TestSupport::ReadWavSamples(dir / "tapped.wav", &c2);
        EXPECT_EQ(c1, c2);
        r.channels = std::max(1, c2);
        const size_t n = std::min(a.size(), r.mix.size());
        EXPECT_GE(n, static_cast<size_t>((seconds + 0.9) * kRate) * r.channels) << "a recording is short";
        r.effect.resize(n);
        for (size_t i = 0; i < n; ++i) r.effect[i] = r.mix[i] - a[i];
        return r;
    }
    // Common to every effect: the runs agree up to the tap (so what differs
    // is the effect), and no sample of the mix reaches full scale.
    static void ExpectCleanMix(const Recording& r) {
        ASSERT_GT(r.tap, 0.5);
        EXPECT_LT(r.LevelAt(0.0, r.tap - 0.05), kSilent) << "the runs differ before the tap";
        EXPECT_LT(r.Peak(), 0.95f) << "the mix reaches full scale";
    }
};

TEST_F(SurfaceRecordingTest, SunEarthAndPlutoSoundOnTheirTimesWithoutClippingAtMatchedLevels) {
    std::vector<double> loudness;
    {
        SCOPED_TRACE("Sun");
        const Recording sun = Record("Sun", "evSurfaceSunCME", 8.0);
        ExpectCleanMix(sun);
        // The near blast answers the press; the far one comes in 1.5 s later.
        EXPECT_GT(sun.Level(0.0, 0.15), -25.0);
        EXPECT_GT(sun.Level(1.55, 1.70) - sun.Level(1.30, 1.45), 4.0) << "no second blast at 1.5 s";
        loudness.push_back(sun.LoudestSecond());
    }
    {
        SCOPED_TRACE("Earth");
        const Recording earth = Record("Earth", "evSurfaceEarthRain", 7.0);
        ExpectCleanMix(earth);
        // Nothing is heard until the rain sound at 5 s.
        EXPECT_LT(earth.Level(0.0, 4.9), kSilent);
        EXPECT_GT(earth.Level(5.1, 6.0), -30.0) << "no rain at 5 s";
        loudness.push_back(earth.LoudestSecond());
    }
    {
        SCOPED_TRACE("Pluto");
        const Recording pluto = Record("Pluto", "evSurfacePlutoNewHorizon", 12.0);
        ExpectCleanMix(pluto);
        // One beep pair per 1.5 s turn of the loop, within its first 0.45 s.
        auto beep = [&](int turn) { return pluto.Level(1.5 * turn, 1.5 * turn + 0.45); };
        const double first = beep(0);  // at volume 0.05
        EXPECT_GT(first, -45.0);
        // The turns that lie wholly inside one volume step, and that step's
        // gain over 0.05 in decibels: 0.1 from 1.5 s, 0.25 from 4.9 s, 0.15
        // from 6.4 s, 0.05 again from 9.1 s.
        struct Step {
            int turn;
            double gain;
        };
        for (const Step s : {Step{1, 6.02}, Step{4, 13.98}, Step{5, 9.54}, Step{6, 0.0}})
            EXPECT_NEAR(beep(s.turn) - first, s.gain, 1.0) << "turn " << s.turn;
        // Quiet between the first beeps; the fly-by from 1.6 s; nothing after the stop at 10.6 s.
        EXPECT_LT(pluto.Level(0.45, 1.5), kSilent);
        EXPECT_GT(pluto.Level(2.0, 2.95), -45.0) << "no fly-by";
        EXPECT_LT(pluto.Level(10.65, 12.0), kSilent) << "the beep goes on after 10.6 s";
        loudness.push_back(pluto.LoudestSecond());
    }
    ASSERT_EQ(loudness.size(), 3u);
    for (double l : loudness) {
        EXPECT_GT(l, -26.0);
        EXPECT_LT(l, -12.0);
    }
    EXPECT_LT(*std::max_element(loudness.begin(), loudness.end()) - *std::min_element(loudness.begin(), loudness.end()),
              8.0)
        << "the effects are not at similar loudness";
}

}  // namespace
