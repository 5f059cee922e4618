#!/usr/bin/python3
"""Paints the textures of the thirteen body models.

Writes content/resources/Planets/*.jpg|png. Every figure that shapes the art
(where a feature lies, ring radii, tilts) is listed with its public source in
content/facts.md. Deterministic: the same files on every run.

Needs Debian's python3-numpy, python3-pil, python3-h5py and gmt-gshhg-low
(the Earth's coastlines); see README.md beside this file. Run with the
system Python:  /usr/bin/python3 tools/art/planets/make_planets.py
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import coastline  # noqa: E402
from texlib import (Grid, add_craters, angular_distance, blur, fbm, hexrgb, hillshade,  # noqa: E402
                    lerp, ramp, random_craters, smoothstep, to_u8, value_noise, worley)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "content", "resources", "Planets"))
JPEG_QUALITY = 88


def face(img, lon_deg):
    """Rolls an equirectangular image so longitude lon_deg faces the camera.

    The sphere mesh puts u = 0.75 on its -z side, the side an unrotated model
    shows to the scene camera, so a child sees that side first.
    """
    w = img.shape[1]
    u_now = (lon_deg + 180.0) / 360.0
    shift = int(round((0.75 - u_now) * w)) % w
    return np.roll(img, shift, axis=1)


def save_jpg(name, rgb):
    os.makedirs(OUT, exist_ok=True)
    Image.fromarray(to_u8(rgb), "RGB").save(os.path.join(OUT, name + ".jpg"), quality=JPEG_QUALITY,
                                            optimize=True, subsampling=0)


def save_png(name, rgba):
    os.makedirs(OUT, exist_ok=True)
    Image.fromarray(to_u8(rgba), "RGBA").save(os.path.join(OUT, name + ".png"), optimize=True)


def local_en(grid, lat0, lon0):
    """Tangent-plane offsets (east, north) in degrees of arc around (lat0, lon0)."""
    dlon = (grid.lon_deg - lon0 + 180.0) % 360.0 - 180.0
    east = dlon * np.cos(grid.lat)
    north = grid.lat_deg - lat0
    return east, north


def blob(grid, lat0, lon0, r_east, r_north, edge_noise, seed, softness=0.25, freq=6.0):
    """A soft elliptical patch with a noisy edge, 1 inside, 0 outside."""
    e, n = local_en(grid, lat0, lon0)
    d = np.sqrt((e / r_east) ** 2 + (n / r_north) ** 2)
    d = d + edge_noise * (fbm(grid.p, 4, freq, seed=seed) - 0.5)
    return 1.0 - smoothstep(1.0 - softness, 1.0 + softness, d)


# ---------------------------------------------------------------- the Sun

def sun():
    g = Grid(1024, 512)
    d1, d2 = worley(g.p, 38.0, seed=11)
    cells = smoothstep(0.0, 0.45, d2 - d1)            # dark lanes between granules
    large = fbm(g.p, 4, 3.0, seed=12)
    heat = 0.52 + 0.28 * cells + 0.35 * (large - 0.5)
    # bright faculae scattered over the active belts
    fac = smoothstep(0.62, 0.8, fbm(g.p, 4, 9.0, seed=13)) * smoothstep(40, 10, np.abs(np.abs(g.lat_deg) - 18))
    heat = heat + 0.18 * fac
    rgb = ramp(np.clip(heat, 0, 1), [(0.0, "#C2410C"), (0.35, "#F26B1D"), (0.6, "#FFA62B"),
                                     (0.8, "#FFD34D"), (1.0, "#FFF3C4")])
    # sunspots sit in the belts between about 5 and 35 degrees of latitude
    rng = np.random.default_rng(14)
    for _ in range(7):
        lat = rng.uniform(8, 30) * rng.choice([-1, 1])
        lon = rng.uniform(-180, 180)
        r = rng.uniform(1.6, 3.2)
        e, n = local_en(g, lat, lon)
        dd = np.sqrt(e ** 2 + (n * 1.2) ** 2)
        pen = 1 - smoothstep(r * 1.2, r * 2.0, dd)
        umb = 1 - smoothstep(r * 0.45, r * 0.8, dd)
        rgb = lerp(rgb, hexrgb("#B8470F"), pen * 0.75)
        rgb = lerp(rgb, hexrgb("#5A1F08"), umb)
    save_jpg("Sun", face(rgb, 0))

    # glow sprite: additive, colour in RGB and strength in alpha
    n = 256
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5) / (n / 2)
    ang = np.arctan2(y - n / 2 + 0.5, x - n / 2 + 0.5)
    rays = 1.0 + 0.12 * np.sin(ang * 7 + 0.6) + 0.08 * np.sin(ang * 13 + 2.0)
    disc = 0.42  # the sphere's radius in this sprite, so the glow starts at its limb
    out = np.maximum(r - disc, 0) / (1 - disc)
    a = np.exp(-out * 9.0) * 0.85 + 0.3 * np.exp(-out * 3.2 * (2.0 - rays))
    a = np.where(r < disc, 1.0, a) * (1 - smoothstep(0.8, 1.0, r))
    col = ramp(np.clip(1 - out, 0, 1), [(0.0, "#FFC861"), (0.7, "#FFD77A"), (1.0, "#FFF1C2")])
    save_png("SunGlow", np.dstack([col, np.clip(a, 0, 1)]))

    # limb darkening: a see-through quad in front of the globe, clear in the
    # middle and deep orange towards the edge (the globe itself is unlit)
    rr = r * 1.0  # this sprite's edge is the globe's edge
    limb = np.clip((rr - 0.45) / 0.55, 0, 1) ** 2.0 * 0.7
    limb = limb * (1 - smoothstep(0.985, 1.0, rr))
    save_png("SunLimb", np.dstack([np.broadcast_to(hexrgb("#B83A08"), (n, n, 3)), limb]))


# ------------------------------------------------------- rocky bodies

def cratered(g, rng, count, rmin, rmax, base_noise_seed, depth=1.0):
    h = 0.25 * (fbm(g.p, 6, 3.0, seed=base_noise_seed) - 0.5)
    return add_craters(g, h, random_craters(rng, count, rmin, rmax), depth)


def mercury():
    g = Grid(1024, 512)
    rng = np.random.default_rng(21)
    h = 0.25 * (fbm(g.p, 6, 3.0, seed=22) - 0.5)
    h = add_craters(g, h, random_craters(rng, 1800, 0.25, 7.0, power=4.0), 0.8)
    # smooth plains that flooded older craters
    plains = smoothstep(0.55, 0.7, fbm(g.p, 4, 2.0, seed=24))
    h = h * (1 - 0.6 * plains)
    # Caloris basin: about 1550 km across, centred near 30.5 N, 170.2 E
    h = add_craters(g, h, [(30.5, 170.2, 18.0, 0.8)], 0.6)
    shade = hillshade(g, h, strength=4.5)
    tone = fbm(g.p, 5, 2.5, seed=23)
    rgb = ramp(tone, [(0.0, "#7A6A5C"), (0.5, "#A08E7E"), (1.0, "#C2AF9C")])
    caloris = 1 - smoothstep(14, 18, angular_distance(g, 30.5, 170.2) * 180 / np.pi)
    rgb = lerp(rgb, hexrgb("#C9B9A3"), caloris * 0.35)
    # a few young craters with bright rays
    for lat, lon in [(58, 17), (-34, -21), (-10, 100), (20, -120)]:
        rgb = add_rays(g, rgb, lat, lon, 1.0, 22.0, seed=int(lat * 7 + lon))
    rgb = rgb * shade[..., None]
    save_jpg("Mercury", face(rgb, 170))


def add_rays(g, rgb, lat, lon, r_deg, reach_deg, seed, colour="#F2EEE8", strength=0.55):
    d = np.degrees(angular_distance(g, lat, lon))
    e, n = local_en(g, lat, lon)
    bearing = np.arctan2(n, e)
    rays = np.zeros_like(d)
    rng = np.random.default_rng(seed & 0xFFFF)
    for _ in range(14):
        b0 = rng.uniform(-np.pi, np.pi)
        w = rng.uniform(0.04, 0.1)
        length = reach_deg * rng.uniform(0.5, 1.0)
        db = np.angle(np.exp(1j * (bearing - b0)))
        rays = np.maximum(rays, np.exp(-(db / w) ** 2) * (1 - smoothstep(length * 0.3, length, d)))
    halo = 1 - smoothstep(r_deg, r_deg * 3.0, d)
    k = np.clip((rays * 0.8 + halo) * strength, 0, 1) * (d < reach_deg)
    return lerp(rgb, hexrgb(colour), k)


def moon():
    g = Grid(1024, 512)
    rng = np.random.default_rng(31)
    h = cratered(g, rng, 1200, 0.25, 5.5, 32, depth=0.8)
    tone = fbm(g.p, 5, 2.5, seed=33)
    rgb = ramp(tone, [(0.0, "#9E9A94"), (0.5, "#BDB9B2"), (1.0, "#D8D4CC")])
    # the dark maria of the near side (centre latitude, longitude, half-sizes in degrees)
    maria = [(32.8, -15.6, 20, 16), (28.0, 17.5, 11, 10), (8.5, 31.4, 13, 10), (17.0, 59.1, 8, 7),
             (18.4, -57.4, 22, 26), (-21.3, -16.6, 11, 9), (-7.8, 51.3, 9, 11), (-15.2, 35.5, 7, 6),
             (-24.4, -38.6, 6, 6), (-10.0, -15.0, 10, 6), (56.0, 1.4, 22, 5), (2.0, 5.0, 6, 5)]
    mare = np.zeros(g.lon.shape)
    for i, (la, lo, re, rn) in enumerate(maria):
        mare = np.maximum(mare, blob(g, la, lo, re, rn, 1.1, 40 + i, 0.22, freq=3.5))
    mare_tone = fbm(g.p, 4, 6.0, seed=39)
    rgb = lerp(rgb, ramp(mare_tone, [(0.0, "#3A3941"), (0.6, "#55535B"), (1.0, "#6A6870")]), mare)
    h = h * (1 - 0.75 * mare)
    shade = hillshade(g, h, strength=6.0)
    # Tycho and Copernicus with their bright rays
    rgb = add_rays(g, rgb, -43.3, -11.2, 1.5, 45.0, seed=51, strength=0.5)
    rgb = add_rays(g, rgb, 9.6, -20.1, 1.6, 20.0, seed=52, strength=0.4)
    rgb = rgb * shade[..., None]
    save_jpg("Moon", face(rgb, 0))


def mars():
    g = Grid(1024, 512)
    rng = np.random.default_rng(61)
    h = cratered(g, rng, 400, 0.3, 3.5, 62, depth=0.4)
    tone = fbm(g.p, 6, 2.2, seed=63)
    rgb = ramp(tone, [(0.0, "#9C3F1E"), (0.45, "#C65A2E"), (0.75, "#DB7B45"), (1.0, "#E9A06A")])
    # dark albedo regions (centre latitude, longitude east, half-sizes)
    dark = [(8.4, 69.5, 10, 16), (46.7, -29.8, 22, 10), (-25.0, -40.0, 28, 8), (-2.0, 0.0, 14, 4),
            (-22.0, 145.0, 22, 8), (-20.0, 100.0, 12, 8), (-28.0, 60.0, 16, 6), (-10.0, 170.0, 12, 5)]
    dm = np.zeros(g.lon.shape)
    for i, (la, lo, re, rn) in enumerate(dark):
        dm = np.maximum(dm, blob(g, la, lo, re, rn, 1.2, 70 + i, 0.3, freq=4.0))
    patchy = 0.6 + 0.5 * fbm(g.p, 4, 8.0, seed=69)
    rgb = lerp(rgb, ramp(tone, [(0.0, "#4E2418"), (1.0, "#7A3B25")]), np.clip(dm * 0.75 * patchy, 0, 1))
    # Valles Marineris: a long canyon east of Tharsis
    e, n = local_en(g, -12.0, -65.0)
    along = e / 32.0
    width = 0.8 + 1.4 * (1 - np.abs(along)) + 0.6 * (fbm(g.p, 3, 9.0, seed=66) - 0.5)
    across = (n - (-2.5 * along) - 1.2 * np.sin(along * 4.0)) / width
    canyon = np.exp(-across ** 2) * (1 - smoothstep(0.75, 1.05, np.abs(along)))
    rgb = lerp(rgb, hexrgb("#5C2616"), canyon * 0.6)
    # Olympus Mons (18.65 N, 133.8 W): a broad shield with a dark caldera
    dv = np.degrees(angular_distance(g, 18.65, -133.8))
    rgb = lerp(rgb, hexrgb("#E3935E"), (1 - smoothstep(3.5, 5.5, dv)) * 0.5)
    rgb = lerp(rgb, hexrgb("#6B2E1B"), (1 - smoothstep(0.5, 1.0, dv)))
    h = h + 0.25 * np.exp(-(dv / 4.0) ** 2)
    # polar caps: the northern residual cap reaches about 80 N, the southern one is smaller
    edge = 3.0 * (fbm(g.p, 4, 5.0, seed=64) - 0.5)
    north = smoothstep(70.0, 73.0, g.lat_deg + edge * 2)
    south = smoothstep(75.0, 78.0, -g.lat_deg + edge * 2)
    rgb = rgb * hillshade(g, h, strength=4.0)[..., None]
    rgb = lerp(rgb, hexrgb("#F6F3EE"), np.maximum(north, south))
    save_jpg("Mars", face(rgb, -55))


def pluto():
    g = Grid(1024, 512)
    rng = np.random.default_rng(81)
    h = cratered(g, rng, 200, 0.4, 3.0, 82, depth=0.3)
    tone = fbm(g.p, 6, 2.5, seed=83)
    rgb = ramp(tone, [(0.0, "#9C7458"), (0.5, "#C49B76"), (1.0, "#DDBE98")])
    # Cthulhu: a long dark red belt along the equator west of the heart
    e, n = local_en(g, -3.0, 95.0)
    belt = np.sqrt((e / 55.0) ** 2 + ((n + 0.002 * e ** 2) / 14.0) ** 2)
    belt = belt + 0.5 * (fbm(g.p, 4, 6.0, seed=84) - 0.5)
    dark = 1 - smoothstep(0.8, 1.1, belt)
    rgb = lerp(rgb, ramp(tone, [(0.0, "#4A2218"), (1.0, "#6E3526")]), dark * 0.9)
    # Lowell Regio: a paler north polar cap
    rgb = lerp(rgb, hexrgb("#E2D3B4"), smoothstep(55, 75, g.lat_deg) * 0.6)
    # the heart (Tombaugh Regio) centred near 20 N, 180 E; Sputnik Planitia is its western lobe
    e, n = local_en(g, 18.0, 180.0)
    x, y = e / 34.0, (n - 2.0) / 34.0
    wob = 0.06 * (fbm(g.p, 4, 8.0, seed=85) - 0.5)
    lobe_w = np.hypot(x + 0.42, y - 0.25) - 0.52
    lobe_e = np.hypot(x - 0.42, y - 0.25) - 0.52
    # the point: a wedge below the lobes reaching down to y = -1
    wedge = np.maximum(np.abs(x) * 1.05 + (y - 0.25) * -0.0 - (y + 1.0) * 0.62, -(y + 1.0))
    wedge = np.maximum(wedge, y - 0.3)
    heart = np.minimum(np.minimum(lobe_w, lobe_e), wedge) + wob
    inside = 1 - smoothstep(-0.03, 0.03, heart)
    west = 1 - smoothstep(-0.05, 0.05, x)  # Sputnik Planitia, smoother and brighter
    rgb = lerp(rgb, hexrgb("#E6D9C4"), inside * 0.92)
    rgb = lerp(rgb, hexrgb("#F1EBDF"), inside * west * 0.9)
    # Sputnik Planitia's ice is split into cells by faint troughs
    c1, c2 = worley(g.p, 40.0, seed=86)
    troughs = 1 - smoothstep(0.0, 0.12, c2 - c1)
    rgb = lerp(rgb, hexrgb("#C9B8A0"), troughs * inside * west * 0.6)
    rgb = rgb * (1 + 0.06 * (fbm(g.p, 4, 12.0, seed=87) - 0.5) * inside)[..., None]
    h = h * (1 - inside * west)
    rgb = rgb * hillshade(g, h, strength=4.0)[..., None]
    save_jpg("Pluto", face(rgb, 180))


# ------------------------------------------------------------- the Earth

def earth():
    W, H = 1024, 512
    g = Grid(W, H)
    land = coastline.land_mask(W, H, supersample=2)
    lat = g.lat_deg
    alat = np.abs(lat)
    lon = g.lon_deg
    n1 = fbm(g.p, 6, 3.0, seed=91)
    n2 = fbm(g.p, 5, 7.0, seed=92)
    inland = blur(land, 18)                      # about 1 near the middle of a continent
    coastal = blur(land, 3)
    # land colours by climate belt
    rain = hexrgb("#2F8F3E")
    savanna = hexrgb("#93AE4C")
    desert = hexrgb("#DDB76E")
    temperate = hexrgb("#4E9B42")
    boreal = hexrgb("#2E6B3C")
    tundra = hexrgb("#8E8E6C")
    bend = fbm(g.p, 4, 2.5, seed=99) - 0.5
    wl = np.abs(lat + 14.0 * bend)                # latitude bent by up to 7 degrees
    col = np.zeros((H, W, 3)) + rain
    col = lerp(col, savanna, smoothstep(7, 16, wl + 6 * (n2 - 0.5)))
    arid_band = smoothstep(12, 20, wl) * (1 - smoothstep(30, 38, wl))
    arid = arid_band * smoothstep(0.35, 0.75, inland + 0.45 * (n1 - 0.5))
    # the dry heart of Asia (about 38 to 50 N)
    steppe = smoothstep(36, 40, lat) * (1 - smoothstep(48, 52, lat)) * smoothstep(0.8, 0.95, inland) \
        * smoothstep(40, 60, lon) * (1 - smoothstep(110, 125, lon))
    col = lerp(col, temperate, smoothstep(28, 40, wl + 5 * (n1 - 0.5)))
    col = lerp(col, desert, np.clip(arid * 1.3, 0, 1))
    col = lerp(col, hexrgb("#C8A66E"), steppe)
    col = lerp(col, boreal, smoothstep(50, 60, wl + 4 * (n1 - 0.5)))
    col = lerp(col, tundra, smoothstep(63, 71, wl + 4 * (n1 - 0.5)))
    col = col * (0.88 + 0.24 * n2)[..., None]
    # ice: Antarctica, Greenland and the high Arctic islands
    greenland = (lat > 59) & (lon > -75) & (lon < -10)
    ice_land = np.clip(smoothstep(-61, -64, lat) + greenland * 1.0 + smoothstep(76, 80, lat), 0, 1)
    col = lerp(col, hexrgb("#F4F8FC"), ice_land)
    # oceans: deep blue, lighter over the shelves near the coast
    ocean = ramp(n1, [(0.0, "#174A93"), (1.0, "#1F5FAF")])
    ocean = lerp(ocean, hexrgb("#2E86C9"), smoothstep(0.15, 0.6, coastal) * 0.8)
    # sea ice around the poles
    sea_ice = smoothstep(76, 81, lat + 6 * (n2 - 0.5)) + smoothstep(67, 71, -lat + 6 * (n2 - 0.5))
    ocean = lerp(ocean, hexrgb("#E8F1F8"), np.clip(sea_ice, 0, 1))
    rgb = lerp(ocean, col, land)
    # clouds: the equatorial belt, few over the subtropical deserts, storms at mid latitudes
    warp = np.stack([fbm(g.p, 3, 2.0, seed=93), fbm(g.p, 3, 2.0, seed=94), fbm(g.p, 3, 2.0, seed=95)], -1)
    c = fbm(g.p * np.array([1.0, 1.6, 1.0]) + 1.2 * (warp - 0.5), 6, 3.5, seed=96)
    bias = 0.10 * np.exp(-((lat - 5) / 6) ** 2) - 0.10 * np.exp(-((alat - 25) / 7) ** 2) \
        + 0.08 * np.exp(-((alat - 55) / 10) ** 2)
    bias = bias - 0.08 * arid
    cover = smoothstep(0.55, 0.72, c + bias)
    rgb = lerp(rgb, hexrgb("#FFFFFF"), cover * 0.85)
    save_jpg("Earth", face(rgb, 15))

    # night side: our own city lights, dense near coasts and in the mid latitudes
    people = land * (1 - ice_land) * (1 - 0.85 * arid) * (1 - smoothstep(60, 66, alat))
    people = people * (0.35 + 0.65 * smoothstep(0.95, 0.4, inland))          # coasts and rivers first
    people = people * (0.5 + 0.5 * np.exp(-((lat - 35) / 16) ** 2) + 0.25 * np.exp(-((lat + 25) / 12) ** 2))
    towns = smoothstep(0.45, 0.7, fbm(g.p, 5, 14.0, seed=97))        # where cities crowd
    sparks = smoothstep(0.62, 0.8, value_noise(g.p * 160.0, seed=98)) * 0.9 \
        + smoothstep(0.7, 0.86, value_noise(g.p * 320.0, seed=100)) * 0.8   # single towns
    light = people * (sparks * (0.25 + towns) + 0.12 * towns) * 2.2
    night = hexrgb("#FFC45C") * np.clip(light, 0, 1)[..., None]
    night = night + hexrgb("#06122A") * land[..., None] * 0.4
    save_jpg("EarthNight", face(night, 15))


# ------------------------------------------------------------ gas giants

def zonal(g, stops, wobble, seed, stretch=6.0, strength=1.0, turbulence=0.0):
    """Colour from latitude with bands bent by stretched noise."""
    q = g.p * np.array([1.0, stretch, 1.0])
    bend = fbm(q, 5, 1.5, seed=seed) - 0.5
    fine = fbm(q * np.array([1.0, 2.0, 1.0]), 4, 4.0, seed=seed + 1) - 0.5
    lat = g.lat_deg + wobble * bend * strength
    if turbulence:
        warp = np.stack([fbm(g.p, 3, 3.0, seed=seed + 2), fbm(g.p, 3, 3.0, seed=seed + 3),
                         fbm(g.p, 3, 3.0, seed=seed + 4)], -1) - 0.5
        eddies = fbm(g.p * np.array([1.0, 3.0, 1.0]) + 2.5 * warp, 5, 5.0, seed=seed + 5) - 0.5
        lat = lat + turbulence * eddies
    pos = np.array([s[0] for s in stops])[::-1]
    cols = np.array([hexrgb(s[1]) for s in stops])[::-1]
    out = np.empty(g.lat.shape + (3,))
    for c in range(3):
        out[..., c] = np.interp(lat, pos, cols[:, c])
    return out * (1.0 + 0.12 * fine * strength)[..., None]


def jupiter():
    g = Grid(1024, 512)
    stops = [(90, "#9A8F83"), (62, "#AFA28E"), (50, "#CDBB9A"), (43, "#B99271"), (36, "#E5D6B6"),
             (30, "#B27F57"), (25, "#A86F4C"), (22, "#F1E6CF"), (17, "#EBDDC2"), (15, "#9E5A38"),
             (9, "#B0704A"), (6, "#F3E9D6"), (-6, "#EADCC1"), (-8, "#A2613F"), (-18, "#B57A50"),
             (-21, "#F0E3CA"), (-27, "#ECDFC5"), (-29, "#AF835F"), (-34, "#C39D78"), (-37, "#E2D2B3"),
             (-46, "#C5AF92"), (-60, "#AD9F8B"), (-90, "#9B8F84")]
    rgb = zonal(g, stops, 3.0, seed=101, turbulence=3.5)
    streaks = fbm(g.p * np.array([1.0, 12.0, 1.0]), 4, 3.0, seed=105) - 0.5
    rgb = rgb * (1.0 + 0.16 * streaks)[..., None]
    # festoons: dark plumes at the southern edge of the north equatorial belt
    fest = smoothstep(0.62, 0.75, fbm(g.p * np.array([2.0, 6.0, 2.0]), 4, 2.0, seed=103)) \
        * np.exp(-((g.lat_deg - 7.5) / 2.5) ** 2)
    rgb = lerp(rgb, hexrgb("#6E86A0"), fest * 0.6)
    # the Great Red Spot near 22 S, drawn a little larger than life so it reads small
    e, n = local_en(g, -22.0, 0.0)
    d = np.sqrt((e / 13.0) ** 2 + (n / 6.5) ** 2)
    swirl = fbm(np.stack([np.cos(np.arctan2(n, e) * 2 + d * 6), np.sin(np.arctan2(n, e) * 2 + d * 6),
                          d * 2.0], -1), 3, 1.5, seed=104)
    collar = np.exp(-((d - 1.15) / 0.18) ** 2)
    rgb = lerp(rgb, hexrgb("#F5ECDC"), collar * 0.8)
    spot = 1 - smoothstep(0.85, 1.0, d)
    inner = ramp(np.clip(d + 0.3 * (swirl - 0.5), 0, 1), [(0.0, "#B8432C"), (0.6, "#C85A3A"), (1.0, "#D9845E")])
    rgb = lerp(rgb, inner, spot)
    # white ovals in the southern temperate belt
    for lo in (-70, 40, 95, 150):
        dv = np.sqrt((local_en(g, -33.5, lo)[0] / 3.5) ** 2 + (local_en(g, -33.5, lo)[1] / 2.2) ** 2)
        rgb = lerp(rgb, hexrgb("#F7F1E6"), 1 - smoothstep(0.7, 1.0, dv))
    save_jpg("Jupiter", face(rgb, 0))


def saturn():
    g = Grid(512, 256)
    stops = [(90, "#9E9D86"), (78, "#B8AE86"), (62, "#CDBD90"), (48, "#DCCA9C"), (38, "#E2D09F"),
             (28, "#CDB27C"), (20, "#E4D0A0"), (10, "#EEDDB2"), (0, "#F1E2B8"), (-10, "#E9D6A8"),
             (-20, "#D6BC86"), (-32, "#E1CFA2"), (-48, "#D4C193"), (-65, "#C6B58B"), (-90, "#ADA485")]
    rgb = zonal(g, stops, 1.2, seed=111, strength=0.6)
    save_jpg("Saturn", rgb)


SATURN_RING_RADII = (1.239, 2.34)   # Saturn radii (60,268 km): inner C ring to just past the F ring
URANUS_RING_RADII = (1.60, 2.05)    # Uranus radii (25,559 km): inside ring 6 to just past epsilon


def saturn_rings():
    r0, r1 = SATURN_RING_RADII
    w = 512
    r = r0 + (np.arange(w) + 0.5) / w * (r1 - r0)
    rng = np.random.default_rng(121)
    ringlets = np.interp(r, np.linspace(r0, r1, 300), rng.uniform(0.8, 1.15, 300))
    a = np.zeros(w)
    col = np.zeros((w, 3))
    c_ring = (r >= 1.239) & (r < 1.527)
    b_ring = (r >= 1.527) & (r < 1.951)
    cassini = (r >= 1.951) & (r < 2.027)
    a_ring = (r >= 2.027) & (r < 2.269)
    a[c_ring] = 0.28
    col[c_ring] = hexrgb("#A8977E")
    t = (r - 1.527) / (1.951 - 1.527)
    a[b_ring] = (0.78 + 0.17 * t)[b_ring]
    col[b_ring] = lerp(hexrgb("#D9C6A2"), hexrgb("#F0E2C4"), t[b_ring])
    a[cassini] = 0.07
    col[cassini] = hexrgb("#6E6455")
    a[a_ring] = 0.72
    col[a_ring] = hexrgb("#D6C4A2")
    encke = np.abs(r - 2.2166) < 0.004
    a[encke] = 0.06
    f_ring = np.abs(r - 2.326) < 0.003
    a[f_ring] = 0.55
    col[f_ring] = hexrgb("#E8DCC8")
    a = np.clip(a * ringlets, 0, 1)
    col = col * ringlets[:, None]
    rgba = np.dstack([np.repeat(col[None], 4, 0), np.repeat(a[None], 4, 0)[..., None]])
    save_png("SaturnRings", rgba.reshape(4, w, 4))
    return r0, r1


def uranus():
    g = Grid(256, 128)
    stops = [(90, "#C7EEF0"), (60, "#B5E6EA"), (35, "#A8DDE3"), (10, "#A2D7DE"), (-10, "#A0D5DC"),
             (-35, "#A7DBE1"), (-60, "#B7E7EB"), (-90, "#CBF0F2")]
    save_jpg("Uranus", zonal(g, stops, 0.8, seed=131, strength=0.25))


def uranus_rings():
    # rings 6, 5, 4, alpha, beta, eta, gamma, delta, epsilon (centre, half-width, opacity).
    # The real rings are a few km wide and dark: at the sizes the scenes show the
    # planet they would be hairlines. They stay at their radii but are drawn
    # wider and brighter (epsilon the widest and brightest, as it is), over a
    # faint dusty sheet, so a child sees them as rings.
    r0, r1 = URANUS_RING_RADII
    w = 256
    r = r0 + (np.arange(w) + 0.5) / w * (r1 - r0)
    rings = [(1.637, 0.006, 0.55), (1.652, 0.006, 0.55), (1.666, 0.006, 0.55), (1.750, 0.010, 0.75),
             (1.786, 0.010, 0.75), (1.846, 0.007, 0.6), (1.863, 0.007, 0.7), (1.890, 0.010, 0.8),
             (2.001, 0.022, 0.95)]
    dust = 0.16 * smoothstep(r0, r0 + 0.04, r) * (1 - smoothstep(r1 - 0.06, r1, r))
    a = dust
    for rc, half, k in rings:
        a = np.maximum(a, k * np.exp(-((r - rc) / max(half, (r1 - r0) / w)) ** 2))
    col = np.repeat(hexrgb("#E4F2F5")[None], w, 0)
    rgba = np.dstack([np.repeat(col[None], 4, 0), np.repeat(a[None], 4, 0)[..., None]])
    save_png("UranusRings", rgba.reshape(4, w, 4))
    return r0, r1


def neptune():
    g = Grid(512, 256)
    stops = [(90, "#3C5FC4"), (60, "#4769D0"), (40, "#3F62CC"), (25, "#5A82E2"), (10, "#4A72DA"),
             (-10, "#4A72DA"), (-25, "#5479DE"), (-45, "#3E60C8"), (-65, "#5B7FD8"), (-90, "#4566C8")]
    rgb = zonal(g, stops, 2.0, seed=141, strength=0.6, turbulence=3.0)
    # the Great Dark Spot as seen in 1989, near 20 S, with its bright companion clouds
    e, n = local_en(g, -20.0, 0.0)
    d = np.sqrt((e / 14.0) ** 2 + (n / 7.0) ** 2)
    rgb = lerp(rgb, hexrgb("#1B2A78"), 1 - smoothstep(0.75, 1.0, d))
    rgb = lerp(rgb, hexrgb("#F2F6FF"), np.exp(-((e - 2) / 7.0) ** 2 - ((n + 9.5) / 1.4) ** 2) * 0.9)
    # white cirrus streaks at mid latitudes
    streak = smoothstep(0.66, 0.78, fbm(g.p * np.array([1.0, 9.0, 1.0]), 4, 2.0, seed=142))
    band = np.exp(-((g.lat_deg - 27) / 5) ** 2) + np.exp(-((g.lat_deg + 42) / 4) ** 2)
    rgb = lerp(rgb, hexrgb("#EAF2FF"), np.clip(streak * band, 0, 1) * 0.8)
    save_jpg("Neptune", face(rgb, 0))


def venus():
    g = Grid(512, 256)
    q = g.p * np.array([1.0, 3.0, 1.0])
    base = fbm(q, 5, 1.8, seed=151)
    lat, lon = g.lat_deg, g.lon_deg
    # the sideways "Y" of the cloud tops: a dark equatorial band that forks towards the poles
    fork = 28.0 * smoothstep(-20, 80, lon)
    arm = np.minimum(np.abs(lat - fork), np.abs(lat + fork))
    y_mark = np.exp(-(arm / 9.0) ** 2) * (1 - smoothstep(100, 150, lon)) * smoothstep(-80, -40, lon)
    chevrons = 0.5 + 0.5 * np.sin(np.radians(lon) * 3 + np.abs(lat) * 0.09 + 3 * base)
    shade = 0.55 + 0.3 * base + 0.12 * chevrons - 0.28 * y_mark
    rgb = ramp(np.clip(shade, 0, 1), [(0.0, "#B58E52"), (0.4, "#D8B878"), (0.7, "#EBD3A0"), (1.0, "#F8EACB")])
    rgb = lerp(rgb, hexrgb("#F3E6CC"), smoothstep(60, 85, np.abs(lat)) * 0.5)
    save_jpg("Venus", face(rgb, 20))


# --------------------------------------------------- comet and asteroids

def rocks():
    for i in range(3):
        g = Grid(256, 128)
        rng = np.random.default_rng(161 + i)
        h = cratered(g, rng, 45, 2.0, 12.0, 170 + i, depth=0.55)
        h = h + 0.6 * (fbm(g.p, 5, 2.0, seed=175 + i) - 0.5)
        tone = fbm(g.p, 5, 3.0, seed=180 + i)
        stops = [[(0.0, "#5E554C"), (0.6, "#8A7D6E"), (1.0, "#A89A88")],
                 [(0.0, "#4F4A46"), (0.6, "#77716B"), (1.0, "#9A948C")],
                 [(0.0, "#6A5340"), (0.6, "#927455"), (1.0, "#B0926E")]][i]
        rgb = ramp(tone, stops) * hillshade(g, h, strength=4.0)[..., None]
        save_jpg("Rock%d" % (i + 1), rgb)


def comet():
    # the nucleus: a dark, dusty rock
    g = Grid(256, 128)
    rng = np.random.default_rng(191)
    h = cratered(g, rng, 40, 2.0, 10.0, 192, depth=0.8) + 0.8 * (fbm(g.p, 5, 2.0, seed=193) - 0.5)
    rgb = ramp(fbm(g.p, 5, 3.0, seed=194), [(0.0, "#3E3A38"), (1.0, "#6D6560")])
    rgb = rgb * hillshade(g, h, strength=6.0)[..., None]
    save_jpg("CometNucleus", rgb)

    # the coma: a soft blue-white glow (additive)
    n = 256
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5) / (n / 2)
    a = np.exp(-(r / 0.32) ** 2) * 0.95 + np.exp(-(r / 0.6) ** 2) * 0.35
    a = a * (1 - smoothstep(0.85, 1.0, r))
    col = ramp(np.clip(1 - r, 0, 1), [(0.0, "#7FC8F8"), (0.6, "#BFE6FF"), (1.0, "#FFFFFF")])
    save_png("CometComa", np.dstack([col, np.clip(a, 0, 1)]))

    # the tails (additive, pointing right from the head at the left edge):
    # a straight narrow blue ion tail and a broad, curved yellow-white dust tail
    w, hgt = 512, 192
    y, x = np.mgrid[0:hgt, 0:w]
    u = (x + 0.5) / w
    v = (y + 0.5) / hgt - 0.5
    fade = (1 - u) ** 1.6 * smoothstep(0.0, 0.04, u)
    ion = np.exp(-(v / (0.02 + 0.06 * u)) ** 2) * fade
    streaks = 0.8 + 0.2 * np.sin(v * 90 + u * 4)
    dust_centre = 0.12 * u ** 1.5
    dust = np.exp(-((v - dust_centre) / (0.03 + 0.16 * u)) ** 2) * fade * 0.8
    ion_c = hexrgb("#7CC6FF")
    dust_c = hexrgb("#FFF1C9")
    a = np.clip(ion * streaks + dust, 0, 1)
    col = (ion_c * (ion * streaks)[..., None] + dust_c * dust[..., None]) / np.maximum(a, 1e-4)[..., None]
    save_png("CometTail", np.dstack([np.clip(col, 0, 1), a]))

    # one soft particle for the tail's moving specks
    n = 64
    y, x = np.mgrid[0:n, 0:n]
    r = np.hypot(x - n / 2 + 0.5, y - n / 2 + 0.5) / (n / 2)
    a = np.exp(-(r / 0.45) ** 2) * (1 - smoothstep(0.9, 1.0, r))
    save_png("SoftParticle", np.dstack([np.ones((n, n, 3)), a]))


def icons():
    """Small lit discs of every body (128 px) for lists and markers, drawn from the textures.

    Drawn at twice the size and shrunk, so edges and details are smooth.
    Saturn and Uranus lean towards the viewer as their models do, with rings.
    """
    n = 256
    y, x = np.mgrid[0:n, 0:n]
    sx = (x + 0.5) / n * 2 - 1
    sy = 1 - (y + 0.5) / n * 2
    light = np.array([-0.5, 0.45, -0.74])
    light = light / np.linalg.norm(light)
    rings = {"Saturn": ("SaturnRings", SATURN_RING_RADII, 22.0, 0.41),
             "Uranus": ("UranusRings", URANUS_RING_RADII, 28.0, 0.46)}
    for body in ["Sun", "Mercury", "Venus", "Earth", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
                 "Pluto"]:
        img = np.asarray(Image.open(os.path.join(OUT, body + ".jpg")).convert("RGB"), dtype=np.float64) / 255
        hh, ww = img.shape[:2]
        ring_tex, radii, lean, radius = rings.get(body, (None, None, 0.0, 0.97))
        t = np.radians(lean)
        px_, py_ = sx / radius, sy / radius
        rr = px_ * px_ + py_ * py_
        inside = rr < 1
        pz = -np.sqrt(np.clip(1 - rr, 0, 1))          # the visible side faces -z
        # undo the lean (a turn about x) to find the point on the unturned globe
        gy = py_ * np.cos(t) + pz * np.sin(t)
        gz = -py_ * np.sin(t) + pz * np.cos(t)
        lat = np.arcsin(np.clip(gy, -1, 1))
        theta = np.arctan2(gz, px_)                    # the mesh: normal (cos t, y, sin t), u = t / 2 pi
        u = (theta / (2 * np.pi)) % 1.0
        v = lat / np.pi + 0.5
        col = img[np.clip(((1 - v) * hh).astype(int), 0, hh - 1), np.clip((u * ww).astype(int), 0, ww - 1)]
        ndl = np.clip(px_ * light[0] + py_ * light[1] + pz * light[2], 0, 1)
        rgb = col if body == "Sun" else col * (0.25 + 0.9 * ndl)[..., None]
        alpha = (1 - smoothstep(0.985, 1.0, np.sqrt(rr))) * inside
        if ring_tex:
            rt = np.asarray(Image.open(os.path.join(OUT, ring_tex + ".png")).convert("RGBA"), dtype=np.float64) / 255
            rt = rt[0]
            # where the view ray meets the ring plane (through the centre, normal turned by the lean)
            zr = py_ * np.cos(t) / np.maximum(np.sin(t), 1e-6)
            r = np.sqrt(px_ ** 2 + py_ ** 2 + zr ** 2)
            k = (r - radii[0]) / (radii[1] - radii[0])
            on = (k >= 0) & (k < 1)
            idx = np.clip((k * rt.shape[0]).astype(int), 0, rt.shape[0] - 1)
            ra = rt[idx, 3] * on
            hidden = inside & (zr > pz)                # behind the globe
            ra = np.where(hidden, 0.0, ra)
            rgb = rgb * (1 - ra[..., None]) + rt[idx, :3] * (0.4 + 0.7 * max(light[1], 0)) * ra[..., None]
            alpha = np.clip(alpha + ra * (1 - alpha), 0, 1)
        out = Image.fromarray(to_u8(np.dstack([rgb, alpha])), "RGBA").resize((128, 128), Image.LANCZOS)
        os.makedirs(os.path.join(OUT, "Icons"), exist_ok=True)
        out.save(os.path.join(OUT, "Icons", body + ".png"), optimize=True)


def main():
    os.makedirs(os.path.join(OUT, "Icons"), exist_ok=True)
    sun()
    mercury()
    venus()
    earth()
    moon()
    mars()
    jupiter()
    saturn()
    saturn_rings()
    uranus()
    uranus_rings()
    neptune()
    pluto()
    rocks()
    comet()
    icons()


if __name__ == "__main__":
    main()
