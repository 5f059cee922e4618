#!/usr/bin/env python3
"""Breaks every shipped resource in turn (removed, cut to half its length, or
replaced by garbage of the same length) and runs the app on a scene that uses
it. Every run must end cleanly (no crash, no sanitizer report, in time), and
a broken resource that the run read (the trace has a "resource" line for
each one loaded) must have a logged error or warning naming it: one read in
silence fails. One the run did not read (a sound played only on use, later)
is listed. The list comes from content/ itself, so new resources and scenes
join by themselves.

Which scene uses a resource is read from the content: a scene uses what its
file names, and what the templates, controllers, clips, timelines and
materials it names in turn name. Resources that only code names are run from
the app's normal start. Each resource gets one of the three breakages per run,
chosen by the seed (printed), so successive CI runs cover all three.

    break_resources.py BINARY CONTENT_DIR WORK_DIR [--seed S] [--jobs N] [--all-modes]
"""
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import time

from soak_common import arguments, sanitizer_mark, seed as run_seed, trace_lines

TEXT_KINDS = (".scene", ".prefab", ".controller", ".anim", ".timeline", ".mat", ".json", ".txt")
MODES = ("removed", "truncated", "garbage")


def resource_path(rel):
    """'UI/Button.sprite.json' -> 'UI/Button'; 'Main/Intro.anim' -> 'Main/Intro'."""
    for suffix in (".sprite.json",):
        if rel.endswith(suffix):
            return rel[: -len(suffix)]
    return os.path.splitext(rel)[0]


def users(content):
    """{resource file (relative to resources/): [scenes whose files reach it]}."""
    res_root = os.path.join(content, "resources")
    files = []
    for dirpath, _, names in os.walk(res_root):
        for n in names:
            files.append(os.path.relpath(os.path.join(dirpath, n), res_root))
    files.sort()
    by_path = {}
    for f in files:
        by_path.setdefault(resource_path(f), []).append(f)
    quoted = re.compile(r'"([^"\\]{1,200})"')

    def mentions(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
        except OSError:
            return set()
        found = set()
        for s in quoted.findall(text):
            s = s.strip()
            if s in by_path:
                found.add(s)
        return found

    graph = {}
    for f in files:
        if f.endswith(TEXT_KINDS):
            graph.setdefault(resource_path(f), set()).update(mentions(os.path.join(res_root, f)))
    result = {f: [] for f in files}
    scenes = sorted(n[:-6] for n in os.listdir(os.path.join(content, "scenes")) if n.endswith(".scene"))
    for scene in scenes:
        seen, todo = set(), list(mentions(os.path.join(content, "scenes", scene + ".scene")))
        while todo:
            p = todo.pop()
            if p in seen:
                continue
            seen.add(p)
            todo.extend(graph.get(p, ()))
        for p in seen:
            for f in by_path[p]:
                result[f].append(scene)
    return result


def named_by_code(source_root):
    """The string literals of the code that name resource folders or paths."""
    literal = re.compile(r'"([A-Za-z0-9_./-]{3,120})"')
    names = set()
    for top in ("engine", "framework", "input", "ui", "app", "activities", "hardware"):
        for dirpath, _, files in os.walk(os.path.join(source_root, top)):
            for n in files:
                if n.endswith((".cpp", ".h")):
                    with open(os.path.join(dirpath, n), encoding="utf-8", errors="replace") as fh:
                        names.update(literal.findall(fh.read()))
    return names


def code_uses(path, names):
    """Whether the code names this resource path, or a folder or prefix of it."""
    if path in names:
        return True
    return any(len(n) > 3 and n.endswith(("/", "_")) and path.startswith(n) for n in names)


def silent_by_design(f, mode):
    """Breakages the app may take without a word: a sprite's sidecar is
    optional (without one the sprite has the defaults), an Ogg stream cut
    short is, as far as its format tells, a shorter stream, and a language
    file cut short still holds its first entries (each key it lost is named
    when a text asks for it, which a short run may never do)."""
    return ((mode == "removed" and f.endswith(".sprite.json")) or (mode == "truncated" and f.endswith(".ogg"))
            or (mode == "truncated" and f.startswith("Languages/") and f.endswith(".txt")))


def mirror(content, into):
    """Real folders, every file a link to the shipped one."""
    for dirpath, _, names in os.walk(content):
        rel = os.path.relpath(dirpath, content)
        os.makedirs(os.path.join(into, rel), exist_ok=True)
        for n in names:
            os.symlink(os.path.join(dirpath, n), os.path.join(into, rel, n))


def run_app(binary, d, scene, env):
    """One short run (20 frames) of the app on the content in folder d, on a
    fresh data folder, from `scene` (None: the normal start): (status or
    "timeout", console output, trace facts, command line)."""
    data_dir = os.path.join(d, "data")
    shutil.rmtree(data_dir, ignore_errors=True)
    script = os.path.join(d, "script.txt")
    with open(script, "w") as fh:
        fh.write("frames 20\nquit\n")
    trace = os.path.join(d, "trace.jsonl")
    if os.path.exists(trace):
        os.remove(trace)
    cmd = [binary, "--headless", "--fixed-dt", "0.05", "--seed", "1", "--content",
           os.path.join(d, "content"), "--data-dir", data_dir, "--script", script, "--trace", trace]
    if scene:
        cmd += ["--scene", scene]
    try:
        r = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=120, env=env)
        status, output = r.returncode, r.stdout + r.stderr
    except subprocess.TimeoutExpired:
        status, output = "timeout", ""
    return status, output, list(trace_lines(trace)), " ".join(cmd)


