#!/usr/bin/env python3
"""Writes the fighters, content/prefabs/fighters/*.json: the soldier, its sniper variant, the
match's opponent (a soldier that fights every other bot), the dog and the tank. Levels and the
island place them and override what differs. The tank's collider boxes are its model's, as the
model file lists them (tools/models/vehicles.py), so they change with the model.

Run from anywhere:  python3 tools/fighter_prefabs.py   (--check: only report whether the files differ)
"""
import json
import pathlib

import ui_prefabs
from ui_prefabs import component

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCRIPT = "tools/fighter_prefabs.py"
MODELS = ROOT / "content" / "models"
SOLDIER = "prefabs/fighters/soldier.json"


def override(kind, **fields):
    return {"component": kind, "fields": fields}


def model_boxes(model_name):
    """The model file's collider boxes as box colliders, in the file's order."""
    listed = json.loads((MODELS / f"{model_name}.json").read_text()).get("colliders", [])
    return [component("BoxCollider", size=c["size"], center=c["center"]) for c in listed if "size" in c]


def soldier():
    return {"name": "Soldier", "components": [
        component("NpcOutfit", enemyType="Soldier", model="soldier_tan", weapon="weapon_ak47"),
        component("FighterCommand"),
        component("AudioSource", playOnAwake=False, spatialBlend=1),
        component("NPCAttack", enemyType="Soldier", firesnd="shot_rifle", burstShots=3, randomShots=3, inaccuracy=1.0),
        component("MapMarker")]}


def sniper():
    return {"prefab": SOLDIER, "name": "Sniper", "overrides": [
        override("NpcOutfit", weapon="weapon_sniper"),
        override("NPCAttack", firesnd="shot_sniper", burstShots=1, randomShots=0, inaccuracy=0.3)]}


def opponent():
    return {"prefab": SOLDIER, "name": "Opponent",
            "components": [component("NpcBrain", fightsBots=True, eyeHeight=1.7)],
            "overrides": [override("NpcOutfit", model="soldier_olive", weapon="weapon_m4")]}


def dog():
    return {"name": "Dog", "components": [
        component("NpcOutfit", enemyType="Dog"),
        component("FighterCommand"),
        component("AudioSource", playOnAwake=False, spatialBlend=1),
        component("NPCAttack", enemyType="Dog", isMeleeAttack=True, burstShots=1, damage=8, range=2),
        component("MapMarker")]}


def tank():
    return {"name": "Tank", "components": [
        component("ModelRenderer", model="tank"),
        *model_boxes("tank"),
        component("TankTurret", attackRange=35),
        component("ExplosiveObject", hitPoints=600, toughness=6, radius=6),
        component("AudioSource")]}


FIGHTERS = {"soldier": soldier, "sniper": sniper, "opponent": opponent, "dog": dog, "tank": tank}


def main():
    ui_prefabs.write_or_check({f"prefabs/fighters/{name}.json": ui_prefabs.dumps({"generatedBy": SCRIPT, **build()})
                               for name, build in FIGHTERS.items()}, SCRIPT)



if __name__ == "__main__":
    main()
