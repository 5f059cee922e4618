#!/usr/bin/env python3
"""Writes content/scenes/Planets_Scene.scene, the orbits (standard library
only; the same bytes on every run). Run from anywhere:

  python3 tools/content/make_planets_scene.py

The whole solar system on one screen, seen a little from above: every body on
its orbit around the Sun, the orbit drawn, the belt turning, the comet on its
long loop with the tail away from the Sun. BODIES below is the design.

Scales (content/README.md says the same for the content team):
- Distances: the real mean distance from the Sun (content/facts.md, in AU)
  on a logarithmic scale, so that each step outwards multiplies the real
  distance by the same factor and the inner planets are not lost in the
  middle: semi-axis = INNER + SPREAD x (log10(AU) - log10(Mercury's AU)).
  Pluto goes NEPTUNE_GAP beyond Neptune (its real distance swings from 30 to
  49 AU and crosses Neptune's orbit; on the log scale it would touch it).
  The orbits are circles seen at a slant: the height of each ellipse is
  TILT x its width. The Moon's orbit is around the Earth, not to scale.
- Sizes: the body's diameter = SIZE x (real radius / Earth's radius)^SIZE_POWER
  (at least MIN_SIZE), so the giants are clearly bigger and the small ones
  still visible; the Sun is drawn SUN_SIZE across (it would fill the screen).
- Times: at 1.00x the Earth's year takes YEAR seconds and every period is
  YEAR x sqrt(real period in years): the order stays (the farther, the
  slower) while Mercury does not blur and Pluto still moves. The speed
  control runs from 0.10x (MaxPeriod = period / 0.1) to 5.00x (MinPeriod =
  period / 5) and starts at 0.10x; the authored periods are negative (every
  change of the control makes them negative; positive ones would turn round).

World units: the camera shows 19.2 units across at every shape (x from -9.6
to 9.6) and 10.8 up at 16:9 (14.4 at 4:3). Texts are interface texts.
"""
import json
import math
import os

from scene_parts import round_button, rt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "scenes", "Planets_Scene.scene")

INNER = 1.6          # Mercury's semi-axis, world units
SPREAD = 3.33        # world units per factor 10 of real distance
NEPTUNE_GAP = 0.75   # Pluto's orbit beyond Neptune's
TILT = 0.5           # height / width of every orbit ellipse
SIZE = 0.30          # the Earth's diameter, world units
SIZE_POWER = 0.45
MIN_SIZE = 0.19
SUN_SIZE = 1.1
YEAR = 12.0          # seconds per Earth year at 1.00x
SLOWEST, FASTEST = 0.1, 5.0
MIN_TAP_RADIUS = 0.3
LINE_SEGMENTS = 160
LINE_WIDTH = 0.022
LAYER_Z = 0.0

# name, event, real mean distance (AU), real radius (km), real period (days),
# orbit line colour, selection tint. Distances, radii and periods from
# content/facts.md (NSSDC).
EARTH_KM = 6378.1
AU_KM = 149.6e6
BODIES = [
    ("Mercury", "evPlanetMercuryPressed", 57.9e6 / AU_KM, 2440.5, 88.0, "#C9C1B6", "#FFE9A8"),
    ("Venus", "evPlanetVenusPressed", 108.2e6 / AU_KM, 6051.8, 224.7, "#F0D29A", "#FFE9A8"),
    ("Earth", "evPlanetEarthPressed", 1.0, 6378.1, 365.2, "#7FB8FF", "#BFF3FF"),
    ("Mars", "evPlanetMarsPressed", 228.0e6 / AU_KM, 3396.2, 687.0, "#F08A5D", "#FFD0B0"),
    ("Jupiter", "evPlanetJupiterPressed", 778.5e6 / AU_KM, 71492, 4331, "#E4B47E", "#FFE9A8"),
    ("Saturn", "evPlanetSaturnPressed", 1432.0e6 / AU_KM, 60268, 10747, "#EBD89C", "#FFE9A8"),
    ("Uranus", "evPlanetUrunausPressed", 2867.0e6 / AU_KM, 25559, 30589, "#9DE6EC", "#BFF3FF"),
    ("Neptune", "evPlanetNeptunePressed", 4515.0e6 / AU_KM, 24764, 59800, "#7C9BFF", "#BFF3FF"),
    ("Pluto", "evPlanetPlutoPressed", 5906.4e6 / AU_KM, 1188, 90560, "#D9B99B", "#FFE9A8"),
]
# The belt between 2.2 and 3.2 AU; its turn takes as long as Ceres' year (4.6 years).
BELT_AU = (2.2, 3.2)
BELT_YEARS = 4.6
BELT_ROCKS = 72
# The Moon: around the Earth in 27.3 days, radius 1738.1 km.
MOON_ORBIT = 0.34
MOON_DAYS = 27.3
MOON_KM = 1738.1
# Saturn's and Uranus' rings make them look bigger than their globes.
RING_FACTOR = {"Saturn": 1.9, "Uranus": 1.6}
# The comet: Halley's loop, from 0.59 AU to 35 AU, every 76 years.
COMET_AU = (0.586, 35.1)
COMET_YEARS = 76.0
COMET_SIZE = 0.8