def read_by_runs(binary, content, work, scenes, env, jobs):
    """{resource path: [scenes]}: what each scene (None: the normal start)
    reads in a short run on the shipped content, from the runs' "resource"
    trace lines. Code reads many resources by names it builds (a body's
    model), which the scene files do not show."""

    def look(item):
        i, scene = item
        d = os.path.join(work, f"scene{i}")
        os.makedirs(d, exist_ok=True)
        if not os.path.lexists(os.path.join(d, "content")):
            os.symlink(content, os.path.join(d, "content"))
        _, _, facts, _ = run_app(binary, d, scene, env)
        return scene, {j.get("path") for j in facts if j.get("type") == "resource" and j.get("result") == "ok"}

    found = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for scene, paths in pool.map(look, enumerate(scenes)):
            for p in paths:
                found.setdefault(p, []).append(scene)
    return found


def main():
    ap = arguments(__doc__)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--all-modes", action="store_true", help="every resource in all three breakages")
    ap.add_argument("--seconds", type=float, default=0,
                    help="stop starting new cases after this long (0: no limit); the order is the seed's, so "
                         "successive runs cover different resources first")
    a = ap.parse_args()
    seed = run_seed(a, "break_resources")
    rng = random.Random(seed)
    content = os.path.abspath(a.content)
    use = users(content)
    code = named_by_code(os.path.dirname(os.path.abspath(__file__)) + "/../..")
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    shutil.rmtree(a.work, ignore_errors=True)
    workers = []
    for w in range(a.jobs):
        d = os.path.join(a.work, f"worker{w}")
        mirror(content, os.path.join(d, "content"))
        workers.append(d)
    free = list(workers)
    started = time.monotonic()
    scenes = sorted(n[:-6] for n in os.listdir(os.path.join(content, "scenes")) if n.endswith(".scene"))
    readers_of = read_by_runs(a.binary, content, os.path.join(a.work, "unbroken"), [None] + scenes, env, a.jobs)
    print(f"break_resources: {len(readers_of)} resources read by the unbroken runs of {len(scenes)} scenes and the "
          f"normal start, {time.monotonic() - started:.0f} s", flush=True)
    cases, unused = [], 0
    for f in sorted(use):
        # A scene seen reading it first; else one whose files name it; else,
        # when only code names it, the normal start.
        readers = readers_of.get(resource_path(f)) or readers_of.get(f) or use[f]
        if not readers and not code_uses(resource_path(f), code):
            unused += 1  # no scene and no code reads it yet: nothing to run
            continue
        modes = MODES if a.all_modes else (rng.choice(MODES),)
        for m in modes:
            scene = rng.choice(readers) if readers else None
            cases.append((f, m, scene, rng.randrange(1 << 31)))
    rng.shuffle(cases)

    def run(case):
        f, mode, scene, case_seed = case
        if a.seconds and time.monotonic() - started > a.seconds:
            return case, "skipped", "", (False, False), ""
        d = free.pop()
        try:
            target = os.path.join(d, "content", "resources", f)
            original = os.path.realpath(target)
            os.remove(target)
            if mode != "removed":
                with open(original, "rb") as fh:
                    data = fh.read()
                if mode == "truncated":
                    data = data[: len(data) // 2]
                else:
                    data = random.Random(case_seed).randbytes(max(1, len(data)))
                with open(target, "wb") as fh:
                    fh.write(data)
            status, output, facts, cmd = run_app(a.binary, d, scene, env)
            logged, was_read = False, False
            name = resource_path(f)
            for j in facts:
                if j.get("type") == "log" and j.get("level") != "info":
                    text = j.get("text", "")
                    if name in text or os.path.basename(f) in text:
                        logged = True
                elif j.get("type") == "resource" and j.get("path") in (name, f):
                    was_read = True
            if os.path.lexists(target):
                os.remove(target)
            os.symlink(original, target)
            return case, status, output, (logged, was_read), cmd
        finally:
            free.append(d)

    failures, silent, unread, code_only, skipped, read_count = [], [], [], 0, 0, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for case, status, output, (logged, read), cmd in pool.map(run, cases):
            f, mode, scene, _ = case
            if status == "skipped":
                skipped += 1
                continue
            read_count += read
            bad = status != 0 or sanitizer_mark(output) is not None
            if bad:
                failures.append((case, status, output, cmd))
            elif not logged and not silent_by_design(f, mode):
                # Read and not a word about it: the app took a broken file in
                # silence. Not read at all: it is read later, on use.
                (silent if read else unread).append((case, cmd))
            if not scene:
                code_only += 1
    for (f, mode, scene, _), status, output, cmd in failures:
        print(f"break_resources: FAILED {f} {mode} in {scene or 'the normal start'}: status {status}", file=sys.stderr)
        sys.stderr.write(output[-4000:] + "\n")
        print(f"break_resources: reproduce: break {f} ({mode}) and run {cmd}", file=sys.stderr)
    for (f, mode, scene, _), cmd in silent:
        print(f"break_resources: FAILED {f} {mode} in {scene or 'the normal start'}: read, and no error or warning "
              f"named it", file=sys.stderr)
        print(f"break_resources: reproduce: break {f} ({mode}) and run {cmd}", file=sys.stderr)
    for (f, mode, scene, _), _ in unread:
        print(f"break_resources: note: {f} {mode} in {scene or 'the normal start'}: not read within the run "
              f"(read later, on use)", flush=True)
    print(f"break_resources: {len(cases) - skipped} of {len(cases)} resources broken and run "
          f"({code_only} named only by code, run from the normal start; {skipped} left for later seeds by the "
          f"time limit; {unused} files no scene or code reads yet), {read_count} read within their run, "
          f"{len(failures)} crashed or hung, {len(silent)} read without a logged error, {len(unread)} not read, "
          f"{time.monotonic() - started:.0f} s", flush=True)
    if failures or silent:
        print(f"break_resources: seed {seed}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
