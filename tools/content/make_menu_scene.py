#!/usr/bin/env python3
"""Writes content/scenes/Menu_Scene.scene, the solar-system strip (standard
library only; the same bytes on every run). Run from anywhere:

  python3 tools/content/make_menu_scene.py

The strip is one long row of elements, children of the object "Strip": the
thirteen bodies, each named exactly like its body (the element reads its
visited flag under its own name), and the four quiz elements "Quiz_1" ...
"Quiz_Finale". ELEMENTS below is the whole design: order, x on the strip,
size, colour, and the preference that unlocks each element (the chain of
content/README.md). Return positions put each element in the middle of the
screen, held inside the strip's limits; the background's is a quarter of
the strip's, as every drag step places it.

World units: the camera always shows 19.2 units across (x from -9.6 to
9.6); its height is 10.8 at 16:9 and 14.4 at 4:3. Labels are interface texts
kept under their element by ScreenLabelFollower.
"""
import json
import os

from scene_parts import round_button, rt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "scenes", "Menu_Scene.scene")

HALF_WIDTH = 9.6        # half the visible width, world units
STRIP_RIGHT_MARGIN = 3.0
STRIP_HALF_HEIGHT = 8.0  # the strip's box covers the screen up to 4:3 (7.2)
PARALLAX = 0.25
BODY_Y = 0.45            # bodies sit a little above the middle, labels below
LABEL_GAP = 0.55         # world units between a body's edge and its label's centre
LOCKED_TEXT = "#6B7090"
VISIBLE_TEXT = "#FFFFFF"

# name, kind, x on the strip, radius (world units), colour, unlocking preference,
# event, label key.
ELEMENTS = [
    ("Sun", "sun", -7.4, 3.1, "#FFC53D", "", "evPlanetSunPressed", "sun_name"),
    ("Mercury", "body", -0.9, 0.55, "#A9A29A", "Sun", "evPlanetMercuryPressed", "mercury_name"),
    ("Venus", "body", 2.5, 0.85, "#E8C77E", "Mercury", "evPlanetVenusPressed", "venus_name"),
    ("Earth", "body", 6.1, 0.9, "#3D8BE0", "Venus", "evPlanetEarthPressed", "earth_name"),
    ("Moon", "body", 9.3, 0.45, "#CFCFD6", "Earth", "evPlanetMoonPressed", "moon_name"),
    ("Quiz_1", "quiz", 12.9, 1.0, "", "Moon", "evQuiz_1_Pressed", "quiz_1_label"),
    ("Mars", "body", 16.5, 0.65, "#D8643A", "Quiz_1_Ok", "evPlanetMarsPressed", "mars_name"),
    ("Asteroids", "belt", 20.3, 1.1, "#9C8B78", "Mars", "evAsteroidsPressed", "asteroids_name"),
    ("Jupiter", "body", 24.9, 1.6, "#D9A66C", "Asteroids", "evPlanetJupiterPressed", "jupiter_name"),
    ("Quiz_2", "quiz", 29.4, 1.0, "", "Jupiter", "evQuiz_2_Pressed", "quiz_2_label"),
    ("Saturn", "ringed", 33.9, 1.25, "#E6CF8F", "Quiz_2_Ok", "evPlanetSaturnPressed", "saturn_name"),
    ("Uranus", "ringed", 38.7, 0.9, "#8FDCE3", "Saturn", "evPlanetUrunausPressed", "uranus_name"),
    ("Neptune", "body", 41.8, 0.95, "#3F6BE0", "Uranus", "evPlanetNeptunePressed", "neptune_name"),
    ("Pluto", "body", 45.2, 0.42, "#D9B99B", "Neptune", "evPlanetPlutoPressed", "pluto_name"),
    ("Comet", "comet", 48.6, 0.55, "#BFE9FF", "Pluto", "evCometPressed", "comet_name"),
    ("Quiz_3", "quiz", 52.4, 1.0, "", "Comet", "evQuiz_3_Pressed", "quiz_3_label"),
    ("Quiz_Finale", "quiz", 56.2, 1.0, "", "Quiz_3_Ok", "evQuiz_Finale_Pressed", "quiz_finale_label"),
]

