#!/usr/bin/env python3
"""Deterministic synthesiser of the comparison scenes' sounds (the balance of
masses and the size stage), on the parts of transition_sfx.py and panel_sfx.py.
Writes 44.1 kHz mono Ogg Vorbis files (transition_sfx.write encodes them with
sox) into content/resources/Compare/Sounds/:

  Release.ogg  a body lands on a plate: a soft round thud with a warm bell on top (0.7 s)
  Cancel.ogg   a plate is emptied: the body flies back up to the list, a quick rising "fwip" and a pop (0.45 s)
  Tip.ogg      the balance swings: a gentle wooden creak and a low swish (1.1 s)
  Counter.ogg  a counter rolling to its value: light ticks that slow down over 1 s, a click at the end (1.1 s)
  Pick.ogg     an icon pulled out of the list: a small bubbly blip (0.18 s)
  Grow.ogg     the bodies resize together: a soft shimmer gliding up and settling (1.1 s)

Regenerate (from the repository root; the output is committed):

  python3 tools/sfx/compare_sfx.py

Every sound is normalised so its peak stays under -1 dBFS and its loudness
near -20 dBFS RMS, like the other interface sounds; every random choice comes from a
seeded generator, so every run writes the same bytes.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_sfx import C5, E5, G4, G5, finish_soft, fit, pop, tone  # noqa: E402
from transition_sfx import RATE, E6, G6, fade_tail, glide, mix_into, ping, silence, thump, whoosh, write  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "resources", "Compare",
                   "Sounds")
BELL = ((1, 1.0), (2, 0.32), (3, 0.09))
WOOD = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))   # inharmonic partials of a little wooden bar
PEAK = 0.63   # about -4 dBFS


def release():
    s = silence(0.7)
    mix_into(s, thump(0.3, 80.0), 0.0, 1.0)
    mix_into(s, whoosh(0.12, 500, 180, seed=71, attack=0.05, shape=3.0), 0.0, 0.35)
    mix_into(s, tone(G5, 0.55, attack=0.004, decay=7.5, harmonics=BELL), 0.03, 0.30)
    mix_into(s, tone(C5 * 2, 0.5, attack=0.004, decay=8.0, harmonics=BELL), 0.09, 0.22)
    return finish_soft(fit(s, 0.7), PEAK)


def cancel():
    s = silence(0.45)
    mix_into(s, whoosh(0.3, 400, 3200, seed=72, attack=0.7, shape=2.5), 0.0, 1.0)
    mix_into(s, glide(0.26, 330, 990, attack=0.5), 0.02, 0.18)
    mix_into(s, pop(0.14, 500.0, 1100.0), 0.24, 0.6)
    return finish_soft(fit(s, 0.45), PEAK)


def creak(seconds, f0, seed):
    """Stick-slip friction: short bursts of a buzzy pulse whose rate wobbles."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    t = 0.0
    while t < seconds - 0.02:
        # each grain: a damped wooden knock; grains come faster in the middle
        x = t / seconds
        rate = f0 * (0.7 + 0.6 * math.sin(math.pi * x)) * rnd.uniform(0.85, 1.15)
        i0 = int(t * RATE)
        amp = math.sin(math.pi * x) ** 0.7 * rnd.uniform(0.6, 1.0)
        for k in range(int(0.012 * RATE)):
            if i0 + k >= n:
                break
            tt = k / RATE
            out[i0 + k] += amp * math.exp(-420 * tt) * sum(g * math.sin(2 * math.pi * 620 * p * tt) for p, g in WOOD)
        t += 1.0 / rate
    return out


def tip():
    s = silence(1.1)
    mix_into(s, creak(0.8, 38.0, seed=73), 0.05, 0.55)
    mix_into(s, whoosh(0.9, 160, 420, seed=74, q=1.6, attack=0.45, shape=2.0), 0.0, 0.8)
    mix_into(s, tone(G4 / 2, 0.6, attack=0.08, decay=4.0, harmonics=WOOD), 0.35, 0.25)
    return finish_soft(fade_tail(s, 0.15), 0.75)   # sparse grains: a higher peak for the same loudness


def counter():
    s = silence(1.1)
    t = 0.0
    gap = 0.035
    while t < 0.95:
        mix_into(s, tone(2400.0, 0.03, attack=0.0008, decay=160.0, harmonics=WOOD), t, 0.5)
        t += gap
        gap *= 1.09   # the digits slow down as the counter comes to rest
    mix_into(s, tone(E5 * 2, 0.15, attack=0.002, decay=30.0, harmonics=BELL), 1.0, 0.45)
    mix_into(s, tone(1600.0, 0.04, attack=0.0008, decay=120.0, harmonics=WOOD), 1.0, 0.5)
    return finish_soft(fit(s, 1.1), 0.85)   # sparse ticks: a higher peak for the same loudness


def pick():
    s = silence(0.18)
    mix_into(s, pop(0.12, 600.0, 1300.0), 0.0, 1.0)
    mix_into(s, ping(E6, 0.12, decay=30), 0.02, 0.12)
    return finish_soft(fit(s, 0.18), 0.45)   # short and dense: a lower peak for the same loudness


def grow():
    s = silence(1.1)
    mix_into(s, glide(0.95, 262, 523, attack=0.4, shape=1.6), 0.0, 0.35)
    mix_into(s, whoosh(1.0, 900, 4200, seed=75, q=3.5, attack=0.5, shape=2.2), 0.0, 0.5)
    rnd = random.Random(76)
    t = 0.1
    for f in (C5 * 2, E5 * 2, G5 * 2, G6, C5 * 4):
        mix_into(s, ping(f, 0.35, decay=rnd.uniform(8, 11)), t, 0.12)
        t += 0.15
    return finish_soft(fade_tail(s, 0.2), PEAK)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("Release", release), ("Cancel", cancel), ("Tip", tip), ("Counter", counter),
                       ("Pick", pick), ("Grow", grow)):
        write(os.path.join(OUT, name + ".ogg"), make())


if __name__ == "__main__":
    main()
