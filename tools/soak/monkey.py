#!/usr/bin/env python3
"""A seeded monkey: random child input (taps, double taps, drags, pinches,
several fingers at once, back keys, waits) written as automation scripts and
run by the app headless, starting in turn at every scene of the content and
from the normal start, restarting on the same data folder between runs.

Fails (exit 1) on a crash, a sanitizer report, a hang (a run over its time),
or a preference file that no longer reads; it prints the seed, the command
and the script that reproduce the failure (the script is also kept in
WORK_DIR/failed-script.txt).

    monkey.py BINARY CONTENT_DIR WORK_DIR [--events N] [--seed S] [--dt S]
"""
import os
import random
import subprocess
import sys
import time

from soak_common import arguments, read_json_object, sanitizer_mark, seed as run_seed, trace_lines

W, H = 1920, 1080
# Places where the interface keeps its controls: corners, edges, the middle.
HOT = [(x, y) for x in (90, 200, 480, 960, 1440, 1720, 1830) for y in (90, 200, 540, 880, 990)]


def point(rng):
    if rng.random() < 0.35:
        x, y = rng.choice(HOT)
        return x + rng.randint(-60, 60), y + rng.randint(-60, 60)
    return rng.randint(0, W - 1), rng.randint(0, H - 1)


def events(rng, count, dt):
    """`count` input events as script lines, with the frames each takes."""
    out = []  # (line, frames)
    while len(out) < count:
        r = rng.random()
        if r < 0.36:
            x, y = point(rng)
            out.append((f"tap {x} {y}", 2))
        elif r < 0.44:  # double tap: two taps at one place, a frame or two apart
            x, y = point(rng)
            out += [(f"tap {x} {y}", 2), (f"frames {rng.randint(1, 2)}", 2), (f"tap {x} {y}", 2)]
        elif r < 0.58:
            (x1, y1), (x2, y2) = point(rng), point(rng)
            s = rng.uniform(0.05, 0.4)
            out.append((f"drag {x1} {y1} {x2} {y2} {s:.2f}", round(s / dt) + 2))
        elif r < 0.65:
            x, y = point(rng)
            d1, d2 = rng.randint(40, 900), rng.randint(40, 900)
            s = rng.uniform(0.1, 0.5)
            out.append((f"pinch {x} {y} {d1} {d2} {s:.2f}", round(s / dt) + 2))
        elif r < 0.75:  # several fingers down, moving, lifted in any order
            fingers = rng.sample(range(10), rng.randint(2, 5))
            where = {f: point(rng) for f in fingers}
            for f in fingers:
                out.append((f"touch down {f} {where[f][0]} {where[f][1]}", 1))
            for _ in range(rng.randint(0, 4)):
                f = rng.choice(fingers)
                x, y = point(rng)
                where[f] = (x, y)
                out.append((f"touch move {f} {x} {y}", 1))
            rng.shuffle(fingers)
            for f in fingers:
                out.append((f"touch up {f} {where[f][0]} {where[f][1]}", 1))
        elif r < 0.79:
            out.append(("key back", 1))
        elif r < 0.93:
            s = rng.choice([0.05, 0.1, 0.2, 0.5, 1.0, 2.0])
            out.append((f"wait {s}", max(1, round(s / dt))))
        else:
            n = rng.randint(1, 6)
            out.append((f"frames {n}", n))
    return out[:count]


def main():
    ap = arguments(__doc__)
    ap.add_argument("--events", type=int, default=20000)
    ap.add_argument("--dt", type=float, default=0.05)
    a = ap.parse_args()
    seed = run_seed(a, "monkey")
    rng = random.Random(seed)
    scenes = sorted(f[:-6] for f in os.listdir(os.path.join(a.content, "scenes")) if f.endswith(".scene"))
    starts = [None] + scenes  # None: the app's own start
    data = os.path.join(a.work, "data")
    os.makedirs(data, exist_ok=True)
    prefs = os.path.join(data, "prefs.json")
    per_run = max(100, a.events // (2 * len(starts)))
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")

    done = runs = 0
    visited = set()
    started = time.monotonic()
    while done < a.events:
        start = starts[runs % len(starts)]
        runs += 1
        if runs > 20 * len(starts) + a.events // 10:
            print(f"monkey: FAILED: {runs} runs and only {done} events: the runs end before their input",
                  file=sys.stderr)
            sys.exit(1)
        lines = events(rng, min(per_run, a.events - done), a.dt)
        script = "".join(line + "\n" for line, _ in lines) + f"set-pref monkey_run {runs}\nquit\n"
        script_path = os.path.join(a.work, "script.txt")
        trace_path = os.path.join(a.work, "trace.jsonl")
        with open(script_path, "w") as f:
            f.write(script)
        cmd = [a.binary, "--headless", "--fixed-dt", str(a.dt), "--seed", str(rng.randrange(1 << 31)),
               "--content", a.content, "--data-dir", data, "--script", script_path, "--trace", trace_path]
        if start:
            cmd += ["--scene", start]
        frames = sum(n for _, n in lines)
        limit = 60 + frames * 0.02  # far above a healthy run; beyond it the app hangs

        def fail(why, output=""):
            kept = os.path.join(a.work, "failed-script.txt")
            with open(kept, "w") as f:
                f.write(script)
            print(f"monkey: FAILED in run {runs} ({why}) after {done} events", file=sys.stderr)
            if output:
                sys.stderr.write(output[-6000:] + "\n")
            print(f"monkey: seed {seed}; reproduce with: {' '.join(cmd)}", file=sys.stderr)
            print(f"monkey: the script ({kept}):", file=sys.stderr)
            sys.stderr.write(script)
            sys.exit(1)

        try:
            r = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=limit, env=env)
        except subprocess.TimeoutExpired as e:
            fail(f"no end after {limit:.0f} s", (e.stdout or b"").decode("utf-8", "replace") if isinstance(e.stdout, bytes) else (e.stdout or ""))
        output = r.stdout + r.stderr
        if mark := sanitizer_mark(output):
            fail(f"sanitizer report ({mark})", output)
        if r.returncode != 0:
            fail(f"exit status {r.returncode}", output)
        if os.path.exists(prefs + ".corrupt"):
            fail("the preference file was found corrupt at a start", output)
        try:
            doc = read_json_object(prefs)
        except FileNotFoundError:
            doc = {}
        except (OSError, ValueError) as e:
            fail(f"unreadable preference file: {e}", output)

        # Events run: all of them when the last line was reached, else (the
        # app quit on a back key) those whose frames had passed.
        last_frame = 0
        for j in trace_lines(trace_path):
            last_frame = max(last_frame, int(j.get("frame", 0)))
            if j.get("type") == "scene":
                visited.add(j.get("name", ""))
        if doc.get("monkey_run") == runs:
            ran = len(lines)
        else:
            ran, at = 0, 0
            for _, n in lines:
                at += n
                if at > last_frame:
                    break
                ran += 1
        done += ran

    print(f"monkey: {done} events in {runs} runs on one data folder, {time.monotonic() - started:.0f} s; "
          f"scenes seen: {len(visited)} of {len(scenes)} ({', '.join(sorted(visited))})", flush=True)


if __name__ == "__main__":
    main()
