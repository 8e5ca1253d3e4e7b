#!/usr/bin/env python3
"""Writes the driving scenes: free roam ("FreeRoam", with its "Platforms"), the "Arena" and the
highway by day and by night. They share one driving screen (pads, horn, camera, options menu)
and one way of starting: the catalogue, then the spawner on the start spot. Run from the
repository root:
    python3 tools/driving_scenes.py
"""

import highway_world  # the highway's road chain, pools, traffic and coins

from content_files import write, material_in


def material(name, color, emission=None):
    return material_in("driving", name, color, emission)


def sprite(name, color):
    write(f"assets/sprites/driving/{name}.json", {"type": "Sprite", "color": color})
    return f"sprites/driving/{name}"


ASPHALT = material("asphalt", [0.18, 0.18, 0.2, 1])
GRASS = material("grass", [0.28, 0.5, 0.22, 1])
LINE = material("road_line", [0.95, 0.95, 0.9, 1])
CONCRETE = material("concrete", [0.62, 0.6, 0.57, 1])
RAMP = material("ramp", [0.85, 0.35, 0.1, 1])
PLATFORM = material("platform", [0.25, 0.45, 0.75, 1])
WALL = material("arena_wall", [0.75, 0.2, 0.2, 1])
SAND = material("arena_sand", [0.76, 0.66, 0.45, 1])
BUILDING = [material(f"building_{i}", c) for i, c in enumerate(
    [[0.55, 0.5, 0.45, 1], [0.4, 0.45, 0.55, 1], [0.65, 0.6, 0.5, 1], [0.35, 0.35, 0.38, 1]])]
WINDOW_LIT = material("window_lit", [0.95, 0.85, 0.5, 1], [0.7, 0.6, 0.3, 1])

PAD = sprite("pad", [1, 1, 1, 0.28])
PAD_DOWN = sprite("pad_strong", [1, 1, 1, 0.45])
SOUND_ON = sprite("sound_on", [0.3, 0.8, 0.35, 1])
SOUND_OFF = sprite("sound_off", [0.55, 0.55, 0.55, 1])


def rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}


FULL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def label(text, size=24, color=(1, 1, 1, 1)):
    return {"name": "Label", "components": [dict(FULL), {"type": "Text", "text": text, "fontSize": size, "color": list(color),
                                                          "alignment": "MiddleCenter"}]}


def button(name, anchor, pos, size, text, on_click, sprite_path="sprites/button", extra=None):
    comps = [rect(anchor, pos, size), {"type": "Image", "sprite": sprite_path}]
    if on_click is not None:
        comps.append({"type": "Button", "onClick": on_click})
    comps += extra or []
    return {"name": name, "components": comps, "children": [label(text)]}


def sound_button():
    """The pause menu's master-volume switch; its label says which way it is set."""
    b = button("Sound", [0.5, 0.5], [0, 30], [280, 70], "Sound: ON", [menu("EnableSound")], SOUND_ON)
    b["children"][0]["components"].append({"type": "SwitchLabel", "key": "PlayerVolume", "onText": "Sound: ON",
                                           "offText": "Sound: OFF", "absentIsOn": True})
    return b


def pad(name, anchor, pos, text):
    return {"name": name, "components": [rect(anchor, pos, [130, 130]), {"type": "Image", "sprite": PAD}],
            "children": [label(text, 40)]}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def menu(op, arg=None):
    return call("GameManager", "MenuHandlerGameplay", op, arg)


