"""What the soak scripts share: their command line, the seed, reading the
app's trace and preference file, and the marks of a sanitizer report."""
import argparse
import json
import random

# Text the sanitizers print when they find something.
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")


def arguments(doc):
    """The common command line: BINARY CONTENT_DIR WORK_DIR [--seed S]."""
    ap = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("content")
    ap.add_argument("work")
    ap.add_argument("--seed", type=int, default=None, help="replay a run (its seed is printed)")
    return ap


def seed(args, name):
    """The run's seed (given or fresh), printed so that the run can be replayed."""
    s = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    print(f"{name}: seed {s} (replay with --seed {s})", flush=True)
    return s


def trace_lines(path):
    """The facts of a trace file; a line cut short (a killed app) is skipped."""
    try:
        with open(path, encoding="utf-8", errors="replace") as t:
            for line in t:
                try:
                    yield json.loads(line)
                except ValueError:
                    continue
    except FileNotFoundError:
        return


def read_json_object(path):
    """A preference file's document; ValueError when it is not a JSON object."""
    with open(path, "rb") as f:
        doc = json.loads(f.read().decode("utf-8"))
    if not isinstance(doc, dict):
        raise ValueError("not a JSON object")
    return doc


def sanitizer_mark(output):
    """The first sanitizer mark in the output, or None."""
    return next((m for m in SANITIZER_MARKS if m in output), None)
