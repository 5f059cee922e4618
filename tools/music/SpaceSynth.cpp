// SpaceSynth: renders a loop score (see OuterSpace.score for the format) to a
// 44100 Hz, 16-bit stereo WAV file whose last sample flows into its first.
//
//   g++ -std=c++20 -O2 -o SpaceSynth SpaceSynth.cpp && ./SpaceSynth OuterSpace.score OuterSpace.wav
//
// Everything is written into circular buffers exactly one loop long: notes
// that ring past the end continue at the start, and the echo, the hall and
// the final filters run twice around the loop so that their state at the
// start is the state the end leaves behind. Slow modulations complete whole
// cycles per loop. The output therefore repeats without a seam.
//
// Deterministic: no clock, no std:: random distributions; one xorshift
// generator seeded from the score.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times in seconds, filter coefficients and the WAV header follow this rate, but the comb and
// all-pass lengths in Hall are plain sample counts, so a new rate would change the size of the
// hall: 1116 samples last 25.3 ms here.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// ----- score -----

struct Chord {
    // A chord covers bar to bar + length - 1: bar 5 with length 4 sounds in bars 5 to 8. HeldNotes
    // takes neighbours in the list as neighbours in time, the last one next to the first, so
    // chords must be listed in playing order without gaps.
    int bar = 1, length = 1;  // first bar (from 1), bars
    int bass = 0;             // MIDI note
    std::vector<int> pad;     // MIDI notes, low to high
};
struct Arp {
    // Both `from` and `to` are played; `steps` counts plucks per bar, and `fade` is the length in
    // bars of the fade at either end.
    int from = 1, to = 1, steps = 8, fade = 1;
    double velocity = 0.5;
    std::vector<int> pattern;  // pad-note indices, -1 = rest
};
struct Bell {
    // Bar and beat count from 1. The beat may have a fraction, 2.5 being halfway through the
    // second beat, while RenderBells cuts the bar to a whole number.
    double bar = 1, beat = 1, beats = 1, velocity = 0.5;
    int note = 69;
};
struct Score {
    // These defaults stand for whatever the score leaves unsaid.
    double tempo = 70;
    int meter = 4, bars = 16;
    uint64_t seed = 1;
    std::vector<Chord> chords;
    std::vector<Arp> arps;
    std::vector<Bell> bells;
    // May have a fraction: 1.5 gives one twinkle in each bar and a second one in about half of
    // them.
    double twinklePerBar = 0;
    int twinkleTranspose = 24;
    // The keys are the full set of part names: LoadScore refuses any other, and the renderers
    // fetch theirs with at(), which throws if a key is gone.
    std::map<std::string, double> level{{"pad", 0.3}, {"bass", 0.25}, {"arp", 0.1}, {"bell", 0.15}, {"twinkle", 0.03}};
    double reverbFeedback = 0.93, reverbDamp = 0.35, reverbWet = 0.4;
    double delayBeats = 0.75, delayFeedback = 0.35, delayWet = 0.25;
    double peak = 0.7;
};

// Turns a letter, an optional # or b and an octave into a MIDI number: "A4" gives 12 * 5 + 9 = 69,
// "C#4" gives 61. `midi` is written only on success.
bool ParseNote(const std::string& text, int& midi) {
    // Semitones above C, indexed from A; octaves begin at C, so A and B hold the largest values.
    static const int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return false;
    int pc = kPitch[text[0] - 'A'];
    size_t i = 1;
    // The result may leave 0..11 and needs no wrapping: "Cb4" gives 60 - 1 = 59, which is B3.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) pc += text[i++] == '#' ? 1 : -1;
    if (i >= text.size()) return false;
    int octave = 0;
    try {
        // std::stoi throws when no number follows or it does not fit an int; either way the text
        // is not a note. A negative octave is accepted: "C-1" is note 0.
        octave = std::stoi(text.substr(i));
    } catch (...) {
        return false;
    }
    midi = 12 * (octave + 1) + pc;
    return true;
}

