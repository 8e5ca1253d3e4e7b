#!/usr/bin/env python3
"""Adds the timed mountain course to the "Mountain" scene, beside its hunt: the switch that picks
one of the two at the start (it must come first in the scene), the course (a narrow ridge path
high above the valley with a finish at its end and a fall zone below it), and the course's own
canvas for `GameMaster1`. Running it again replaces what an earlier run added. From the root:
    python3 tools/mountain_course.py
"""
import json
import os

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "Mountain.json")
OURS = ("MountainCourse", "Course", "CourseCanvas", "CourseManager")
HUNT = ["GameManager", "Canvas", "Level1", "Level2", "Level3", "Level4", "Level5", "CreatureHealthProbe", "Vehicle", "VehicleCam"]
TOP = 10  # the path's surface, m above the valley floor

FULL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}


def text(name, anchor, pos, size, value, font=32, align="MiddleCenter"):
    return {"name": name, "components": [rect(anchor, pos, size),
                                         {"type": "Text", "text": value, "fontSize": font, "color": [1, 1, 1, 1], "alignment": align}]}


def button(name, pos, label, op):
    return {"name": name, "components": [rect([0.5, 0.5], pos, [260, 64]), {"type": "Image", "sprite": "sprites/button", "color": [1, 1, 1, 1]},
                                         {"type": "Button", "onClick": [{"target": "CourseManager", "component": "GameMaster1", "op": op}]}],
            "children": [text("Label", [0.5, 0.5], [0, 0], [260, 64], label, 28)]}


def panel(name, children, active=False):
    return {"name": name, "active": active, "components": [dict(FULL), {"type": "Image", "sprite": "sprites/panel", "color": [1, 1, 1, 1]}],
            "children": children}


def block(name, centre, size, mat="materials/rock"):
    return {"name": name, "position": centre, "components": [{"type": "MeshRenderer", "mesh": "Box", "material": mat},
                                                            {"type": "BoxCollider"}], "scale": size}


def course():
    # (centre x, centre z, size x, size z) of each stretch of the ridge, from the start to the finish.
    stretches = [(0, -160, 8, 8), (0, -146, 2.5, 20), (6, -136, 14.5, 2.5), (12, -122, 2.5, 28), (4, -108, 18.5, 2.5),
                 (-4, -96, 2.5, 24), (-4, -80, 8, 8)]
    path = [block(f"Path {i}", [x, TOP - 0.5, z], [sx, 1, sz], "materials/snow" if i in (0, len(stretches) - 1) else "materials/rock")
            for i, (x, z, sx, sz) in enumerate(stretches)]
    pillars = [block(f"Pillar {i}", [x, TOP / 2 - 0.5, z], [min(sx, sz, 4), TOP - 1, min(sx, sz, 4)])
               for i, (x, z, sx, sz) in enumerate(stretches[::2])]
    finish = {"name": "Finish", "position": [-4, TOP + 1.5, -80], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 6]},
        {"type": "CourseTrigger", "master": {"ref": "CourseManager", "component": "GameMaster1"}, "finish": True}],
        "children": [{"name": "Flag Pole", "position": [2.5, 1, 2.5], "scale": [0.12, 5, 0.12],
                      "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "materials/rock"}]},
                     {"name": "Flag", "position": [3.2, 3.1, 2.5], "scale": [1.4, 0.9, 0.05],
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "materials/deer"}]}]}
    # Anyone off the ridge lands in here, on the valley floor: the level is lost.
    fall = {"name": "Fall Zone", "position": [0, 2, -120], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [160, 4, 160]},
        {"type": "CourseTrigger", "master": {"ref": "CourseManager", "component": "GameMaster1"}, "finish": False}]}
    return {"name": "Course", "active": False, "children": [{"name": "Start", "position": [0, TOP + 1, -160]}] + path + pillars + [finish, fall]}


