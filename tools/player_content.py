#!/usr/bin/env python3
"""Writes the on-foot player's content shared by the hunting scenes: the third-person character, the
vehicle's chase camera, the hunter's parking spot, the mode buttons on the hunt's HUD and the
hunter model's clips. The scenes hold short instance entries of these."""

import json
import os

from content_files import ROOT, material_in, write

FULL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
PAD = "sprites/driving/pad"
HUNTER_CLIPS = ["animations/hunter/idle", "animations/hunter/walk", "animations/hunter/run"]


def rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}


def label(text, size=24, color=(1, 1, 1, 1), name="Label"):
    return {"name": name, "components": [dict(FULL), {"type": "Text", "text": text, "fontSize": size, "color": list(color),
                                                       "alignment": "MiddleCenter"}]}


def button(name, anchor, pos, size, text, op):
    return {"name": name, "components": [rect(anchor, pos, size), {"type": "Image", "sprite": "sprites/button"},
                                         {"type": "Button", "onClick": [{"target": "PlayerModes", "component": "PlayerModeButtons", "op": op}]}],
            "children": [label(text, 22, (0.1, 0.07, 0.03, 1))]}


def pad(name, anchor, pos, text):
    return {"name": name, "components": [rect(anchor, pos, [130, 130]), {"type": "Image", "sprite": PAD}], "children": [label(text, 40)]}


def hint(text, line=0):
    """A line of the key help under the hunt's top bar; line 1 is the second line."""
    return {"name": "Keys" if line == 0 else f"Keys{line + 1}",
            "components": [rect([0.5, 1], [0, -96 - 28 * line], [1000, 30]),
                           {"type": "Text", "text": text, "fontSize": 20, "color": [1, 1, 1, 0.9], "alignment": "MiddleCenter"}]}


def safe_area(children):
    """Where a panel's controls and readouts sit: the screen less the strips banner adverts take."""
    return {"name": "Safe", "components": [dict(FULL), {"type": "BannerSafeArea"}], "children": children}


def weapon_line():
    """The weapon in hand and its rounds, bottom left."""
    return {"name": "Weapon", "components": [rect([0, 0], [240, 40], [440, 44]),
                                             {"type": "Text", "text": "", "fontSize": 26, "color": [1, 1, 1, 1], "alignment": "MiddleLeft"},
                                             {"type": "WeaponLine"}]}


def crosshair(camera=None):
    """The crosshair in the middle of the screen (never moved by the banners: shots go through the middle)."""
    c = {"template": "hud/Crosshair"}
    if camera:
        c["components"] = [{"type": "CrosssHairTransform", "camName": camera}]
    return c


def body(shadows):
    """The hunter's model, feet on the ground under a 2 m walker capsule centred on its object."""
    return {"name": "Body", "position": [0, -1, 0], "components": [
        {"type": "ModelRenderer", "model": "models/characters/hunter", "shadows": shadows},
        {"type": "Animation", "clip": HUNTER_CLIPS[0], "clips": HUNTER_CLIPS},
        {"type": "FPSBodyAnimator"}]}


def player_modes():
    base = "PlayerModes/VehicleCanvis/Safe/"
    vehicle = {"name": "VehicleCanvis", "components": [dict(FULL), {
        "type": "VehicleControls", "throttleButton": {"ref": base + "Throttle"}, "brakeButton": {"ref": base + "Brake"},
        "leftButton": {"ref": base + "Left"}, "rightButton": {"ref": base + "Right"}, "handbrakeButton": {"ref": base + "Handbrake"}}],
        "children": [safe_area([
            pad("Left", [0, 0], [100, 100], "<"), pad("Right", [0, 0], [250, 100], ">"),
            pad("Throttle", [1, 0], [-100, 110], "^"), pad("Brake", [1, 0], [-250, 100], "v"),
            pad("Handbrake", [1, 0], [-100, 260], "P"),
            button("GetOut", [1, 0.5], [-110, 150], [190, 64], "Get out  [F]", "GetOut"),
            button("ThirdPerson", [1, 0.5], [-110, 74], [190, 64], "3rd person  [G]", "ThirdPerson"),
            hint("W/S drive and brake   A/D steer   Space handbrake   F get out"),
            hint("Pad: Y get out", 1)])]}
    # Each on-foot panel has its own crosshair and weapon line: nothing of the shooting shows at the wheel.
    fps = {"name": "FPSPanel", "components": [dict(FULL)], "children": [crosshair(), safe_area([
        weapon_line(),
        button("GetIn", [1, 0.5], [-110, 150], [190, 64], "Get in  [F]", "GetIn"),
        button("ThirdPerson", [1, 0.5], [-110, 74], [190, 64], "3rd person  [G]", "ThirdPerson"),
        hint("WASD walk   Shift sprint   V crouch   Z/X lean   Q, 1-9 or wheel: weapon"),
        hint("C view (hold: look round, wheel: zoom)   F get in   Pad: Y get in, Back view, LB weapon", 1)])]}
    tps = {"name": "TPSPanel", "components": [dict(FULL)], "children": [crosshair("TPS/TPSCam"), safe_area([
        weapon_line(),
        button("GetIn", [1, 0.5], [-110, 150], [190, 64], "Get in  [F]", "GetIn"),
        button("FirstPerson", [1, 0.5], [-110, 74], [190, 64], "1st person  [G]", "FirstPerson"),
        hint("WASD walk   Shift run   mouse aim   click shoot   wheel zoom   Q or 1-9: weapon"),
        hint("F get in   Pad: Y get in, LB weapon", 1)])]}
    return {"name": "PlayerModes", "components": [dict(FULL), {"type": "PlayerModeButtons"}], "children": [vehicle, fps, tps]}