def rnd(v):
    return round(v, 4)


def semi_axis(au):
    return INNER + SPREAD * (math.log10(au) - math.log10(BODIES[0][2]))


def diameter(km):
    return max(MIN_SIZE, SIZE * (km / EARTH_KM) ** SIZE_POWER)


def period(days):
    return YEAR * math.sqrt(days / 365.25)


def semi_axes():
    out = {}
    for name, _e, au, _r, _p, _c, _s in BODIES:
        out[name] = semi_axis(au)
    out["Pluto"] = max(out["Pluto"], out["Neptune"] + NEPTUNE_GAP)
    return out


def text(value, size, colour, align="MiddleCenter", min_size=40, key=None, upper=False):
    comps = [{"type": "Text", "text": value, "font": "Comfortaa", "fontStyle": "Bold", "fontSize": size,
              "bestFit": True, "minSize": min_size, "maxSize": size, "color": colour, "alignment": align,
              "raycastTarget": False, "wrap": False}]
    if key:
        comps.append({"type": "LocalizedSingleText", "Key": key, "ToUpper": upper})
    return comps


def selection(size, tint):
    # The ring sprite is 2.56 units across at scale 1; it sits just outside the body.
    s = rnd(size * 1.45 / 2.56 + 0.06)
    return {"name": "Selection", "active": False, "position": [0, 0, 0.6], "scale": [s, s, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "Orbit/Selection", "color": tint + "E6",
                            "sortingOrder": 3}]}


def orbit_line(colour):
    return {"type": "LineRenderer", "useWorldSpace": True, "startWidth": LINE_WIDTH, "endWidth": LINE_WIDTH,
            "color": colour + "8C", "sortingOrder": -2}


def orbit(centre, a, b, days):
    p = period(days)
    return {"type": "OrbitMotion", "rotationPlane": "XY", "orbitCenter": centre,
            "orbitPath": {"xAxis": rnd(a), "yAxis": rnd(b)}, "speedMultiplier": 1,
            "orbitPeriod": rnd(-p / SLOWEST), "orbitActive": True,
            "MinPeriod": rnd(p / FASTEST), "MaxPeriod": rnd(p / SLOWEST), "lineSegments": LINE_SEGMENTS}


def tappable(event, radius):
    return [{"type": "CircleCollider2D", "radius": rnd(radius)},
            {"type": "ControllerSinglePlanet", "EventPressed": event, "priority": 2, "swallowsTouch": False,
             "Selection": None}]


def planet(name, event, a, km, days, colour, tint):
    d = diameter(km)
    look = d * RING_FACTOR.get(name, 1.0)
    # the ordinary models with maps no larger than the planetarium draws them
    copy = {"template": "MenuPlanets/" + name, "name": "Model", "scale": [rnd(d)] * 3}
    comps = tappable(event, max(MIN_TAP_RADIUS, look * 0.6))
    comps[1]["Selection"] = "SolarSystem/%s/Selection" % name
    comps += [orbit("SolarSystem/Sun", a, a * TILT, days), orbit_line(colour)]
    return {"name": name, "position": [0, rnd(a * TILT), LAYER_Z], "components": comps,
            "children": [copy, selection(look, tint)]}


