#!/usr/bin/env python3
"""Writes the player's vehicles and what dresses them: the eleven templates under
content/templates/PlayerVehicles/, the "LightShaft" template, their materials and sounds.

Each vehicle is built from a row of the table below (body, cabin, wheels, handling and a few
extras), so that all of them share one wiring of wheel colliders, lights, trails and the
controller, and differ in shape, colour and feel. Run from the repository root:
    python3 tools/vehicle_content.py
"""

from content_files import write, material_in
G = 9.81


def material(name, color, emission=None):
    return material_in("vehicles", name, color, emission)


def box(name, pos, size, mat, rot=None, mesh="Box"):
    o = {"name": name, "position": pos, "scale": size,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}
    if rot:
        o["rotation"] = rot
    return o


# Shared materials.
TYRE = material("tyre", [0.08, 0.08, 0.08, 1])
RIM = material("rim", [0.7, 0.7, 0.72, 1])
GLASS = material("glass", [0.15, 0.22, 0.3, 1])
HEADLAMP = material("headlamp", [1, 1, 0.9, 1], [0.9, 0.9, 0.75, 1])
TAILLAMP = material("taillamp", [0.8, 0.05, 0.05, 1], [0.5, 0, 0, 1])
SIREN_RED = material("siren_red", [1, 0.1, 0.1, 1], [0.8, 0, 0, 1])
SIREN_BLUE = material("siren_blue", [0.1, 0.3, 1, 1], [0, 0.1, 0.8, 1])
CHROME = material("chrome", [0.85, 0.85, 0.9, 1])
BLACK = material("black", [0.05, 0.05, 0.06, 1])
SHAFT = material("light_shaft", [1, 0.95, 0.7, 0.12], [0.5, 0.45, 0.3, 1])

for name, tone, length in [("engine", 70, 1.0), ("skid", 900, 0.8), ("horn", 420, 0.6), ("rotor", 28, 1.0)]:
    write(f"assets/audio/vehicles/{name}.json", {"type": "AudioClip", "length": length, "tone": tone})


# One row per vehicle: shape (body w,h,l; cabin w,h,l and z offset), wheels (radius, track, base),
# handling (mass kg, torque N·m, top speed km/h, steer degrees), camera (distance, height) and
# colours. Extras add the parts that make each recognisable.
VEHICLES = [
    dict(name="Travis", kind="sedan", color=[0.15, 0.35, 0.8, 1], body=[1.8, 0.6, 4.4], cabin=[1.6, 0.55, 2.2, -0.2],
         r=0.34, track=1.55, base=2.7, mass=1250, torque=2000, top=170, steer=34, cam=[6.5, 2.6]),
    dict(name="Rebel", kind="muscle", color=[0.75, 0.08, 0.06, 1], body=[1.95, 0.55, 4.8], cabin=[1.6, 0.45, 1.8, -0.5],
         r=0.36, track=1.7, base=2.9, mass=1500, torque=3200, top=200, steer=30, cam=[7, 2.5], stripes=True),
    dict(name="PD", kind="police", color=[0.95, 0.95, 0.97, 1], body=[1.85, 0.6, 4.6], cabin=[1.65, 0.55, 2.3, -0.2],
         r=0.35, track=1.6, base=2.8, mass=1400, torque=2600, top=190, steer=33, cam=[7, 2.7], siren="siren"),
    dict(name="Sahin", kind="suv", color=[0.12, 0.35, 0.2, 1], body=[2.0, 0.9, 4.7], cabin=[1.85, 0.75, 3.0, -0.4],
         r=0.42, track=1.7, base=2.9, mass=2000, torque=3400, top=165, steer=32, cam=[8, 3.2]),
    dict(name="Chief", kind="pickup", color=[0.9, 0.45, 0.08, 1], body=[2.0, 0.8, 5.3], cabin=[1.85, 0.75, 1.7, 0.7],
         r=0.42, track=1.7, base=3.3, mass=2100, torque=3500, top=160, steer=32, cam=[8.5, 3.2], bed=True),
    dict(name="Iceberg", kind="truck", color=[0.55, 0.75, 0.95, 1], body=[2.4, 0.7, 7.5], cabin=[2.3, 1.5, 1.9, 2.5],
         r=0.5, track=2.0, base=4.6, mass=5000, torque=9000, top=120, steer=30, cam=[12, 5], cargo=True),
    dict(name="Monster", kind="monster", color=[0.45, 0.1, 0.6, 1], body=[2.3, 0.8, 4.4], cabin=[1.9, 0.7, 2.0, -0.2],
         r=0.85, track=2.5, base=3.0, mass=3200, torque=9000, top=140, steer=30, cam=[10, 4.5], clearance=0.6),
    dict(name="Medic", kind="ambulance", color=[0.97, 0.97, 0.97, 1], body=[2.2, 0.8, 5.6], cabin=[2.1, 1.5, 3.4, -1.0],
         r=0.42, track=1.85, base=3.5, mass=3000, torque=5200, top=150, steer=30, cam=[10, 4], siren="flash", redcross=True),
    dict(name="Chopper", kind="helicopter", color=[0.95, 0.78, 0.1, 1], cam=[11, 4.5]),
    dict(name="Bull", kind="offroad", color=[0.62, 0.56, 0.38, 1], body=[1.95, 0.85, 4.3], cabin=[1.8, 0.8, 2.4, -0.4],
         r=0.45, track=1.65, base=2.6, mass=1900, torque=3400, top=150, steer=35, cam=[7.5, 3.2], bullbar=True),
    dict(name="Tiger", kind="sports", color=[0.35, 0.85, 0.15, 1], body=[1.9, 0.45, 4.3], cabin=[1.4, 0.4, 1.5, -0.3],
         r=0.33, track=1.65, base=2.6, mass=1300, torque=3000, top=250, steer=30, cam=[6, 2.2], spoiler=True),
]