def canvas():
    play = {"name": "GamePlayPanel", "components": [dict(FULL)], "children": [
        text("Timer", [0.5, 1], [0, -40], [220, 60], "16:40", 40),
        text("DamageLabel", [0, 1], [110, -40], [180, 50], "Damage", 24, "MiddleRight"),
        text("Damage", [0, 1], [250, -40], [90, 50], "100", 32, "MiddleLeft"),
        text("Goal", [0.5, 1], [0, -90], [700, 40], "Reach the flag at the end of the ridge. Do not fall.", 24),
        {"name": "Pause", "components": [rect([1, 1], [-50, -50], [70, 70]), {"type": "Image", "sprite": "sprites/button", "color": [1, 1, 1, 1]},
                                         {"type": "Button", "onClick": [{"target": "CourseManager", "component": "GameMaster1", "op": "PausedHere"}]}],
         "children": [text("Label", [0.5, 0.5], [0, 0], [70, 70], "II", 30)]}]}
    pause = panel("PausePanel", [text("Title", [0.5, 0.5], [0, 200], [800, 90], "Paused", 56),
                                 text("ScoreLabel", [0.5, 0.5], [-60, 120], [200, 50], "Coins", 30, "MiddleRight"),
                                 text("Score", [0.5, 0.5], [150, 120], [200, 50], "0", 34, "MiddleLeft"),
                                 button("Resume", [0, 40], "Resume", "Resume"), button("Restart", [0, -40], "Restart", "Restart"),
                                 button("Menu", [0, -120], "Main menu", "MenuBack")])
    over = panel("GameOverPanel", [text("Title", [0.5, 0.5], [0, 200], [800, 90], "You fell", 56),
                                   button("Restart", [0, 40], "Try again", "Restart"), button("Menu", [0, -40], "Main menu", "MenuBack")])
    done = panel("LevelCompletPanel", [text("Title", [0.5, 0.5], [0, 200], [800, 90], "Level Complete", 56),
                                       button("Next", [0, 40], "Next level", "Next"), button("Menu", [0, -40], "Main menu", "MenuBack"),
                                       button("RateUs", [0, -120], "More games", "RateUS")])
    splash = {"name": "LoadingSplash", "components": [dict(FULL), {"type": "Image", "sprite": "sprites/splash", "color": [1, 1, 1, 1]}],
              "children": [text("Text", [0.5, 0.5], [0, 0], [500, 80], "Loading...", 44)]}
    return {"name": "CourseCanvas", "layer": 5, "active": False, "components": [{"type": "Canvas"}, dict(FULL)],
            "children": [play, pause, over, done, splash]}


def manager():
    return {"name": "CourseManager", "active": False, "components": [
        {"type": "GameMaster1", "GamePlayPanel": {"ref": "CourseCanvas/GamePlayPanel"}, "PausePanel": {"ref": "CourseCanvas/PausePanel"},
         "GameOverPanel": {"ref": "CourseCanvas/GameOverPanel"}, "LevelCompletPanel": {"ref": "CourseCanvas/LevelCompletPanel"},
         "LoadingSplash": {"ref": "CourseCanvas/LoadingSplash"},
         "TimerTex": {"ref": "CourseCanvas/GamePlayPanel/Timer", "component": "Text"},
         "damageText": {"ref": "CourseCanvas/GamePlayPanel/Damage", "component": "Text"},
         "scoreText": {"ref": "CourseCanvas/PausePanel/Score", "component": "Text"}},
        {"type": "AudioSource", "clip": "audio/desert_music", "playOnAwake": False, "loop": True, "volume": 0.7}]}


def switch():
    return {"name": "MountainCourse", "components": [{
        "type": "MountainCourse",
        "huntObjects": [{"ref": n} for n in HUNT],
        "courseObjects": [{"ref": n} for n in ("Course", "CourseCanvas", "CourseManager")],
        "player": {"ref": "Player", "component": "Transform"}, "start": {"ref": "Course/Start", "component": "Transform"},
        "master": {"ref": "CourseManager", "component": "GameMaster1"}}]}


def line(o):
    return "    " + json.dumps(o) + ",\n"


def main():
    # The scene file is laid out by hand and shared: the course goes in as whole lines, between the
    # first line of the object list and the list's end, so a rerun or a merge touches only them.
    with open(SCENE) as f:
        lines = f.readlines()
    keep = [l for l in lines if not any(l.startswith("    " + json.dumps({"name": n})[:-1] + ",") for n in OURS)]
    start = keep.index('  "objects": [\n') + 1
    end = next(i for i in range(len(keep) - 1, -1, -1) if keep[i] == "  ],\n")
    # The switch runs first, so the side that is switched off never wakes; the rest go at the end.
    body = keep[:start] + [line(switch())] + keep[start:end]
    last = body[-1].rstrip("\n")
    if not last.endswith(","):
        body[-1] = last + ",\n"
    tail = [line(course()), line(canvas()), "    " + json.dumps(manager()) + "\n"]
    with open(SCENE, "w") as f:
        f.writelines(body + tail + keep[end:])


if __name__ == "__main__":
    main()