// Reads one statement per line and stops with a message at the first one it refuses. Settings
// overwrite earlier values, while chord, arp and bell lines add to their lists.
bool LoadScore(const std::string& path, Score& score) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "SpaceSynth: cannot read %s\n", path.c_str());
        return false;
    }
    std::string raw;
    int number = 0;
    // Returns false so that a caller can report the line and give up in a single statement.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "SpaceSynth: %s:%d: %s\n", path.c_str(), number, why.c_str());
        return false;
    };
    while (std::getline(in, raw)) {
        ++number;
        // A line that opens with '#' becomes empty here and is skipped below, where no first word
        // can be read from it.
        std::string line = raw.substr(0, raw.find('#') == 0 ? 0 : raw.size());
        // '#' starts a comment only at the start of a line or after a blank
        // (a sharp sign sits inside a note name).
        for (size_t k = 1; k < line.size(); ++k)
            if (line[k] == '#' && (line[k - 1] == ' ' || line[k - 1] == '\t')) {
                line.resize(k);
                break;
            }
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        // Reads the rest of the line, as pad-note indices for an arp or as note names for a chord.
        // An empty list is refused because the renderers take remainders by the size of the pad
        // and of the pattern, and a size of zero would divide by zero.
        auto notesAfterColon = [&](std::vector<int>& out, bool indices) {
            std::string token;
            while (words >> token) {
                if (indices) {
                    out.push_back(token == "-" ? -1 : std::stoi(token));
                } else {
                    int midi = 0;
                    if (!ParseNote(token, midi)) return false;
                    out.push_back(midi);
                }
            }
            return !out.empty();
        };
        if (word == "tempo") words >> score.tempo;
        else if (word == "meter") words >> score.meter;
        else if (word == "bars") words >> score.bars;
        else if (word == "seed") words >> score.seed;
        else if (word == "chord") {
            Chord c;
            std::string bass, colon;
            words >> c.bar >> c.length >> bass >> colon;
            // The colon must stand as a word of its own, as in "chord 1 4 C2 : C4 E4 G4".
            if (!ParseNote(bass, c.bass) || colon != ":" || !notesAfterColon(c.pad, false)) return fail("bad chord");
            score.chords.push_back(c);
        } else if (word == "arp") {
            Arp a;
            std::string colon;
            words >> a.from >> a.to >> a.steps >> a.velocity >> a.fade >> colon;
            if (colon != ":" || !notesAfterColon(a.pattern, true)) return fail("bad arp");
            score.arps.push_back(a);
        } else if (word == "bell") {
            Bell b;
            std::string note;
            words >> b.bar >> b.beat >> note >> b.beats >> b.velocity;
            if (!ParseNote(note, b.note)) return fail("bad bell note");
            score.bells.push_back(b);
        } else if (word == "twinkle") words >> score.twinklePerBar >> score.twinkleTranspose;
        else if (word == "level") {
            std::string part;
            double gain = 0;
            words >> part >> gain;
            if (!score.level.count(part)) return fail("unknown part " + part);
            score.level[part] = gain;
        } else if (word == "reverb") words >> score.reverbFeedback >> score.reverbDamp >> score.reverbWet;
        else if (word == "delay") words >> score.delayBeats >> score.delayFeedback >> score.delayWet;
        else if (word == "peak") words >> score.peak;
        else return fail("unknown statement " + word);
        // Running out of words also sets the fail bit, but together with eof, and that is
        // accepted: "bell 3 1 A5 2" leaves the velocity at its default of 0.5. A word that is not
        // a number stops the stream before its end and is reported.
        if (words.fail() && !words.eof()) return fail("bad numbers");
    }
    // ChordAt falls back on the first chord, so the list must not be empty.
    if (score.chords.empty()) return fail("no chords");
    return true;
}

// ----- helpers -----

class Rng {
public:
    // Xorshift stays at zero for ever once its state is zero, so seed 0 is replaced by 1. Other
    // seeds cannot become zero here, since the multiplier is odd, and the product spreads small
    // seeds over the whole word.
    explicit Rng(uint64_t seed) : s_(seed ? seed * 0x9E3779B97F4A7C15ull : 1) {}
    uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // stays below 1, so scaling it by n and cutting the fraction gives 0 to n - 1.
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // [0, 1)

private:
    uint64_t s_;
};

// Equal temperament around A4: note 69 gives 440 Hz, and 12 notes more or less double or halve it.
double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Equal-power pan: 0 = left, 1 = right.
void Pan(double pan, double& left, double& right) {
    // The squares of the two gains add up to 1, so loudness does not change with position; the
    // centre gives 0.7071 on both sides.
    left = std::cos(pan * kPi / 2);
    right = std::sin(pan * kPi / 2);
}

// A stereo buffer exactly one loop long; writes wrap around.
struct Loop {
    // The length must be above zero, because Add takes remainders by it.
    explicit Loop(long n) : length(n), l(static_cast<size_t>(n), 0.0f), r(static_cast<size_t>(n), 0.0f) {}
    void Add(long index, double left, double right) {
        // In C++ the remainder of a negative number is negative, hence the second step: with
        // length 100, index -3 becomes 97 and index 205 becomes 5.
        const size_t i = static_cast<size_t>(((index % length) + length) % length);
        l[i] += static_cast<float>(left);
        r[i] += static_cast<float>(right);
    }
    long length;
    std::vector<float> l, r;
};