STRIP_RIGHT = ELEMENTS[-1][2] + ELEMENTS[-1][3] + STRIP_RIGHT_MARGIN
# The strip's box covers the widest view (a 3:1 window, 32.4 units across),
# so on 16:9 the strip can be pulled 6.6 units to the right: the giant Sun,
# half out of the screen at the start, then shows whole.
STRIP_LEFT = -16.2
MIN_X = HALF_WIDTH - STRIP_RIGHT   # the strip's x when its right edge meets the screen's
MAX_X = 0.0


def rnd(v):
    return round(v, 4)


def tap_radius(r):
    # Small bodies still get a target a child's finger finds.
    return rnd(max(r * 1.15, 1.15))


def halo(name, r, colour):
    return {"name": "Halo", "scale": [rnd(r * 5.2), rnd(r * 5.2), 1], "position": [0, 0, 0.5],
            "components": [{"type": "SpriteRenderer", "sprite": "Main/SparkleDot", "material": "Main/Additive",
                            "color": colour + "55", "sortingOrder": -4}]}


def new_marker(r):
    d = max(r, 0.55) * 0.72
    return {"name": "New", "active": False, "position": [rnd(d), rnd(d), -1.5], "scale": [0.6, 0.6, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "Main/Sparkle", "color": "#FFE066",
                            "sortingOrder": 6}]}


def initializer(kind, name, prefs, extra=None):
    t = {"Asteroids": "AsteroidElementInitializer", "Comet": "CometElementInitializer"}.get(name, "QuizElementInitializer" if kind == "quiz"
                                                         else "MenuElementInitializer")
    d = {"type": t, "controller": "#" + name.lower(), "PrefsToCheck": prefs,
         "Indicatore": "Strip/%s/New" % name, "PlanetName": "Canvas/Labels/%sLabel" % name,
         "VisibleText": VISIBLE_TEXT, "LockedText": LOCKED_TEXT}
    if kind == "quiz":
        d["DarkMaterial"] = "Menu/SpriteDark"
        d["DarkPianetino"] = "Menu/SpriteDark"
    if extra:
        d.update(extra)
    return d


def button(name, event, r, kind):
    comp = {"type": "QuizElement" if kind == "quiz" else "ControllerMenuButton", "EventPressed": event,
            "priority": 1, "swallowsTouch": False}
    if kind == "quiz":
        comp.update({"Name": name, "StarOn": "UI/StarOn", "StarOff": "UI/StarOff",
                     "Stars": ["Strip/%s/Stars/Star%d" % (name, i) for i in range(3)]})
    return [{"type": "CircleCollider2D", "radius": tap_radius(r)}, comp]


def body_element(name, kind, x, r, colour, prefs, event):
    """A body: the model template under "Model" (scaled to 2r: the templates
    are 1 unit across), a soft halo behind it ("Decor", hidden while
    locked) and the "new" marker."""
    spin = {"Sun": 4, "Jupiter": 18, "Asteroids": 8}.get(name, 10)
    decor = {"name": "Decor", "children": [halo(name, r, colour)]}
    children = [decor]
    body = "Strip/%s/Model/Body" % name
    extra = {"BackgroundPlanet": "Strip/%s/Decor" % name, "DarkMaterial": "Planets/Materials/%sDark" % name}
    if kind == "sun":
        template, mesh = "MenuPlanets/Sun", body + "/Globe"
    elif kind == "belt":
        template, mesh = "MenuPlanets/Asteroids", body + "/Belt/Rock01"
        rocks = [body + "/Belt/Rock%02d" % i for i in range(1, 19)]
        extra.update({"DarkMaterial": "Planets/Materials/RockDark", "Renders": rocks, "Rotations": []})
    elif kind == "comet":
        template, mesh = "MenuPlanets/Comet", body + "/Nucleus"
        extra.update({"DarkMaterial": "Planets/Materials/CometNucleusDark", "P1": body + "/IonSpecks",
                      "P2": body + "/DustSpecks", "DarkColor1": "#3A4058AA", "DarkColor2": "#30364A88"})
    elif kind == "ringed":
        # the ordinary models with maps no larger than the strip draws them
        template, mesh = "MenuPlanets/" + name, body + "/Globe"
    else:
        template, mesh = "MenuPlanets/" + name, body
    extra["mRender"] = mesh
    copy = {"template": template, "name": "Body", "scale": [rnd(2 * r)] * 3}
    if kind in ("ringed", "body"):
        # The information scene's models carry their own spin; here the
        # element's "Model" turns the body (or keeps it still), so switch it off.
        copy["overrides"] = {"Globe" if kind == "ringed" else ".": {"ObjectRotation": {"enabled": False}}}
    model = {"name": "Model", "children": [copy], "components": []}
    if kind == "belt":
        model["rotation"] = [-14, 0, 0]  # the belt's plane seen a little from above
    # The comet keeps its tail pointing away from the Sun; ringed planets keep
    # their tilted rings still: the others turn about their axis.
    if kind == "sun":
        # The Sun's halo must keep facing the camera: only its globe turns.
        copy["overrides"] = {"Globe": {"ObjectRotation": {"planetSpeedRotation": spin}}}
        extra["objRotation"] = body + "/Globe"
    elif kind not in ("comet", "ringed"):
        model["components"].append({"type": "ObjectRotation", "planetSpeedRotation": spin})
        extra["objRotation"] = "Strip/%s/Model" % name
    children.append(model)
    children.append(new_marker(r))
    return {"name": name, "id": name.lower(), "position": [x, BODY_Y, 0],
            "components": button(name, event, r, kind) + [initializer(kind, name, prefs, extra)],
            "children": children}


