#!/usr/bin/env python3
"""Deterministic synthesiser of the quiz sounds, on the parts of panel_sfx.py
and transition_sfx.py. Writes 44.1 kHz mono Ogg Vorbis files:

  content/resources/Quiz/Sounds/Correct.ogg  a right answer: a bright rising "ding-ding!" (0.7 s)
  content/resources/Quiz/Sounds/Wrong.ogg    a wrong answer: a soft, round "bom-bom" falling, never harsh (0.6 s)
  content/resources/Quiz/Sounds/Success.ogg  the quiz passed: a little fanfare, a rising arpeggio and a sparkle (1.6 s)
  content/resources/Quiz/Sounds/Fail.ogg     the quiz not passed: a kind "try again" of two warm notes (0.9 s)
  content/resources/Quiz/Sounds/Star.ogg     a star lighting up: a bubbly pop with a glint (0.4 s)

Regenerate (from the repository root; the output is committed):

  python3 tools/sfx/quiz_sfx.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_sfx import C4, C5, E5, G4, G5, finish_soft, fit, pop, tone  # noqa: E402
from transition_sfx import C7, E6, G6, mix_into, ping, silence, whoosh, write  # noqa: E402

BELL = ((1, 1.0), (2, 0.32), (3, 0.09))
WARM = ((1, 1.0), (2, 0.22), (3, 0.05))


def correct():
    s = silence(0.7)
    mix_into(s, tone(E5 * 2, 0.5, attack=0.005, decay=7.0, harmonics=BELL), 0.0, 0.8)
    mix_into(s, tone(C5 * 4, 0.55, attack=0.005, decay=6.0, harmonics=BELL), 0.12, 0.9)
    mix_into(s, ping(G6, 0.3, decay=10.0), 0.18, 0.15)
    return finish_soft(fit(s, 0.7))


def wrong():
    s = silence(0.6)
    mix_into(s, tone(G4, 0.25, attack=0.012, decay=9.0, harmonics=WARM), 0.0, 1.0)
    mix_into(s, tone(C4 * 1.19, 0.35, attack=0.012, decay=7.0, harmonics=WARM, bend=0.04), 0.18, 1.0)
    return finish_soft(fit(s, 0.6), 0.45)


def success():
    s = silence(1.6)
    for i, f in enumerate([C5, E5, G5, C5 * 2]):
        mix_into(s, tone(f * 2, 0.7, attack=0.006, decay=4.5, harmonics=BELL), i * 0.12, 0.75)
    mix_into(s, tone(C5 * 2, 1.0, attack=0.01, decay=2.5, harmonics=BELL), 0.48, 0.5)
    mix_into(s, tone(G5 * 2, 1.0, attack=0.01, decay=2.5, harmonics=BELL), 0.48, 0.4)
    for i, f in enumerate([C7, E6 * 2, G6 * 2]):
        mix_into(s, ping(f, 0.35, decay=9.0), 0.6 + i * 0.09, 0.12)
    mix_into(s, whoosh(0.5, 2500, 6000, seed=71, attack=0.2), 0.5, 0.05)
    return finish_soft(fit(s, 1.6))


def fail():
    s = silence(0.9)
    mix_into(s, tone(E5, 0.4, attack=0.015, decay=5.0, harmonics=WARM), 0.0, 0.9)
    mix_into(s, tone(C5, 0.6, attack=0.015, decay=4.0, harmonics=WARM, bend=0.02), 0.28, 0.9)
    return finish_soft(fit(s, 0.9), 0.45)


def star():
    s = silence(0.4)
    mix_into(s, pop(0.14, 420.0, 1100.0), 0.0, 0.9)
    mix_into(s, ping(C7, 0.3, decay=12.0), 0.05, 0.35)
    return finish_soft(fit(s, 0.4), 0.5)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    res = os.path.join(root, "content", "resources", "Quiz", "Sounds")
    os.makedirs(res, exist_ok=True)
    for name, make in (("Correct", correct), ("Wrong", wrong), ("Success", success), ("Fail", fail), ("Star", star)):
        path = os.path.join(res, name + ".ogg")
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
