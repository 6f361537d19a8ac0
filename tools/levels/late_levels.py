"""Pieces levels 8, 9 and 10 are built from: plain objects, boxes, models with their colliders,
soldiers, explosive barrels, the tank, and the level's root with its tally.

Each level_NN.py builds its root with these and calls write_level(); run with --check it only
reports whether the committed file is what it would write.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import ui_prefabs  # noqa: E402  (the shared JSON layout)

ROAD = "#a88c5c"
PLASTER = "#d8c39a"
STONE = "#b39772"
DARK_STONE = "#8c7354"

# Colliders that match the models' drawn size (size, centre), measured from content/models/.
MODEL_BOXES = {
    "house_small": ([5.3, 3.6, 4.3], [0, 1.8, 0]),
    "house_medium": ([8.3, 3.6, 6.3], [0, 1.8, 0]),
    "house_large": ([11.3, 6.6, 8.3], [0, 3.3, 0]),
    "wall": ([4.1, 2.5, 0.4], [0, 1.25, 0]),
    "crate": ([1, 1, 1], [0, 0.5, 0]),
    "sandbags": ([3.1, 0.66, 0.4], [0, 0.33, 0]),
    "rock": ([2.1, 1.25, 1.4], [0, 0.6, 0]),
    "convoy_truck": ([3.2, 3.2, 7.4], [0, 1.9, 0]),
    "convoy_truck_wreck": ([3.4, 2.6, 7.6], [0, 1.3, 0]),
    "police_car": ([2.3, 1.3, 4.5], [0, 0.85, 0]),
    "fence": ([4.0, 1.3, 0.2], [0, 0.65, 0]),
}


def transform(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = [round(v, 3) for v in rot] if isinstance(rot, (list, tuple)) else [0, round(rot, 3), 0]
    if scale is not None:
        t["scale"] = [round(v, 3) for v in scale]
    return t


def obj(name, pos=None, rot=None, scale=None, components=(), children=(), active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = transform(pos, rot, scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def box(name, pos, size, color, collider=True, rot=None):
    """A flat-coloured block; pos is the centre of its base."""
    centre = [pos[0], pos[1] + size[1] / 2, pos[2]]
    parts = [comp("MeshRenderer", mesh="Box", color=color)]
    if collider:
        parts.append(comp("BoxCollider"))
    return obj(name, centre, rot, size, parts)


def model(name, kind, pos, yaw=0):
    """A model with a box round what it draws, when it is one the player takes cover behind."""
    parts = [comp("ModelRenderer", model=kind)]
    if kind in MODEL_BOXES:
        size, centre = MODEL_BOXES[kind]
        parts.append(comp("BoxCollider", size=size, center=centre))
    return obj(name, pos, yaw, components=parts)


def soldier(name, pos, yaw, look="soldier_tan", active=True):
    return obj(name, pos, yaw, active=active, components=[
        comp("NpcOutfit", enemyType="Soldier", model=look),
        comp("AudioSource", playOnAwake=False, spatialBlend=1),
        comp("NPCAttack", enemyType="Soldier", firesnd="shot_rifle", burstShots=3, randomShots=3),
    ])


def dog(name, pos, yaw, active=True):
    return obj(name, pos, yaw, active=active, components=[
        comp("NpcOutfit", enemyType="Dog"),
        comp("AudioSource", playOnAwake=False, spatialBlend=1),
        comp("NPCAttack", enemyType="Dog", isMeleeAttack=True, burstShots=1, damage=8, range=2),
    ])


def barrel(name, pos):
    return obj(name, pos, components=[
        comp("ModelRenderer", model="barrel_red"),
        comp("ExplosiveObject"),
        comp("CapsuleCollider", radius=0.3, height=0.9, center=[0, 0.45, 0]),
    ])


def tank(name, pos, yaw, path, attack_range=35):
    """The tank turret; its blast takes the tank with it (path: the tank's place in the level),
    which counts as one kill."""
    return obj(name, pos, yaw, components=[
        comp("ModelRenderer", model="tank"),
        comp("BoxCollider", size=[3.2, 1.6, 6.2], center=[0, 0.8, 0]),
        comp("BoxCollider", size=[2.2, 0.9, 2.6], center=[0, 2.0, -0.3]),
        comp("TankTurret", attackRange=attack_range),
        comp("ExplosiveObject", hitPoints=400, radius=6, vehicle=path),
        comp("AudioSource"),
    ])


def map_marker():
    return comp("MapMarker", shown=True)


def nav_mesh():
    return obj("NavMesh", components=[comp("NavMeshBuilder")])


def level_root(number, children, components=(), **controller):
    fields = {"UsingTime": False, "levelTime": 0, "StelthMission": False, "ObjectiveMission": False,
              "totalObjectives": 0, "totalEnemiesCount": 0, "playerStartingPosition": "Start"}
    fields.update(controller)
    return obj(f"Level {number:02d}", components=[comp("LevelController", **fields), *components],
               children=children)


def write_level(number, root):
    path = ROOT / "content" / "prefabs" / "levels" / f"level_{number:02d}.json"
    text = ui_prefabs.dumps(root)
    if "--check" in sys.argv[1:]:
        if not path.exists() or path.read_text() != text:
            print(f"{path.relative_to(ROOT)} differs from what tools/levels/level_{number:02d}.py writes; "
                  "run it and commit the result")
            sys.exit(1)
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    print(f"wrote {path.relative_to(ROOT)}")
