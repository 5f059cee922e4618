#!/usr/bin/env python3
"""Deterministic synthesiser of the surface scenes' sounds.

Writes 44.1 kHz mono Ogg Vorbis files into content/resources/Surface/Sounds/
(the list, with what each one is, is SOUNDS at the end of this file and the
catalogue content/resources/Surface/README.md). Loops are built on a circle:
every noise band, modulation and droplet wraps around the loop's length, so
the last sample flows into the first; one-shots fade in and out.

Regenerate (from the repository root; the output is committed, the build needs
none of this):

  /usr/bin/python3 tools/sfx/surface_sfx.py          # all sounds
  /usr/bin/python3 tools/sfx/surface_sfx.py RainLoop  # only the named ones

Needs numpy (python3-numpy) and sox (WAV -> Ogg Vorbis, quality 4 for loops, 3 for one-shots). Every
run writes the same samples (fixed seeds). It prints the level of each file
(RMS, peak, length) as measured on the decoded Ogg.

Levels: one-shots and loops are mastered to about -20 dBFS RMS with peaks at
or below -3 dBFS, like the other effects of the app (the mixer adds +12 dB and
limits the mix at -1 dBFS). The Pluto double beep is mastered a little louder because
its scene plays it at volumes between 0.05 and 0.25.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
HOP = 441            # 10 ms: every loop length is a whole number of hops
NFFT = 4 * HOP       # 40 ms frames, 75 % overlap (periodic Hann: constant power)
PEAK_CEILING_DB = -3.0  # highest peak of a decoded file
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "resources", "Surface", "Sounds"))


def samples(seconds):
    return int(round(seconds * RATE))


def times(seconds):
    return np.arange(samples(seconds)) / RATE


def db(x):
    return 20.0 * math.log10(max(x, 1e-12))


def rms(x):
    return float(np.sqrt(np.mean(np.square(x)))) if len(x) else 0.0


def normalised(x):
    r = rms(x)
    return x / r if r > 0 else x


# ---------------------------------------------------------------- building blocks


def shaped_noise(seconds, gain, seed, loop=False):
    """Noise whose amplitude at time t (s) and frequency f (Hz) is gain(t, f).

    Random-phase spectra, one per 10 ms hop, shaped by gain, back to time with a
    Hann window and overlap-added. With loop=True the frames wrap around the
    length, so the noise has no seam (gain must then repeat with the length)."""
    n = samples(seconds)
    rnd = np.random.default_rng(seed)
    window = np.hanning(NFFT + 1)[:-1]
    freqs = np.fft.rfftfreq(NFFT, 1.0 / RATE)
    count = n // HOP if loop else n // HOP + NFFT // HOP + 1
    start = 0 if loop else -NFFT // 2
    out = np.zeros(n if loop else n + 3 * NFFT)
    centres = (start + np.arange(count) * HOP + NFFT // 2) / RATE
    if loop:
        centres = np.mod(centres, seconds)
    g = gain(centres[:, None], freqs[None, :])
    g = np.broadcast_to(g, (count, len(freqs)))
    spectra = g * (rnd.standard_normal((count, len(freqs))) + 1j * rnd.standard_normal((count, len(freqs))))
    frames = np.fft.irfft(spectra, n=NFFT, axis=1) * window
    for k in range(count):
        at = start + k * HOP
        if loop:
            idx = (at + np.arange(NFFT)) % n
            np.add.at(out, idx, frames[k])
        else:
            out[at + NFFT: at + 2 * NFFT] += frames[k]
    return out if loop else out[NFFT: NFFT + n]


def band(f, low, high, slope=2.0):
    """A smooth band-pass gain: 1 between low and high, rolling off outside."""
    f = np.maximum(f, 1.0)
    return 1.0 / (1.0 + (low / f) ** (2 * slope)) / (1.0 + (f / high) ** (2 * slope))


def lowpass(f, cutoff, slope=2.0):
    return 1.0 / (1.0 + (np.maximum(f, 0.0) / cutoff) ** (2 * slope))


def pink(f):
    return 1.0 / np.sqrt(np.maximum(f, 20.0) / 100.0)


def curve(points):
    """A function of time (s) through (time, value) points, linear between them, flat outside."""
    ts = [p[0] for p in points]
    vs = [p[1] for p in points]
    return lambda t: np.interp(t, ts, vs)


def equalise(x, gain, circular=False):
    """Filters x by the gain(f) of its frequencies (zero-padded unless circular)."""
    n = len(x)
    size = n if circular else n + samples(0.5)
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    return np.fft.irfft(spectrum * gain(freqs), size)[:n]


def sweep(seconds, freq, phase=0.0):
    """A sine whose frequency (Hz) follows freq(t) (an array function)."""
    t = times(seconds)
    f = freq(t) if callable(freq) else np.full_like(t, freq)
    return np.sin(phase + 2 * np.pi * np.cumsum(f) / RATE)


def place(dst, src, at, gain=1.0, wrap=False):
    """Adds src into dst from `at` seconds (cut at the end, or wrapped round for loops)."""
    start = samples(at)
    if wrap:
        idx = (start + np.arange(len(src))) % len(dst)
        np.add.at(dst, idx, src * gain)
    else:
        end = min(len(dst), start + len(src))
        if end > start:
            dst[start:end] += src[: end - start] * gain


def ping(freq, seconds, decay, partials=((1.0, 1.0),), attack=0.002):
    """A struck, ringing tone: partials (ratio, level) with an exponential decay."""
    t = times(seconds)
    env = np.exp(-decay * t) * np.minimum(1.0, t / attack)
    out = np.zeros_like(t)
    for ratio, level in partials:
        out += level * np.sin(2 * np.pi * freq * ratio * t)
    return out * env


def beep(freq, seconds, attack=0.006, release=0.02, bright=0.25, glide_to=None):
    """An electronic beep: a sine with a touch of odd harmonics and soft edges."""
    t = times(seconds)
    if glide_to is None:
        f = np.full_like(t, freq)
    else:
        f = freq * (glide_to / freq) ** (t / max(seconds, 1e-6))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    tone = np.sin(phase) + bright * np.sin(3 * phase) / 3 + bright * 0.5 * np.sin(5 * phase) / 5
    return tone * edges(len(t), attack, release)


def edges(n, attack, release):
    """1 in the middle, raised-cosine ramps of attack / release seconds at the ends."""
    env = np.ones(n)
    a, r = max(1, samples(attack)), max(1, samples(release))
    a, r = min(a, n), min(r, n)
    env[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    env[n - r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(r) / r)
    return env


def crackle(seconds, density, seed, decay=(300.0, 1500.0), loop=False, tone=None):
    """Sparse little clicks; density(t) clicks per second. Each click is a few
    milliseconds of decaying noise (or a ping when tone = (low Hz, high Hz))."""
    n = samples(seconds)
    out = np.zeros(n)
    rnd = np.random.default_rng(seed)
    t = 0.0
    peak_density = float(np.max(density(np.linspace(0, seconds, 200))))
    if peak_density <= 0:
        return out
    while True:
        t += rnd.exponential(1.0 / peak_density)
        if t >= seconds:
            break
        if rnd.random() > float(density(np.array([t]))[0]) / peak_density:
            continue  # thinning: keeps the clicks' rate at density(t)
        d = rnd.uniform(*decay)
        length = min(0.08, 6.0 / d)
        if tone:
            f = math.exp(rnd.uniform(math.log(tone[0]), math.log(tone[1])))
            click = ping(f, length, d, ((1.0, 1.0), (2.76, 0.3)), attack=0.0005)
        else:
            tt = times(length)
            click = rnd.standard_normal(len(tt)) * np.exp(-d * tt)
        place(out, click * rnd.uniform(0.3, 1.0), t, wrap=loop)
    return out


def soft_clip(x, drive):
    return np.tanh(x * drive) / math.tanh(drive)


def master(x, rms_db=-20.0, peak_db=-3.0, fade_in=0.005, fade_out=0.3, loop=False):
    """Fades a one-shot's ends, then scales to rms_db unless that would put the
    peak above peak_db."""
    x = np.array(x, dtype=float)
    if not loop:
        x *= edges(len(x), fade_in, fade_out)
    g = 10 ** (rms_db / 20) / max(rms(x), 1e-12)
    g = min(g, 10 ** (peak_db / 20) / max(float(np.max(np.abs(x))), 1e-12))
    return x * g


# ---------------------------------------------------------------- the sounds


def explosion(seconds, seed, bright, boom_hz, roll, far=False):
    """A blast: a falling thump, a burst of noise whose brightness closes, a roar
    that swells and rolls away, and crackles of flying plasma."""
    t = times(seconds)
    attack = 0.05 if far else 0.004
    thump = sweep(seconds, lambda tt: boom_hz * (0.55 + 0.45 * np.exp(-tt * 3.0)))
    thump *= np.exp(-t * (1.6 if far else 2.2)) * np.minimum(1.0, t / attack)
    cutoff = lambda tt: 150.0 + bright * np.exp(-tt * (2.2 if far else 3.0))  # noqa: E731
    body = shaped_noise(seconds, lambda tt, f: lowpass(f, cutoff(tt), 1.5) * pink(f)
                        * np.exp(-tt / roll) * np.minimum(1.0, tt / attack), seed)
    swell = curve([(0, 0), (0.25, 0.6), (0.9, 1.0), (seconds * 0.6, 0.5), (seconds, 0)])
    roar = shaped_noise(seconds, lambda tt, f: band(f, 60, 700, 1.5) * swell(tt), seed + 1)
    sparks = crackle(seconds, curve([(0, 0), (0.1, 40), (1.2, 25), (seconds, 0)]), seed + 2, (400, 1800))
    sparks = equalise(sparks, lambda f: band(f, 1200, 6000, 3.0))
    x = (1.0 * normalised(thump) + 0.9 * normalised(body) + 0.45 * normalised(roar)
         + (0.12 if far else 0.22) * normalised(sparks))
    return soft_clip(x / np.max(np.abs(x)), 2.0)


def sun_explosion_1():
    return master(explosion(4.0, 11, 5000.0, 62.0, 1.2), -19.0, fade_out=0.8)


def sun_explosion_2():
    return master(explosion(5.0, 21, 2200.0, 48.0, 1.8, far=True), -21.0, fade_out=1.2)


def rock_whoosh():
    """A rock falling out of the black sky: an air-less, rising rush (felt, not
    heard on Mercury, but children expect it) that grows until the impact."""
    s = 1.8
    centre = lambda tt: 300.0 * (9.0 ** (tt / s))  # noqa: E731
    rush = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(centre(tt))) ** 2) / 0.35)
                        * (tt / s) ** 1.6, 31)
    hum = sweep(s, lambda tt: 90.0 + 160.0 * (tt / s) ** 2) * (times(s) / s) ** 2
    x = normalised(rush) + 0.25 * normalised(hum)
    return master(x, -20.0, fade_in=0.3, fade_out=0.15)


def mercury_impact():
    """The rock hits: a hard crunch, a deep boom, gravel raining back down."""
    s = 3.0
    t = times(s)
    crunch = shaped_noise(s, lambda tt, f: band(f, 200, 7000) * np.exp(-tt * 18.0), 41)
    boom = sweep(s, lambda tt: 45.0 + 50.0 * np.exp(-tt * 6.0)) * np.exp(-t * 2.5) * np.minimum(1, t / 0.003)
    rumble = shaped_noise(s, lambda tt, f: lowpass(f, 260.0) * pink(f) * np.exp(-tt * 1.3), 42)
    gravel = crackle(s, curve([(0, 0), (0.15, 0), (0.4, 60), (1.5, 30), (2.6, 4), (s, 0)]), 43, (500, 2000))
    gravel = equalise(gravel, lambda f: band(f, 700, 5000, 3.0))
    x = normalised(crunch) * 0.9 + normalised(boom) * 1.1 + normalised(rumble) * 0.6 + normalised(gravel) * 0.18
    return master(soft_clip(x / np.max(np.abs(x)), 4.0), -19.0, fade_in=0.004, fade_out=0.6)


def thunder(seconds, seed, cracks, distance):
    """Thunder: sharp cracks (close strikes) and a long roll of low noise whose
    loudness wanders as the echoes come back from the clouds."""
    rnd = np.random.default_rng(seed)
    t = times(seconds)
    roll_env = np.zeros(len(t))
    # the roll: overlapping swells of random size
    for _ in range(9):
        at = rnd.uniform(0.05, seconds * 0.55)
        width = rnd.uniform(0.3, 1.2)
        roll_env += rnd.uniform(0.4, 1.0) * np.exp(-np.maximum(0.0, t - at) / width) * (t >= at) \
            * np.minimum(1.0, np.maximum(0.0, t - at) / 0.08)
    roll_env = roll_env / np.max(roll_env)
    env_at = lambda tt: np.interp(tt, t, roll_env)  # noqa: E731
    top = 900.0 / distance
    roll = shaped_noise(seconds, lambda tt, f: lowpass(f, top, 1.5) * pink(f) * env_at(tt), seed + 1)
    x = normalised(roll)
    for at, strength in cracks:
        crack = shaped_noise(seconds, lambda tt, f: band(f, 300, 9000) * pink(f)
                             * np.exp(-np.maximum(0.0, tt - at) * 14.0) * (tt >= at), seed + 2)
        x += normalised(crack) * strength * 0.9
    return soft_clip(x / np.max(np.abs(x)), 3.5)


def venus_thunder_1():
    return master(thunder(5.0, 51, [(0.02, 1.0)], 1.0), -19.0, fade_out=1.5)


def venus_thunder_2():
    return master(thunder(6.0, 61, [], 2.2), -21.0, fade_in=0.25, fade_out=2.0)


def venus_thunder_3():
    return master(thunder(4.0, 71, [(0.02, 0.9), (0.6, 1.0)], 1.2), -19.0, fade_out=1.2)


def earth_rain():
    """Steady rain on a green hillside: the hiss of many drops, single drops
    pattering close by, and a soft low wash. Loop of 8 s."""
    s = 8.0
    gust = lambda tt: 1.0 + 0.18 * np.sin(2 * np.pi * 2 * tt / s) + 0.08 * np.sin(2 * np.pi * 5 * tt / s + 1)  # noqa: E731
    hiss = shaped_noise(s, lambda tt, f: band(f, 400, 7000, 1.5) * np.sqrt(pink(f)) * gust(tt), 81, loop=True)
    wash = shaped_noise(s, lambda tt, f: band(f, 80, 600, 1.5) * gust(tt), 82, loop=True)
    drops = crackle(s, lambda tt: np.full_like(tt, 70.0), 83, (250, 900), loop=True, tone=(1800, 5200))
    patter = crackle(s, lambda tt: np.full_like(tt, 180.0), 84, (1200, 3000), loop=True)
    patter = equalise(patter, lambda f: band(f, 1500, 7000, 3.0), circular=True)
    x = normalised(hiss) + 0.45 * normalised(wash) + 0.35 * normalised(drops) + 0.35 * normalised(patter)
    return master(x, -20.0, loop=True)


def moon_reactor():
    """The lunar module's descent engine: a steady roar with a rough flutter,
    a hiss of gas and a low hum. Loop of 4 s."""
    s = 4.0
    flutter = lambda tt: 1.0 + 0.12 * np.sin(2 * np.pi * 9 * tt / s) + 0.07 * np.sin(2 * np.pi * 23 * tt / s)  # noqa: E731
    roar = shaped_noise(s, lambda tt, f: lowpass(f, 700.0, 1.6) * pink(f) * flutter(tt), 91, loop=True)
    hiss = shaped_noise(s, lambda tt, f: band(f, 2500, 9000), 92, loop=True)
    t = times(s)
    hum = np.sin(2 * np.pi * 55.0 * t) + 0.5 * np.sin(2 * np.pi * 110.0 * t) + 0.2 * np.sin(2 * np.pi * 165.0 * t)
    x = normalised(roar) + 0.3 * normalised(hiss) + 0.35 * normalised(hum)
    return master(x, -20.0, loop=True)


def sequence(seconds, notes):
    """Beeps at (start s, Hz, length s[, glide-to Hz]) on silence."""
    x = np.zeros(samples(seconds))
    for note in notes:
        at, f, length = note[:3]
        to = note[3] if len(note) > 3 else None
        place(x, beep(f, length, glide_to=to), at)
    return x


def mars_beeps_1():
    """The rover wakes up: five quick chirps climbing up, then a bright double blip."""
    x = sequence(2.0, [(0.05, 880, 0.09), (0.2, 1175, 0.09), (0.35, 988, 0.09), (0.5, 1319, 0.09),
                       (0.65, 1568, 0.16, 1760), (1.05, 2093, 0.07), (1.17, 2093, 0.12)])
    x += 0.35 * equalise(sequence(2.0, [(0.08, 440, 0.06), (0.38, 494, 0.06), (0.68, 784, 0.1)]),
                         lambda f: lowpass(f, 3000))
    return master(x, -20.0, peak_db=-3.0, fade_out=0.2)


def mars_beeps_2():
    """The rover's answer: warbling trills up and down, ending in a happy rising pair."""
    notes = [(0.05, 1319, 0.14, 988), (0.25, 988, 0.14, 1480), (0.45, 1480, 0.1), (0.6, 1175, 0.1),
             (0.75, 1760, 0.22, 1319), (1.1, 1047, 0.08), (1.22, 1319, 0.08), (1.34, 1568, 0.08),
             (1.6, 1568, 0.12), (1.78, 2093, 0.3, 2349)]
    return master(sequence(2.4, notes), -20.0, peak_db=-3.0, fade_out=0.2)


