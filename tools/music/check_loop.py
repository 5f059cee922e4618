#!/usr/bin/env python3
"""Measures a loop file: level, peak and the seam where its end flows into its start.

    tools/music/check_loop.py content/resources/OuterSpace.ogg

Decodes with sox (no shell) into a temporary WAV, then compares the last and
first 50 ms: their levels, the sample step across the seam, and the largest
bend (second difference) in the 100 ms around the seam against the same
measure in 200 windows elsewhere in the file. A click or gap shows as a seam
bend far above the ordinary ones. Exit status 1 when the seam stands out or
the peak exceeds 0.8. Standard library only.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave


def read(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "decoded.wav")
        subprocess.run(["sox", path, "-b", "16", wav_path], check=True)
        with wave.open(wav_path, "rb") as w:
            channels, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
            data = struct.unpack("<%dh" % (frames * channels), w.readframes(frames))
    return rate, [[v / 32768.0 for v in data[c::channels]] for c in range(channels)]


def rms(values):
    return math.sqrt(sum(v * v for v in values) / max(1, len(values)))


def max_bend(values):
    return max(abs(values[i + 1] - 2 * values[i] + values[i - 1]) for i in range(1, len(values) - 1))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    rate, channels = read(sys.argv[1])
    n = len(channels[0])
    w = rate // 20  # 50 ms
    print("%s: %d frames, %.3f s, %d channels" % (sys.argv[1], n, n / rate, len(channels)))
    ok = True
    for c, x in enumerate(channels):
        peak = max(abs(v) for v in x)
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(n - 1))
        seam_step = abs(x[0] - x[-1])
        seam = x[-w:] + x[:w]
        seam_bend = max_bend(seam)
        bends = sorted(max_bend(x[s:s + 2 * w]) for s in range(w, n - 3 * w, (n - 4 * w) // 200))
        typical = bends[len(bends) // 2]
        print("  channel %d: peak %.4f, RMS %.4f" % (c, peak, rms(x)))
        print("    last 50 ms RMS %.4f, first 50 ms RMS %.4f" % (rms(x[-w:]), rms(x[:w])))
        print("    step across the seam %.5f (median step %.5f, 99.9%% of steps below %.5f)"
              % (seam_step, steps[len(steps) // 2], steps[int(len(steps) * 0.999)]))
        print("    largest bend around the seam %.5f, in other 100 ms windows: median %.5f, largest %.5f"
              % (seam_bend, typical, bends[-1]))
        if peak > 0.8 or seam_step > steps[int(len(steps) * 0.999)] or seam_bend > bends[-1]:
            ok = False
    print("seamless" if ok else "SEAM OR LEVEL PROBLEM")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
