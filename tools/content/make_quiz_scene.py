#!/usr/bin/env python3
"""Writes the quiz scene and its animations:

  content/scenes/Quiz_Scene.scene
  content/resources/Quiz/Anim/*.anim, *.controller

    python3 tools/content/make_quiz_scene.py

Layout on the 1920x1080 design area, centred, so that a 4:3 screen (1440 wide)
shows all of it: the question card on top, four big answer cards in two rows,
the check button below; the score panel replaces them at the end. Texts come
from the quiz file and the language files.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
RES = ROOT / "content" / "resources"

NAVY = "#1B2450"
WHITE = "#FFFFFF"
FONT = "Comfortaa"
CLEAR_NAVY = [0.106, 0.141, 0.314, 0]   # question and answer texts start invisible: the fade brings them in


def rect(pos=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def text(name, pos, size, font_size, key=None, color=WHITE, align="MiddleCenter", content="", bold=True, upper=False):
    comps = [rect(pos, size),
             {"type": "Text", "font": FONT, "fontSize": font_size, "alignment": align, "color": color,
              "fontStyle": "Bold" if bold else "Normal", "wrap": True, "raycastTarget": False, "text": content}]
    if key:
        comps.append({"type": "LocalizedSingleText", "Key": key, "ToUpper": upper})
    return {"name": name, "layer": "UI", "components": comps}


def image(name, pos, size, sprite, color=WHITE, sliced=False, raycast=False, children=None, extra=None):
    img = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        img["imageType"] = "Sliced"
    obj = {"name": name, "layer": "UI", "components": [rect(pos, size), img] + (extra or [])}
    if children:
        obj["children"] = children
    return obj


def button_sounds():
    return [{"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
            {"type": "Animator", "controller": "DefaultAssets/ButtonBase/ButtonBase"}]


def answer(index, pos):
    name = f"Answer{index + 1}"
    label = text("Text", (0, 0), (720, 170), 50, color=CLEAR_NAVY)
    # The card's colour tells the answer's state, so its press only sinks it.
    sounds = [{"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Button"},
              {"type": "Animator", "controller": "Quiz/Anim/AnswerCard"}]
    return image(name, pos, (780, 190), "UI/PanelFlat", sliced=True, raycast=True, children=[label],
                 extra=sounds + [{
                     "type": "SingleAnswerButton",
                     "EventReleasedName": "evButtonAnswerReleased",
                     "ReleaseWithPointerOnMe": True,
                     "AudioPressed": "DefaultAssets/ButtonBase/pressed",
                     "TextComponent": f"Canvas/QuizPanel/{name}/Text",
                     "Normal": "#FFFFFF", "Selected": "#FFD34D", "Correct": "#4FD1A5", "Wrong": "#FF6B6B"}])


def pill(name, pos, size, sprite, event, key):
    label = text("Text", (0, 8), (size[0] - 80, size[1] - 40), 56, key=key, upper=True)
    return image(name, pos, size, sprite, sliced=True, raycast=True, children=[label],
                 extra=button_sounds() + [{
                     "type": "ButtonBase", "EventReleasedName": event,
                     "AudioPressed": "DefaultAssets/ButtonBase/pressed",
                     "AudioReleased": "DefaultAssets/ButtonBase/released"}])


ANSWER_POSITIONS = [(-410, 20), (410, 20), (-410, -200), (410, -200)]

STARS = [image(f"Star{i + 1}", (x, -120), (150, 150), "UI/StarOff", children=[
    image("Lit", (0, 0), (150, 150), "UI/StarOn", color=[1, 1, 1, 0], extra=[
        {"type": "Animator", "controller": "Quiz/Anim/Star"},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6, "label": "Star",
         "clip": "Quiz/Sounds/Star"},
        # The clip's sound event goes through the player: a bare "Play" would
        # also reach the Animator, which reads it as a state to play.
        {"type": "SoundPlayer"}])])
    for i, x in enumerate((-220, 0, 220))]

SCORE_PANEL = {
    "name": "ScorePanel", "layer": "UI", "active": False,
    "components": [rect((0, 0), (1920, 1080)), {"type": "CanvasGroup", "alpha": 0},
                   {"type": "Animator", "controller": "Quiz/Anim/ScorePanel"},
                   {"type": "ScorePanel", "BigText": "Canvas/ScorePanel/Card/BigText",
                    "SmallText": "Canvas/ScorePanel/Card/SmallText",
                    "Stars": ["Canvas/ScorePanel/Card/Star1/Lit", "Canvas/ScorePanel/Card/Star2/Lit",
                              "Canvas/ScorePanel/Card/Star3/Lit"],
                    "Lancetta": "Canvas/ScorePanel/Card/Dial/Needle",
                    "PlanetsUnlocked": "Canvas/ScorePanel/Card/PlanetsUnlocked"}],
    "children": [image("Card", (0, 0), (1300, 940), "UI/Panel", sliced=True, color="#2B3A67", raycast=True, children=[
        text("BigText", (0, 360), (1200, 130), 96, color="#FFD34D"),
        image("Dial", (0, 130), (520, 290), "Quiz/Dial", children=[
            image("Needle", (0, -115), (60, 440), "Quiz/Needle",
                  extra=[{"type": "Animator", "controller": "Quiz/Anim/Needle"}])]),
        *STARS,
        text("SmallText", (0, -270), (1180, 180), 44, bold=False),
        {"name": "PlanetsUnlocked", "layer": "UI", "active": False,
         "components": [rect((470, 330), (200, 200)), {"type": "Image", "sprite": "Planets/Icons/Saturn",
                                                         "raycastTarget": False, "preserveAspect": True},
                        {"type": "Animator", "controller": "Quiz/Anim/Unlocked"}]},
        pill("ButtonDone", (0, -410), (560, 160), "UI/ButtonPillSky", "evButtonQuizCompleteReleased", "quiz_done"),
    ])],
}

QUIZ_PANEL = {
    "name": "QuizPanel", "layer": "UI",
    "components": [rect((0, 0), (1920, 1080)),
                   {"type": "QuizPanelDissolver", "StartVisible": True}],
    "children": [
        image("QuestionCard", (0, 320), (1560, 270), "UI/Panel", sliced=True, color="#2B3A67",
              children=[text("Question", (0, 0), (1440, 230), 58, color=[1, 1, 1, 0])]),
        *[answer(i, p) for i, p in enumerate(ANSWER_POSITIONS)],
        pill("ButtonCheck", (0, -410), (600, 160), "UI/ButtonPillMint", "evButtonCheckReleased", "quiz_check"),
    ],
}

NO_QUESTIONS = {
    "name": "NoQuestions", "layer": "UI", "active": False,
    "components": [rect((0, 0), (1300, 520)),
                   {"type": "Image", "sprite": "UI/Panel", "imageType": "Sliced", "color": "#2B3A67",
                    "raycastTarget": True}],
    "children": [text("Message", (0, 0), (1180, 440), 52, key="quiz_unavailable")],
}

BACK = image("ButtonBack", (28, -16), (150, 150), "UI/ButtonBack", raycast=True, extra=button_sounds() + [{
    "type": "ButtonBase", "EventReleasedName": "evBackToPrevious",
    "AudioPressed": "DefaultAssets/ButtonBase/pressed", "AudioReleased": "DefaultAssets/ButtonBase/released"}])
BACK["components"][0].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]})

SCENE = {"objects": [
    {"name": "SceneController", "components": [
        {"type": "ControllerMainSceneQuiz", "MainTheme": "OuterSpace", "Volume": 0.18, "score": "Canvas/ScorePanel"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 5.4, "backgroundColor": "#0B1026"},
        {"type": "CameraSizeController"}, {"type": "AudioListener"}]},
    {"name": "Backdrop", "components": [
        {"type": "SpriteRenderer", "sprite": "Backgrounds/Starfield", "sortingOrder": -10}, {"type": "ScreenCover"}]},
    {"name": "QuizLogic", "components": [
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.7, "label": "Quiz"},
        {"type": "QuizAssociationsHolder"},
        {"type": "QuizHandler", "Associator": "QuizLogic", "NoQuestions": "Canvas/NoQuestions",
         "Correct": "Quiz/Sounds/Correct", "Wrong": "Quiz/Sounds/Wrong",
         "Success": "Quiz/Sounds/Success", "Fail": "Quiz/Sounds/Fail"},
        {"type": "ToggleHandler"},
        {"type": "UI_QuizController", "Question": "Canvas/QuizPanel/QuestionCard/Question",
         "Answers": [f"Canvas/QuizPanel/Answer{i}/Text" for i in range(1, 5)],
         "AnswerPanels": [f"Canvas/QuizPanel/Answer{i}" for i in range(1, 5)],
         "FadeMultiplier": 24, "Associator": "QuizLogic"},
        {"type": "ActivateOnEvent", "EventName": "evShowQuizScore", "Targets": ["Canvas/ScorePanel"]}]},
    {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}],
     "children": [QUIZ_PANEL, SCORE_PANEL, NO_QUESTIONS, BACK]},
]}

HEADER = """// "Quiz_Scene": one quiz of five questions (the quiz chosen on the menu), then
// the score panel. Generated by tools/content/make_quiz_scene.py; edit that
// script, not this file.
"""

ANIMS = {
    "AnswerCard.controller": {
        "parameters": [{"name": "PointerDown", "type": "bool", "default": False}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Pressed", "clip": "Quiz/Anim/AnswerPressed"},
                   {"name": "Released", "clip": "Quiz/Anim/AnswerReleased"}],
        "transitions": [
            {"from": "Any State", "to": "Pressed", "conditions": [{"parameter": "PointerDown", "mode": "true"}]},
            {"from": "Pressed", "to": "Released", "conditions": [{"parameter": "PointerDown", "mode": "false"}]},
            {"from": "Released", "to": "Idle", "exitTime": 1.0}]},
    "AnswerPressed.anim": {"length": 0.08, "loop": False, "curves": [
        {"property": "localScale", "interp": "smooth", "keys": [[0, [0.95, 0.95, 1]], [0.08, [0.94, 0.94, 1]]]}]},
    "AnswerReleased.anim": {"length": 0.24, "loop": False, "curves": [
        {"property": "localScale", "interp": "smooth",
         "keys": [[0, [0.94, 0.94, 1]], [0.1, [1.04, 1.04, 1]], [0.18, [0.99, 0.99, 1]], [0.24, [1, 1, 1]]]}]},
    "ScorePanel.controller": {"defaultState": "Appear", "states": [{"name": "Appear", "clip": "Quiz/Anim/ScoreAppear"}]},
    "ScoreAppear.anim": {"length": 0.45, "loop": False, "curves": [
        {"component": "CanvasGroup", "property": "alpha", "interp": "smooth", "keys": [[0, 0], [0.35, 1]]},
        {"property": "localScale", "interp": "smooth", "keys": [[0, [0.85, 0.85, 1]], [0.3, [1.03, 1.03, 1]], [0.45, [1, 1, 1]]]}]},
    "Star.controller": {"parameters": [{"name": "Activate", "type": "trigger"}], "defaultState": "Off",
                        "states": [{"name": "Off"}, {"name": "On", "clip": "Quiz/Anim/StarOn"}],
                        "transitions": [{"from": "Off", "to": "On",
                                         "conditions": [{"parameter": "Activate", "mode": "trigger"}]}]},
    "StarOn.anim": {"length": 0.4, "loop": False, "curves": [
        {"component": "Image", "property": "color.a", "keys": [[0, 0], [0.1, 1]]},
        {"property": "localScale", "interp": "smooth", "keys": [[0, [0.2, 0.2, 1]], [0.2, [1.35, 1.35, 1]], [0.4, [1, 1, 1]]]}],
        "events": [{"time": 0.0, "function": "PlayClip"}]},
    "Needle.controller": {"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Quiz/Anim/NeedleIdle"},
        {"name": "Score_3", "clip": "Quiz/Anim/NeedleScore3"},
        {"name": "Score_4", "clip": "Quiz/Anim/NeedleScore4"},
        {"name": "Score_5", "clip": "Quiz/Anim/NeedleScore5"}]},
    "NeedleIdle.anim": {"length": 1, "loop": False, "curves": [
        {"property": "localEulerAngles", "keys": [[0, [0, 0, 84]]]}]},
    "Unlocked.controller": {"defaultState": "Spin", "states": [{"name": "Spin", "clip": "Quiz/Anim/UnlockedSpin"}]},
    "UnlockedSpin.anim": {"length": 2.0, "loop": True, "curves": [
        {"property": "localScale", "interp": "smooth", "keys": [[0, [1, 1, 1]], [1.0, [1.12, 1.12, 1]], [2.0, [1, 1, 1]]]},
        {"property": "localEulerAngles", "interp": "smooth", "keys": [[0, [0, 0, -6]], [1.0, [0, 0, 6]], [2.0, [0, 0, -6]]]}]},
}
# The needle swings from the red end to the score, overshoots a little and settles.
for score, angle in ((3, -30), (4, -58), (5, -84)):
    ANIMS[f"NeedleScore{score}.anim"] = {"length": 1.2, "loop": False, "curves": [
        {"property": "localEulerAngles", "interp": "smooth",
         "keys": [[0, [0, 0, 84]], [0.8, [0, 0, angle - 8]], [1.0, [0, 0, angle + 3]], [1.2, [0, 0, angle]]]}]}


def main():
    (ROOT / "content" / "scenes" / "Quiz_Scene.scene").write_text(HEADER + json.dumps(SCENE, indent=1) + "\n", encoding="utf-8")
    anim = RES / "Quiz" / "Anim"
    anim.mkdir(parents=True, exist_ok=True)
    for name, body in ANIMS.items():
        comment = "// Generated by tools/content/make_quiz_scene.py; edit that script, not this file.\n"
        (anim / name).write_text(comment + json.dumps(body, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