def quiz_element(name, x, r, prefs, event):
    stars = []
    for i in range(3):
        stars.append({"name": "Star%d" % i, "position": [rnd((i - 1) * 0.62), rnd(-r - 0.45 + (0.1 if i == 1 else 0)), -0.5],
                      "scale": [0.38, 0.38, 1],
                      "components": [{"type": "SpriteRenderer", "sprite": "UI/StarOff", "sortingOrder": 5}]})
    star_paths = ["Strip/%s/Stars/Star%d" % (name, i) for i in range(3)]
    extra = {"Pianetino": "Strip/%s/Badge" % name, "Renders": ["Strip/%s/Badge/Question" % name] + star_paths}
    return {"name": name, "id": name.lower(), "position": [x, BODY_Y, 0],
            "components": button(name, event, r, "quiz") + [initializer("quiz", name, prefs, extra)],
            "children": [
                {"name": "Badge", "scale": [1.15, 1.15, 1],
                 "components": [{"type": "SpriteRenderer", "sprite": "UI/ButtonRoundSky", "sortingOrder": 3}],
                 "children": [{"name": "Question", "position": [0, 0.04, -0.1], "scale": [0.95, 0.95, 1],
                               "components": [{"type": "SpriteRenderer", "sprite": "UI/Icons/Question",
                                               "sortingOrder": 4}]}]},
                {"name": "Stars", "children": stars},
                new_marker(r)]}


def label(name, key, r, kind):
    below = r + LABEL_GAP + (0.75 if kind == "quiz" else 0.0)
    return {"name": name + "Label", "layer": "UI",
            "components": [rt(sizeDelta=[420, 64]),
                           {"type": "Text", "text": "", "font": "Comfortaa", "fontStyle": "Bold", "fontSize": 44,
                            "bestFit": True, "minSize": 40, "maxSize": 44, "color": VISIBLE_TEXT,
                            "alignment": "MiddleCenter", "raycastTarget": False, "wrap": False},
                           {"type": "LocalizedSingleText", "Key": key, "ToUpper": True},
                           {"type": "ScreenLabelFollower", "Target": "Strip/" + name, "Offset": [0, rnd(-below), 0]}]}


def return_positions():
    out = []
    order = [e[0] for e in ELEMENTS]
    for name in order:
        x = next(e[2] for e in ELEMENTS if e[0] == name)
        structure = rnd(min(MAX_X, max(MIN_X, -x)))
        out.append({"Name": name, "Structure": structure, "Background": rnd(structure * PARALLAX)})
    return out


def background():
    # Three starfield tiles, the outer two mirrored so that every edge meets
    # its mirror image seamlessly; together they cover the widest screens
    # wherever the parallax layer goes.
    scale = 1.34
    width = 19.2 * scale

    def tile(i, x, mirrored):
        return {"name": "Stars%d" % i, "position": [rnd(x), 0, 0], "scale": [-scale if mirrored else scale, scale, 1],
                "components": [{"type": "SpriteRenderer", "sprite": "Backgrounds/Starfield", "sortingOrder": -10}]}

    return {"name": "Background", "position": [0, 0, 8],
            "children": [tile(0, -width, True), tile(1, 0, False), tile(2, width, True)]}


