#!/usr/bin/env python3
"""Renders the house adverts' pictures (also shown on the menu's stage pages and promotions): a view
of each hunting and driving scene as the game draws it, without its HUD, written to
content/assets/adverts/<scene>.png.

Usage: tools/advert_pictures.py [--all] [path/to/hunt]   (needs a display, or xvfb-run on the PATH)
Renders the pictures that are missing; --all renders every one again."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = ["Desert", "Jungle", "Mountain", "FreeRoam", "Arena", "Town_Highway", "Town_Highway_Night"]
HUD = {"Canvas", "CourseCanvas", "CoinsHud"}


def staged_content(tmp):
    """A copy of the content whose hunting scenes hide their HUD and whose adverts stay away."""
    content = os.path.join(tmp, "content")
    shutil.copytree(os.path.join(ROOT, "content"), content)
    for scene in SCENES:
        path = os.path.join(content, "scenes", scene + ".json")
        with open(path) as f:
            data = json.load(f)
        for o in data["objects"]:
            if o.get("name") in HUD:
                o["active"] = False
        with open(path, "w") as f:
            json.dump(data, f)
    path = os.path.join(content, "config.json")
    with open(path) as f:
        config = json.load(f)
    config["ads"]["network"] = {"fill": False}
    config["ads"]["social"] = {"fill": False}
    with open(path, "w") as f:
        json.dump(config, f)
    return content


def main():
    args = [a for a in sys.argv[1:] if a != "--all"]
    every = "--all" in sys.argv[1:]
    hunt = args[0] if args else os.path.join(ROOT, "build", "hunt")
    out = os.path.join(ROOT, "content", "assets", "adverts")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        content = staged_content(tmp)
        for scene in SCENES:
            if not every and os.path.exists(os.path.join(out, scene.lower() + ".png")):
                continue
            cmd = [hunt, "play", "--content", content, "--scene", scene, "--data-dir", os.path.join(tmp, "data-" + scene),
                   "--screenshot", os.path.join(out, scene.lower() + ".png"), "--frames", "90"]
            if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
                cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd
            subprocess.run(cmd, check=True)
            print("wrote", os.path.join(out, scene.lower() + ".png"))


if __name__ == "__main__":
    main()
