#!/usr/bin/env python3
"""Deterministic synthesiser of the interface's button and panel sounds.

Builds on the parts of transition_sfx.py (filtered-noise whooshes, sine
glides, bell pings, click-free envelopes) and writes 44.1 kHz mono Ogg Vorbis
files:

  content/resources/DefaultAssets/ButtonBase/pressed.ogg   a finger landing on a button: a short, soft "tock"
  content/resources/DefaultAssets/ButtonBase/released.ogg  the button springing back: a light, rising "tick-pop"
                                                           (also the default sound of the on/off switches)
  content/resources/PanelPrefabs/Sounds/PanelIn.ogg        a panel coming in: a soft rising swish with two pings (0.42 s)
  content/resources/PanelPrefabs/Sounds/PanelOut.ogg       a panel going: a short falling swish (0.28 s)
  content/resources/PanelPrefabs/Sounds/Pop.ogg            a panel popping in: a round bubble pop with a sparkle (0.36 s)
  content/resources/PanelPrefabs/Sounds/Shake.ogg          the parental gate shaking: a quick wooden rattle
  content/resources/PanelPrefabs/Sounds/GateRight.ogg      a right answer: a bright, happy three-note chime
  content/resources/PanelPrefabs/Sounds/GateWrong.ogg      a wrong answer: a gentle, low "uh-oh" (two falling notes)

Regenerate (from the repository root; the output is committed):

  python3 tools/sfx/panel_sfx.py

Kept soft on purpose: nothing sharp or loud for small ears. Every random
choice comes from a seeded generator, so every run writes the same bytes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from transition_sfx import (RATE, C6, E6, G6, C7, fade_tail, glide, mix_into, ping, silence,  # noqa: E402
                            whoosh, write)

C4, G4, A4, C5, E5, G5 = 261.63, 392.0, 440.0, 523.25, 659.25, 783.99
PEAK_SOFT = 0.55  # about -5 dBFS: interface sounds sit under the music


def finish_soft(samples, peak=PEAK_SOFT):
    """Normalise to `peak` and fade the last 5 ms."""
    top = max(abs(v) for v in samples) or 1.0
    return fade_tail([v * peak / top for v in samples], 0.005)


def fit(samples, seconds):
    """Cuts to `seconds` and fades the last 30 ms, so a sound ends with the
    panel animation it belongs to (the panel stops its source there)."""
    n = int(seconds * RATE)
    return fade_tail((samples + [0.0] * n)[:n], 0.03)


def tone(freq, seconds, attack=0.004, decay=18.0, harmonics=((1, 1.0),), bend=0.0):
    """A plucked tone: sine partials with a fast attack and exponential decay;
    `bend` lowers the pitch by that fraction over the tone."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 - bend * (i / max(1, n - 1)))
        phase += 2 * math.pi * f / RATE
        a = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(a * sum(g * math.sin(k * phase) for k, g in harmonics))
    return fade_tail(out, 0.01)


def pop(seconds=0.14, f_from=380.0, f_to=900.0):
    """A bubble pop: a quick upward sine sweep with a fast decay."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = i / max(1, n - 1)
        f = f_from * (f_to / f_from) ** (x ** 0.6)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * min(1.0, t * 700.0) * math.exp(-22 * t))
    return fade_tail(out, 0.01)


def pressed():
    s = silence(0.10)
    mix_into(s, tone(620.0, 0.09, decay=45.0, harmonics=((1, 1.0), (2, 0.25)), bend=0.18), 0.0, 1.0)
    mix_into(s, whoosh(0.03, 1800, 900, seed=41, attack=0.2), 0.0, 0.25)
    return finish_soft(s, 0.50)


def released():
    s = silence(0.14)
    mix_into(s, pop(0.12, 520.0, 1150.0), 0.0, 1.0)
    mix_into(s, ping(C7, 0.10, decay=40.0), 0.02, 0.10)
    return finish_soft(s, 0.50)


def panel_in():
    """0.42 s: fits the 0.45 s appearing animation."""
    s = silence(0.42)
    mix_into(s, whoosh(0.30, 420, 2400, seed=51, attack=0.55, shape=1.8), 0.0, 0.9)
    mix_into(s, glide(0.26, 392, 784, attack=0.4), 0.0, 0.07)
    mix_into(s, ping(E6, 0.22, decay=16.0), 0.12, 0.16)
    mix_into(s, ping(G6, 0.22, decay=16.0), 0.19, 0.14)
    return finish_soft(fit(s, 0.42))


def panel_out():
    """0.28 s: fits the 0.3 s disappearing animation."""
    s = silence(0.28)
    mix_into(s, whoosh(0.26, 2200, 380, seed=52, attack=0.2), 0.0, 1.0)
    mix_into(s, glide(0.20, 660, 330, attack=0.2), 0.0, 0.06)
    return finish_soft(fit(s, 0.28), 0.45)


def pop_in():
    """0.36 s: fits the 0.4 s pop animation."""
    s = silence(0.36)
    mix_into(s, pop(0.16, 300.0, 820.0), 0.0, 1.0)
    mix_into(s, pop(0.12, 600.0, 1300.0), 0.07, 0.45)
    mix_into(s, ping(C7, 0.22, decay=18.0), 0.11, 0.12)
    return finish_soft(fit(s, 0.36))


def shake():
    """Five quick knocks of decreasing strength, alternating two pitches."""
    s = silence(0.52)
    for i in range(5):
        f = 300.0 if i % 2 == 0 else 255.0
        mix_into(s, tone(f, 0.09, decay=50.0, harmonics=((1, 1.0), (2.7, 0.3))), i * 0.085, 1.0 - i * 0.15)
        mix_into(s, whoosh(0.05, 1400, 700, seed=60 + i, attack=0.1), i * 0.085, 0.18 * (1.0 - i * 0.15))
    return finish_soft(s, 0.45)


def gate_right():
    s = silence(0.95)
    bell = ((1, 1.0), (2, 0.3), (3, 0.08))
    for i, f in enumerate([C5 * 2, E5 * 2, G5 * 2]):
        mix_into(s, tone(f, 0.6, attack=0.006, decay=6.0, harmonics=bell), i * 0.11, 0.8)
    mix_into(s, ping(C7, 0.4, decay=9.0), 0.33, 0.18)
    mix_into(s, ping(E6 * 2, 0.3, decay=11.0), 0.42, 0.10)
    return finish_soft(s)


def gate_wrong():
    s = silence(0.62)
    soft = ((1, 1.0), (2, 0.18))
    mix_into(s, tone(G4, 0.26, attack=0.01, decay=8.0, harmonics=soft), 0.0, 1.0)
    mix_into(s, tone(C4 * 1.26, 0.36, attack=0.01, decay=6.0, harmonics=soft, bend=0.05), 0.2, 1.0)
    return finish_soft(s, 0.45)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    res = os.path.join(root, "content", "resources")
    outputs = [
        ("DefaultAssets/ButtonBase/pressed", pressed),
        ("DefaultAssets/ButtonBase/released", released),
        ("PanelPrefabs/Sounds/PanelIn", panel_in),
        ("PanelPrefabs/Sounds/PanelOut", panel_out),
        ("PanelPrefabs/Sounds/Pop", pop_in),
        ("PanelPrefabs/Sounds/Shake", shake),
        ("PanelPrefabs/Sounds/GateRight", gate_right),
        ("PanelPrefabs/Sounds/GateWrong", gate_wrong),
    ]
    for path, make in outputs:
        full = os.path.join(res, path + ".ogg")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        write(full, make())
        print(full)


if __name__ == "__main__":
    main()