SUSPENSION = 0.3


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def lights(v, root, front_z, rear_z, lamp_y, half_w):
    """Head lights, brake lights and their lamps, one side under Lights/Left, the other under
    Lights/Right, so that every "Head light" and "Brake Light" has its own path."""
    sides = []
    for side, x in (("Left", -half_w + 0.3), ("Right", half_w - 0.3)):
        sides.append({"name": side, "children": [
            {"name": "Head light", "position": [x, lamp_y, front_z], "components": [
                {"type": "Light", "lightType": "Spot", "color": [1, 0.96, 0.85, 1], "intensity": 1, "range": 40,
                 "spotAngle": 50, "flare": True}],
             "children": [box("Lamp", [0, 0, 0], [0.35, 0.18, 0.05], HEADLAMP)]},
            {"name": "Brake Light", "position": [x, lamp_y, rear_z], "rotation": [0, 180, 0], "components": [
                {"type": "Light", "lightType": "Point", "color": [1, 0.05, 0.02, 1], "intensity": 0, "range": 6}],
             "children": [box("Lamp", [0, 0, 0], [0.35, 0.15, 0.05], TAILLAMP)]},
        ]})
    return {"name": "Lights", "children": sides}


def siren_bar(root, y, z, width):
    return {"name": "Siren", "position": [0, y, z], "children": [
        {"name": "Red", "position": [-width / 4, 0, 0], "components": [
            {"type": "Light", "lightType": "Point", "color": [1, 0.1, 0.1, 1], "intensity": 0, "range": 12}],
         "children": [box("Lamp", [0, 0, 0], [width / 2, 0.14, 0.3], SIREN_RED)]},
        {"name": "Blue", "position": [width / 4, 0, 0], "components": [
            {"type": "Light", "lightType": "Point", "color": [0.1, 0.3, 1, 1], "intensity": 0, "range": 12}],
         "children": [box("Lamp", [0, 0, 0], [width / 2, 0.14, 0.3], SIREN_BLUE)]},
    ]}


