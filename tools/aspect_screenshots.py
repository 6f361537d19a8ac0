#!/usr/bin/env python3
"""Takes the menu, the store, a fight and the skydive at a phone's, a window's and a tablet's screen size
(2400 x 1080, 1280 x 720, 2048 x 1536) with the desktop build, into docs/aspect/, to check that every
canvas lays out from 4:3 to 21:9. Run from the source tree after a build:
    python3 tools/aspect_screenshots.py [build/bin/quarn]"""
import json
import os
import subprocess
import sys
import tempfile

SIZES = ["2400x1080", "1280x720", "2048x1536"]


def steps(size):
    shot = lambda name: {"screenshot": f"docs/aspect/{size}-{name}.png"}
    return [
        {"setPref": "localAds.interstitialAvailable", "value": 0},
        {"expectScene": "menu", "timeout": 8},
        {"wait": 1.5}, shot("menu"),
        {"key": "P", "note": "the menu's shortcut to the store"},
        {"waitActive": "MenuRoot/WeaponStore/Tabs/Shotguns_Category", "timeout": 3},
        {"wait": 1.5}, shot("store"),
        {"play": "campaign:1"},
        {"waitActive": "InGameUi/Popup/Dialog/Buttons/Button1", "timeout": 8},
        {"wait": 1}, shot("briefing"),
        {"click": "InGameUi/Popup/Dialog/Buttons/Button1"},
        {"key": "Delete", "note": "touch mode"},
        {"wait": 1.5}, shot("fight"),
        {"play": "royale"},
        {"waitActive": "BattleRoyaleManager/DropIn/DropCanvas/SkydiveHud/JumpButton", "timeout": 60},
        {"wait": 4},
        {"key": "Space", "note": "jump"},
        {"wait": 2.5}, shot("free-fall"),
        {"waitActive": "BattleRoyaleManager/DropIn/DropCanvas/SkydiveHud/ParachuteButton", "timeout": 5},
        {"key": "Space", "note": "open the canopy"},
        {"wait": 3}, shot("parachute"),
    ]


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bin/quarn"
    os.makedirs("docs/aspect", exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    for size in SIZES:
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as script:
            json.dump({"steps": steps(size)}, script)
        with tempfile.TemporaryDirectory() as data:
            result = subprocess.run([program, "--fresh-data", "--data-dir", data, "--window-size", size,
                                     "--drive", script.name], env=env, capture_output=True, text=True)
        os.unlink(script.name)
        print(f"{size}: {'ok' if result.returncode == 0 else 'FAILED'}")
        if result.returncode != 0:
            print(result.stdout[-2000:], result.stderr[-2000:])
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
