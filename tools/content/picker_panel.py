"""The body picker of the comparison scenes, as scene data (imported by the
scene generators, e.g. tools/content/make_mass_scene.py):

    import picker_panel as pp
    picker = pp.picker(controller="SceneController", canvas="Canvas",
                       left_plate=(-5.0, -0.6), right_plate=(3.0, -0.6))
    canvas["children"] += picker.canvas_children      # list, drop areas, PlanetToMove (last: on top)
    scene["objects"] += picker.world_objects          # "LeftBox", "RightBox" (and "CenterBox" if asked)
    controller_component.update(picker.controller_fields)   # the ControllerScrollPanel fields

Coordinates: the camera shows the 1920 x 1080 design area at 100 design
pixels per world unit, centred on the world origin (CameraSizeController), so
a plate at world (x, y) lies at design point (100 x, 100 y) from the canvas
centre; the drop areas are placed there. The list sits inside the design
area, so it is whole at every aspect from 4:3 to 21:9.

Used by tools/content/make_mass_scene.py (the tests drive the picker there).

The icons are "Planets/Icons/<Body>", their templates "ComparePlanets/<Name>"
(tools/art/planets/make_templates.py), their colour exactly (1, 1, 1, 1): the
picker greys an icon to (1, 1, 1, 0.5) while its body is on a plate.
"""

from dataclasses import dataclass, field

# (template name, body, icon object name): codes 0..10 in order.
BODIES = [("SunWithoutEffects", "Sun", "Sun2D"), ("Mercury", "Mercury", "Mercury2D"),
          ("VenusWithout", "Venus", "Venus2D"), ("Earth", "Earth", "Earth2D"), ("Moon", "Moon", "Moon2D"),
          ("Mars", "Mars", "Mars2D"), ("Jupiter", "Jupiter", "Jupiter2D"), ("Saturn", "Saturn", "Saturn2D"),
          ("Uranus", "Uranus", "Uranus2D"), ("Neptune", "Neptune", "Neptune2D"), ("Pluto", "Pluto", "Pluto2D")]

PX_PER_UNIT = 100


@dataclass
class Picker:
    canvas_children: list = field(default_factory=list)
    world_objects: list = field(default_factory=list)
    controller_fields: dict = field(default_factory=dict)
    icon_paths: dict = field(default_factory=dict)   # body -> scene path of its icon
    list_path: str = ""


