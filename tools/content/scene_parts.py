"""Pieces of scene data the scene generators share (standard library only):
an interface rectangle and the round button of the interface kit."""


def rt(**fields):
    """A RectTransform with the given fields."""
    d = {"type": "RectTransform"}
    d.update(fields)
    return d


def round_button(name, sprite, event, anchor, pos, size=150):
    """A round kit button pinned at `anchor` (also its pivot), `size` design
    pixels across, posting `event` when released, with the kit's sounds."""
    return {"name": name, "layer": "UI", "components": [
        rt(anchorMin=anchor, anchorMax=anchor, pivot=anchor, anchoredPosition=pos, sizeDelta=[size, size]),
        {"type": "Image", "sprite": sprite, "raycastTarget": True},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
        {"type": "Animator", "controller": "DefaultAssets/ButtonBase/ButtonBase"},
        {"type": "ButtonBase", "EventReleasedName": event,
         "AudioPressed": "DefaultAssets/ButtonBase/pressed", "AudioReleased": "DefaultAssets/ButtonBase/released"}]}