def character():
    """The third-person character: the hunter's body on its own walker, filmed over its shoulder; while it
    is played it holds the hunter's weapons and shoots from its shoulder at what the crosshair lies on."""
    return {"name": "TPS", "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
        {"type": "Rigidbody", "mass": 80, "isKinematic": True},
        {"type": "FPSWalker", "walkSpeed": 3.2, "sprintSpeed": 6.5, "bobHeight": 0, "bobPitch": 0, "bobRoll": 0},
        {"type": "FPSThirdPersonShooter", "view": {"ref": "TPS/TPSCam"}, "shoulder": {"ref": "TPS/Shoulder"},
         "muzzleFlash": {"ref": "TPS/Shoulder/MuzzleFlash"}, "viewOffset": [0.75, 0.45, 0], "clipMask": 1}],
        "children": [body("On"),
                     {"name": "Shoulder", "position": [0.22, 0.5, 0.1], "children": [
                         {"template": "weapons/MuzzleFlash", "position": [0.05, 0, 0.75], "scale": [2.5, 2.5, 2.5]}]},
                     {"name": "TPSCam", "position": [0.55, 1.0, -3.6], "components": [
                         {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 800, "depth": 1},
                         {"type": "AudioListener"}]}]}


def vehicle_cam():
    """Films the vehicle while the player drives; it carries the ears while it is on."""
    return {"name": "VehicleCam", "position": [0, 5, -10], "components": [
        {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 900, "depth": 1},
        {"type": "AudioListener"}, {"type": "VehicleCamera", "distance": 9, "height": 3.5}]}


def parking():
    """Where the hunter waits while the vehicle or the character is played: off the map, in a closed room of
    its own, so that its view meets a wall whichever way it faces and nothing out in the level sees it."""
    def wall(name, pos, size):
        return {"name": name, "position": pos, "components": [{"type": "BoxCollider", "size": size}]}
    return {"name": "HunterPark", "components": [], "children": [
        wall("Floor", [0, -1.6, 0], [8, 1, 8]), wall("Roof", [0, 3.5, 0], [8, 1, 8]),
        wall("North", [0, 1, 3.5], [8, 6, 1]), wall("South", [0, 1, -3.5], [8, 6, 1]),
        wall("East", [3.5, 1, 0], [1, 6, 8]), wall("West", [-3.5, 1, 0], [1, 6, 8]),
        {"name": "FPSSpawn"}]}


# Where each firearm's barrel ends, in the weapon's own frame (its model's barrel tip).
MUZZLES = {"HuntingRifle": 0.72, "ScopedRifle": 0.76, "SniperRifle": 0.96, "LeverCarbine": 0.6, "AssaultRifle": 0.55, "Smg": 0.34,
           "HeavyMachineGun": 1.0, "PumpShotgun": 0.68, "DoubleBarrel": 0.7}
HANDGUNS = {"Pistol": (0.07, 0.17), "MagnumRevolver": (0.07, 0.3)}


def muzzle_flash():
    """A shot's flash: a short burst of warm light and a glowing bloom at the barrel's end."""
    glow = material_in("weapons", "muzzle_flash", [1, 0.8, 0.45, 1], emission=[1, 0.7, 0.3, 1])
    return {"name": "MuzzleFlash", "active": False, "components": [
        {"type": "Light", "lightType": "Point", "color": [1, 0.78, 0.45, 1], "intensity": 3, "range": 7}],
        "children": [{"name": "Glow", "scale": [0.07, 0.07, 0.14], "components": [
            {"type": "MeshRenderer", "mesh": "Sphere", "material": glow, "shadows": "Off"}]}]}


def add_flash(name, pos):
    """Puts the flash on a weapon's template at its muzzle; running again leaves the template as it is."""
    path = f"templates/weapons/{name}.json"
    with open(os.path.join(ROOT, path)) as f:
        w = json.load(f)
    w["children"] = [c for c in w.get("children", []) if c.get("template") != "weapons/MuzzleFlash"]
    w["children"].append({"template": "weapons/MuzzleFlash", "position": pos})
    for c in w["components"]:
        if c["type"] == "FPSWeapon":
            c["muzzleFlash"] = {"ref": f"{name}/MuzzleFlash"}
    write(path, w)


def main():
    write("templates/weapons/MuzzleFlash.json", muzzle_flash())
    for name, z in MUZZLES.items():
        add_flash(name, [0, 0.01, z])
    for name, (y, z) in HANDGUNS.items():
        add_flash(name, [0, y, z])
    write("templates/player/PlayerModes.json", player_modes())
    write("templates/player/Character.json", character())
    write("templates/player/VehicleCam.json", vehicle_cam())
    write("templates/player/HunterPark.json", parking())
    for clip in ("idle", "walk", "run"):
        write(f"assets/animations/hunter/{clip}.json",
              {"type": "AnimationClip", "model": "models/characters/hunter", "animation": clip, "wrapMode": "Loop"})


if __name__ == "__main__":
    main()
