#!/usr/bin/env python3
"""Writes the mass comparison scene:

  content/scenes/Mass_Scene.scene

    python3 tools/content/make_mass_scene.py

A hanging balance in the middle of the 1920x1080 design area (100 design px
per world unit, the camera centred on the origin), the body picker's list on
the right, a counter under each pan (the body's name, "x" and its mass in
Earth masses) and a cancel button beside each counter. The bodies dropped on
the plates sit in the pans; BalanceBeam tilts the beam and hangs the pans
under them as the controller moves them.

Art and sound names are collected in ART and SOUNDS below, so that the scene's
own drawings can replace the stand-ins by name.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import picker_panel as pp  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONT = "Comfortaa"
WHITE = "#FFFFFF"

LEFT_PLATE = (-5.2, 0.45)
RIGHT_PLATE = (2.8, 0.45)
# The bodies grow to 1.1 (Saturn 0.9) under plates of this scale; the pans are
# drawn for a 1.1-unit body, so they take the same scale.
PLATE_SCALE = 1.2
PAN_SCALE = PLATE_SCALE
CENTRE_X = 0.5 * (LEFT_PLATE[0] + RIGHT_PLATE[0])
# From a body's centre up to its pan's hook (2.0 units at the pan's own scale).
BEAM_ABOVE = 2.0 * PAN_SCALE
PIVOT_Y = LEFT_PLATE[1] + BEAM_ABOVE
STAND_SCALE = 1.12  # the foot stands a little below the lowest pan's rim

ART = {
    "backdrop": "Mass/Background",
    "stand": "Mass/Stand",   # pivot on the hub, where the beam turns
    "beam": "Mass/Beam",     # hooks 4 units either side of its centre
    "pan": "Mass/Pan",       # pivot on the hook
    "cancel": "Compare/Cancel",
}
SOUNDS = {
    "release": "Compare/Sounds/Release",
    "delete": "Compare/Sounds/Cancel",
}


def rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def text(name, pos, size, font_size, content="", align="MiddleCenter", key=None, color=WHITE, bold=True):
    comps = [rect(pos, size),
             {"type": "Text", "font": FONT, "fontSize": font_size, "alignment": align, "color": color,
              "fontStyle": "Bold" if bold else "Normal", "wrap": True, "raycastTarget": False, "text": content}]
    if key:
        comps.append({"type": "LocalizedSingleText", "Key": key})
    return {"name": name, "layer": "UI", "components": comps}


def sprite(name, position, art, scale=1.0, order=0, components=None, children=None):
    o = {"name": name, "position": list(position), "scale": [scale, scale, 1], "components": [
        {"type": "SpriteRenderer", "sprite": ART[art], "sortingOrder": order}] + (components or [])}
    if children:
        o["children"] = children
    return o


def particles(name, position, shape, lifetime, color, rate, speed, size, gravity, rotation=None, local=False,
              **extra):
    ps = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "prewarm": True, "duration": 5,
          "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": color,
          "gravity": gravity, "rateOverTime": rate, "maxParticles": 400, "shape": shape,
          "simulationSpace": "Local" if local else "World", "blend": "Additive", "sortingOrder": 2,
          "colorOverLifetime": [{"time": 0, "color": "#FFFFFF00"}, {"time": 0.2, "color": "#FFFFFF"},
                                {"time": 1, "color": "#FFFFFF00"}],
          "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.0}]}
    ps.update(extra)
    o = {"name": name, "position": list(position), "components": [ps]}
    if rotation:
        o["rotation"] = rotation
    return o


def pan(side, plate):
    """A pan hanging from its hook, with the plate's two particle effects (BalanceBeam moves it)."""
    x, y = plate
    # Local units of the pan (its scale applies): the body's centre is 2 below the hook.
    return sprite(f"{side}Pan", (x, y + BEAM_ABOVE, 0.9), "pan", PAN_SCALE, 0, children=[
        # A slow ring of sparks round the body and a glitter rising from the bowl.
        particles(f"{side}Circle", (0, -2.0, -0.6), "Circle", 1.3, ["#9FD4FF", "#FFFFFF"], 36, 0.3,
                  [0.06, 0.14], [0, 0, 0], rotation=[80, 0, 0], local=True, shapeRadius=0.8,
                  shapeRadiusThickness=0.1),
        particles(f"{side}Rise", (0, -2.5, -0.6), "Box", 3.0, ["#FFE9A8", "#BFD9FF"], 12, 0.4, [0.05, 0.12],
                  [0, 0.04, 0], shapeBoxSize=[2.0, 0.1, 0.3]),
    ])


def cancel_button(side, at):
    event = f"evCancel{side}PosPressed"
    return {"name": f"Cancel{side}", "position": [at[0], at[1], -1], "components": [
        {"type": "SpriteRenderer", "sprite": ART["cancel"], "sortingOrder": 5, "enabled": False},
        {"type": "CircleCollider2D", "radius": 0.7},
        {"type": "TouchButtonDimension", "EventPressed": event, "enabled": False},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.5, "label": "Delete", "clip": SOUNDS["delete"]},
        {"type": "ActivateCancel", "ActivationEvent": f"evActivateCancel{side}", "DisableEvent": event,
         "sRender": f"Cancel{side}", "touch": f"Cancel{side}", "DeletePlanet": f"Cancel{side}"}]}