def car(v):
    name = v["name"]
    paint = material(name.lower(), v["color"])
    w, h, l = v["body"]
    cw, ch, cl, cz = v["cabin"]
    r, base = v["r"], v["base"]
    track = max(v["track"], w - 0.2)  # the tyres stand just proud of the body's sides
    # The origin is where the vehicle stands on the ground; the wheels hang from mounts at
    # the height that leaves them resting half-way through their travel.
    mount_y = r + SUSPENSION * 0.5
    floor = mount_y - 0.05 + v.get("clearance", 0)
    body_y = floor + h / 2
    cabin_y = floor + h + ch / 2
    mass = v["mass"]
    per_wheel = mass * G / 4
    spring = per_wheel / (SUSPENSION * 0.3)           # the static load uses 30 % of the travel beyond rest
    damper = 1.2 * (spring * mass / 4) ** 0.5         # a little above critical for a quarter of the body

    wheels = []
    for wname, x, z in (("FL", -track / 2, base / 2), ("FR", track / 2, base / 2),
                        ("RL", -track / 2, -base / 2), ("RR", track / 2, -base / 2)):
        wheels.append({"name": wname, "position": [x, mount_y, z], "components": [
            {"type": "WheelCollider", "radius": r, "suspensionDistance": SUSPENSION, "suspensionSpring": round(spring),
             "suspensionDamper": round(damper), "mass": round(20 * r / 0.35)}],
            "children": [{"name": "Model", "children": [
                box("Tyre", [0, 0, 0], [2 * r, 0.13 if r < 0.6 else 0.3, 2 * r], TYRE, rot=[0, 0, 90], mesh="Cylinder"),
                box("Rim", [0.02 if x > 0 else -0.02, 0, 0], [1.2 * r, 0.15 if r < 0.6 else 0.31, 1.2 * r], RIM,
                    rot=[0, 0, 90], mesh="Cylinder")]}]})

    parts = [box("Body", [0, body_y, 0], [w, h, l], paint),
             box("Cabin", [0, cabin_y, cz], [cw, ch, cl], GLASS if v["kind"] in ("sports",) else paint)]
    if v["kind"] not in ("truck", "ambulance"):
        parts.append(box("Windscreen", [0, cabin_y, cz + cl / 2 + 0.01], [cw * 0.92, ch * 0.8, 0.04], GLASS))
        parts.append(box("Rear Window", [0, cabin_y, cz - cl / 2 - 0.01], [cw * 0.9, ch * 0.7, 0.04], GLASS))
        parts.append(box("Side Windows", [0, cabin_y + ch * 0.05, cz], [cw + 0.02, ch * 0.6, cl * 0.85], GLASS))
    if v["kind"] == "truck":
        parts[1]["position"] = [0, floor + h + ch / 2, cz]
        parts.append(box("Windscreen", [0, floor + h + ch * 0.65, cz + cl / 2 + 0.01], [cw * 0.9, ch * 0.4, 0.04], GLASS))
    if v.get("stripes"):
        for x in (-0.25, 0.25):
            parts.append(box(f"Stripe {'L' if x < 0 else 'R'}", [x, floor + h + 0.005, 0], [0.22, 0.02, l * 0.98], BLACK))
    if v.get("bed"):
        parts.append(box("Bed", [0, floor + h + 0.2, -l / 2 + 1.3], [w * 0.98, 0.4, 2.4], paint))
        parts.append(box("Bed Floor", [0, floor + h + 0.03, -l / 2 + 1.3], [w * 0.9, 0.05, 2.3], BLACK))
    if v.get("cargo"):
        parts.append(box("Cargo", [0, floor + h + 1.3, -1.0], [w, 2.6, 5.2], material("iceberg_cargo", [0.92, 0.92, 0.9, 1])))
    if v.get("bullbar"):
        for x in (-0.5, 0.5):
            parts.append(box(f"Bar {'L' if x < 0 else 'R'}", [x, body_y + 0.1, l / 2 + 0.2], [0.08, 0.45, 0.08], CHROME,
                             mesh="Cylinder"))
        parts.append(box("Bar Top", [0, body_y + 0.5, l / 2 + 0.2], [0.08, w * 0.4, 0.08], CHROME, rot=[0, 0, 90],
                         mesh="Cylinder"))
        parts.append(box("Spare", [0, body_y + 0.1, -l / 2 - 0.15], [0.8, 0.12, 0.8], TYRE, rot=[90, 0, 0], mesh="Cylinder"))
    if v.get("spoiler"):
        parts.append(box("Spoiler", [0, floor + h + 0.3, -l / 2 + 0.2], [w * 0.95, 0.05, 0.35], BLACK))
        for x in (-0.6, 0.6):
            parts.append(box(f"Strut {'L' if x < 0 else 'R'}", [x, floor + h + 0.15, -l / 2 + 0.2], [0.05, 0.3, 0.1], BLACK))
    if v.get("redcross"):
        cross = material("medic_cross", [0.85, 0.05, 0.05, 1])
        for x in (-w / 2 - 0.01, w / 2 + 0.01):
            parts.append(box("Cross V", [x, cabin_y, cz], [0.03, 0.9, 0.3], cross))
            parts.append(box("Cross H", [x, cabin_y, cz], [0.03, 0.3, 0.9], cross))
        parts.append(box("Stripe", [0, body_y, 0], [w + 0.02, 0.15, l + 0.02], cross))
    if v["kind"] == "police":
        parts.append(box("Doors", [0, body_y, -0.1], [w + 0.02, h * 0.7, 2.0], BLACK))

    children = [{"name": "Model", "children": parts},
                {"name": "Wheels", "children": wheels},
                lights(v, name, l / 2 + 0.02, -l / 2 - 0.02, body_y + 0.1, w / 2),
                {"name": "Trails", "children": [
                    {"name": side, "position": [x, 0.05, -base / 2 - r], "components": [{"type": "TrailRenderer"}]}
                    for side, x in (("Left", -track / 2), ("Right", track / 2))]},
                {"name": "COM", "position": [0, floor + h * 0.2, 0.05]},
                {"name": "Sounds", "components": []}]
    siren = v.get("siren")
    if siren:
        children.append(siren_bar(name, cabin_y + ch / 2 + 0.08, cz, cw * 0.9))

    wheel = lambda n: ref(f"{name}/Wheels/{n}", "WheelCollider")
    controller = {
        "type": "CarController",
        "frontWheels": [wheel("FL"), wheel("FR")],
        "rearWheels": [wheel("RL"), wheel("RR")],
        "wheelModels": [ref(f"{name}/Wheels/{n}/Model", "Transform") for n in ("FL", "FR", "RL", "RR")],
        "driveFront": v["kind"] in ("suv", "offroad", "monster", "pickup"),
        "driveRear": True,
        "engineTorque": v["torque"],
        "reverseTorque": round(v["torque"] * 0.6),
        "maxSpeed": v["top"],
        "brakeTorque": round(mass * 1.6),
        "handbrakeTorque": round(mass * 3.5),
        "steerAngle": v["steer"],
        "highSpeedSteerAngle": 6,
        "highSpeedSteerAngleAtSpeed": 100,
        "antiRoll": round(mass * 6),
        "engineSound": ref(f"{name}/Sounds/Engine", "AudioSource"),
        "skidSound": ref(f"{name}/Sounds/Skid", "AudioSource"),
        "hornSound": ref(f"{name}/Sounds/Horn", "AudioSource"),
        "brakeLights": [ref(f"{name}/Lights/{s}/Brake Light", "Light") for s in ("Left", "Right")],
    }
    sounds = next(c for c in children if c["name"] == "Sounds")
    sounds["children"] = [
        {"name": "Engine", "components": [{"type": "AudioSource", "clip": "audio/vehicles/engine", "loop": True,
                                           "playOnAwake": False, "spatialBlend": 1, "volume": 0.5}]},
        {"name": "Skid", "components": [{"type": "AudioSource", "clip": "audio/vehicles/skid", "loop": True,
                                         "playOnAwake": False, "spatialBlend": 1, "volume": 0}]},
        {"name": "Horn", "components": [{"type": "AudioSource", "clip": "audio/vehicles/horn", "playOnAwake": False,
                                         "spatialBlend": 1}]},
    ]
    del sounds["components"]
    components = [
        {"type": "Rigidbody", "mass": mass, "drag": 0.02, "angularDrag": 0.5},
        {"type": "BoxCollider", "size": [w, h, l], "center": [0, body_y, 0]},
        {"type": "BoxCollider", "size": [cw, ch, cl], "center": [0, cabin_y, cz]},
        controller,
        {"type": "VehicleCameraConfig", "distance": v["cam"][0], "height": v["cam"][1], "reverseCam": True},
        {"type": "SetCOM", "COM": ref(f"{name}/COM", "Transform")},
    ]
    if siren == "siren":
        components.append({"type": "LightsSiren", "sirenOn": True, "flashLightsOn": False,
                           "lightGroup1": [ref(f"{name}/Siren/Red", "Light")],
                           "lightGroup2": [ref(f"{name}/Siren/Blue", "Light")],
                           "headLights": [ref(f"{name}/Lights/{s}/Head light", "Light") for s in ("Left", "Right")]})
    if siren == "flash":
        components.append({"type": "LightsSiren", "sirenOn": False, "flashLightsOn": True,
                           "lightGroup1": [ref(f"{name}/Siren/Red", "Light"), ref(f"{name}/Siren/Blue", "Light")],
                           "lightGroup2": [], "headLights": []})
    return {"name": name, "tag": "Player", "components": components, "children": children}