def strip():
    children = []
    for name, kind, x, r, colour, prefs, event, key in ELEMENTS:
        if kind == "quiz":
            children.append(quiz_element(name, x, r, prefs, event))
        else:
            children.append(body_element(name, kind, x, r, colour, prefs, event))
    width = STRIP_RIGHT - STRIP_LEFT
    return {"name": "Strip", "id": "strip", "components": [
        {"type": "BoxCollider2D", "size": [rnd(width), 2 * STRIP_HALF_HEIGHT],
         "offset": [rnd((STRIP_LEFT + STRIP_RIGHT) / 2), 0]},
        {"type": "NavigableBackgroundMenu", "Background": "Background", "priority": 0, "swallowsTouch": False}],
        "children": children}


def canvas():
    labels = [label(e[0], e[7], e[3], e[1]) for e in ELEMENTS]
    planets = {"name": "ButtonPlanets", "layer": "UI", "components": [
        rt(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-28, -16], sizeDelta=[400, 150]),
        {"type": "Image", "sprite": "UI/ButtonPillSky", "imageType": "Sliced", "raycastTarget": True},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
        {"type": "Animator", "controller": "DefaultAssets/ButtonBase/ButtonBase"},
        {"type": "ButtonBase", "EventReleasedName": "evPlanetButtonPressed", "LocalizationKey": "planetario",
         "AudioPressed": "DefaultAssets/ButtonBase/pressed", "AudioReleased": "DefaultAssets/ButtonBase/released"},
        {"type": "ButtonPlanetsDisabler", "imRender": "Canvas/ButtonPlanets", "PrefsToCheck": "Quiz_Finale_Ok",
         "DarkButton": "#6A7090"}],
        "children": [{"name": "Caption", "layer": "UI", "components": [
            rt(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 9], sizeDelta=[-56, -40]),
            {"type": "Text", "text": "", "font": "Comfortaa", "fontStyle": "Bold", "fontSize": 46, "bestFit": True,
             "minSize": 40, "maxSize": 46, "color": "#FFFFFF", "alignment": "MiddleCenter",
             "raycastTarget": False}]}]}
    hint = {"name": "Hint", "layer": "UI", "components": [
        rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -40], sizeDelta=[1000, 70]),
        {"type": "Text", "text": "", "font": "Comfortaa", "fontStyle": "Bold", "fontSize": 44, "bestFit": True,
         "minSize": 40, "maxSize": 44, "color": "#B5F5EC", "alignment": "MiddleCenter", "raycastTarget": False},
        {"type": "LocalizedSingleText", "Key": "menu_hint"}]}
    description = {"name": "Description", "layer": "UI", "components": [
        rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 40], sizeDelta=[1200, 110]),
        {"type": "Text", "text": "", "font": "Comfortaa", "fontStyle": "Bold", "fontSize": 80, "bestFit": True,
         "minSize": 48, "maxSize": 80, "color": "#FFD34D", "alignment": "MiddleCenter", "raycastTarget": False}]}
    return {"name": "Canvas", "layer": "UI", "components": [rt(), {"type": "Canvas", "sortingOrder": 0}],
            "children": [
                {"name": "Labels", "layer": "UI",
                 "components": [rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])], "children": labels},
                hint, description,
                round_button("ButtonBack", "UI/ButtonBack", "evBackToPrevious", [0, 1], [28, -16]),
                planets]}


def scene():
    touchables = ["Strip"] + ["Strip/" + e[0] for e in ELEMENTS]
    return {"objects": [
        {"name": "SceneController", "components": [
            {"type": "ControllerMenu", "MainTheme": "OuterSpace", "Volume": 0.18,
             "Description": "Canvas/Description", "Structure": "Strip", "Background": "Background",
             "posizioni": return_positions()}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 5.4, "backgroundColor": "#0B1026"},
            {"type": "CameraSizeController"}, {"type": "AudioListener"}]},
        {"name": "Light", "rotation": [18, 38, 0], "components": [
            {"type": "Light", "color": "#FFF4DE", "intensity": 1.0, "ambient": [0.22, 0.24, 0.34]}]},
        background(),
        strip(),
        canvas(),
        {"name": "TouchDisabler", "components": [{"type": "TouchDisabler", "ToDisable": touchables}]},
        {"name": "BackHandler", "components": [{"type": "BackWithFade"}]},
    ]}


def main():
    text = json.dumps(scene(), indent=1, ensure_ascii=False)
    header = ("// \"Menu_Scene\": the solar-system strip.\n"
              "// Generated by tools/content/make_menu_scene.py; edit that script, not this file.\n")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(header + text + "\n")


if __name__ == "__main__":
    main()
