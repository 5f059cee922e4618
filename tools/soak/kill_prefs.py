#!/usr/bin/env python3
"""Kills the app (SIGKILL) at random moments while it writes its preferences,
again and again on one data folder. After every kill the preference file must
read as a JSON object holding, for every key, either the value it had before
that run or one the run wrote, in a state the run actually passed through
(some first part of its writes); the next start must be clean (no warning
about the preference file, nothing moved aside).

    kill_prefs.py BINARY CONTENT_DIR WORK_DIR [--kills N] [--seed S]
"""
import os
import random
import signal
import subprocess
import sys
import time

from soak_common import arguments, read_json_object, seed as run_seed, trace_lines

KEYS = [f"kill_k{i}" for i in range(8)]
ROUNDS = 40


def script_for(run):
    """The writes of one run, in order, and its script."""
    writes = []
    for r in range(1, ROUNDS + 1):
        for k in KEYS:
            writes.append((k, run * 1000 + r))
    lines = [f"set-pref {k} {v}" for k, v in writes]
    return writes, "\n".join(lines) + "\nframes 2\nquit\n"


def main():
    ap = arguments(__doc__)
    ap.add_argument("--kills", type=int, default=100)
    a = ap.parse_args()
    seed = run_seed(a, "kill_prefs")
    rng = random.Random(seed)
    data = os.path.join(a.work, "data")
    os.makedirs(data, exist_ok=True)
    prefs = os.path.join(data, "prefs.json")
    state = {}  # what the file held after the last check
    kills = runs = 0
    started = time.monotonic()
    write_span = 0.05  # seconds the writes of one run take; measured below

    def fail(why, run, script):
        print(f"kill_prefs: FAILED after {kills} kills, run {run}: {why}", file=sys.stderr)
        print(f"kill_prefs: seed {seed}; data folder {data}; the run's script:", file=sys.stderr)
        sys.stderr.write(script)
        sys.exit(1)

    while kills < a.kills:
        runs += 1
        if runs > a.kills * 3:
            print("kill_prefs: the app ends its writes before any kill lands", file=sys.stderr)
            sys.exit(1)
        writes, script = script_for(runs)
        script_path = os.path.join(a.work, "script.txt")
        trace_path = os.path.join(a.work, "trace.jsonl")
        with open(script_path, "w") as f:
            f.write(script)
        before = os.stat(prefs).st_ino if os.path.exists(prefs) else None
        proc = subprocess.Popen(
            [a.binary, "--headless", "--fixed-dt", "0.02", "--content", a.content, "--scene", "Alpha",
             "--data-dir", data, "--script", script_path, "--trace", trace_path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wait for the first write of this run (the file is replaced), then
        # let a random part of the writes happen.
        deadline = time.monotonic() + 60
        first = None
        while time.monotonic() < deadline and proc.poll() is None:
            try:
                if os.stat(prefs).st_ino != before:
                    first = time.monotonic()
                    break
            except FileNotFoundError:
                pass
            time.sleep(0.0005)
        killed = False
        if first is not None and proc.poll() is None:
            time.sleep(rng.uniform(0, write_span))
            if proc.poll() is None:
                proc.send_signal(signal.SIGKILL)
                killed = True
        proc.wait()
        if first is not None and not killed:
            write_span = max(0.001, (time.monotonic() - first) * 0.9)  # it finished: aim inside next time
        if first is None and proc.returncode is not None and not killed:
            fail(f"the app ended (status {proc.returncode}) before writing anything", runs, script)
        if killed:
            kills += 1

        # The start of this run must have been clean.
        for j in trace_lines(trace_path):
            if j.get("type") == "log" and "Preferences" in j.get("text", ""):
                fail("the start logged: " + j["text"], runs, script)
        if os.path.exists(prefs + ".corrupt"):
            fail("the preference file was moved aside as corrupt", runs, script)
        try:
            now = read_json_object(prefs)
        except (OSError, ValueError) as e:
            fail(f"unreadable preference file: {e}", runs, script)
        # Some first part of the run's writes, applied to the previous state.
        passed = dict(state)
        ok = now == passed
        for k, v in writes:
            if ok:
                break
            passed[k] = v
            ok = now == passed
        if not ok:
            fail(f"the file holds a state the run never passed through: {now}", runs, script)
        state = now

    # A last start reads the final state back intact.
    check = "\n".join(f"expect-pref {k} {v}" for k, v in sorted(state.items())) + "\nquit\n"
    with open(os.path.join(a.work, "script.txt"), "w") as f:
        f.write(check)
    r = subprocess.run([a.binary, "--headless", "--fixed-dt", "0.02", "--content", a.content, "--scene", "Alpha",
                        "--data-dir", data, "--script", os.path.join(a.work, "script.txt")],
                       capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"the last start did not read the state back: {r.stdout}{r.stderr}", runs, check)
    print(f"kill_prefs: {kills} kills during preference writes in {runs} runs, "
          f"{time.monotonic() - started:.0f} s; every file readable, every state one the app wrote", flush=True)


if __name__ == "__main__":
    main()
