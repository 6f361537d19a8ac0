#!/usr/bin/env python3
"""Writes content/scenes/gameplay.json, the fight's scene (build index 2).

Roots, in order: the persistent set-up (first-run defaults, weapon stats), the palette, the
characters' registry, sky and sun, the mission controller, the campaign's level manager, the player
rig, the feedback, controls and HUD canvases, the in-game loading screen, one inactive root per
campaign level, and the battle royale's island with its match (tools/royale/island.py), also inactive. The rig, the canvases' contents and the levels are prefab files placed here; a part
whose prefab file is not there yet is left out, so the scene always loads.

Levels are the files content/prefabs/levels/level_NN.json, listed in number order in the level
manager; each gets its briefing from tools/campaign.py as an override, so the menu and the fight agree.
Run from anywhere:  python3 tools/gameplay_scene.py   (--check: only report whether the file differs)
"""
import json
import pathlib
import re
import sys

import campaign
import ui_prefabs

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SCENE = "scenes/gameplay.json"

PLAYER_RIG = "prefabs/player/player_rig.json"
BATTLE_ROYALE = "prefabs/royale/battle_royale.json"  # written by tools/royale/island.py
IN_GAME_UI = "prefabs/hud/in_game_ui.json"
MINIMAP = "prefabs/hud/minimap.json"
# The damage edge first, so the minimap, the crosshair and the hit marker draw over its glow.
FEEDBACK_PREFABS = ["prefabs/hud/damage_edge.json", MINIMAP, "prefabs/hud/crosshair.json", "prefabs/hud/hit_marker.json"]
CONTROLS_PREFABS = ["prefabs/controls/combat_controls.json", "prefabs/controls/driving_controls.json"]
POLICE_CAR = "prefabs/vehicles/police_car.json"
LEVEL_FILE = re.compile(r"level_(\d\d)\.json")

REFERENCE_RESOLUTION = [1280, 720]
BACKGROUND = "#161a24"
ACCENT = "#f2a33a"
TEXT = "#e8eaf0"


def exists(prefab):
    return (CONTENT / prefab).is_file()


def prefab_root_name(prefab):
    return json.loads((CONTENT / prefab).read_text()).get("name", "GameObject")


