"""Small numpy helpers for painting equirectangular body textures.

Everything is deterministic: noise comes from integer hashes of lattice
points and a seed, never from a global random state.
"""
import numpy as np


class Grid:
    """Pixel centres of a width x height equirectangular image.

    lon runs -pi..pi from the left edge, lat pi/2..-pi/2 from the top row;
    p holds the unit vectors (x, y, z) with y towards the north pole.
    """

    def __init__(self, width, height):
        self.w, self.h = width, height
        lon = (np.arange(width) + 0.5) / width * 2 * np.pi - np.pi
        lat = np.pi / 2 - (np.arange(height) + 0.5) / height * np.pi
        self.lon, self.lat = np.meshgrid(lon, lat)
        c = np.cos(self.lat)
        self.p = np.stack([c * np.cos(self.lon), np.sin(self.lat), c * np.sin(self.lon)], axis=-1)

    @property
    def lat_deg(self):
        return np.degrees(self.lat)

    @property
    def lon_deg(self):
        return np.degrees(self.lon)


def _hash(ix, iy, iz, seed):
    h = (ix.astype(np.int64) * 73856093) ^ (iy.astype(np.int64) * 19349663) ^ (iz.astype(np.int64) * 83492791)
    h = (h ^ (seed * 2654435761)) & 0xFFFFFFFF
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    h = h ^ (h >> 16)
    return (h & 0xFFFFFF).astype(np.float64) / float(0xFFFFFF)


def value_noise(p, seed=0):
    """Smooth 3D value noise in 0..1 at points p (..., 3)."""
    f = np.floor(p)
    t = p - f
    t = t * t * t * (t * (t * 6 - 15) + 10)
    i = f.astype(np.int64)
    out = 0.0
    for dx in (0, 1):
        wx = t[..., 0] if dx else 1 - t[..., 0]
        for dy in (0, 1):
            wy = t[..., 1] if dy else 1 - t[..., 1]
            for dz in (0, 1):
                wz = t[..., 2] if dz else 1 - t[..., 2]
                out = out + wx * wy * wz * _hash(i[..., 0] + dx, i[..., 1] + dy, i[..., 2] + dz, seed)
    return out