# The speed ramp of the belt and of the ring debris (share of full speed by time).
RAMP = [(0.0, 0.04), (0.5, 0.08), (1.0, 0.13), (1.5, 0.2), (2.0, 0.3), (2.5, 0.4), (3.0, 0.55), (3.5, 0.75),
        (4.0, 1.0), (8.5, 1.0), (9.0, 0.75), (9.5, 0.55), (10.0, 0.4), (10.5, 0.3), (11.0, 0.2),
        (11.5, 0.13), (12.0, 0.0)]


def asteroids_rumble():
    """Tumbling rocks speeding up: a grinding rumble and knocks that grow with
    the belt's speed (full at 4 s, slowing from 8.5 s, still at 12 s)."""
    s = 12.5
    speed = curve(RAMP)
    rumble = shaped_noise(s, lambda tt, f: lowpass(f, 120.0 + 380.0 * speed(tt), 1.5) * pink(f)
                          * speed(tt) ** 0.7, 101)
    rush = shaped_noise(s, lambda tt, f: band(f, 400, 1500.0 + 2500.0 * speed(tt)) * speed(tt) ** 1.5, 102)
    knocks = crackle(s, lambda tt: 2.0 + 28.0 * speed(tt), 103, (25, 60), tone=(70, 220))
    x = normalised(rumble) + 0.35 * normalised(rush) + 0.5 * normalised(knocks)
    return master(x, -21.0, fade_in=0.2, fade_out=0.5)