// Raised-cosine attack and release around a held part.
double Envelope(double t, double attack, double hold, double release) {
    // Times are in seconds from the start of the note, and `hold` is the moment the release
    // begins, so it includes the attack. With attack 1.8, hold 3.4 and release 2.6 the level is
    // full from 1.8 to 3.4 and reaches zero at 6.0.
    if (t < 0) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    if (t < hold) return 1;
    if (t < hold + release) return 0.5 + 0.5 * std::cos(kPi * (t - hold) / release);
    return 0;
}

// ----- the parts -----

struct Timing {
    // The beat is rounded to whole samples first, and bar and loop are multiples of it, so bar
    // lines fall on exact samples. At tempo 70 with 4 beats and 16 bars: 37800 samples per beat,
    // 151200 per bar, 2419200 per loop, or 54.857 s.
    double beatSeconds;
    long beatSamples, barSamples, loopSamples;
    double loopSeconds;
    // Bar 1 starts at sample 0, bar 5 at 4 * 151200 = 604800 in that example.
    long BarStart(int bar) const { return (bar - 1) * barSamples; }
};

// The first chord that covers the bar wins, and a bar without one gets the first chord of the
// score. The result refers into `score`.
const Chord& ChordAt(const Score& score, int bar) {
    for (const Chord& c : score.chords)
        if (bar >= c.bar && bar < c.bar + c.length) return c;
    return score.chords.front();
}

// Held notes: for each pitch the runs of consecutive chords that contain it,
// joined across the loop's end. `start` and `length` in samples.
struct Held {
    int midi;
    // The length leaves out the release, which the renderers add. A start plus length may pass the
    // loop's end; Loop::Add wraps it.
    long start, length;
    bool wholeLoop;
};

// Collects the distinct pitches, then finds the runs of each one, so that a note shared by
// neighbouring chords sounds on instead of being struck again. Take four chords with a pitch in
// the 4th, 1st and 2nd: the gap is the 3rd, and the walk from there yields one run that starts at
// the 4th chord and lasts for three.
std::vector<Held> HeldNotes(const Score& score, const Timing& timing, bool bass) {
    std::vector<int> pitches;
    for (const Chord& c : score.chords) {
        if (bass) pitches.push_back(c.bass);
        else pitches.insert(pitches.end(), c.pad.begin(), c.pad.end());
    }
    std::sort(pitches.begin(), pitches.end());
    // std::unique drops only neighbouring equals, so the sort must come first. A pitch doubled
    // within a chord sounds once.
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    const size_t n = score.chords.size();
    auto has = [&](size_t c, int midi) {
        const Chord& chord = score.chords[c % n];
        if (bass) return chord.bass == midi;
        return std::find(chord.pad.begin(), chord.pad.end(), midi) != chord.pad.end();
    };
    std::vector<Held> out;
    for (int midi : pitches) {
        // n stands for "no chord lacks this pitch"; otherwise this ends as the index of the last
        // chord without it.
        size_t gap = n;
        for (size_t c = 0; c < n; ++c)
            if (!has(c, midi)) gap = c;
        if (gap == n) {
            out.push_back({midi, 0, timing.loopSamples, true});
            continue;
        }
        // Walk once around the loop, starting just after a chord without it.
        for (size_t k = 1; k <= n;) {
            const size_t c = (gap + k) % n;
            if (!has(c, midi)) {
                ++k;
                continue;
            }
            // The walk began after a gap, so this chord is the true start of the run, even when
            // the run crosses the loop's end.
            const long start = timing.BarStart(score.chords[c].bar);
            long length = 0;
            // Step n is the gap chord itself, so a run ends there at the latest and no chord is
            // counted twice.
            while (k <= n && has((gap + k) % n, midi)) {
                length += score.chords[(gap + k) % n].length * timing.barSamples;
                ++k;
            }
            out.push_back({midi, start, length, false});
        }
    }
    return out;
}

// One cycle of a soft, rounded saw: harmonics falling off above `cutoff` Hz.
std::vector<float> PadTable(double frequency, double cutoff, size_t size) {
    std::vector<double> wave(size, 0.0);
    // Stops at 40 harmonics or below 8 kHz, far under half the sample rate, so the table does not
    // alias: 220 Hz gets 36 harmonics, 110 Hz gets the full 40.
    for (int k = 1; k * frequency < 8000.0 && k <= 40; ++k) {
        const double ratio = k * frequency / cutoff;
        // 1/k is the spectrum of a saw. The root acts as a low-pass: it gives 0.707 at the cutoff
        // and falls with the square of the frequency well above it.
        const double amplitude = (1.0 / k) / std::sqrt(1.0 + ratio * ratio * ratio * ratio);
        for (size_t i = 0; i < size; ++i) wave[i] += amplitude * std::sin(2 * kPi * k * static_cast<double>(i) / size);
    }
    double energy = 0;
    for (double v : wave) energy += v * v;
    // Brings the table to an RMS of 1, so the dark and the bright table are equally strong before
    // they are blended.
    const double norm = 1.0 / std::sqrt(energy / size);
    std::vector<float> table(size + 1);
    for (size_t i = 0; i < size; ++i) table[i] = static_cast<float>(wave[i] * norm);
    // Repeats the first sample at the end, so that interpolation from the last entry can read k +
    // 1 without wrapping.
    table[size] = table[0];
    return table;
}

