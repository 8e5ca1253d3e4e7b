#!/usr/bin/env python3
"""The highway's own world, shared by the day and the night scene: the leapfrogging road chain
with its roadside dressing, the lane markers, the traffic, road and coin pools, the traffic car
templates (one per kind) and the coin. `tools/driving_scenes.py` adds `objects(night)` to both
highway scenes; running this file alone rewrites only the templates and materials:
    python3 tools/highway_world.py
"""

from content_files import write, material_in

CHAIN = 241.4          # the road pool's jump: the segments below must add up to exactly this
SEGMENTS = 2
SEGMENT = CHAIN / SEGMENTS
LANES = [-8, 0, 8]     # lane centres between the lane lines at x = ±4
TRAFFIC_LAYER = 8      # "TrafficCar"
TRAFFIC_MASK = 1 | (1 << TRAFFIC_LAYER)  # the probe sees the player (Default) and other traffic


def material(name, color, emission=None):
    return material_in("highway", name, color, emission)


def box(name, pos, size, mat, collider=True, mesh="Box", rot=None):
    o = {"name": name, "position": pos, "children": [
        {"name": "Mesh", "scale": size, "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}]}
    if collider:
        o["components"] = [{"type": "BoxCollider", "size": size}]
    if rot:
        o["rotation"] = rot
    return o


def mesh(name, pos, scale, mat, kind="Box", rot=None):
    o = {"name": name, "position": pos, "scale": scale, "components": [{"type": "MeshRenderer", "mesh": kind, "material": mat}]}
    if rot:
        o["rotation"] = rot
    return o


ASPHALT = material("asphalt", [0.17, 0.17, 0.19, 1])
VERGE = material("verge", [0.3, 0.52, 0.24, 1])
DASH = material("lane_dash", [0.95, 0.95, 0.9, 1])
KERB = material("kerb", [0.7, 0.7, 0.68, 1])
POLE = material("pole", [0.35, 0.36, 0.38, 1])
LAMP = material("lamp", [1, 0.93, 0.7, 1], [0.9, 0.8, 0.5, 1])
TRUNK = material("trunk", [0.4, 0.28, 0.16, 1])
CROWN = material("crown", [0.18, 0.42, 0.18, 1])
TYRE = material("tyre", [0.08, 0.08, 0.08, 1])
GLASS = material("glass", [0.25, 0.35, 0.45, 1])
BRAKE = material("brake_lens", [0.7, 0.05, 0.05, 1], [0.5, 0.02, 0.02, 1])
SIGNAL = material("signal_lens", [1, 0.55, 0.05, 1], [0.6, 0.3, 0.02, 1])
COIN = material("coin", [1, 0.8, 0.15, 1], [0.35, 0.25, 0.02, 1])


# ---- the road chain ----

def segment(i, night):
    """One stretch of road with its verges, dashes, lamps and trees, all moving as one."""
    z0 = i * SEGMENT
    children = [
        box("Road", [0, -0.5, SEGMENT / 2], [24, 1, SEGMENT], ASPHALT),
        box("Verge Left", [-112, -0.51, SEGMENT / 2], [200, 1, SEGMENT], VERGE),
        box("Verge Right", [112, -0.51, SEGMENT / 2], [200, 1, SEGMENT], VERGE),
        box("Kerb Left", [-12.25, 0.1, SEGMENT / 2], [0.5, 0.2, SEGMENT], KERB),
        box("Kerb Right", [12.25, 0.1, SEGMENT / 2], [0.5, 0.2, SEGMENT], KERB),
    ]
    for k in range(int(SEGMENT // 12)):
        for x in (-4, 4):
            children.append(mesh(f"Dash {k} {x}", [x, 0.015, 3 + k * 12], [0.25, 0.02, 6], DASH))
    for k, dz in enumerate((15, 75)):
        for side in (-1, 1):
            lamp = {"name": f"Lamp {k} {side}", "position": [side * 13.5, 0, dz], "children": [
                mesh("Pole", [0, 4, 0], [0.2, 8, 0.2], POLE, "Cylinder"),
                mesh("Arm", [-side * 1.2, 8, 0], [2.4, 0.15, 0.2], POLE),
                mesh("Bulb", [-side * 2.2, 7.85, 0], [0.6, 0.2, 0.4], LAMP)]}
            if night:
                lamp["children"].append({"name": "Glow", "position": [-side * 2.2, 7.5, 0], "components": [
                    {"type": "Light", "lightType": "Point", "color": [1, 0.85, 0.6, 1], "intensity": 1.4, "range": 22}]})
            children.append(lamp)
    for k in range(4):
        for side in (-1, 1):
            z = 10 + k * 30 + (7 if side > 0 else 0)
            children.append({"name": f"Tree {k} {side}", "position": [side * (19 + (k % 2) * 3), 0, z], "children": [
                mesh("Trunk", [0, 1.5, 0], [0.5, 3, 0.5], TRUNK, "Cylinder"),
                mesh("Crown", [0, 4.2, 0], [3.2, 3.2, 3.2], CROWN, "Sphere")]})
    return {"name": f"Segment {i}", "position": [0, 0, z0], "children": children}


# ---- the traffic ----

KINDS = {
    #         length width height mass  top speed colour               cabin (z offset, length, height)
    "Car":    (4.3, 1.8, 0.8, 1200, 50, [0.75, 0.15, 0.12, 1], (-0.3, 2.2, 0.6)),
    "Taxi":   (4.5, 1.8, 0.8, 1300, 55, [0.95, 0.78, 0.1, 1], (-0.3, 2.3, 0.6)),
    "Van":    (4.9, 1.95, 1.0, 1900, 45, [0.9, 0.9, 0.92, 1], (0.4, 3.6, 0.9)),
    "Pickup": (5.2, 1.95, 0.9, 1800, 48, [0.2, 0.35, 0.6, 1], (0.6, 1.9, 0.7)),
    "Truck":  (8.5, 2.4, 1.2, 7000, 38, [0.3, 0.45, 0.3, 1], (-0.5, 6.0, 2.0)),
    "Bus":    (11.0, 2.5, 1.4, 9000, 36, [0.15, 0.5, 0.75, 1], (0.0, 10.6, 1.3)),
}


def traffic_car(kind):
    length, width, height, mass, top, colour, (cz, clen, ch) = KINDS[kind]
    body = material(f"traffic_{kind.lower()}", colour)
    # The origin rides at mid-body height (the probe looks ahead from there); the floor is 0.35 m
    # above the road and the wheels hang from 0.5 m.
    origin = 0.9
    ride = 0.35 - origin
    half = length / 2
    wheel_x = width / 2 - 0.2
    wheel_z = half - 0.9 if length < 6 else half - 1.6
    wheels = []
    for name, x, z in (("FL", -wheel_x, wheel_z), ("FR", wheel_x, wheel_z), ("RL", -wheel_x, -wheel_z), ("RR", wheel_x, -wheel_z)):
        wheels.append({"name": name, "position": [x, 0.5 - origin, z], "components": [
            {"type": "WheelCollider", "radius": 0.42, "suspensionDistance": 0.25,
             "suspensionSpring": mass * 25, "suspensionDamper": mass * 3, "mass": 25}],
            "children": [mesh("Tyre", [0, -0.08, 0], [0.84, 0.14, 0.84], TYRE, "Cylinder", [0, 0, 90])]})
    lights = []
    for side, x in (("Left", -width / 2 + 0.25), ("Right", width / 2 - 0.25)):
        lights.append({"name": side, "position": [x, ride + 0.45, -half - 0.02], "children": [
            {"name": "Brake Light", "components": [
                {"type": "Light", "lightType": "Point", "color": [1, 0.08, 0.05, 1], "intensity": 0.1, "range": 4},
                {"type": "TrailRenderer", "time": 0.35, "startWidth": 0.18, "endWidth": 0,
                 "startColor": [1, 0.1, 0.05, 0.8], "endColor": [1, 0.1, 0.05, 0]}],
             "children": [mesh("Lens", [0, 0, 0], [0.3, 0.15, 0.04], BRAKE)]},
            {"name": "Signal Light", "position": [0, 0.22, 0], "components": [
                {"type": "Light", "lightType": "Point", "color": [1, 0.55, 0.05, 1], "intensity": 0, "range": 5}],
             "children": [mesh("Lens", [0, 0, 0], [0.22, 0.12, 0.04], SIGNAL)]}]})
    return {
        "name": f"Traffic {kind}", "layer": TRAFFIC_LAYER, "position": [0, origin, 0],
        "components": [
            {"type": "Rigidbody", "mass": mass, "drag": 0.05, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": [width, height, length], "center": [0, ride + height / 2, 0]},
            # A car that stays inside this volume with another one parts from it by moving ahead.
            {"type": "BoxCollider", "isTrigger": True, "size": [width * 0.8, height, length + 0.6],
             "center": [0, ride + height / 2, 0]},
            {"type": "TrafficCarController", "engineTorque": mass * 0.55, "maximumSpeed": top, "brake": mass * 1.5,
             "CoM": {"ref": f"Traffic {kind}/CoM", "component": "Transform"}, "layer": TRAFFIC_MASK},
        ],
        "children": [
            {"name": "CoM", "position": [0, ride + 0.3, 0]},
            {"name": "Model", "children": [
                mesh("Body", [0, ride + height / 2, 0], [width, height, length], body),
                mesh("Cabin", [0, ride + height + ch / 2, cz], [width * 0.94, ch, clen], body),
                mesh("Glass", [0, ride + height + ch / 2, cz + clen / 2 + 0.01], [width * 0.86, ch * 0.8, 0.04], GLASS)]},
            {"name": "Wheels", "children": wheels},
            {"name": "Lights", "children": lights},
        ],
    }


def coin():
    return {
        "name": "Coin", "rotation": [90, 0, 0],
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.6},
                       {"type": "Collectable", "value": 10, "clip": "audio/highway/coin"}],
        "children": [mesh("Mesh", [0, 0, 0], [1.2, 0.15, 1.2], COIN, "Cylinder")],
    }


BATTERY = material("battery", [0.2, 0.75, 0.3, 1], [0.05, 0.3, 0.08, 1])
BUNDLE = {25: material("bundle_25", [0.8, 0.6, 0.35, 1]), 50: material("bundle_50", [0.75, 0.75, 0.8, 1]),
          100: material("bundle_100", [1, 0.8, 0.15, 1], [0.3, 0.22, 0.02, 1]),
          500: material("bundle_500", [0.6, 0.2, 0.85, 1], [0.25, 0.05, 0.35, 1])}
PICKUP_NAMES = {"battery": "Battery", 25: "25 Coins", 50: "50 Coins", 100: "100 Coins", 500: "500 Coins"}


def pickups():
    """Pickups of the five kinds about the free-roam town, collected by driving into them."""
    spots = [(0, 60), (0, -60), (60, 0), (-60, 0), (90, 90), (-90, -90), (190, 90), (-190, -90), (90, 190), (-90, -190),
             (0, 150), (150, 0), (-150, 0), (0, -150), (190, -190), (-190, 190)]
    kinds = ["battery", 25, 50, 25, 100, "battery", 50, 25, 100, 50, 500, 25, "battery", 50, 100, 500]
    children = []
    for (x, z), kind in zip(spots, kinds):
        value = 20 if kind == "battery" else kind
        mat = BATTERY if kind == "battery" else BUNDLE[kind]
        shape = {"mesh": "Capsule"} if kind == "battery" else {"mesh": "Cylinder"}
        children.append({"name": PICKUP_NAMES[kind], "position": [x, 1.3, z], "scale": [1.2, 0.6 if kind != "battery" else 1, 1.2],
                         "components": [{"type": "MeshRenderer", "material": mat, **shape},
                                        {"type": "SphereCollider", "isTrigger": True, "radius": 1.8},
                                        {"type": "Collectable", "value": value, "clip": "audio/highway/coin"}]})
    return {"name": "Collectables", "components": [
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.8},
        {"type": "CollectableObjets", "batteryName": PICKUP_NAMES["battery"], "twentyFiveDollarsName": PICKUP_NAMES[25],
         "fiftyDollarsName": PICKUP_NAMES[50], "hundredDollarsName": PICKUP_NAMES[100], "fiveHundredDollarsName": PICKUP_NAMES[500]}],
        "children": children}


def write_templates():
    for kind in KINDS:
        write(f"templates/highway/traffic/{kind}.json", traffic_car(kind))
    write("templates/highway/Coin.json", coin())
    write("assets/audio/highway/coin.json", {"type": "AudioClip", "length": 0.25, "tone": 1320})


def coins_hud():
    """The "PlayerCoins" balance at the top left of the driving screen."""
    return {"name": "CoinsHud", "layer": 5, "components": [
        {"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                             "sizeDelta": [0, 0]}],
        "children": [{"name": "Balance", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [130, -50],
             "sizeDelta": [220, 60]},
            {"type": "Text", "text": "0", "fontSize": 34, "color": [1, 0.85, 0.2, 1], "alignment": "MiddleCenter"},
            {"type": "PlayerCoinsLabel", "label": {"ref": "CoinsHud/Balance", "component": "Text"}}]}]}


def objects(night):
    """Root objects both highway scenes carry besides the static town."""
    lanes = {"name": "Lanes", "children": [{"name": f"Lane {i}", "position": [x, 0, 0]} for i, x in enumerate(LANES)]}
    lane_refs = [{"ref": f"Lanes/Lane {i}", "component": "Transform"} for i in range(len(LANES))]
    road = {"name": "RoadPool", "components": [{
        "type": "RoadPooling", "distance": SEGMENT + 30,
        "road": [{"ref": f"RoadPool/Segment {i}", "component": "Transform"} for i in range(SEGMENTS)]}],
        "children": [segment(i, night) for i in range(SEGMENTS)]}
    # Segments jump once the player is 30 m past their far end, so the road reaches 90 m behind
    # and 120 m ahead of the car; the first one starts behind the start line.
    road["position"] = [0, 0, -SEGMENT + 30]
    traffic = {"name": "TrafficPool", "components": [{
        "type": "TrafficPooling", "_dayType": "night" if night else "day", "distance": 600,
        "trafficCars": [{"template": f"highway/traffic/{k}"} for k in KINDS] * 2,
        "trafficCarsSpawnLines": lane_refs}]}
    coins = {"name": "CoinPool", "position": [0, 1.2, 0], "components": [
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.8}, {
        "type": "CoinsPooling", "distance": 6000,
        "coins": [{"template": "highway/Coin"}] * 40,
        "trafficCarsSpawnLines": lane_refs}]}
    return [lanes, road, traffic, coins, coins_hud()]


if __name__ == "__main__":
    write_templates()