def jupiter_storm():
    """The great vortex spinning up: a huge swirl of wind whose pitch circles
    round and round over a deep roar, swelling and dying away (9 s)."""
    s = 9.0
    swell = curve([(0, 0), (1.5, 0.7), (3.0, 1.0), (6.0, 1.0), (9.0, 0)])
    centre = lambda tt: 420.0 * 2.0 ** (0.9 * np.sin(2 * np.pi * tt / 3.0))  # noqa: E731
    swirl = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(centre(tt))) ** 2) / 0.12) * swell(tt), 111)
    centre2 = lambda tt: 900.0 * 2.0 ** (0.7 * np.sin(2 * np.pi * tt / 2.2 + 2.0))  # noqa: E731
    swirl2 = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(centre2(tt))) ** 2) / 0.08) * swell(tt), 112)
    roar = shaped_noise(s, lambda tt, f: lowpass(f, 180.0) * pink(f) * (0.3 + 0.7 * swell(tt)), 113)
    x = normalised(swirl) + 0.5 * normalised(swirl2) + 0.8 * normalised(roar)
    return master(x, -20.0, fade_in=0.3, fade_out=1.5)


def saturn_debris():
    """Ring debris: icy chunks clinking and rattling past, faster and denser with
    the bands' speed, over a soft rush."""
    s = 12.5
    speed = curve(RAMP)
    clinks = crackle(s, lambda tt: 3.0 + 60.0 * speed(tt), 121, (40, 120), tone=(1200, 4500))
    rattle = crackle(s, lambda tt: 10.0 + 150.0 * speed(tt) ** 1.3, 122, (900, 2500))
    rattle = equalise(rattle, lambda f: band(f, 1500, 7000, 3.0))
    rush = shaped_noise(s, lambda tt, f: band(f, 300, 800.0 + 3000.0 * speed(tt)) * speed(tt), 123)
    x = 0.7 * normalised(clinks) + 0.4 * normalised(rattle) + normalised(rush)
    x = soft_clip(x / np.max(np.abs(x)), 3.0)
    return master(x, -21.0, fade_in=0.2, fade_out=0.5)