def chopper(v):
    name = v["name"]
    paint = material(name.lower(), v["color"])
    r = 0.12
    mount_y = r + SUSPENSION * 0.5
    skid_y = r
    mass = 1800
    per_wheel = mass * G / 4
    spring = per_wheel / (SUSPENSION * 0.3)
    damper = 1.5 * (spring * mass / 4) ** 0.5
    hull_y = 1.5
    wheels = []
    for wname, x, z in (("FL", -1.0, 1.2), ("FR", 1.0, 1.2), ("RL", -1.0, -1.2), ("RR", 1.0, -1.2)):
        wheels.append({"name": wname, "position": [x, mount_y, z], "components": [
            {"type": "WheelCollider", "radius": r, "suspensionDistance": SUSPENSION, "suspensionSpring": round(spring),
             "suspensionDamper": round(damper), "mass": 10}]})
    skids = [{"name": f"Skid {side}", "position": [x, skid_y, 0], "children": [
        box("Rail", [0, 0, 0], [0.1, 1.8, 0.1], BLACK, rot=[90, 0, 0], mesh="Cylinder"),
        box("Strut Front", [0, 0.45, 0.7], [0.06, 0.45, 0.06], BLACK, mesh="Cylinder"),
        box("Strut Back", [0, 0.45, -0.7], [0.06, 0.45, 0.06], BLACK, mesh="Cylinder")]}
        for side, x in (("Left", -1.0), ("Right", 1.0))]
    parts = [
        box("Hull", [0, hull_y, 0.3], [2.0, 1.7, 3.6], paint, mesh="Sphere"),
        box("Canopy", [0, hull_y + 0.2, 1.4], [1.5, 1.1, 1.4], GLASS, mesh="Sphere"),
        box("Tail Boom", [0, hull_y + 0.3, -3.0], [0.35, 2.4, 0.35], paint, rot=[90, 0, 0], mesh="Cylinder"),
        box("Fin", [0, hull_y + 0.9, -5.2], [0.08, 1.1, 0.7], paint),
        box("Mast", [0, hull_y + 1.0, 0.2], [0.2, 0.25, 0.2], BLACK, mesh="Cylinder"),
    ]
    children = [
        {"name": "Model", "children": parts + skids},
        {"name": "Rotor", "position": [0, hull_y + 1.3, 0.2], "children": [
            box("Blade A", [0, 0, 0], [0.35, 0.04, 10.5], BLACK), box("Blade B", [0, 0, 0], [10.5, 0.04, 0.35], BLACK)]},
        {"name": "Tail Rotor", "position": [0.22, hull_y + 0.9, -5.3], "children": [
            box("Blade A", [0, 0, 0], [0.04, 1.6, 0.15], BLACK), box("Blade B", [0, 0, 0], [0.04, 0.15, 1.6], BLACK)]},
        {"name": "Wheels", "children": wheels},
        lights(v, name, 2.1, -1.45, hull_y - 0.3, 1.0),
        {"name": "Trails", "children": [
            {"name": "Tail", "position": [0, hull_y + 0.9, -5.4], "components": [
                {"type": "TrailRenderer", "startColor": [1, 1, 1, 0.7], "endColor": [1, 1, 1, 0], "startWidth": 0.15}]}]},
        {"name": "COM", "position": [0, hull_y - 0.2, 0]},
        {"name": "Sounds", "children": [{"name": "Rotor", "components": [
            {"type": "AudioSource", "clip": "audio/vehicles/rotor", "loop": True, "playOnAwake": False, "spatialBlend": 1}]}]},
    ]
    components = [
        {"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 2},
        {"type": "BoxCollider", "size": [1.9, 1.6, 3.4], "center": [0, hull_y, 0.3]},
        {"type": "BoxCollider", "size": [0.4, 0.4, 4.2], "center": [0, hull_y + 0.3, -3.2]},
        {"type": "ChopperController", "rotorSound": ref(f"{name}/Sounds/Rotor", "AudioSource"),
         "rotor": ref(f"{name}/Rotor", "Transform"), "tailRotor": ref(f"{name}/Tail Rotor", "Transform")},
        {"type": "ChopperSledge", "col": ref(f"{name}/Wheels/FL", "WheelCollider"),
         "sledge": ref(f"{name}/Model/Skid Left", "Transform")},
        {"type": "ChopperSledge", "col": ref(f"{name}/Wheels/FR", "WheelCollider"),
         "sledge": ref(f"{name}/Model/Skid Right", "Transform")},
        {"type": "VehicleCameraConfig", "distance": v["cam"][0], "height": v["cam"][1], "reverseCam": False},
        {"type": "SetCOM", "COM": ref(f"{name}/COM", "Transform")},
    ]
    return {"name": name, "tag": "Player", "components": components, "children": children}


for v in VEHICLES:
    write(f"templates/PlayerVehicles/{v['name']}.json", chopper(v) if v["kind"] == "helicopter" else car(v))

# A beam of light ahead of a headlight: a long faint cone laid along the light's forward axis.
write("templates/LightShaft.json", {"name": "LightShaft", "children": [
    box("Beam", [0, 0, 3.0], [0.9, 3.0, 0.9], SHAFT, rot=[90, 0, 0], mesh="Cylinder")]})
