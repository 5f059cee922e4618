"""Painting helpers for the surface scenes' pictures (numpy images, 0..1 floats).

Images are (height, width, 3) colour arrays and (height, width) masks; y grows
downwards like in the files. Noise comes from tools/art/planets/texlib.py
(integer hashes and seeds: the same picture on every run).
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "planets"))
import texlib  # noqa: E402
from texlib import blur, fbm, hexrgb, ramp, smoothstep, to_u8, value_noise, worley  # noqa: E402,F401


def lerp(a, b, t):
    """a + (b - a) t for colours; t may be a mask with or without a trailing axis."""
    t = np.asarray(t, dtype=np.float64)
    if t.ndim and t.shape[-1] == 1:
        t = t[..., 0]
    return texlib.lerp(a, b, t)


def grid(w, h):
    """Pixel-centre coordinates x (0..w) and y (0..h)."""
    x = np.arange(w) + 0.5
    y = np.arange(h) + 0.5
    return np.meshgrid(x, y)


def noise2(x, y, scale, octaves=5, seed=0, z=0.0, gain=0.5):
    """2D fractal noise (about 0..1) at coordinates x, y divided by scale."""
    p = np.stack([x / scale, y / scale, np.full_like(x, z + 0.37 * seed)], axis=-1)
    return fbm(p, octaves=octaves, freq=1.0, gain=gain, seed=seed)


def fill(h, w, colour):
    return np.broadcast_to(hexrgb(colour), (h, w, 3)).copy()


def vertical(h, w, stops):
    """A top-to-bottom gradient: stops [(0..1 of the height, '#rrggbb'), ...]."""
    col = ramp((np.arange(h) + 0.5) / h, stops)
    return np.broadcast_to(col[:, None, :], (h, w, 3)).copy()


def over(base, colour, alpha):
    """Paints colour (a '#hex', an rgb triple or an image) over base with alpha (mask or number)."""
    c = hexrgb(colour) if isinstance(colour, str) else np.asarray(colour, dtype=np.float64)
    a = np.asarray(alpha, dtype=np.float64)
    if a.ndim == 2:
        a = a[..., None]
    return base * (1 - a) + c * a


def add(base, colour, amount):
    """Adds light: base + colour * amount (a glow)."""
    c = hexrgb(colour) if isinstance(colour, str) else np.asarray(colour, dtype=np.float64)
    a = np.asarray(amount, dtype=np.float64)
    if a.ndim == 2:
        a = a[..., None]
    return base + c * a


def disc(x, y, cx, cy, r, soft=1.2):
    """Anti-aliased disc mask."""
    d = np.hypot(x - cx, y - cy)
    return np.clip((r - d) / soft + 0.5, 0.0, 1.0)


def glow(x, y, cx, cy, r, power=2.0):
    """A soft round glow: 1 at the centre, fading with distance over r."""
    d = np.hypot(x - cx, y - cy) / r
    return 1.0 / (1.0 + d ** power)


def stars(h, w, count, seed, bright=1.0, colours=("#FFFFFF", "#CFE0FF", "#FFF1D6"), big=0.04):
    """A star field as light to add: (h, w, 3). A few big stars have a soft halo."""
    rnd = np.random.default_rng(seed)
    out = np.zeros((h, w, 3))
    xs = rnd.uniform(0, w, count)
    ys = rnd.uniform(0, h, count)
    mags = rnd.uniform(0.15, 1.0, count) ** 2.2
    for sx, sy, m in zip(xs, ys, mags):
        c = hexrgb(colours[rnd.integers(len(colours))])
        r = 0.7 + 1.1 * m
        halo = rnd.random() < big
        reach = int(r * (9 if halo else 3)) + 2
        x0, x1 = max(0, int(sx) - reach), min(w, int(sx) + reach + 1)
        y0, y1 = max(0, int(sy) - reach), min(h, int(sy) + reach + 1)
        if x1 <= x0 or y1 <= y0:
            continue
        gx, gy = np.meshgrid(np.arange(x0, x1) + 0.5, np.arange(y0, y1) + 0.5)
        d2 = (gx - sx) ** 2 + (gy - sy) ** 2
        a = np.exp(-d2 / (2 * (r * 0.6) ** 2)) * (0.35 + 0.65 * m)
        if halo:
            a = a + 0.25 * np.exp(-np.sqrt(d2) / (r * 2.5))
            # four-point twinkle
            a = a + 0.5 * (np.exp(-np.abs(gx - sx) / 0.8 - np.abs(gy - sy) / (r * 4))
                           + np.exp(-np.abs(gy - sy) / 0.8 - np.abs(gx - sx) / (r * 4)))
        out[y0:y1, x0:x1] += a[..., None] * c * bright
    return out


def shaded_sphere(x, y, cx, cy, r, light=(-0.6, -0.5), ambient=0.06):
    """Lambert shading of a sphere seen face on, lit from `light` (image x, y),
    and the unit-sphere coordinates (nx, ny, nz) for texturing."""
    nx = (x - cx) / r
    ny = (y - cy) / r
    nz = np.sqrt(np.clip(1 - nx ** 2 - ny ** 2, 0.0, 1.0))
    lx, ly = light
    lz = np.sqrt(max(0.0, 1 - lx * lx - ly * ly))
    lam = np.clip(nx * lx + ny * ly + nz * lz, 0.0, 1.0)
    return ambient + (1 - ambient) * lam, (nx, ny, nz)


def rgba(rgb, alpha):
    return np.concatenate([np.clip(rgb, 0, 1), np.clip(alpha, 0, 1)[..., None]], axis=-1)


def save_png(path, img, quantise=False):
    """Writes an rgb or rgba float image. quantise: a 256-colour palette PNG
    (much smaller; True for noisy pictures, "dither" for smooth gradients)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    arr = to_u8(img)
    if arr.shape[-1] == 4:
        # colour under fully transparent pixels: the nearest visible colour
        # would be best; a mean colour keeps filtering from darkening edges
        a = arr[..., 3:4].astype(np.float64) / 255.0
        if (a > 0).any():
            mean = (arr[..., :3] * a).sum(axis=(0, 1)) / max(a.sum(), 1e-9)
            arr[..., :3] = np.where(a > 0, arr[..., :3], mean.astype(np.uint8))
        im = Image.fromarray(arr, "RGBA")
    else:
        im = Image.fromarray(arr, "RGB")
    if quantise == "dither":
        # smooth gradients (clouds, glows): libimagequant's dithered palette
        im = im.quantize(256, method=Image.Quantize.LIBIMAGEQUANT)
    elif quantise:
        # noisy textures hide the palette's steps: a plain octree, smaller files
        im = im.quantize(256, method=Image.Quantize.FASTOCTREE)
    im.save(path, optimize=True)


def save_jpg(path, img, quality=80, size=None):
    """Writes an rgb float image as JPEG, resized to size (w, h) if given."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im = Image.fromarray(to_u8(img), "RGB")
    if size:
        im = im.resize(size, Image.LANCZOS)
    im.save(path, quality=quality, optimize=True, progressive=False)


def downsample(img, k):
    """Box-filters an image (h, w, c) by an integer factor k (supersampling)."""
    h, w = img.shape[0] // k, img.shape[1] // k
    return img[: h * k, : w * k].reshape(h, k, w, k, -1).mean(axis=(1, 3))