def uranus_freezing():
    """Freezing: ice crackles spreading ever faster, a cold glassy shimmer
    rising and a breath of frosty wind."""
    s = 6.0
    t = times(s)
    cr = crackle(s, curve([(0, 5), (1.8, 60), (3.6, 90), (5.0, 20), (s, 0)]), 131, (150, 500), tone=(2000, 7000))
    snaps = crackle(s, curve([(0, 2), (2.4, 14), (4.8, 4), (s, 0)]), 132, (200, 600))
    snaps = equalise(snaps, lambda f: band(f, 1000, 8000, 3.0))
    shimmer = np.zeros(len(t))
    for i, f in enumerate([2637.0, 3136.0, 3951.0, 4699.0, 5274.0]):
        shimmer += np.sin(2 * np.pi * f * t + i) * (0.5 + 0.5 * np.sin(2 * np.pi * (1.3 + 0.4 * i) * t))
    shimmer *= curve([(0, 0), (1.2, 0.3), (3.0, 1.0), (s, 0)])(t)
    frost = shaped_noise(s, lambda tt, f: band(f, 3000, 12000) * curve([(0, 0.2), (1.8, 1), (s, 0)])(tt), 133)
    x = 0.7 * normalised(cr) + 0.4 * normalised(snaps) + 0.3 * normalised(shimmer) + 0.22 * normalised(frost)
    x = equalise(soft_clip(x / np.max(np.abs(x)), 2.5), lambda f: lowpass(f, 9000.0, 2.0))
    return master(x, -21.0, fade_in=0.05, fade_out=1.0)


