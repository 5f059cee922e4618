#!/usr/bin/python3
"""Frame sheets of the surface scenes, for looking at them: for every body
(or the ones named) the app runs its surface scene headless, the action
button is tapped, and three frames are kept — before, at the effect's peak,
after the button is back — side by side in one picture per screen shape:

  python3 tools/content/surface_frames.py [--app build/lumivarra] [--out DIR]
                                          [--lang it] [--content DIR] [Body ...]

Writes DIR/<Body>_169.png and DIR/<Body>_43.png (default DIR: surface-frames)
and prints where. Needs the app built and Pillow (python3-pil).
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Seconds after the tap: the effect's peak and a moment after the button is back.
PEAK = {"Sun": 2.2, "Mercury": 2.3, "Venus": 0.42, "Earth": 7.0, "Moon": 2.0, "Mars": 5.0, "Asteroids": 5.0,
        "Jupiter": 4.0, "Saturn": 6.0, "Uranus": 6.5, "Neptune": 3.5, "Pluto": 4.9, "Comet": 5.0}
AFTER = {"Venus": 6.6, "Earth": 16.6}
SHAPES = {"169": (1920, 1080), "43": (1440, 1080)}


def run(app, content, body, shape, size, lang, shots):
    peak, after = PEAK[body], AFTER.get(body, 14.6)
    script = "wait 1\nscreenshot before\ntap-object ActionButton\nwait %.2f\nscreenshot peak\nwait %.2f\n" \
             "screenshot after\nquit\n" % (peak, after - peak)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "frames.txt")
        with open(path, "w") as f:
            f.write(script)
        cmd = [app, "--headless", "--fixed-dt", "0.025", "--size", "%dx%d" % size, "--lang", lang,
               "--data-dir", os.path.join(tmp, "data"), "--scene", "Surface_Scene_" + body, "--script", path,
               "--screenshot-dir", shots]
        if content:
            cmd += ["--content", content]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("%s %s: the app said %d\n%s%s" % (body, shape, done.returncode, done.stdout, done.stderr))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", default=os.path.join(ROOT, "build", "lumivarra"))
    p.add_argument("--out", default="surface-frames")
    p.add_argument("--lang", default="it")
    p.add_argument("--content", default="")
    p.add_argument("bodies", nargs="*")
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for body in a.bodies or list(PEAK):
        for shape, size in SHAPES.items():
            with tempfile.TemporaryDirectory() as shots:
                run(a.app, a.content, body, shape, size, a.lang, shots)
                frames = [Image.open(os.path.join(shots, n + ".png")).convert("RGB") for n in ("before", "peak", "after")]
                w, h = frames[0].size
                sheet = Image.new("RGB", (w * 3 // 2 + 20, h // 2), "#202020")
                for i, f in enumerate(frames):
                    sheet.paste(f.resize((w // 2, h // 2)), (i * (w // 2 + 10), 0))
                out = os.path.join(a.out, "%s_%s.png" % (body, shape))
                sheet.save(out)
                print(out)


if __name__ == "__main__":
    main()