void RenderPad(const Score& score, const Timing& timing, Loop& out, Rng& rng) {
    constexpr size_t kTable = 4096;
    constexpr double kAttack = 1.8, kRelease = 2.6;
    // Seven cents is a factor of 1.00405, so at 440 Hz the outer voices lie about 1.8 Hz away and
    // beat slowly against the middle one.
    const double detune[3] = {-7.0, 0.0, 7.0};  // cents
    const double pans[3] = {0.15, 0.5, 0.85};
    const double gain = score.level.at("pad") / 3.0;
    for (const Held& note : HeldNotes(score, timing, false)) {
        const double f = Frequency(note.midi);
        const std::vector<float> dark = PadTable(f, 500.0, kTable), bright = PadTable(f, 1400.0, kTable);
        // Lower notes a little fuller, the top of the voicing a little softer.
        const double tilt = std::clamp(1.25 - (note.midi - 50) * 0.025, 0.6, 1.3);
        const double hold = static_cast<double>(note.length) / kRate;
        // The release is added after the held time and so overlaps the next chord's attack. A
        // whole-loop note has no end to release.
        const long total = note.wholeLoop ? note.length : note.length + static_cast<long>(kRelease * kRate);
        for (int v = 0; v < 3; ++v) {
            double freq = f * std::pow(2.0, detune[v] / 1200.0);
            // A note held for the whole loop must close its cycles exactly.
            if (note.wholeLoop) freq = std::round(freq * timing.loopSeconds) / timing.loopSeconds;
            // Each voice starts at a random point of its cycle, so the three do not begin in step.
            // The closing of a whole-loop note is not affected, as it advances by whole cycles.
            double phase = rng.Uniform() * kTable;
            // Table entries per output sample: 440 Hz moves on by 440 / 44100 * 4096 = 40.87.
            const double step = freq / kRate * kTable;
            double left, right;
            Pan(pans[v], left, right);
            for (long i = 0; i < total; ++i) {
                const double t = static_cast<double>(i) / kRate;
                const double env = note.wholeLoop ? 1.0 : Envelope(t, kAttack, hold, kRelease);
                const long at = note.start + i;
                // Brightness breathes twice per loop.
                const double loopT = static_cast<double>(((at % timing.loopSamples) + timing.loopSamples) % timing.loopSamples) /
                                     timing.loopSamples;
                // The bright share runs from 0.3 at the loop's start to 0.7 a quarter of the way
                // in, and back. It follows the place in the loop and not the note's age, so the
                // notes brighten together.
                const double b = 0.3 + 0.4 * (0.5 - 0.5 * std::cos(2 * kPi * 2 * loopT));
                const size_t k = static_cast<size_t>(phase);
                const double frac = phase - static_cast<double>(k);
                const double d = dark[k] + (dark[k + 1] - dark[k]) * frac;
                const double br = bright[k] + (bright[k + 1] - bright[k]) * frac;
                const double s = ((1 - b) * d + b * br) * env * gain * tilt;
                out.Add(at, s * left, s * right);
                phase += step;
                // One subtraction is enough because a step is shorter than the table for
                // frequencies below the sample rate.
                if (phase >= kTable) phase -= kTable;
            }
        }
    }
}

void RenderBass(const Score& score, const Timing& timing, Loop& out) {
    constexpr double kAttack = 1.2, kRelease = 2.0;
    const double gain = score.level.at("bass");
    // A bass note repeated by neighbouring chords comes back from HeldNotes as one long note.
    for (const Held& note : HeldNotes(score, timing, true)) {
        double f = Frequency(note.midi);
        // Moves the pitch to the nearest one with a whole number of cycles per loop: 110 Hz over
        // 54.857 s is 6034.29 cycles, so 6034 are played, at 109.995 Hz. The overtones are exact
        // multiples and close as well.
        if (note.wholeLoop) f = std::round(f * timing.loopSeconds) / timing.loopSeconds;
        const double hold = static_cast<double>(note.length) / kRate;
        const long total = note.wholeLoop ? note.length : note.length + static_cast<long>(kRelease * kRate);
        for (long i = 0; i < total; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = note.wholeLoop ? 1.0 : Envelope(t, kAttack, hold, kRelease);
            const double p = 2 * kPi * f * t;
            const double s = (std::sin(p) + 0.12 * std::sin(2 * p) + 0.04 * std::sin(3 * p)) * env * gain;
            out.Add(note.start + i, s * 0.7071, s * 0.7071);
        }
    }
}