def moon():
    d = diameter(MOON_KM) * 0.85
    comps = [orbit("SolarSystem/Earth", MOON_ORBIT, MOON_ORBIT * TILT, MOON_DAYS), orbit_line("#CFCFD6")]
    comps[1]["startWidth"] = comps[1]["endWidth"] = 0.014
    comps[0]["lineSegments"] = 64
    return {"name": "Moon", "position": [0, 0, LAYER_Z], "components": comps,
            "children": [{"template": "MenuPlanets/Moon", "name": "Model", "scale": [rnd(d)] * 3}]}


def sun():
    comps = tappable("evPlanetSunPressed", SUN_SIZE * 0.5)
    comps[1]["Selection"] = "SolarSystem/Sun/Selection"
    return {"name": "Sun", "position": [0, 0, LAYER_Z], "components": comps,
            "children": [{"template": "MenuPlanets/Sun", "name": "Model", "scale": [SUN_SIZE] * 3,
                          "overrides": {"Globe": {"ObjectRotation": {"planetSpeedRotation": 6}}}},
                         selection(SUN_SIZE * 1.25, "#FFE9A8")]}


def ring_outline(inner, outer, steps=48):
    """A band between two ellipses as one outline: the outer edge one way, the
    inner edge back (non-zero winding leaves the middle empty)."""
    pts = []
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        pts.append([rnd(math.cos(t) * outer), rnd(math.sin(t) * outer * TILT)])
    for i in range(steps, -1, -1):
        t = 2 * math.pi * i / steps
        pts.append([rnd(math.cos(t) * inner), rnd(math.sin(t) * inner * TILT)])
    return pts


def belt():
    inner, outer = semi_axis(BELT_AU[0]), semi_axis(BELT_AU[1])
    p = period(BELT_YEARS * 365.25)
    speed = 360.0 / p  # degrees per second at 1.00x
    rocks = []
    for i in range(BELT_ROCKS):
        # A fixed, even scatter: golden-angle turns, radius and size from the index.
        angle = i * 137.50776 % 360
        frac = ((i * 0.618034) % 1.0)
        r = inner + (outer - inner) * (0.15 + 0.7 * frac)
        x, z = math.cos(math.radians(angle)) * r, math.sin(math.radians(angle)) * r
        size = 0.06 + 0.06 * ((i * 7) % 5) / 4
        rocks.append({"name": "Rock%02d" % (i + 1), "position": [rnd(x), 0, rnd(z)], "scale": [rnd(size)] * 3,
                      "components": [{"type": "MeshRenderer", "mesh": "Rock", "rockSeed": 100 + i,
                                      "rockRoughness": 0.4, "shader": "Lit",
                                      "material": "Planets/Materials/Rock%d" % (i % 3 + 1)}]})
    comps = [{"type": "PolygonCollider2D", "points": ring_outline(inner - 0.08, outer + 0.08)},
             {"type": "ControllerSinglePlanet", "EventPressed": "evAsteroidsPressed", "priority": 1,
              "swallowsTouch": False, "Selection": "SolarSystem/Asteroids/Selection"}]
    # The belt turns in its slanted plane: "Plane" squashes the height, "Belt"
    # turns about its up axis, which points into the screen.
    spin = {"name": "Belt", "rotation": [90, 0, 0], "components": [
        {"type": "AsteroidRotation", "planetSpeedRotation": rnd(speed * SLOWEST),
         "MinPeriod": rnd(speed * FASTEST), "MaxPeriod": rnd(speed * SLOWEST)}], "children": rocks}
    ring = {"name": "Selection", "active": False, "position": [0, 0, 0.6], "scale": [1, TILT, 1], "components": [
        {"type": "LineRenderer", "useWorldSpace": False, "loop": True, "startWidth": 0.05, "endWidth": 0.05,
         "color": "#FFE9A8CC", "sortingOrder": 3,
         "positions": [[rnd(math.cos(2 * math.pi * i / 96) * (outer + 0.12)),
                        rnd(math.sin(2 * math.pi * i / 96) * (outer + 0.12)), 0] for i in range(96)]},
        {"type": "SpriteRenderer", "sprite": None, "enabled": False}]}
    return {"name": "Asteroids", "position": [0, 0, LAYER_Z], "components": comps, "children": [
        {"name": "Plane", "scale": [1, TILT, 1], "children": [spin]}, ring]}


