#!/usr/bin/env python3
"""Deterministic synthesiser of the main scene's sound effects.

Builds on the parts of transition_sfx.py (filtered-noise whooshes, sine
glides, bell pings, click-free envelopes) and writes 44.1 kHz mono Ogg Vorbis
files into content/resources/Main/Sounds/:

  Whoosh.ogg    the three main buttons rising into place (ButtonsUp)
  Button.ogg    a soft, round "pop" for a button tap
  Sparkles.ogg  glitter: a shower of high pentatonic pings
  Title.ogg     the title lighting up in the hologram: a warm rising shimmer
  Launch.ogg    the explore sequence: a long whoosh rising into the stars

Regenerate (from the repository root; the output is committed):

  python3 tools/sfx/main_sfx.py

Every random choice comes from a seeded generator, so every run writes the
same bytes.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from transition_sfx import (RATE, C6, D6, E6, G6, A6, C7, fade_tail, finish, glide, mix_into,  # noqa: E402
                            ping, silence, whoosh, write)

C5, E5, G5 = 523.25, 659.25, 783.99


def pop(seconds=0.16, f_from=420.0, f_to=880.0):
    """A rounded bubble pop: a quick upward sine sweep with a fast decay."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = i / max(1, n - 1)
        f = f_from * (f_to / f_from) ** min(1.0, x * 2.5)
        phase += 2 * math.pi * f / RATE
        a = math.exp(-22 * t) * min(1.0, t * 900.0)
        out.append(a * (math.sin(phase) + 0.2 * math.sin(2 * phase)))
    return fade_tail(out, 0.04)


def whoosh_up():
    s = silence(1.05)
    mix_into(s, whoosh(0.85, 260, 2800, seed=41, attack=0.6, shape=1.8), 0.0, 1.0)
    mix_into(s, glide(0.7, 220, 660, attack=0.55), 0.05, 0.07)
    for i, f in enumerate([G6, C7]):
        mix_into(s, ping(f, 0.35), 0.62 + i * 0.08, 0.10)
    return finish(s)


def button():
    s = silence(0.24)
    mix_into(s, pop(), 0.0, 1.0)
    mix_into(s, ping(E6, 0.18, decay=24), 0.015, 0.12)
    return finish(s)


def sparkles():
    rnd = random.Random(51)
    notes = [C6, D6, E6, G6, A6, C7, C7 * 9 / 8, C7 * 5 / 4]
    s = silence(1.7)
    t = 0.0
    while t < 1.1:
        gain = 0.32 * (1.0 - t / 1.3)
        mix_into(s, ping(rnd.choice(notes), 0.45, decay=rnd.uniform(7, 11)), t, gain)
        t += rnd.uniform(0.035, 0.09)
    mix_into(s, whoosh(1.2, 5000, 9000, seed=52, q=4.0, attack=0.2, shape=2.5), 0.0, 0.12)
    # The glitter dies away: the last 0.5 s fade to silence.
    return finish(fade_tail(s, 0.5))


def title():
    s = silence(1.6)
    mix_into(s, glide(1.2, 196, 392, attack=0.45, shape=1.5), 0.0, 0.30)
    mix_into(s, glide(1.2, 294, 588, attack=0.5, shape=1.5), 0.04, 0.20)
    mix_into(s, whoosh(1.0, 600, 4200, seed=61, q=3.0, attack=0.7, shape=1.5), 0.0, 0.25)
    for i, f in enumerate([C5 * 2, E5 * 2, G5 * 2, C7]):
        mix_into(s, ping(f, 0.6, decay=5.5), 0.55 + i * 0.11, 0.16)
    return finish(s)


def launch():
    s = silence(2.9)
    mix_into(s, whoosh(2.6, 180, 5200, seed=71, attack=0.75, shape=1.4), 0.0, 1.0)
    mix_into(s, glide(2.2, 110, 880, attack=0.8, shape=1.2), 0.1, 0.10)
    rnd = random.Random(72)
    for i in range(10):
        mix_into(s, ping(rnd.choice([E6, G6, A6, C7]), 0.5, decay=8), 1.4 + i * 0.1, 0.05 + 0.008 * i)
    return finish(s)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    out_dir = os.path.join(root, "content", "resources", "Main", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in [("Whoosh", whoosh_up), ("Button", button), ("Sparkles", sparkles), ("Title", title),
                       ("Launch", launch)]:
        path = os.path.join(out_dir, name + ".ogg")
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