def neptune_wind():
    """The fastest winds of the solar system: a howling, gusting storm with a
    whistle that rises and falls, blowing up and dying down (10 s)."""
    s = 10.0
    blow = curve([(0, 0.1), (1.5, 0.8), (3.0, 1.0), (7.0, 1.0), (10.0, 0)])
    gust = lambda tt: blow(tt) * (0.75 + 0.25 * np.sin(2 * np.pi * tt / 4.5) + 0.12 * np.sin(2 * np.pi * tt / 1.8 + 0.7))  # noqa: E731
    centre = lambda tt: 500.0 * 2.0 ** (0.6 * np.sin(2 * np.pi * tt / 3.0 + 1.0))  # noqa: E731
    howl = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(centre(tt))) ** 2) / 0.05) * gust(tt), 141)
    body = shaped_noise(s, lambda tt, f: band(f, 100, 2500, 1.2) * pink(f) * gust(tt), 142)
    whistle_c = lambda tt: 1500.0 * 2.0 ** (0.5 * np.sin(2 * np.pi * tt / 4.5 + 2.5))  # noqa: E731
    whistle = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(whistle_c(tt))) ** 2) / 0.004)
                           * gust(tt) ** 2, 143)
    x = 0.8 * normalised(howl) + normalised(body) + 0.25 * normalised(whistle)
    return master(x, -20.0, fade_in=0.3, fade_out=1.5)