def _rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def picker(controller="SceneController", canvas="Canvas", left_plate=(-5.0, -0.6), right_plate=(3.0, -0.6),
           plate_scale=2.4, center_box=None, list_pos=(800, -40), list_size=(250, 900), icon_size=150,
           slot_size=200, icon_gap=16, drop_size=(640, 780), panel_sprite="Compare/ListFrame",
           panel_color="#FFFFFF", slot_sprite="Compare/ListSlot", delta_angle=35, templates=None):
    """The picker's objects and the controller's fields.

    left_plate / right_plate: world (x, y) of "LeftBox" / "RightBox" (copies are
    parented there, at plate_scale); center_box: None, or a dict of the scene
    object to use as "CenterBox" (its name is set to "CenterBox"). list_pos,
    list_size: design pixels from the canvas centre. Each icon (icon_size) sits
    on a slot (slot_size, slot_sprite; no slot when None). drop_size: the drop
    areas around each plate. templates: {body: template resource} in place of
    "ComparePlanets/<Name>" (same name, e.g. a copy on smaller maps).
    """
    p = Picker()
    p.list_path = f"{canvas}/PickerList"
    content_path = f"{p.list_path}/Viewport/Content"
    cell = max(icon_size, slot_size if slot_sprite else 0)
    step = cell + icon_gap
    content_height = icon_gap + step * len(BODIES)
    icons = []
    for i, (template, body, icon_name) in enumerate(BODIES):
        sprite = f"Planets/Icons/{body}"
        icon = {"name": icon_name, "layer": "UI", "components": [
            _rect((0, 0), (icon_size, icon_size)),
            {"type": "Image", "sprite": sprite, "color": [1, 1, 1, 1], "preserveAspect": True, "raycastTarget": True},
            {"type": "ItemDragHandler", "Controller": controller, "MainScroll": p.list_path, "Object2D": sprite,
             "Object3D": {"resource": (templates or {}).get(body, f"ComparePlanets/{template}")},
             "deltaAngle": delta_angle}]}
        slot_components = [_rect((0, -(icon_gap + i * step)), (cell, cell), anchorMin=[0.5, 1], anchorMax=[0.5, 1],
                                 pivot=[0.5, 1])]
        if slot_sprite:
            slot_components.append({"type": "Image", "sprite": slot_sprite, "raycastTarget": False})
        # The slot is the icon's parent: it draws behind it and never takes a touch.
        icons.append({"name": f"Slot{body}", "layer": "UI", "components": slot_components, "children": [icon]})
        path = f"{content_path}/Slot{body}/{icon_name}"
        p.icon_paths[body] = path
        p.controller_fields[icon_name] = path
    content = {"name": "Content", "layer": "UI", "components": [
        _rect((0, 0), (0, content_height), anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1])], "children": icons}
    viewport = {"name": "Viewport", "layer": "UI", "components": [
        _rect((0, 0), (-16, -16), anchorMin=[0, 0], anchorMax=[1, 1]), {"type": "RectMask2D"}],
        "children": [content]}
    p.canvas_children.append({"name": "PickerList", "layer": "UI", "components": [
        _rect(list_pos, list_size),
        # The panel takes the hits between icons, so a drag there scrolls too.
        {"type": "Image", "sprite": panel_sprite, "imageType": "Sliced", "color": panel_color, "raycastTarget": True},
        {"type": "ScrollRect", "content": content_path, "viewport": f"{p.list_path}/Viewport", "vertical": True,
         "horizontal": False, "movementType": "Elastic", "elasticity": 0.1, "inertia": True,
         "decelerationRate": 0.135, "scrollSensitivity": 60}], "children": [viewport]})

    # The drop areas: plain rectangles (no graphic, so they never stop a touch).
    for side, plate in (("Left", left_plate), ("Right", right_plate)):
        name = f"{side}Collider"
        p.canvas_children.append({"name": name, "layer": "UI", "components": [
            _rect((plate[0] * PX_PER_UNIT, plate[1] * PX_PER_UNIT), drop_size)]})
        p.controller_fields[name] = f"{canvas}/{name}"

    # The image under the finger: drawn last, never hit, hidden until a pull.
    p.canvas_children.append({"name": "PlanetToMove", "layer": "UI", "components": [
        _rect((0, 0), (int(icon_size * 1.2), int(icon_size * 1.2)), anchorMin=[0, 0], anchorMax=[0, 0]),
        {"type": "Image", "sprite": "Planets/Icons/Earth", "preserveAspect": True, "raycastTarget": False},
        {"type": "Mask", "showMaskGraphic": False}]})
    p.controller_fields["PlanetToMove"] = f"{canvas}/PlanetToMove"

    for side, plate in (("Left", left_plate), ("Right", right_plate)):
        name = f"{side}Box"
        p.world_objects.append({"name": name, "position": [plate[0], plate[1], 0],
                                "scale": [plate_scale] * 3, "components": []})
        p.controller_fields[name] = name
    if center_box is not None:
        box = dict(center_box)
        box["name"] = "CenterBox"
        p.world_objects.append(box)
        p.controller_fields["CenterBox"] = "CenterBox"
    return p


def camera_and_light(z=-100):
    """The comparison scenes' camera (orthographic, the design area at every
    aspect) and the light of the body models."""
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, z], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 5.4, "nearClipPlane": 0.3,
             "farClipPlane": 300, "backgroundColor": "#0B1026"},
            {"type": "CameraSizeController"}, {"type": "AudioListener"}]},
        {"name": "Light", "rotation": [20, 34, 0], "components": [
            {"type": "Light", "color": "#FFF4DE", "intensity": 1.0, "ambient": [0.2, 0.22, 0.3]}]},
    ]