// A short plucked tone: a decaying sine with two soft overtones.
void Pluck(Loop& out, long start, double f, double amplitude, double pan) {
    // At 2.3 s the decay still leaves about 1 % of the level; the tail fades that to zero, so the
    // cut at 2.5 s does not click.
    constexpr double kAttack = 0.006, kDecay = 0.5, kLength = 2.5, kTail = 0.2;
    double left, right;
    Pan(pan, left, right);
    const long total = static_cast<long>(kLength * kRate);
    for (long i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t / kDecay);
        if (t < kAttack) env *= 0.5 - 0.5 * std::cos(kPi * t / kAttack);
        if (t > kLength - kTail) env *= 0.5 + 0.5 * std::cos(kPi * (t - (kLength - kTail)) / kTail);
        const double p = 2 * kPi * f * t;
        // The overtones have shorter decays of their own on top of the envelope, so the tone
        // starts bright and ends as nearly a pure sine.
        const double s = (std::sin(p) + 0.25 * std::sin(2 * p) * std::exp(-t / 0.2) + 0.06 * std::sin(3 * p) * std::exp(-t / 0.1)) *
                         env * amplitude;
        out.Add(start + i, s * left, s * right);
    }
}

void RenderArp(const Score& score, const Timing& timing, Loop& out, Rng& rng) {
    const double gain = score.level.at("arp");
    for (const Arp& arp : score.arps) {
        // Length in bars with both ends counted: from 3 to 6 is 4.
        const double span = arp.to + 1 - arp.from;
        for (int bar = arp.from; bar <= arp.to; ++bar) {
            const Chord& chord = ChordAt(score, bar);
            for (int s = 0; s < arp.steps; ++s) {
                // The pattern starts again with each bar and repeats within it if it is shorter:
                // six entries over eight steps play 0 to 5, then 0 and 1.
                const int index = arp.pattern[static_cast<size_t>(s) % arp.pattern.size()];
                // Drawn before the test for a rest, so rests use up a random number too, and
                // turning a note into a rest leaves the later accents and the twinkles as they
                // were.
                const double accent = 0.8 + 0.2 * rng.Uniform();
                if (index < 0) continue;
                // An index beyond the pad wraps to its lower notes: with three notes, index 4
                // plays note 1. The result sounds an octave above the pad.
                const int midi = chord.pad[static_cast<size_t>(index) % chord.pad.size()] + 12;
                const double x = (bar - arp.from) + static_cast<double>(s) / arp.steps;  // bars into the arpeggio
                const double y = span - x;
                // With a fade of 1 bar and 8 steps, the first step is silent and the fifth is at
                // half level. A fade of 0 never passes the comparison, so nothing is divided by
                // zero.
                const double fadeIn = x < arp.fade ? 0.5 - 0.5 * std::cos(kPi * x / arp.fade) : 1.0;
                const double fadeOut = y < arp.fade ? 0.5 - 0.5 * std::cos(kPi * y / arp.fade) : 1.0;
                const double amplitude = gain * arp.velocity * accent * (s == 0 ? 1.0 : 0.85) * fadeIn * fadeOut;
                // Multiplying before dividing keeps each step within one sample of its exact
                // place, even when the steps do not divide the bar evenly.
                const long start = timing.BarStart(bar) + s * timing.barSamples / arp.steps;
                Pluck(out, start, Frequency(midi), amplitude, s % 2 == 0 ? 0.32 : 0.68);
            }
        }
    }
}