def counter(side, plate):
    """Name (and "x") under a pan, the number below it with the unit beside it."""
    x = plate[0] * pp.PX_PER_UNIT
    return [
        text(f"{side}NameText", (x, -372), (620, 110), 44),
        # The number ends just right of the plate's centre, the unit starts after it.
        text(f"{side}PercentageText", (x - 120, -468), (320, 84), 64, align="MiddleRight"),
        dict(text(f"{side}Unit", (x + 210, -470), (310, 84), 40, align="MiddleLeft", key="mass_unit", bold=False),
             active=False),
    ]


BACK = {"name": "ButtonBack", "layer": "UI", "components": [
    rect((28, -16), (150, 150), anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1]),
    {"type": "Image", "sprite": "UI/ButtonBack", "raycastTarget": True},
    {"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
    {"type": "Animator", "controller": "DefaultAssets/ButtonBase/ButtonBase"},
    {"type": "ButtonBase", "EventReleasedName": "evBackToPrevious",
     "AudioPressed": "DefaultAssets/ButtonBase/pressed", "AudioReleased": "DefaultAssets/ButtonBase/released"}]}


def scene():
    picker = pp.picker(controller="SceneController", canvas="Canvas", left_plate=LEFT_PLATE,
                       right_plate=RIGHT_PLATE, plate_scale=PLATE_SCALE, drop_size=(640, 760),
                       # the balance draws the Sun as small as the others: its map capped like theirs
                       templates={"Sun": "ComparePlanets/Small/SunWithoutEffects"})
    controller = {"type": "ControllerMass", "MainTheme": "OuterSpace", "Volume": 0.18,
                  "LeftNameText": "Canvas/LeftNameText", "LeftPercentageText": "Canvas/LeftPercentageText",
                  "RightNameText": "Canvas/RightNameText", "RightPercentageText": "Canvas/RightPercentageText",
                  "LeftCircleParticleSystem": "Balance/LeftPan/LeftCircle",
                  "RightCircleParticleSystem": "Balance/RightPan/RightCircle",
                  "LeftParticleSystem": "Balance/LeftPan/LeftRise",
                  "RightParticleSystem": "Balance/RightPan/RightRise",
                  "ReleasePlanets": "SceneController"}
    controller.update(picker.controller_fields)
    balance = {"name": "Balance", "components": [
        {"type": "BalanceBeam", "Controller": "SceneController", "Beam": "Balance/Beam",
         "LeftPan": "Balance/LeftPan", "RightPan": "Balance/RightPan", "beamAbove": BEAM_ABOVE}], "children": [
        sprite("Stand", (CENTRE_X, PIVOT_Y, 1.5), "stand", STAND_SCALE, -2),
        sprite("Beam", (CENTRE_X, PIVOT_Y, 1.2), "beam", 1.0, -1),
        pan("Left", LEFT_PLATE),
        pan("Right", RIGHT_PLATE),
    ]}
    # The hint shows until the first body is placed (the counters take its place).
    # Each unit shows with its plate's first body.
    hint_switches = [{"type": "ActivateOnEvent", "EventName": f"evActivateCancel{side}", "Targets": ["Canvas/Hint"],
                      "Active": False} for side in ("Left", "Right")]
    hint_switches += [{"type": "ActivateOnEvent", "EventName": f"evActivateCancel{side}",
                       "Targets": [f"Canvas/{side}Unit"], "Active": True} for side in ("Left", "Right")]
    canvas_children = ([text("Title", (CENTRE_X * pp.PX_PER_UNIT, 478), (580, 90), 50, key="mass_title")]
                       + counter("Left", LEFT_PLATE) + counter("Right", RIGHT_PLATE)
                       + [text("Hint", (CENTRE_X * pp.PX_PER_UNIT, -420), (1300, 110), 48, key="mass_hint")]
                       + [BACK] + picker.canvas_children)
    return {"objects": [
        {"name": "SceneController", "components": [
            controller,
            {"type": "AudioSource", "playOnAwake": False, "volume": 0.5, "label": "Release",
             "clip": SOUNDS["release"]}, *hint_switches]},
        *pp.camera_and_light(),
        {"name": "Backdrop", "position": [0, 0, 60], "components": [
            {"type": "SpriteRenderer", "sprite": ART["backdrop"], "sortingOrder": -10}, {"type": "ScreenCover"}]},
        balance,
        *picker.world_objects,
        cancel_button("Left", (LEFT_PLATE[0] - 3.0, -4.25)),
        cancel_button("Right", (RIGHT_PLATE[0] + 3.0, -4.25)),
        {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
         "children": canvas_children},
        {"name": "BackHandler", "components": [{"type": "BackWithFade"}]},
    ]}


HEADER = """// "Mass_Scene": the balance. Drag two bodies from the list onto the plates
// and see which is heavier. Generated by tools/content/make_mass_scene.py;
// edit that script, not this file.
"""


def main():
    (ROOT / "content" / "scenes" / "Mass_Scene.scene").write_text(
        HEADER + json.dumps(scene(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
