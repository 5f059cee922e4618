#!/usr/bin/env python3
"""Deterministic synthesiser of the scene-transition sound effects.

Writes 44.1 kHz mono Ogg Vorbis files (Python's standard library, and sox
to encode: write()) into content/resources/Transitions/Sounds/:

  Down.ogg   the single-image curtain falling (a short descending whoosh)
  Up.ogg     the curtain rising (a rising whoosh ending in soft sparkles)
  Close.ogg  the two doors sliding shut (two swishes and a soft thump)
  Open.ogg   the doors sliding apart (a swish and a rising sparkle arpeggio)

Regenerate (from the repository root; the output is committed):

  python3 tools/sfx/transition_sfx.py

Every sound is built from the same few parts: filtered noise with a swept
band-pass filter (the "air"), sine glides and pings (the "magic"), and
click-free envelopes. The noise is seeded and sox encodes in its repeatable
mode, so every run writes the same bytes.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100
PEAK = 0.70  # normalised peak (about -3 dBFS)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    """Adds src (scaled by gain) into dst from `at` seconds, growing dst if needed."""
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain


def fade_tail(samples, seconds=0.02):
    """Fades the last `seconds` linearly to 0, so a cut-off decay does not click."""
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[-1 - i] *= i / n
    return samples


def envelope(n, attack, shape=2.0):
    """Rise over the fraction `attack` of n samples, then fall to 0 as (1 - x) ** shape."""
    out = []
    a = max(1, int(n * attack))
    for i in range(n):
        if i < a:
            x = i / a
            out.append(math.sin(x * math.pi / 2) ** 2)
        else:
            x = (i - a) / max(1, n - a)
            out.append((1.0 - x) ** shape)
    return out


def whoosh(seconds, f_from, f_to, seed, q=2.2, attack=0.35, shape=2.0):
    """Noise through a band-pass filter whose centre glides from f_from to f_to (Hz)."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, shape)
    low = band = 0.0
    damp = 1.0 / q
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        fc = f_from * (f_to / f_from) ** t  # exponential glide
        f = 2.0 * math.sin(math.pi * min(fc, RATE / 6) / RATE)
        x = rnd.uniform(-1.0, 1.0)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(band * env[i])
    return out


def glide(seconds, f_from, f_to, attack=0.2, shape=2.0):
    """A sine whose pitch glides exponentially, with a soft envelope."""
    n = int(seconds * RATE)
    env = envelope(n, attack, shape)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        f = f_from * (f_to / f_from) ** t
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * env[i])
    return out


def ping(freq, seconds=0.35, decay=9.0):
    """A bell-like sparkle: a sine and its octave with an exponential decay."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        a = math.exp(-decay * t) * min(1.0, t * 400.0)
        out.append(a * (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(4 * math.pi * freq * t)))
    return fade_tail(out)


def thump(seconds=0.22, freq=95.0):
    """A soft low knock: a sine dropping in pitch with a fast decay."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + 0.6 * math.exp(-30 * t))
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * math.exp(-14 * t) * min(1.0, t * 600.0))
    return fade_tail(out)


def finish(samples):
    """Normalise to PEAK and fade the last 5 ms so nothing clicks."""
    top = max(abs(v) for v in samples) or 1.0
    return fade_tail([v * PEAK / top for v in samples], 0.005)


OGG_QUALITY = 5   # sox -C: about 80 kbit/s for mono; bright pings keep their edges


def write_wav(path, samples):
    """16-bit mono PCM WAV."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def decoded_peak(path):
    """The peak of an encoded file as the app decodes it (sox to 16-bit WAV)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "decoded.wav")
        subprocess.run(["sox", path, "-b", "16", wav_path], check=True)
        with wave.open(wav_path, "rb") as w:
            data = w.readframes(w.getnframes())
    values = struct.unpack("<%dh" % (len(data) // 2), data)
    return max((abs(v) for v in values), default=0) / 32767.0


def write(path, samples):
    """Writes samples as a mono Ogg Vorbis file at path (<name>.ogg). Lossy
    coding moves a peak by up to about a decibel (noise most, and not in
    proportion to the input's level), so after a first encoding the samples
    are encoded again at gains around the one that would correct the decoded
    peak, and the encoding whose decoded peak comes closest to theirs is
    kept: the file plays at the peak the sound was made for. A WAV of the same
    name from before is removed (the resource loader would find the Ogg first
    anyway)."""
    want = max((abs(v) for v in samples), default=0.0)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "sound.wav")

        def encode(gain):
            write_wav(wav_path, [v * gain for v in samples])
            subprocess.run(["sox", "-R", wav_path, "-C", str(OGG_QUALITY), path], check=True)
            return decoded_peak(path)

        got = encode(1.0)
        if want > 0 and got > 0 and abs(got - want) > 0.01 * want:
            best = (abs(got - want), 1.0)
            for step in (1.0, 0.98, 1.02, 0.96, 1.04, 0.94, 1.06):
                gain = want / got * step
                miss = abs(encode(gain) - want)
                if miss < best[0]:
                    best = (miss, gain)
                if miss <= 0.01 * want:
                    break
            encode(best[1])
    stale = os.path.splitext(path)[0] + ".wav"
    if os.path.exists(stale):
        os.remove(stale)


# Pentatonic sparkle notes (Hz): C6 D6 E6 G6 A6 C7.
C6, D6, E6, G6, A6, C7 = 1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0


def down():
    s = silence(0.40)
    mix_into(s, whoosh(0.36, 2600, 380, seed=11, attack=0.25), 0.0, 1.0)
    mix_into(s, glide(0.34, 880, 330, attack=0.15), 0.0, 0.10)
    return finish(s)


def up():
    s = silence(0.95)
    mix_into(s, whoosh(0.70, 320, 3200, seed=12, attack=0.55, shape=1.6), 0.0, 1.0)
    mix_into(s, glide(0.60, 330, 990, attack=0.5), 0.0, 0.08)
    for i, f in enumerate([C6, E6, G6, C7]):
        mix_into(s, ping(f, 0.40), 0.34 + i * 0.09, 0.16)
    return finish(s)


def close():
    s = silence(0.55)
    mix_into(s, whoosh(0.24, 700, 2300, seed=21, attack=0.6), 0.0, 0.8)
    mix_into(s, whoosh(0.24, 760, 2100, seed=22, attack=0.6), 0.02, 0.8)
    mix_into(s, thump(0.26), 0.23, 0.9)
    mix_into(s, ping(G6 / 2, 0.3, decay=12), 0.23, 0.08)
    return finish(s)


def open_():
    s = silence(0.90)
    mix_into(s, whoosh(0.60, 2400, 450, seed=31, attack=0.2), 0.0, 1.0)
    for i, f in enumerate([C6, D6, E6, G6, A6]):
        mix_into(s, ping(f, 0.35), 0.10 + i * 0.08, 0.14)
    return finish(s)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out_dir = os.path.join(root, "content", "resources", "Transitions", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in [("Down", down), ("Up", up), ("Close", close), ("Open", open_)]:
        path = os.path.join(out_dir, name + ".ogg")
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