// A glassy bell: a few partials, the higher ones dying away first.
void RenderBells(const Score& score, const Timing& timing, Loop& out) {
    struct Partial {
        double ratio, amplitude, decay;
    };
    // Ratio, level and decay in seconds. The ratios 3.01 and 4.16 are not whole, which gives the
    // metallic colour, and the quiet octave below rings longest.
    const Partial partials[] = {{1.0, 1.0, 2.6}, {2.0, 0.32, 1.3}, {3.01, 0.11, 0.6}, {4.16, 0.05, 0.35}, {0.5, 0.12, 3.2}};
    constexpr double kAttack = 0.004, kTail = 0.4;
    const double gain = score.level.at("bell");
    for (const Bell& bell : score.bells) {
        const double f = Frequency(bell.note);
        const long start = timing.BarStart(static_cast<int>(bell.bar)) +
                           static_cast<long>(std::llround((bell.beat - 1) * timing.beatSeconds * kRate));
        // The bell rings 3.5 s beyond its written beats, up to 7 s in total: two beats at tempo 70
        // give 1.714 + 3.5 = 5.214 s.
        const double length = std::min(bell.beats * timing.beatSeconds + 3.5, 7.0);
        const long total = static_cast<long>(length * kRate);
        double left, right;
        // Note 74 sits in the centre, and higher notes move right by 0.02 per semitone, to 0.65 at
        // most; lower ones mirror this down to 0.35.
        Pan(0.5 + std::clamp((bell.note - 74) * 0.02, -0.15, 0.15), left, right);
        for (long i = 0; i < total; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double env = t < kAttack ? 0.5 - 0.5 * std::cos(kPi * t / kAttack) : 1.0;
            if (t > length - kTail) env *= 0.5 + 0.5 * std::cos(kPi * (t - (length - kTail)) / kTail);
            double s = 0;
            for (const Partial& p : partials) s += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * kPi * f * p.ratio * t);
            s *= env * gain * bell.velocity;
            out.Add(start + i, s * left, s * right);
        }
    }
}

void RenderTwinkles(const Score& score, const Timing& timing, Loop& out, Rng& rng) {
    constexpr double kAttack = 0.02, kDecay = 1.0, kLength = 4.0, kTail = 0.3;
    const double gain = score.level.at("twinkle");
    for (int bar = 1; bar <= score.bars; ++bar) {
        int count = static_cast<int>(score.twinklePerBar);
        // The fraction left over is the chance of one more. The number is drawn in each bar, even
        // when the fraction is zero.
        if (rng.Uniform() < score.twinklePerBar - count) ++count;
        const Chord& chord = ChordAt(score, bar);
        for (int k = 0; k < count; ++k) {
            // With a meter of 4 this is 0 to 15, so a twinkle always starts inside its bar.
            const int sixteenth = static_cast<int>(rng.Uniform() * score.meter * 4);
            // The transposed note is then lowered by octaves until it is no higher than 1600 Hz,
            // which keeps its place in the chord: 93 (1760 Hz) becomes 81 (880 Hz).
            int midi = chord.pad[static_cast<size_t>(rng.Next() % chord.pad.size())] + score.twinkleTranspose;
            while (Frequency(midi) > 1600.0) midi -= 12;
            const double f = Frequency(midi);
            const double amplitude = gain * (0.6 + 0.4 * rng.Uniform());
            double left, right;
            Pan(0.15 + 0.7 * rng.Uniform(), left, right);
            const long start = timing.BarStart(bar) + sixteenth * timing.beatSamples / 4;
            const long total = static_cast<long>(kLength * kRate);
            for (long i = 0; i < total; ++i) {
                const double t = static_cast<double>(i) / kRate;
                double env = std::exp(-t / kDecay);
                if (t < kAttack) env *= 0.5 - 0.5 * std::cos(kPi * t / kAttack);
                if (t > kLength - kTail) env *= 0.5 + 0.5 * std::cos(kPi * (t - (kLength - kTail)) / kTail);
                const double p = 2 * kPi * f * t;
                const double s = (std::sin(p) + 0.1 * std::sin(2 * p)) * env * amplitude;
                out.Add(start + i, s * left, s * right);
            }
        }
    }
}

// ----- effects, run around the loop twice -----

// Ping-pong echo with a darkening feedback path.
Loop PingPong(const Loop& in, long delaySamples, double feedback, double wet) {
    // Returns the echoes alone; main adds the dry sound. The delay must be at least one sample,
    // since the position wraps by the size of the lines, and the feedback must stay below 1 for
    // the echoes to die away.
    Loop out(in.length);
    std::vector<double> dl(static_cast<size_t>(delaySamples), 0.0), dr(static_cast<size_t>(delaySamples), 0.0);
    const double a = std::exp(-2 * kPi * 2500.0 / kRate);
    double lpL = 0, lpR = 0;
    // The position and the filter states carry over from the first pass to the second; resetting
    // them would bring the seam back.
    size_t pos = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < in.length; ++i) {
            const double mono = 0.5 * (in.l[static_cast<size_t>(i)] + in.r[static_cast<size_t>(i)]);
            const double yl = dl[pos], yr = dr[pos];
            lpL = (1 - a) * yl + a * lpL;
            lpR = (1 - a) * yr + a * lpR;
            // The input enters the left line only, and each line feeds the other. A click is heard
            // left after one delay, right after two, weakened by the feedback, and left again
            // after three.
            dl[pos] = mono + feedback * lpR;
            dr[pos] = feedback * lpL;
            pos = (pos + 1) % dl.size();
            if (pass == 1) {
                out.l[static_cast<size_t>(i)] = static_cast<float>(wet * yl);
                out.r[static_cast<size_t>(i)] = static_cast<float>(wet * yr);
            }
        }
    return out;
}

