#!/usr/bin/env python3
"""Writes the game's model files (content/models), animation files (content/animations) and the
gallery scene (content/scenes/gallery.json) from the builders beside this file.

    tools/models/generate.py           write the files
    tools/models/generate.py --check   exit 1, naming the files, when a committed file differs
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animations  # noqa: E402
import characters  # noqa: E402
import gallery  # noqa: E402
import palettes  # noqa: E402
import props  # noqa: E402
import vehicles  # noqa: E402
import weapons  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def compact(value, indent=0):
    """JSON with one shape or key per line: readable in review, short enough to scroll."""
    pad = "  " * indent
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) for v in value.values()) and len(json.dumps(value)) > 110:
        items = [pad + "  " + json.dumps(k) + ": " + compact(v, indent + 1).lstrip() for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and len(json.dumps(value)) > 110:
        items = [compact(v, indent + 1) for v in value]
        return pad + "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return pad + json.dumps(value)


def outputs():
    files = {"content/models/palettes.json": palettes.palettes()}
    for group in (characters.MODELS, weapons.MODELS, vehicles.MODELS, props.MODELS):
        for name, build in group.items():
            files["content/models/%s.json" % name] = build()
    for name, data in animations.files().items():
        files["content/animations/%s.json" % name] = data
    files["content/scenes/gallery.json"] = gallery.scene()
    return {path: compact({"generatedBy": "tools/models/generate.py", **data}) + "\n" for path, data in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    differing = []
    for path, text in sorted(outputs().items()):
        full = os.path.join(ROOT, path)
        if check:
            try:
                with open(full, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                differing.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    if differing:
        print("differs from tools/models/generate.py's output (run it and commit): " + ", ".join(differing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