def fbm(p, octaves=5, freq=2.0, gain=0.5, seed=0):
    """Fractal sum of value noise, normalised to about 0..1."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total = total + amp * value_noise(p * freq * (2.0 ** o), seed + 101 * o)
        norm += amp
        amp *= gain
    return total / norm


def worley(p, freq, seed=0):
    """Distance to the nearest and second-nearest random cell point (3D)."""
    q = p * freq
    f = np.floor(q).astype(np.int64)
    d1 = np.full(q.shape[:-1], 9.0)
    d2 = np.full(q.shape[:-1], 9.0)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            for dz in (-1, 0, 1):
                cx, cy, cz = f[..., 0] + dx, f[..., 1] + dy, f[..., 2] + dz
                px = cx + _hash(cx, cy, cz, seed)
                py = cy + _hash(cx, cy, cz, seed + 1)
                pz = cz + _hash(cx, cy, cz, seed + 2)
                d = np.sqrt((q[..., 0] - px) ** 2 + (q[..., 1] - py) ** 2 + (q[..., 2] - pz) ** 2)
                closer = d < d1
                d2 = np.where(closer, d1, np.minimum(d2, d))
                d1 = np.where(closer, d, d1)
    return d1, d2


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    """a + (b - a) t; a scalar-per-pixel t blends colour arrays (..., 3)."""
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    t = np.asarray(t, dtype=np.float64)
    if t.ndim and t.shape[-1] != 3 and (a.shape[-1:] == (3,) or b.shape[-1:] == (3,)):
        t = t[..., None]
    return a + (b - a) * t


def hexrgb(s):
    s = s.lstrip("#")
    return np.array([int(s[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64) / 255.0


def ramp(x, stops):
    """Colour ramp: stops is [(position, '#rrggbb'), ...] in increasing order."""
    pos = np.array([s[0] for s in stops])
    cols = np.array([hexrgb(s[1]) for s in stops])
    out = np.empty(np.shape(x) + (3,))
    for c in range(3):
        out[..., c] = np.interp(x, pos, cols[:, c])
    return out


def angular_distance(grid, lat0, lon0):
    """Great-circle distance in radians from (lat0, lon0) (degrees) to every pixel."""
    la, lo = np.radians(lat0), np.radians(lon0)
    c = np.cos(la)
    v = np.array([c * np.cos(lo), np.sin(la), c * np.sin(lo)])
    return np.arccos(np.clip(grid.p @ v, -1.0, 1.0))


def add_craters(grid, height, craters, depth=1.0):
    """Adds bowl-and-rim craters to a height field.

    craters: iterable of (lat, lon, radius_deg, strength). Works on the rows
    the crater can touch only, so hundreds of craters stay quick.
    """
    h = grid.h
    for lat0, lon0, r_deg, k in craters:
        r = np.radians(r_deg)
        reach = r * 2.2
        top = max(0, int((np.pi / 2 - (np.radians(lat0) + reach)) / np.pi * h))
        bot = min(h, int((np.pi / 2 - (np.radians(lat0) - reach)) / np.pi * h) + 1)
        if bot <= top:
            continue
        la, lo = np.radians(lat0), np.radians(lon0)
        c = np.cos(la)
        v = np.array([c * np.cos(lo), np.sin(la), c * np.sin(lo)])
        d = np.arccos(np.clip(grid.p[top:bot] @ v, -1.0, 1.0)) / r
        bowl = np.where(d < 1.0, -(1.0 - d * d), 0.0)
        rim = 0.35 * np.exp(-((d - 1.0) / 0.18) ** 2)
        ejecta = np.where(d > 1.0, 0.08 * np.exp(-(d - 1.0) * 2.5), 0.0)
        height[top:bot] += depth * k * (bowl + rim + ejecta)
    return height


def hillshade(grid, height, light=(-1.0, 1.0), strength=1.0):
    """Relief shading of a height field lit from the upper left (image space)."""
    gy, gx = np.gradient(height)
    c = np.maximum(np.cos(grid.lat), 0.35)
    gx = gx / c
    lx, ly = light
    n = np.hypot(lx, ly)
    # image y grows downwards, so "up" light means negative y gradient is lit
    shade = (-gx * lx + gy * ly) / n
    return 1.0 + strength * shade


def random_craters(rng, count, rmin, rmax, strength=(0.6, 1.0), power=3.0, lat_limit=88):
    """count craters with radii (degrees) drawn from a power law (many small, few big)."""
    out = []
    for _ in range(count):
        u = rng.random()
        r = rmin * (rmax / rmin) ** (u ** power)
        # uniform on the sphere
        lat = np.degrees(np.arcsin(rng.uniform(-1, 1)))
        if abs(lat) > lat_limit:
            continue
        lon = rng.uniform(-180, 180)
        out.append((lat, lon, r, rng.uniform(*strength)))
    return out


def blur(a, radius):
    """Box blur with wrap-around in x and clamping in y (repeated three times ~ gaussian)."""
    r = int(radius)
    if r < 1:
        return a
    out = a.astype(np.float64)
    for _ in range(3):
        pad = np.concatenate([out[:, -r:], out, out[:, :r]], axis=1)
        cs = np.cumsum(pad, axis=1)
        cs = np.concatenate([np.zeros((out.shape[0], 1)), cs], axis=1)
        out = (cs[:, 2 * r + 1:] - cs[:, :-2 * r - 1]) / (2 * r + 1)
        pad = np.concatenate([np.repeat(out[:1], r, axis=0), out, np.repeat(out[-1:], r, axis=0)], axis=0)
        cs = np.cumsum(pad, axis=0)
        cs = np.concatenate([np.zeros((1, out.shape[1])), cs], axis=0)
        out = (cs[2 * r + 1:] - cs[:-2 * r - 1]) / (2 * r + 1)
    return out


def to_u8(rgb):
    return (np.clip(rgb, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)
