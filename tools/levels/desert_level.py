"""Building blocks for the campaign level prefabs written by tools/levels/level_NN.py: the level's
root with its controller, a heightmap ground, props from content/models, enemies built the way
content/scenes/arena.json builds them, explosive barrels, and the write-or-check step.

Every level file is plain data; the generators only spare us from repeating the same objects.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFAB_DIR = os.path.join(ROOT, "content", "prefabs", "levels")


def transform(position=(0, 0, 0), yaw=0.0):
    t = {"position": [round(v, 3) for v in position]}
    if yaw:
        t["rotation"] = [0, round(yaw, 2), 0]
    return t


def obj(name, position=(0, 0, 0), yaw=0.0, components=(), children=(), active=True, tag=None, layer=None):
    o = {"name": name, "transform": transform(position, yaw)}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def component(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def box_collider(size, center=None, trigger=False):
    fields = {"size": list(size), "center": list(center if center else (0, size[1] / 2, 0))}
    if trigger:
        fields["isTrigger"] = True
    return component("BoxCollider", **fields)


def level_root(number, children, total_enemies, using_time=False, level_time=0.0, stealth=False):
    controller = component("LevelController", UsingTime=using_time, levelTime=level_time, StelthMission=stealth,
                           ObjectiveMission=False, totalObjectives=0, totalEnemiesCount=total_enemies,
                           playerStartingPosition="Start")
    return {"name": "Level %02d" % number, "components": [controller], "children": children}


class Heightmap:
    """A Terrain whose heights come from height(x, z) sampled every `cell` metres, centred on the level.
    Places on it are read back from the samples the way the engine's ground reads them (two triangles
    per cell), so props and enemies stand exactly on the drawn ground."""

    def __init__(self, size, cell, height):
        self.size, self.cell = size, cell
        self.columns = int(round(size / cell)) + 1
        half = size / 2
        self.heights = [round(height(-half + c * cell, -half + r * cell), 2)
                        for r in range(self.columns) for c in range(self.columns)]

    def sample(self, column, row):
        column = max(0, min(self.columns - 1, column))
        row = max(0, min(self.columns - 1, row))
        return self.heights[row * self.columns + column]

    def height_at(self, x, z):
        gx, gz = (x + self.size / 2) / self.cell, (z + self.size / 2) / self.cell
        column, row = min(int(math.floor(gx)), self.columns - 2), min(int(math.floor(gz)), self.columns - 2)
        u, v = gx - column, gz - row
        h00, h10 = self.sample(column, row), self.sample(column + 1, row)
        h01, h11 = self.sample(column, row + 1), self.sample(column + 1, row + 1)
        if u + v <= 1:
            return h00 + u * (h10 - h00) + v * (h01 - h00)
        return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11)

    def at(self, x, z, lift=0.0):
        return (x, round(self.height_at(x, z) + lift, 2), z)

    def object(self, palette=None):
        shape = {"size": [self.size, self.size], "cellSize": self.cell, "heightmap": self.heights,
                 "heightmapColumns": self.columns}
        fields = {"shape": shape, "chunkCells": 16}
        if palette:
            fields["palette"] = palette
        return obj("Ground", components=[component("Terrain", **fields)])


def navigation(cell=0.4):
    return obj("Navigation", components=[component("NavMeshBuilder", settings={"cellSize": cell})])


def start(position, yaw):
    return obj("Start", position, yaw)


def prop(name, model, position, yaw=0.0, collider=None):
    components = [component("ModelRenderer", model=model)]
    if collider:
        components.append(box_collider(collider))
    return obj(name, position, yaw, components)


# Collider sizes of the models used as cover, from tools/models.
ROCK = (2.2, 1.6, 2.0)
SANDBAGS = (3.0, 1.0, 0.8)
WALL = (4.0, 2.5, 0.4)
CRATE = (1.0, 1.0, 1.0)
HOUSE_SMALL = (5.0, 3.2, 4.0)
HOUSE_MEDIUM = (8.0, 3.2, 6.0)
TRUCK = (2.5, 3.2, 7.4)
FENCE = (4.0, 1.2, 0.2)


def rock(name, position, yaw=0.0):
    return prop(name, "rock", position, yaw, ROCK)


def sandbags(name, position, yaw=0.0):
    return prop(name, "sandbags", position, yaw, SANDBAGS)


def crate(name, position, yaw=0.0):
    return prop(name, "crate", position, yaw, CRATE)


def barrel(name, position):
    return obj(name, position, components=[
        component("ModelRenderer", model="barrel_red"),
        component("ExplosiveObject"),
        component("CapsuleCollider", radius=0.3, height=0.9, center=[0, 0.45, 0])])


def soldier(name, position, yaw=0.0, outfit="soldier_tan", active=True):
    return obj(name, position, yaw, [
        component("NpcOutfit", enemyType="Soldier", model=outfit),
        component("AudioSource", playOnAwake=False, spatialBlend=1),
        component("NPCAttack", enemyType="Soldier", firesnd="shot_rifle", burstShots=3, randomShots=3)],
        active=active)


def dog(name, position, yaw=0.0, active=True):
    return obj(name, position, yaw, [
        component("NpcOutfit", enemyType="Dog"),
        component("AudioSource", playOnAwake=False, spatialBlend=1),
        component("NPCAttack", enemyType="Dog", isMeleeAttack=True, burstShots=1, damage=8, range=2)],
        active=active)


def marker(shown=True):
    return component("MapMarker", shown=shown)


def smooth_step(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def ripple(x, z, amplitude):
    """Small deterministic unevenness so slopes do not look ruled."""
    return amplitude * (math.sin(x * 0.21 + z * 0.13) * 0.6 + math.sin(x * 0.07 - z * 0.19) * 0.4)


def format_json(value):
    """Indented JSON with arrays of plain numbers kept on one line (positions, heightmaps)."""
    text = json.dumps(value, indent=1)
    number_array = re.compile(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]")
    return number_array.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text) + "\n"


def write_or_check(number, prefab):
    """Writes content/prefabs/levels/level_NN.json, or with --check exits 1 when the file differs."""
    path = os.path.join(PREFAB_DIR, "level_%02d.json" % number)
    text = format_json(prefab)
    if "--check" in sys.argv[1:]:
        with open(path) as f:
            if f.read() != text:
                print("%s is not what %s writes; run it again" % (os.path.relpath(path, ROOT), sys.argv[0]))
                sys.exit(1)
        return
    os.makedirs(PREFAB_DIR, exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
