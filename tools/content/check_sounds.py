#!/usr/bin/env python3
"""Checks a folder of sound effects against its list Sounds.json:

    tools/content/check_sounds.py content/resources/Surface/Sounds

Sounds.json: {"sounds": {"<Name>": {"loop": true|false, "seconds": <length>}, ...}}.
Every listed sound must exist as <Name>.ogg or <Name>.wav, and every sound
file of the folder must be listed. Each file is decoded with sox and checked:

- its length is the listed one (within 5 ms);
- its peak stays below -1 dBFS (the mix's ceiling: the mixer limits there);
- a one-shot fades in and out: its first and last samples are below
  -40 dBFS, its first 0.5 ms and its last 2 ms below -20 dBFS (a sound
  that starts or stops abruptly clicks);
- a loop joins without a click: the step and the bend (second difference)
  across the seam, last sample to first, are no larger than 1.5 times what
  99.9 % of the file's own steps and bends stay below, and the level of the
  last 50 ms and the first 50 ms differ by 6 dB at most.

Prints one line per problem; exit status 1 when there is any. Standard
library and the sox command only.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

CEILING = 10 ** (-1 / 20)      # -1 dBFS
QUIET = 10 ** (-40 / 20)       # -40 dBFS
EXTENSIONS = (".ogg", ".wav")


def decode(path):
    """Samples of every channel (floats in -1..1) and the rate."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        subprocess.run(["sox", path, "-b", "16", "-e", "signed-integer", out], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        with wave.open(out, "rb") as w:
            channels, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
            data = struct.unpack("<%dh" % (frames * channels), w.readframes(frames))
    return rate, [[v / 32768.0 for v in data[c::channels]] for c in range(channels)]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else 0.0


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def db(value):
    return 20 * math.log10(max(value, 1e-9))


def seam_problems(x, rate):
    problems = []
    n = len(x)
    if n < 4:
        return ["too short to loop"]
    steps = [abs(x[i + 1] - x[i]) for i in range(n - 1)]
    bends = [abs(x[i + 1] - 2 * x[i] + x[i - 1]) for i in range(1, n - 1)]
    step_limit = 1.5 * percentile(steps, 0.999) + 1e-3
    bend_limit = 1.5 * percentile(bends, 0.999) + 1e-3
    seam_step = abs(x[0] - x[-1])
    seam_bend = max(abs(x[0] - 2 * x[-1] + x[-2]), abs(x[1] - 2 * x[0] + x[-1]))
    if seam_step > step_limit:
        problems.append("loop seam jumps by %.4f (the file's own steps stay below %.4f)" % (seam_step, step_limit))
    if seam_bend > bend_limit:
        problems.append("loop seam bends by %.4f (the file's own bends stay below %.4f)" % (seam_bend, bend_limit))
    w = max(1, rate // 20)
    tail, head = rms(x[-w:]), rms(x[:w])
    if max(tail, head) > QUIET / 3 and abs(db(tail) - db(head)) > 6.0:
        problems.append("loop seam changes level: last 50 ms %.1f dBFS, first 50 ms %.1f dBFS" % (db(tail), db(head)))
    return problems


def edge_problems(x, rate):
    problems = []
    first, last = abs(x[0]), abs(x[-1])
    head = max(abs(v) for v in x[:max(1, rate // 2000)])   # 0.5 ms
    tail = max(abs(v) for v in x[-max(1, rate // 500):])    # 2 ms
    if first > QUIET or head > 10 ** (-20 / 20):
        problems.append("starts abruptly (first sample %.1f dBFS, first 0.5 ms %.1f dBFS)" % (db(first), db(head)))
    if last > QUIET or tail > 10 ** (-20 / 20):
        problems.append("ends abruptly (last sample %.1f dBFS, last 2 ms %.1f dBFS)" % (db(last), db(tail)))
    return problems


def check_file(path, entry):
    rate, channels = decode(path)
    problems = []
    length = len(channels[0]) / rate
    if abs(length - float(entry.get("seconds", -1))) > 0.005:
        problems.append("lasts %.3f s, listed as %s s" % (length, entry.get("seconds")))
    peak = max(max(abs(v) for v in x) for x in channels)
    if peak >= CEILING:
        problems.append("peak %.2f dBFS, must stay below -1 dBFS" % db(peak))
    for c, x in enumerate(channels):
        found = seam_problems(x, rate) if entry.get("loop") else edge_problems(x, rate)
        prefix = "channel %d: " % c if len(channels) > 1 else ""
        problems += [prefix + p for p in found]
    return problems, length, peak, max(rms(x) for x in channels)


def main(argv):
    if len(argv) != 2:
        print("usage: check_sounds.py FOLDER (with FOLDER/Sounds.json)")
        return 2
    folder = argv[1]
    listing = os.path.join(folder, "Sounds.json")
    try:
        with open(listing, encoding="utf-8") as f:
            sounds = json.load(f)["sounds"]
        if not isinstance(sounds, dict):
            raise ValueError("\"sounds\" is not an object")
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("%s: cannot read the list: %s" % (listing, e))
        return 1
    failures = 0
    for name in sorted(sounds):
        paths = [os.path.join(folder, name + ext) for ext in EXTENSIONS if os.path.isfile(os.path.join(folder, name + ext))]
        if not paths:
            print("%s: listed but no %s file" % (name, " or ".join(EXTENSIONS)))
            failures += 1
            continue
        try:
            problems, length, peak, level = check_file(paths[0], sounds[name])
        except (OSError, subprocess.CalledProcessError, wave.Error, struct.error) as e:
            problems, length, peak, level = ["cannot decode: %s" % e], 0.0, 0.0, 0.0
        for p in problems:
            print("%s: %s" % (os.path.basename(paths[0]), p))
        failures += len(problems)
        if not problems:
            print("%s: ok, %s %.2f s, RMS %.1f dBFS, peak %.1f dBFS"
                  % (os.path.basename(paths[0]), "loop" if sounds[name].get("loop") else "one-shot", length, db(level), db(peak)))
    for file in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(file)
        if ext in EXTENSIONS and stem not in sounds:
            print("%s: not in Sounds.json" % file)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