def comet_path():
    """Halley's loop as a closed Bezier path in the "CometOrbit" frame: the
    Sun near one end (at the focus), the far end out past Neptune on the log
    scale, along the long axis tipped by COMET_TURN degrees."""
    near, far = semi_axis(COMET_AU[0]) * 0.9, min(semi_axis(COMET_AU[1]), 8.4)
    a = (near + far) / 2          # half the long axis
    c = a - near                  # centre to Sun
    b = a * 0.42                  # half the short axis (before the slant)
    k = 0.5523                    # Bezier circle constant
    cx = -c                       # ellipse centre (the Sun at the origin, perihelion to the right)
    pts = [[cx + a, 0], [cx + a, b * k], [cx + a * k, b], [cx, b],
           [cx - a * k, b], [cx - a, b * k], [cx - a, 0],
           [cx - a, -b * k], [cx - a * k, -b], [cx, -b],
           [cx + a * k, -b], [cx + a, -b * k]]
    return [[rnd(x), rnd(y)] for x, y in pts]


COMET_TURN = 28


def comet():
    # Path speed: one loop in the comet's period at the control's top (5.00x).
    pts = comet_path()
    # Speed is in path steps (CurvePath: each segment takes ceil(length x 5)
    # divisions, one unit of speed a second moves one division).
    length = 0
    for i in range(4):
        p0 = pts[(3 * i) % 12]
        p3 = pts[(3 * i + 3) % 12]
        length += math.dist(p0, p3) * 1.1
    divisions = length * 5
    loop_seconds = period(COMET_YEARS * 365.25) / FASTEST
    speed = divisions / loop_seconds
    model = {"name": "Model", "scale": [COMET_SIZE] * 3, "children": [
        {"template": "MenuPlanets/Comet", "name": "Body"}]}
    return {"name": "Comet", "position": [0, 0, -2], "components": [
        {"type": "CircleCollider2D", "radius": MIN_TAP_RADIUS + 0.05},
        {"type": "ControllerSinglePlanet", "EventPressed": "evCometPressed", "priority": 2, "swallowsTouch": False,
         "Selection": "SolarSystem/Comet/Selection"},
        {"type": "MovePlanet", "Speed": rnd(speed), "StartValue": SLOWEST / FASTEST,
         "Orbit": "SolarSystem/CometOrbit"},
        {"type": "CometParticles", "Multiplier": 1, "Coda": "SolarSystem/Comet/Model/Body/IonSpecks",
         "target": "SolarSystem/Sun", "Tail": "SolarSystem/Comet/Model"}],
        "children": [model, selection(0.5, "#BFF3FF")]}


def comet_orbit():
    return {"name": "CometOrbit", "rotation": [0, 0, COMET_TURN], "components": [
        {"type": "PathCreator", "path": {"points": comet_path(), "isClosed": True, "autoSetControlPoints": False}}],
        "children": []}


def comet_line():
    """The comet's loop drawn like the orbits (sampled from the same Bezier
    path, in the CometOrbit frame, so it zooms with the view)."""
    pts = comet_path()
    out = []
    for s in range(4):
        p0, p1, p2, p3 = pts[3 * s], pts[3 * s + 1], pts[3 * s + 2], pts[(3 * s + 3) % 12]
        for i in range(40):
            t = i / 40
            u = 1 - t
            x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
            y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
            out.append([rnd(x), rnd(y), 0])
    out.append(out[0])
    return {"name": "CometPath", "components": [
        {"type": "LineRenderer", "useWorldSpace": False, "positions": out, "startWidth": LINE_WIDTH,
         "endWidth": LINE_WIDTH, "color": "#BFE9FF59", "sortingOrder": -2}]}