def pluto_double_beep():
    """The probe's signal: a crisp double beep every 1.5 s (a loop; the scene
    changes its volume as the probe comes near and goes away)."""
    x = np.zeros(samples(1.5))
    place(x, beep(1760.0, 0.09, bright=0.15), 0.1)
    place(x, beep(1760.0, 0.09, bright=0.15), 0.28)
    return master(x, -21.8, peak_db=-8.0, loop=True)


def pluto_transition():
    """The probe rushes past: a rising, then falling air rush with a pitch that
    drops as it goes by."""
    s = 4.0
    t = times(s)
    loud = curve([(0, 0), (0.8, 0.35), (1.7, 1.0), (2.1, 0.9), (4.0, 0)])
    centre = curve([(0, 500), (1.7, 2600), (2.0, 2000), (4.0, 350)])
    rush = shaped_noise(s, lambda tt, f: np.exp(-((np.log(f + 1) - np.log(centre(tt))) ** 2) / 0.3) * loud(tt), 151)
    tone = sweep(s, curve([(0, 740), (1.7, 700), (2.2, 440), (4.0, 400)])) * loud(t)
    x = normalised(rush) + 0.3 * normalised(tone)
    return master(x, -20.0, fade_in=0.1, fade_out=0.4)


def comet_beeps():
    """The probe talks to the Earth: a quick chatter of data blips, then a long
    calm confirmation tone."""
    notes = []
    pattern = [1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0]
    for i, bit in enumerate(pattern):
        notes.append((0.05 + i * 0.11, 1568.0 if bit else 1175.0, 0.07))
    notes += [(1.55, 1319.0, 0.5), (2.15, 1760.0, 0.6)]
    return master(sequence(3.0, notes), -20.0, peak_db=-3.0, fade_out=0.2)