def canvas(name, sort_order, children=(), active=True):
    o = {"name": name, "components": [
        {"type": "Canvas", "fields": {"referenceResolution": REFERENCE_RESOLUTION, "sortOrder": sort_order}}]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def levels():
    """(number, prefab path) of every level file, in number order."""
    folder = CONTENT / "prefabs" / "levels"
    found = [(int(m.group(1)), f"prefabs/levels/{p.name}")
             for p in folder.glob("level_*.json") if (m := LEVEL_FILE.fullmatch(p.name))]
    return sorted(found)


def level_root(number, prefab):
    name = f"Level {number:02d}"
    o = {"prefab": prefab, "name": name, "active": False}
    if number <= len(campaign.LEVELS):
        o["overrides"] = [{"component": "LevelController",
                           "fields": {"missionDetails": campaign.LEVELS[number - 1]["briefing"]}}]
    return o


def difficulty_rows():
    def row(soldier, dog, tank):
        health, attack, listen, damage = soldier
        return {"enemySoldierHealth": health, "enemySoldierAttackRange": attack, "enemySoldierListenRange": listen,
                "enemySoldierDamage": damage,
                "enemyDogHealth": dog[0], "enemyDogAttackRange": dog[1], "enemyDogListenRange": dog[2],
                "enemyDogDamage": dog[3],
                "enemyTankHealth": tank[0], "enemyTankAttackRange": tank[1], "enemyTankDamage": tank[2]}
    return [row((70, 24, 14, 3), (60, 24, 14, 6), (70, 24, 6)),      # easy
            row((100, 30, 20, 5), (100, 30, 20, 10), (100, 30, 10)),  # normal
            row((150, 40, 30, 8), (150, 40, 30, 15), (150, 40, 15))]  # hard


def player_paths():
    """The rig's root, and the object carrying the player's body (hit points, legs), by scene path."""
    if exists(PLAYER_RIG):
        rig = prefab_root_name(PLAYER_RIG)
        return rig, f"{rig}/Player"
    return "Player", "Player"


def game_controller():
    rig, body = player_paths()
    fields = {"levelsManager": "LevelsManager", "MainPlayer": rig, "fpsPlayer": body}
    if exists(POLICE_CAR):
        fields["PoliceCar"] = "PoliceCar"
    if exists(BATTLE_ROYALE):
        fields["battleRoyaleManager"] = "BattleRoyaleManager"
    if exists(IN_GAME_UI):
        fields["inGameUiManager"] = "InGameUi"
    return {"name": "GameController", "components": [
        {"type": "AudioSource", "fields": {"clip": "music_mission", "loop": True, "playOnAwake": False, "volume": 0}},
        {"type": "GameController", "fields": fields},
        {"type": "DifficultySettings", "fields": {"gameDifficulty": difficulty_rows()}}]}


def levels_manager(found):
    """Level N is entry N - 1; a number without a file yet is an empty entry, so later levels keep their place."""
    numbers = {n for n, _ in found}
    last = max(numbers, default=0)
    entries = [f"Level {n:02d}" if n in numbers else None for n in range(1, last + 1)]
    return {"name": "LevelsManager", "active": False, "components": [
        {"type": "LevelsManager", "fields": {"levels": entries}}]}


def player_rig():
    """The rig prefab; until it exists, a bare camera so the scene still shows something."""
    if exists(PLAYER_RIG):
        rig = {"prefab": PLAYER_RIG, "active": False}
        groups = {field: f"ControlsCanvas/{prefab_root_name(p)}"
                  for field, p in zip(("CombatControls", "DrivingControls"), CONTROLS_PREFABS) if exists(p)}
        if groups:
            rig["overrides"] = [{"component": "QuarnManager", "fields": groups}]
        return rig
    return {"name": "Player", "tag": "Player", "layer": 11, "active": False,
            "transform": {"position": [0, 1.7, -10]},
            "components": [{"type": "Camera", "fields": {"backgroundColor": "#bcd3e6", "fieldOfView": 65}},
                           {"type": "AudioListener"}]}


def vehicle_cameras():
    """The follow camera that takes the view while the player drives, and the orbit camera that lets
    the player look round the car; both wait switched off."""
    _, body = player_paths()
    follow = {"name": "FollowCamera", "components": [
        {"type": "Camera", "enabled": False, "fields": {"backgroundColor": "#bcd3e6", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 400}},
        {"type": "AudioListener", "enabled": False},
        {"type": "ChaseCamera", "enabled": False}]}
    orbit = {"name": "OrbitCamera", "active": False, "components": [{"type": "DriverOrbit", "fields": {"target": body}}]}
    return {"name": "VehicleCameras", "children": [follow, orbit]}


def animated_driver():
    """The figure at the wheel while the player drives."""
    return {"name": "AnimatedDriver", "active": False, "components": [
        {"type": "ModelRenderer", "fields": {"model": "soldier_tan"}},
        {"type": "Animator", "fields": {"graph": "soldier", "state": "sit"}},
        {"type": "SeatedDriver"}]}


def police_car():
    """The fight's police car: the mission controller switches its holder on, the level parks it."""
    return {"name": "PoliceCar", "active": False, "components": [{"type": "PoliceCarParking"}],
            "children": [{"prefab": POLICE_CAR, "name": "Car", "active": False}]}


def placed(prefabs):
    return [{"prefab": p} for p in prefabs if exists(p)]


def feedback():
    """The feedback canvas's prefabs; the minimap centres on the player's body."""
    _, body = player_paths()
    out = placed(FEEDBACK_PREFABS)
    for o in out:
        if o["prefab"] == MINIMAP:
            o["overrides"] = [{"component": "Minimap", "fields": {"target": body}}]
    return out


def in_game_ui():
    """The HUD, pointed at the controls it shows and hides, the player and the loading screen."""
    if exists(IN_GAME_UI):
        _, body = player_paths()
        # playerCamera is the vehicle kit's orbit camera, which the leave-vehicle sequence switches off: it
        # must never be the object that carries the player's own view.
        fields = {"player": body, "loadingScreen": "LoadingCanvas/LoadingScreen",
                  "vehicleCamera": "VehicleCameras/FollowCamera", "playerCamera": "VehicleCameras/OrbitCamera",
                  "AnimatedDriver": "AnimatedDriver", "onFootCrosshair": "FeedbackCanvas/Crosshair"}
        combat = CONTROLS_PREFABS[0]
        if exists(combat):
            controls = f"ControlsCanvas/{prefab_root_name(combat)}"
            fields.update({"NormalControls": controls, "joystickParent": f"{controls}/Joystick"})
        return {"prefab": IN_GAME_UI, "name": "InGameUi", "active": False,
                "overrides": [{"component": "InGameUiManager", "fields": fields}]}
    return canvas("InGameUi", 3, active=False)


def loading_canvas():
    screen = {"name": "LoadingScreen", "active": False, "components": [
        ui_prefabs.rect(),
        {"type": "Image", "fields": {"color": BACKGROUND}},
        {"type": "LoadingMy", "fields": {
            "toScreen": "MainMenu",
            "LoadingPercentage": {"path": "LoadingCanvas/LoadingScreen/Percentage", "component": "Text"},
            "LoadingFiller": {"path": "LoadingCanvas/LoadingScreen/Bar/Fill", "component": "Image"}}}],
        "children": [
            {"name": "Bar", "components": [ui_prefabs.rect((0.2, 0.2), (0.8, 0.2), size=(0, 24)),
                                           {"type": "Image", "fields": {"sprite": "panel", "color": "#2b3140"}}],
             "children": [{"name": "Fill", "components": [
                 ui_prefabs.rect(),
                 {"type": "Image", "fields": {"sprite": "panel", "color": ACCENT, "fillMethod": "Horizontal",
                                              "fillAmount": 0}}]}]},
            {"name": "Percentage", "components": [
                ui_prefabs.rect((0.2, 0.24), (0.8, 0.32)),
                {"type": "Text", "fields": {"text": "0 %", "fontSize": 36, "alignment": "MiddleCenter",
                                            "color": TEXT}}]}]}
    return canvas("LoadingCanvas", 10, [screen])


def scene():
    found = levels()
    objects = [
        {"name": "GameConfiguration", "components": [{"type": "GameConfiguration"}]},
        {"name": "WeaponStats", "components": [{"type": "WeaponStatsSetup"}]},
        {"name": "Palette", "components": [{"type": "ScenePalette", "fields": {"palette": "desert"}}]},
        {"name": "NPC Manager", "components": [{"type": "NpcManager"}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {
            "fogColor": "#d9c7a0", "fogStartDistance": 40, "fogEndDistance": 220, "ambientLight": "#8a8070"}}]},
        {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "DirectionalLight", "fields": {"color": "#fff1d6"}}]},
        game_controller(),
        levels_manager(found),
        player_rig(),
        vehicle_cameras(),
        animated_driver(),
    ]
    if exists(POLICE_CAR):
        objects.append(police_car())
    objects += [
        canvas("FeedbackCanvas", 1, feedback()),
        canvas("ControlsCanvas", 2, placed(CONTROLS_PREFABS)),
        in_game_ui(),
        loading_canvas(),
    ]
    objects += [level_root(n, p) for n, p in found]
    if exists(BATTLE_ROYALE):
        objects.append({"prefab": BATTLE_ROYALE, "name": "BattleRoyaleManager", "active": False})
    return {"objects": objects}


def main():
    text = ui_prefabs.dumps({"generatedBy": "tools/gameplay_scene.py", **scene()})
    target = CONTENT / SCENE
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_text() != text:
            print(f"content/{SCENE} differs from what tools/gameplay_scene.py writes; run it and commit the result")
            sys.exit(1)
        return
    target.write_text(text)
    print(f"wrote content/{SCENE}")


if __name__ == "__main__":
    main()