// A stereo hall: eight damped combs and four all-passes per side.
Loop Hall(const Loop& in, double feedback, double damp, double wet) {
    // Lengths in samples, chosen per filter so that their echoes do not fall together. The right
    // side's are 23 samples longer, which makes the two sides differ although both hear the same
    // mono input.
    const int combTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpassTuning[4] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    const long preDelay = static_cast<long>(0.028 * kRate);
    struct Comb {
        std::vector<double> buffer;
        size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t pos = 0;
    };
    Comb combs[2][8];
    Allpass allpasses[2][4];
    for (int side = 0; side < 2; ++side) {
        for (int c = 0; c < 8; ++c) combs[side][c].buffer.assign(static_cast<size_t>(combTuning[c] + side * kSpread), 0.0);
        for (int a = 0; a < 4; ++a)
            allpasses[side][a].buffer.assign(static_cast<size_t>(allpassTuning[a] + side * kSpread), 0.0);
    }
    Loop out(in.length);
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < in.length; ++i) {
            // The pre-delay of 1234 samples reads backwards around the loop, so the first samples
            // take their input from the loop's end.
            const size_t from = static_cast<size_t>(((i - preDelay) % in.length + in.length) % in.length);
            // Kept small because eight combs with strong feedback add up on it; the output is
            // raised again by 3.
            const double input = (in.l[from] + in.r[from]) * 0.015;
            double result[2];
            for (int side = 0; side < 2; ++side) {
                double sum = 0;
                for (Comb& c : combs[side]) {
                    const double y = c.buffer[c.pos];
                    // A low-pass inside the feedback: the greater `damp` is, the faster the high
                    // tones die.
                    c.store = y * (1 - damp) + c.store * damp;
                    // Feedback must stay below 1. At 0.93 a low tone in the 1116-sample comb needs
                    // about 95 rounds of 25.3 ms, some 2.4 s, to fall by 60 dB.
                    c.buffer[c.pos] = input + c.store * feedback;
                    c.pos = (c.pos + 1) % c.buffer.size();
                    sum += y;
                }
                for (Allpass& a : allpasses[side]) {
                    const double b = a.buffer[a.pos];
                    // Must use `sum` before the line below replaces it with this stage's output,
                    // which feeds the next stage.
                    a.buffer[a.pos] = sum + b * 0.5;
                    a.pos = (a.pos + 1) % a.buffer.size();
                    sum = b - sum;
                }
                result[side] = sum;
            }
            if (pass == 1) {
                out.l[static_cast<size_t>(i)] = static_cast<float>(wet * 3.0 * result[0]);
                out.r[static_cast<size_t>(i)] = static_cast<float>(wet * 3.0 * result[1]);
            }
        }
    return out;
}

// A 20 Hz high-pass against drift and two gentle 6.5 kHz low-passes.
void MasterFilters(Loop& mix) {
    const double hp = std::exp(-2 * kPi * 20.0 / kRate);
    const double lp = std::exp(-2 * kPi * 6500.0 / kRate);
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& x = side == 0 ? mix.l : mix.r;
        std::vector<float> y(x.size());
        double prevIn = 0, high = 0, low1 = 0, low2 = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < x.size(); ++i) {
                // Responds to changes of the input, so a constant offset fades to zero.
                high = hp * (high + x[i] - prevIn);
                prevIn = x[i];
                low1 = (1 - lp) * high + lp * low1;
                low2 = (1 - lp) * low1 + lp * low2;
                if (pass == 1) y[i] = static_cast<float>(low2);
            }
        x.swap(y);
    }
}