def solar_system():
    axes = semi_axes()
    children = [sun()]
    for name, event, au, km, days, colour, tint in BODIES:
        children.append(planet(name, event, axes[name], km, days, colour, tint))
        if name == "Earth":
            children.append(moon())
        if name == "Mars":
            children.append(belt())
    orbit_frame = comet_orbit()
    orbit_frame["children"].append(comet_line())
    children += [orbit_frame, comet()]
    return {"name": "SolarSystem", "id": "solarsystem", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider2D", "size": [36, 18]},
        {"type": "TouchTransform"},
        {"type": "BgTransformer", "priority": 0, "swallowsTouch": False, "Background": "Background",
         "MovementSpeed": 60, "MainCamera": "Main Camera", "ComParticles": "SolarSystem/Comet",
         "ScaleParent": "ZoomPivot"}],
        "children": children}


def receivers():
    calls = []
    for name, *_ in BODIES:
        calls.append({"target": "SolarSystem/" + name, "method": "ChangePeriod", "dynamic": True})
    calls.append({"target": "SolarSystem/Moon", "method": "ChangePeriod", "dynamic": True})
    calls.append({"target": "SolarSystem/Asteroids/Plane/Belt", "method": "ChangePeriod", "dynamic": True})
    calls.append({"target": "SolarSystem/Comet", "method": "UpdateSpeed", "dynamic": True})
    calls.append({"target": "Canvas/Speed/Slider/Gauge", "method": "FillingBar", "dynamic": True})
    calls.append({"target": "Canvas/Speed/Factor", "method": "TextUpdate", "dynamic": True})
    return calls


def speed_panel():
    """Bottom left: the speed control. A track with the gauge filling from the
    left, the knob on it, the factor label to its right and a tortoise/hare
    hint by the two ends (slow / fast words)."""
    track_w = 560
    gauge = {"name": "Gauge", "layer": "UI", "components": [
        rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, -16]),
        {"type": "Image", "sprite": "Orbit/SliderGauge", "imageType": "Filled", "fillMethod": "Horizontal",
         "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False},
        {"type": "VelocityBar"}]}
    knob = {"name": "Knob", "layer": "UI", "components": [
        rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], sizeDelta=[120, 120]),
        {"type": "Image", "sprite": "Orbit/SliderKnob", "raycastTarget": True}]}
    area = {"name": "KnobArea", "layer": "UI", "components": [
        rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-116, 0])], "children": [knob]}
    slider = {"name": "Slider", "layer": "UI", "components": [
        rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[0, -18],
           sizeDelta=[track_w, 76]),
        {"type": "Image", "sprite": "Orbit/SliderTrack", "imageType": "Sliced", "color": "#9FB4FF",
         "raycastTarget": True},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "direction": "LeftToRight",
         "handleRect": "Canvas/Speed/Slider/KnobArea/Knob", "onValueChanged": receivers()}],
        "children": [gauge, area]}
    caption = {"name": "Caption", "layer": "UI", "components": [
        rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[6, 24], sizeDelta=[420, 70])]
        + text("", 42, "#B5F5EC", "MiddleLeft", key="planets_speed")}
    factor = {"name": "Factor", "layer": "UI", "components": [
        rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[track_w + 24, -18],
           sizeDelta=[200, 76])] + text("0.1x", 52, "#FFD34D", "MiddleLeft") + [{"type": "TextUpdated"}]}
    return {"name": "Speed", "layer": "UI", "components": [
        rt(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], anchoredPosition=[40, 30], sizeDelta=[800, 150])],
        "children": [caption, slider, factor]}