def comet_jets():
    """Gas jets on the comet: soft hissing puffs that come and go. Loop of 6 s."""
    s = 6.0
    puffs = lambda tt: 0.55 + 0.45 * np.sin(2 * np.pi * 3 * tt / s) ** 2 + 0.2 * np.sin(2 * np.pi * 7 * tt / s)  # noqa: E731
    hiss = shaped_noise(s, lambda tt, f: band(f, 1200, 10000, 1.2) * puffs(tt), 161, loop=True)
    low = shaped_noise(s, lambda tt, f: band(f, 150, 900) * puffs(tt), 162, loop=True)
    x = normalised(hiss) + 0.5 * normalised(low)
    return master(x, -22.0, loop=True)


# name -> (maker, loops?); the names are the ones the scenes load.
SOUNDS = {
    "Explosion1": (sun_explosion_1, False),
    "Explosion2": (sun_explosion_2, False),
    "Whoosh": (rock_whoosh, False),
    "Impact": (mercury_impact, False),
    "Thunder": (venus_thunder_1, False),
    "Thunder2": (venus_thunder_2, False),
    "Thunder3": (venus_thunder_3, False),
    "RainLoop": (earth_rain, True),
    "LemLoop": (moon_reactor, True),
    "RoverBeep1": (mars_beeps_1, False),
    "RoverBeep2": (mars_beeps_2, False),
    "Rumble": (asteroids_rumble, False),
    "Storm": (jupiter_storm, False),
    "RingWhoosh": (saturn_debris, False),
    "Freezing": (uranus_freezing, False),
    "Wind": (neptune_wind, False),
    "DoubleBeep": (pluto_double_beep, True),
    "TransitionNewHorizon": (pluto_transition, False),
    "RosettaBeep": (comet_beeps, False),
    "Jets": (comet_jets, True),
}

