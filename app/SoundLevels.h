#pragma once
// SoundLevels: the output stage of the app's sound. The themes play at 0.18
// and the effects at their own volumes, which leaves the mix far below what
// tablet and phone speakers need; the mixer's master gain lifts the whole mix
// so that a scene with its music measures about -20 dBFS RMS, and its limiter
// keeps the peaks below -1 dBFS when effects pile up on the music. Every
// scene's music plays at the same volume, so scenes sound equally loud.
namespace Lumivarra {

class SoundLevels {
public:
    // Linear gain of the whole mix (+12 dB).
    static constexpr float OUTPUT_GAIN = 4.0f;
    // Peak ceiling of the mix: -1 dBFS.
    static constexpr float OUTPUT_CEILING = 0.891f;

    // Sets both on the engine's mixer (at start-up, before any sound).
    static void Apply();
};

}  // namespace Lumivarra
