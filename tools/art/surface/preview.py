#!/usr/bin/env python3
"""Lays a body's backdrop and ground together as the scene shows them, for a
look before wiring: the view of a 16:9 screen, with the edges of 4:3 (taller)
and 21:9 (wider) screens drawn as thin lines. Optional sprites are placed at
world positions.

  /usr/bin/python3 tools/art/surface/preview.py Mars out.png [Sprite x y scale]...

(Sprite is a path under content/resources/Surface, e.g. Mars/Rover.)
"""
import json
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "..", "..", "content", "resources", "Surface"))
PX = 50  # preview pixels per world unit


def load(rel):
    for ext in (".png", ".jpg"):
        path = os.path.join(RES, rel + ext)
        if os.path.exists(path):
            side = {}
            with open(os.path.join(RES, rel + ".sprite.json"), encoding="utf-8") as f:
                side = json.loads("".join(line for line in f if not line.startswith("//")))
            return Image.open(path).convert("RGBA"), side
    raise SystemExit("no picture " + rel)


def paste(canvas, rel, x, y, scale, half_w, half_h):
    im, side = load(rel)
    ppu = side.get("pixelsPerUnit", 100)
    px, py = side.get("pivot", [0.5, 0.5])
    w, h = im.width / ppu * scale, im.height / ppu * scale
    left = x - px * w
    top = y + (1 - py) * h
    im = im.resize((max(1, int(w * PX)), max(1, int(h * PX))), Image.LANCZOS)
    canvas.alpha_composite(im, (int((left + half_w) * PX), int((half_h - top) * PX)))


def main():
    if len(sys.argv) < 3 or (len(sys.argv) - 3) % 4:
        raise SystemExit(__doc__)
    body, out = sys.argv[1], sys.argv[2]
    half_w, half_h = 12.6, 7.2   # 21:9 is the widest view, 4:3 the tallest
    canvas = Image.new("RGBA", (int(2 * half_w * PX), int(2 * half_h * PX)), (0, 0, 0, 255))
    paste(canvas, f"{body}/Backdrop", 0, 0, 1, half_w, half_h)
    paste(canvas, f"{body}/Foreground", 0, -7.2, 1, half_w, half_h)
    args = sys.argv[3:]
    for i in range(0, len(args), 4):
        paste(canvas, args[i], float(args[i + 1]), float(args[i + 2]), float(args[i + 3]), half_w, half_h)
    d = ImageDraw.Draw(canvas)
    for w, h, colour in ((9.6, 5.4, (255, 255, 255, 255)), (9.6, 7.2, (255, 80, 80, 255)), (12.6, 5.4, (80, 255, 80, 255))):
        box = [(half_w - w) * PX, (half_h - h) * PX, (half_w + w) * PX - 1, (half_h + h) * PX - 1]
        d.rectangle(box, outline=colour, width=2)
    canvas.convert("RGB").save(out)


if __name__ == "__main__":
    main()