bool WriteWav(const std::string& path, const Loop& mix, double scale) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "SpaceSynth: cannot write %s\n", path.c_str());
        return false;
    }
    // Writes the bytes in the machine's own order; WAV wants the lowest byte first, so this relies
    // on a little-endian machine.
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // Two channels of two bytes make 4 bytes per frame.
    const uint32_t bytes = static_cast<uint32_t>(mix.length) * 4;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 36 bytes of header remain before the
    // samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is plain PCM; then come the channels, the rate, bytes per second, bytes per frame
    // and bits per sample.
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::vector<int16_t> frames(static_cast<size_t>(mix.length) * 2);
    for (long i = 0; i < mix.length; ++i)
        for (int side = 0; side < 2; ++side) {
            const double v = (side == 0 ? mix.l : mix.r)[static_cast<size_t>(i)] * scale;
            // The clamp comes before the conversion, because a value outside the 16-bit range
            // would wrap into a loud click. Full scale is 32767 on both sides, so -1 gives -32767.
            frames[static_cast<size_t>(i) * 2 + side] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        }
    std::fwrite(frames.data(), 2, frames.size(), f);
    // Closing flushes the buffer, so a disk error that shows up only then still counts as a
    // failure.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCORE OUT.wav\n", argv[0]);
        return 2;
    }
    Score score;
    if (!LoadScore(argv[1], score)) return 1;

    Timing timing{};
    timing.beatSeconds = 60.0 / score.tempo;
    timing.beatSamples = std::lround(timing.beatSeconds * kRate);
    timing.barSamples = timing.beatSamples * score.meter;
    timing.loopSamples = timing.barSamples * score.bars;
    timing.loopSeconds = static_cast<double>(timing.loopSamples) / kRate;

    // One generator serves pad, arpeggio and twinkles in turn, so changing the order of these
    // calls, or the number of draws in one, changes the sound of those after it.
    Rng rng(score.seed);
    // The parts stay apart because the echo, the hall and the mix each take different shares of
    // them.
    Loop pad(timing.loopSamples), bass(timing.loopSamples), arp(timing.loopSamples), bells(timing.loopSamples),
        twinkles(timing.loopSamples);
    RenderPad(score, timing, pad, rng);
    RenderBass(score, timing, bass);
    RenderArp(score, timing, arp, rng);
    RenderBells(score, timing, bells);
    RenderTwinkles(score, timing, twinkles, rng);

    // Echo of arpeggio and bells; the hall takes a share of every part.
    Loop echoIn(timing.loopSamples), hallIn(timing.loopSamples), mix(timing.loopSamples);
    for (long i = 0; i < timing.loopSamples; ++i) {
        const size_t k = static_cast<size_t>(i);
        echoIn.l[k] = arp.l[k] + bells.l[k];
        echoIn.r[k] = arp.r[k] + bells.r[k];
    }
    // At tempo 70, 0.75 beats are 28350 samples, about 0.64 s.
    const Loop echo = PingPong(echoIn, std::lround(score.delayBeats * timing.beatSamples), score.delayFeedback, score.delayWet);
    for (long i = 0; i < timing.loopSamples; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The bass is not sent to the hall. The echo goes in at full level, so its repeats
        // reverberate too.
        hallIn.l[k] = 0.5f * pad.l[k] + 0.6f * arp.l[k] + 0.8f * bells.l[k] + twinkles.l[k] + echo.l[k];
        hallIn.r[k] = 0.5f * pad.r[k] + 0.6f * arp.r[k] + 0.8f * bells.r[k] + twinkles.r[k] + echo.r[k];
    }
    const Loop hall = Hall(hallIn, score.reverbFeedback, score.reverbDamp, score.reverbWet);
    for (long i = 0; i < timing.loopSamples; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Twinkles are halved here but enter the hall in full, which makes them sound further
        // away.
        mix.l[k] = pad.l[k] + bass.l[k] + arp.l[k] + bells.l[k] + 0.5f * twinkles.l[k] + echo.l[k] + hall.l[k];
        mix.r[k] = pad.r[k] + bass.r[k] + arp.r[k] + bells.r[k] + 0.5f * twinkles.r[k] + echo.r[k] + hall.r[k];
    }
    // Filtering changes the peak, so it must come before the measurement below.
    MasterFilters(mix);

    double peak = 0, energy = 0;
    for (long i = 0; i < timing.loopSamples; ++i) {
        const size_t k = static_cast<size_t>(i);
        peak = std::max({peak, static_cast<double>(std::fabs(mix.l[k])), static_cast<double>(std::fabs(mix.r[k]))});
        energy += static_cast<double>(mix.l[k]) * mix.l[k] + static_cast<double>(mix.r[k]) * mix.r[k];
    }
    // Brings the loudest sample to the wanted peak: a mix that reaches 1.4 is halved for a peak of
    // 0.7. A silent mix keeps a scale of 1 and avoids a division by zero.
    const double scale = peak > 0 ? score.peak / peak : 1.0;
    // The energy sums both channels, hence twice the number of frames.
    const double rms = std::sqrt(energy / (2.0 * timing.loopSamples)) * scale;
    const size_t last = static_cast<size_t>(timing.loopSamples - 1);
    // The seam step is the jump from the last sample to the first, at output scale; a large value
    // here points to a loop that does not close.
    std::printf("SpaceSynth: %ld frames (%.3f s), mixed peak %.4f and RMS %.4f scaled to peak %.3f and RMS %.4f, "
                "seam step L %.5f R %.5f\n",
                timing.loopSamples, timing.loopSeconds, peak, rms / scale, score.peak, rms,
                std::fabs(mix.l[0] - mix.l[last]) * scale, std::fabs(mix.r[0] - mix.r[last]) * scale);
    return WriteWav(argv[2], mix, scale) ? 0 : 1;
}
