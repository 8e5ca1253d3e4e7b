"""What the content scripts share: where content lives, how a file is written, how a material is made.

Files are written with one-space indents and a final newline, so a script run again over unchanged
content leaves git with nothing to show."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material_in(folder, name, color, emission=None):
    """Writes assets/materials/<folder>/<name>.json and returns the name content refers to it by."""
    m = {"type": "Material", "color": color}
    if emission:
        m["emission"] = emission
    write(f"assets/materials/{folder}/{name}.json", m)
    return f"materials/{folder}/{name}"