def zoom_label():
    return {"name": "Zoom", "layer": "UI", "components": [
        rt(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], anchoredPosition=[-40, 30], sizeDelta=[300, 150])],
        "children": [
            {"name": "Caption", "layer": "UI", "components": [
                rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[0, 24], sizeDelta=[0, 70])]
                + text("", 42, "#B5F5EC", "MiddleRight", key="planets_zoom")},
            {"name": "Value", "layer": "UI", "components": [
                rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[1, 0], anchoredPosition=[0, 18], sizeDelta=[0, 76])]
                + text("100%", 52, "#FFD34D", "MiddleRight") + [{"type": "ZoomText", "TextValue": 100}]}]}


def popup():
    """The pop-up of a selected body, top right: a card with the button that
    opens the body's information scene and a close button that clears the
    selection."""
    discover = {"name": "ButtonDiscover", "layer": "UI", "components": [
        rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 26], sizeDelta=[400, 130]),
        {"type": "Image", "sprite": "UI/ButtonPillMint", "imageType": "Sliced", "raycastTarget": True},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
        {"type": "Animator", "controller": "DefaultAssets/ButtonBase/ButtonBase"},
        {"type": "ButtonBase", "EventReleasedName": "evGoToInfoPlanet", "LocalizationKey": "planets_discover",
         "AudioPressed": "DefaultAssets/ButtonBase/pressed", "AudioReleased": "DefaultAssets/ButtonBase/released"}],
        "children": [{"name": "Caption", "layer": "UI", "components": [
            rt(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 8], sizeDelta=[-48, -36])]
            + text("", 46, "#FFFFFF")}]}
    close = round_button("ButtonClose", "UI/ButtonClose", "evResetSelection", [1, 1], [18, 18], 110)
    hint = {"name": "Hint", "layer": "UI", "components": [
        rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[30, -34], sizeDelta=[-150, 100])]
        + text("", 40, "#2B3A67", key="planets_popup")}
    return {"name": "Popup", "layer": "UI", "components": [
        rt(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5], anchoredPosition=[-36, 60], sizeDelta=[600, 290]),
        {"type": "Image", "sprite": "UI/Panel", "imageType": "Sliced", "raycastTarget": True}],
        "children": [hint, discover, close]}


def canvas():
    title = {"name": "Title", "layer": "UI", "components": [
        rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -28], sizeDelta=[900, 80])]
        + text("", 56, "#B5F5EC", key="planetario", min_size=44)}
    description = {"name": "Description", "layer": "UI", "components": [
        rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -104], sizeDelta=[900, 96])]
        + text("", 76, "#FFD34D", min_size=48)}
    return {"name": "Canvas", "layer": "UI", "components": [rt(), {"type": "Canvas", "sortingOrder": 0}],
            "children": [title, description, speed_panel(), zoom_label(), popup(),
                         round_button("ButtonBack", "UI/ButtonBack", "evBackToPrevious", [0, 1], [28, -16])]}


def background():
    return {"name": "Background", "position": [0, 0, 8], "components": [
        {"type": "SpriteRenderer", "sprite": "Backgrounds/Starfield", "sortingOrder": -10},
        {"type": "ScreenCover"}]}


def scene():
    return {"objects": [
        {"name": "SceneController", "components": [
            {"type": "ControllerPlanets", "MainTheme": "OuterSpace", "Volume": 0.18, "Popup": "Canvas/Popup",
             "Description": "Canvas/Description"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 5.4, "backgroundColor": "#0B1026"},
            {"type": "CameraSizeController"}, {"type": "AudioListener"}]},
        {"name": "Light", "rotation": [12, 28, 0], "components": [
            {"type": "Light", "color": "#FFF4DE", "intensity": 1.05, "ambient": [0.26, 0.28, 0.38]}]},
        background(),
        {"name": "ZoomPivot"},
        solar_system(),
        canvas(),
        {"name": "BackHandler", "components": [{"type": "BackWithFade"}]},
    ]}


def main():
    body = json.dumps(scene(), indent=1, ensure_ascii=False)
    header = ("// \"Planets_Scene\": the orbits.\n"
              "// Generated by tools/content/make_planets_scene.py; edit that script, not this file.\n")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(header + body + "\n")


if __name__ == "__main__":
    main()