def hud(chase_camera, orbit=False):
    """The driving screen: pads and buttons on the gameplay canvas, and the options menu."""
    controls = {"name": "Controls", "components": [dict(FULL), {
        "type": "VehicleControls",
        "throttleButton": {"ref": "Canvas/Gameplay/Controls/Throttle"},
        "brakeButton": {"ref": "Canvas/Gameplay/Controls/Brake"},
        "leftButton": {"ref": "Canvas/Gameplay/Controls/Left"},
        "rightButton": {"ref": "Canvas/Gameplay/Controls/Right"},
        "handbrakeButton": {"ref": "Canvas/Gameplay/Controls/Handbrake"}}],
        "children": [pad("Left", [0, 0], [100, 100], "<"), pad("Right", [0, 0], [250, 100], ">"),
                     pad("Throttle", [1, 0], [-100, 110], "^"), pad("Brake", [1, 0], [-250, 100], "v"),
                     pad("Handbrake", [1, 0], [-100, 260], "P")]}
    horn = button("Horn", [1, 0], [-250, 250], [120, 70], "Horn", [call("Canvas/Gameplay/Horn", "ButtonSiren", "Horn")],
                  extra=[{"type": "ButtonSiren"}])
    gameplay_children = [controls, horn,
                         button("Options", [1, 1], [-60, -50], [90, 70], "II", [menu("OptionsMenu")]),
                         {"name": "Marker", "components": [rect([0.5, 0.5], [0, 0], [18, 18]),
                                                            {"type": "Image", "sprite": PAD_DOWN}, {"type": "Viewport"}]}]
    if chase_camera:
        gameplay_children.append(button("Camera", [1, 1], [-170, -50], [110, 70], "View",
                                        [call("Main Camera", "VehicleCamera", "ChangeCamera")]))
    if orbit:
        gameplay_children.append({"name": "Zoom", "components": [rect([0, 1], [140, -50], [220, 30]),
                                                                  {"type": "Image", "sprite": PAD},
                                                                  {"type": "Slider", "minValue": 15, "maxValue": 120,
                                                                   "value": 60}]})
        # The slider says what it does.
        gameplay_children.append({"name": "Zoom Label", "components": [rect([0, 1], [140, -82], [220, 26]),
                                                                        {"type": "Text", "text": "Zoom", "fontSize": 20,
                                                                         "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}]})
    options = {"name": "OptionsMenu", "active": False, "components": [dict(FULL), {"type": "Image", "sprite": "sprites/panel"}],
               "children": [
                   {"name": "Title", "components": [rect([0.5, 0.5], [0, 200], [400, 60]),
                                                    {"type": "Text", "text": "Paused", "fontSize": 40, "color": [1, 1, 1, 1],
                                                     "alignment": "MiddleCenter"}]},
                   button("Resume", [0.5, 0.5], [0, 110], [280, 70], "Resume", [menu("OptionsMenu")]),
                   sound_button(),
                   button("Reset", [0.5, 0.5], [0, -50], [280, 70], "Reset car", [menu("ResetCar")]),
                   button("Restart", [0.5, 0.5], [0, -130], [280, 70], "Restart", [menu("RestartScene")]),
                   button("Menu", [0.5, 0.5], [0, -210], [280, 70], "Main menu", [menu("MainMenu")]),
               ]}
    return {"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}, dict(FULL)], "children": [
        {"name": "Gameplay", "components": [dict(FULL)], "children": gameplay_children}, options]}


def game_manager():
    return {"name": "GameManager", "components": [{
        "type": "MenuHandlerGameplay",
        "gameplayCanvas": {"ref": "Canvas/Gameplay"},
        "optionsMenu": {"ref": "Canvas/OptionsMenu"},
        "soundSprite": {"ref": "Canvas/OptionsMenu/Sound", "component": "Image"},
        "soundsONSprite": SOUND_ON, "soundsOFFSprite": SOUND_OFF}]}


def solid(name, pos, size, mat, rot=None, mesh="Box"):
    o = {"name": name, "position": pos, "components": [{"type": "BoxCollider", "size": size}], "children": [
        {"name": "Mesh", "scale": size, "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}]}
    if rot:
        o["rotation"] = rot
    return o


def sun(night):
    if night:
        return {"name": "Sun", "rotation": [35, 40, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": [0.55, 0.6, 0.85, 1], "intensity": 0.25}]}
    return {"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"type": "Light", "lightType": "Directional", "color": [1, 0.96, 0.88, 1], "intensity": 1.1, "flare": True}]}


def render(night, fog_end=500):
    r = {"skybox": "materials/sky_night" if night else "materials/sky_day", "sun": {"ref": "Sun", "component": "Light"},
         "fog": True, "fogColor": [0.08, 0.09, 0.15, 1] if night else [0.75, 0.82, 0.9, 1], "fogStart": 60, "fogEnd": fog_end}
    if night:
        r["ambient"] = [0.06, 0.06, 0.1, 1]
    return r


def chase_rig(highway=False, start=(0, 5, -10)):
    cam = {"type": "VehicleCamera"}
    if highway:
        cam["highwayCam"] = True
    # The highway form never turns the camera: the rig's own pitch looks down at the road ahead.
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(start), "rotation": [38 if highway else 15, 0, 0],
            "components": [
        {"type": "Camera", "fieldOfView": 50, "farClipPlane": 1500}, {"type": "AudioListener"}, {"type": "FlareLayer"}, cam]}


def driving_scene(name, game_type, day_type, world, spawn_pos, camera, extra=None, fog_end=500, layers=None):
    night = day_type == "night"
    objects = [sun(night), camera, {"name": "Vehicles", "components": [{"type": "VehicleList"}]}]
    objects += world
    objects += extra or []
    objects += [
        {"name": "VehicleSpawner", "position": spawn_pos, "components": [
            {"type": "SceneVehicleSpawner", "_gameType": game_type, "_dayType": day_type}]},
        game_manager(),
        hud(chase_camera=camera["components"][-1]["type"] == "VehicleCamera", orbit=game_type == "arenaMode"),
    ]
    scene = {"objects": objects, "render": render(night, fog_end)}
    if layers:
        scene["layers"] = layers
    write(f"scenes/{name}.json", scene)


def free_roam():
    world = [solid("Ground", [0, -0.5, 0], [600, 1, 600], GRASS)]
    # A loop of road around the town and two crossing avenues.
    for i, (pos, size) in enumerate([([0, 0.01, 0], [12, 0.02, 400]), ([0, 0.011, 0], [400, 0.02, 12]),
                                     ([0, 0.012, 190], [400, 0.02, 12]), ([0, 0.012, -190], [400, 0.02, 12]),
                                     ([190, 0.013, 0], [12, 0.02, 400]), ([-190, 0.013, 0], [12, 0.02, 400])]):
        world.append({"name": f"Road {i}", "position": pos, "scale": size,
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": ASPHALT}]})
    k = 0
    for x in (-120, -60, 60, 120):
        for z in (-120, -60, 60, 120):
            h = 8 + (k * 7) % 22
            world.append(solid(f"Building {k}", [x, h / 2, z], [26, h, 26], BUILDING[k % 4]))
            k += 1
    for i, (pos, rot) in enumerate([([30, 0.9, 40], [-12, 0, 0]), ([-30, 0.9, -50], [-12, 180, 0]), ([150, 0.9, 150], [-12, 90, 0])]):
        world.append(solid(f"Ramp {i}", pos, [8, 0.5, 12], RAMP, rot))
    # Raised decks linked by ramps; a helicopter lands on open ground instead, so they are cleared for it.
    platforms = {"name": "Platforms", "children": [
        solid("Deck A", [-90, 3, 160], [30, 1, 30], PLATFORM),
        solid("Deck B", [90, 5, -160], [30, 1, 30], PLATFORM),
        solid("Ramp A", [-90, 1.4, 136], [10, 0.5, 22], PLATFORM, [-15, 0, 0]),
        solid("Ramp B", [90, 2.4, -136], [10, 0.5, 24], PLATFORM, [-24, 180, 0]),
    ]}
    world.append(platforms)
    world += [highway_world.pickups(), highway_world.coins_hud()]
    driving_scene("FreeRoam", "freeRoamMode", "day", world, [0, 0.1, -20], chase_rig(start=(0, 5, -30)))


def arena():
    world = [solid("Ground", [0, -0.5, 0], [160, 1, 160], SAND)]
    for i, (pos, size) in enumerate([([0, 2, 60], [122, 4, 2]), ([0, 2, -60], [122, 4, 2]),
                                     ([60, 2, 0], [2, 4, 122]), ([-60, 2, 0], [2, 4, 122])]):
        world.append(solid(f"Wall {i}", pos, size, WALL))
    for i, (pos, rot) in enumerate([([0, 0.9, 25], [-14, 0, 0]), ([0, 0.9, -25], [-14, 180, 0]),
                                    ([25, 0.9, 0], [-14, 90, 0]), ([-25, 0.9, 0], [-14, 270, 0])]):
        world.append(solid(f"Ramp {i}", pos, [8, 0.5, 12], RAMP, rot))
    world.append({"name": "Center", "position": [0, 0, 0]})
    # The arena is filmed from an orbit over its centre: drag to turn it, the slider zooms.
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 40, -60], "rotation": [35, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 55, "farClipPlane": 800}, {"type": "AudioListener"}, {"type": "FlareLayer"},
        {"type": "CamOrbit", "target": {"ref": "Center"}, "ZoomSlider": {"ref": "Canvas/Gameplay/Zoom", "component": "Slider"}}]}
    driving_scene("Arena", "arenaMode", "day", world, [0, 0.1, 8], camera)


def highway(name, night):
    length = 4000
    world = [solid("Ground", [0, -0.5, length / 2 - 200], [400, 1, length + 400], GRASS),
             solid("Road", [0, -0.45, length / 2 - 200], [24, 1, length + 400], ASPHALT)]
    world[1]["position"][1] = -0.49
    for i in range(-1, 2, 2):
        world.append({"name": f"Lane Line {i}", "position": [i * 4, 0.02, length / 2 - 200], "scale": [0.25, 0.02, length + 400],
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": LINE}]})
    for i in range(0, length, 120):
        for side in (-1, 1):
            h = 10 + (i // 120 * 7 + side) % 25
            block = solid(f"Block {i} {side}", [side * 40, h / 2, i], [24, h, 40], BUILDING[(i // 120 + side) % 4])
            if night:
                block["children"].append({"name": "Windows", "position": [side * -12.05, 0, 0], "scale": [0.05, h * 0.7, 34],
                                          "components": [{"type": "MeshRenderer", "mesh": "Box", "material": WINDOW_LIT}]})
            world.append(block)
    extra = [{"name": "HighwayHandler", "components": [{"type": "HighwayHandler", "trafficCarsLayer": 256}]}]
    extra += highway_world.objects(night)
    driving_scene(name, "highwayMode", "night" if night else "day", world, [0, 0.1, 0],
                  chase_rig(highway=True, start=(0, 7.5, -6.5)), extra, fog_end=350 if night else 700,
                  layers={"TrafficCar": 8})


free_roam()
arena()
highway_world.write_templates()
highway("Town_Highway", False)
highway("Town_Highway_Night", True)