# Length of every sound in seconds (the makers build exactly this much).
SECONDS = {
    "Explosion1": 4.0, "Explosion2": 5.0, "Whoosh": 1.8, "Impact": 3.0, "Thunder": 5.0, "Thunder2": 6.0,
    "Thunder3": 4.0, "RainLoop": 8.0, "LemLoop": 4.0, "RoverBeep1": 2.0, "RoverBeep2": 2.4, "Rumble": 12.5,
    "Storm": 9.0, "RingWhoosh": 12.5, "Freezing": 6.0, "Wind": 10.0, "DoubleBeep": 1.5,
    "TransitionNewHorizon": 4.0, "RosettaBeep": 3.0, "Jets": 6.0,
}


def write_wav(path, x):
    data = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def decoded(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "decoded.wav")
        subprocess.run(["sox", path, "-b", "16", wav_path], check=True)
        with wave.open(wav_path, "rb") as w:
            return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0


def write_listing():
    """Sounds.json: every sound with its loop flag and length, read by
    tools/content/check_sounds.py."""
    listing = {"generated": "by tools/sfx/surface_sfx.py; edit that script, not this file",
               "sounds": {name: {"loop": loop, "seconds": round(samples(SECONDS[name]) / RATE, 3)}
                          for name, (_, loop) in SOUNDS.items()}}
    with open(os.path.join(OUT, "Sounds.json"), "w", encoding="utf-8") as f:
        json.dump(listing, f, indent=2)
        f.write("\n")


def encode(x, path, loop):
    """Encodes x to Ogg Vorbis at path and returns the decoded samples. The
    encoder's rounding can lift a peak by a decibel: the decoded file is
    measured and encoded again a little quieter until its peak stays below
    the ceiling."""
    for _ in range(4):
        with tempfile.TemporaryDirectory() as tmp:
            wav_path = os.path.join(tmp, "sound.wav")
            write_wav(wav_path, x)
            subprocess.run(["sox", wav_path, "-C", "4" if loop else "3", path], check=True)
        y = decoded(path)
        over = db(np.max(np.abs(y))) - PEAK_CEILING_DB
        if over <= 0:
            break
        x = x * 10 ** (-(over + 0.2) / 20)
    return y


def seam_quality(y):
    """How much the loop seam's step and bend exceed 1.5 times what 99.9 % of
    the file's own steps and bends stay below (<= 1: no click), the measure of
    tools/content/check_sounds.py."""
    steps = np.abs(np.diff(y))
    bends = np.abs(np.diff(y, 2))
    seam_step = abs(y[0] - y[-1])
    seam_bend = max(abs(y[0] - 2 * y[-1] + y[-2]), abs(y[1] - 2 * y[0] + y[-1]))
    return max(seam_step / (1.5 * np.quantile(steps, 0.999) + 1e-3), seam_bend / (1.5 * np.quantile(bends, 0.999) + 1e-3))


def main(names):
    os.makedirs(OUT, exist_ok=True)
    write_listing()
    for name in names or SOUNDS:
        make, loop = SOUNDS[name]
        x = make()
        if len(x) != samples(SECONDS[name]):
            sys.exit("%s: made %d samples, the listing says %.3f s" % (name, len(x), SECONDS[name]))
        path = os.path.join(OUT, name + ".ogg")
        y = encode(x, path, loop)
        if loop:
            # The codec is least exact at the file's two ends, which a loop
            # joins: if the decoded seam stands out, start the (circular) loop
            # at another point, where the signal suits the codec better.
            for k in range(1, 24):
                if seam_quality(y) <= 1.0:
                    break
                y = encode(np.roll(x, -k * len(x) // 24), path, loop)
        print("%-20s %s %6.2f s  RMS %6.1f dBFS  peak %5.1f dBFS  %6.1f KB"
              % (name, "loop    " if loop else "one-shot", len(y) / RATE, db(rms(y)), db(np.max(np.abs(y))),
                 os.path.getsize(path) / 1024.0))


if __name__ == "__main__":
    unknown = [n for n in sys.argv[1:] if n not in SOUNDS]
    if unknown:
        sys.exit("unknown sound(s): " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS))
    main(sys.argv[1:])
