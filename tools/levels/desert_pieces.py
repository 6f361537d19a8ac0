"""Pieces the desert campaign levels are built from: ground, buildings with walkable insides,
cover, enemies with their orders, spawners, objectives, and the level root that holds them.

Every function returns one object of the prefab format (docs/scene-format.md); a level script
puts them together and writes content/prefabs/levels/level_NN.json with `write_level`, which also
serves its `--check` mode (the file on disk must equal what the script writes).
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODELS = ROOT / "content" / "models"


def place(position, yaw=0.0, scale=None):
    t = {"position": [round(float(v), 3) for v in position], "rotation": [0, yaw, 0]}
    if scale is not None:
        t["scale"] = scale
    return t


def box_collider(size, center, trigger=False):
    fields = {"size": size, "center": center}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def model(name):
    return {"type": "ModelRenderer", "fields": {"model": name}}


def prop(name, model_name, position, yaw=0.0, colliders=(), children=None, extra=()):
    o = {"name": name, "transform": place(position, yaw),
         "components": [model(model_name)] + [box_collider(s, c) for s, c in colliders] + list(extra)}
    if children:
        o["children"] = children
    return o


def _house_walls(model_name):
    """The boxes a house's walls, lintels and floor take: everything plastered that starts low enough
    to meet a walker (the parapets stand on the roof), and the ground floor's slab."""
    data = json.loads((MODELS / f"{model_name}.json").read_text())
    walls = []
    for shape in data["parts"][0]["shapes"]:
        size, pos = shape["size"], shape["position"]
        bottom = pos[1] - size[1] / 2
        plaster = shape["colour"].startswith("plaster")
        ground_floor = shape["colour"] == "floor" and bottom < 0.01
        if (plaster and bottom < 2.3) or ground_floor:
            walls.append((size, pos))
    return walls


def house(name, model_name, position, yaw=0.0, children=None):
    """A house the player can walk into through its doorway (the model's front, +z)."""
    return prop(name, model_name, position, yaw, _house_walls(model_name), children)


def wall(name, position, yaw=0.0):
    return prop(name, "wall", position, yaw, [([4.1, 2.5, 0.4], [0, 1.25, 0])])


def fence(name, position, yaw=0.0):
    return prop(name, "fence", position, yaw, [([4.0, 1.3, 0.2], [0, 0.65, 0.03])])


def sandbags(name, position, yaw=0.0):
    """Waist-high cover: a standing player fires over it, a crouching one is hidden."""
    return prop(name, "sandbags", position, yaw, [([3.1, 0.7, 0.42], [0, 0.35, 0.03])])


def crate(name, position, yaw=0.0):
    return prop(name, "crate", position, yaw, [([1.0, 1.0, 1.0], [0, 0.5, 0])])


def rock(name, position, yaw=0.0):
    return prop(name, "rock", position, yaw, [([2.1, 1.25, 1.45], [0.02, 0.6, -0.02])])


def barrel(name, position, explosive=True):
    extra = [{"type": "ExplosiveObject"}] if explosive else []
    capsule = {"type": "CapsuleCollider", "fields": {"radius": 0.32, "height": 0.93, "center": [0, 0.46, 0]}}
    return {"name": name, "transform": place(position),
            "components": [model("barrel_red")] + extra + [capsule]}


def palm(name, position, yaw=0.0):
    trunk = {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 5, "center": [0, 2.5, 0]}}
    return {"name": name, "transform": place(position, yaw), "components": [model("palm"), trunk]}


def cactus(name, position, yaw=0.0):
    stem = {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "center": [0, 1.5, 0]}}
    return {"name": name, "transform": place(position, yaw), "components": [model("cactus"), stem]}


def watch_tower(name, position, yaw=0.0):
    legs = [([0.3, 7.2, 0.3], [x, 3.6, z]) for x in (-1.2, 1.2) for z in (-1.2, 1.2)]
    return prop(name, "watch_tower", position, yaw, legs)


def shape(name, mesh, position, size, color, yaw=0.0):
    """A plain coloured shape for the few things no model draws (a well, a mast, a bomb); a colour
    with an alpha ("#rrggbbaa") is drawn see-through."""
    fields = {"mesh": mesh, "color": color}
    if len(color) == 9:
        fields["blend"] = "Alpha"
    return {"name": name, "transform": place(position, yaw, size),
            "components": [{"type": "MeshRenderer", "fields": fields}]}


def activator():
    """Lets a scene event switch the object it sits on."""
    return {"type": "ObjectActivator"}


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def _enemy(name, position, yaw, outfit, attack, route):
    components = [
        {"type": "NpcOutfit", "fields": outfit},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1}},
        {"type": "NPCAttack", "fields": attack},
        {"type": "MapMarker"},
    ]
    if route:
        components.append({"type": "EnemyRoute", "fields": route})
    return {"name": name, "transform": place(position, yaw), "components": components}


def soldier(name, position, yaw=0.0, route=None, olive=False):
    """A rifleman; `route` gives its orders (EnemyRoute fields: waypoints, rallyPoint, run)."""
    outfit = {"enemyType": "Soldier", "model": "soldier_olive" if olive else "soldier_tan"}
    attack = {"enemyType": "Soldier", "firesnd": "shot_rifle", "burstShots": 3, "randomShots": 3}
    return _enemy(name, position, yaw, outfit, attack, route)


def dog(name, position, yaw=0.0, route=None):
    attack = {"enemyType": "Dog", "isMeleeAttack": True, "burstShots": 1, "damage": 8, "range": 2}
    return _enemy(name, position, yaw, {"enemyType": "Dog"}, attack, route)


def point(name, position, yaw=0.0):
    """An empty place: a start point, a waypoint, a rally point."""
    return {"name": name, "transform": place(position, yaw)}


def spawner(name, position, enemies):
    """A waiting group: inactive until the level's spawner controller switches it on."""
    return {"name": name, "active": False, "transform": place(position), "children": enemies}


def spawners_controller(name, spawner_paths, time_offset, spawners):
    return {"name": name, "components": [{"type": "EnemySpawnersController", "fields": {
        "spawners": spawner_paths, "timeOffset": time_offset}}], "children": spawners}


def objective(name, position, size, hostage, visual=None, on_action=(), last=False, children=()):
    """An objective volume: the context button inside it, a shown minimap marker, and the visual
    (a path) the action shows while it runs."""
    fields = {"Hostage": hostage, "lastObjective": last, "OnAction": list(on_action)}
    if visual:
        fields["objective"] = visual
    return {"name": name, "transform": place(position),
            "components": [box_collider(size, [0, size[1] / 2, 0], trigger=True),
                           {"type": "MapMarker", "fields": {"shown": True}},
                           {"type": "ObjectiveTrigger", "fields": fields}],
            "children": list(children)}


def terrain(seed, pads=(), roads=(), size=180, hills=16):
    """Desert ground: a flat fighting floor at height 0 (the pads) inside hills that close the view."""
    return {"name": "Ground", "components": [{"type": "Terrain", "fields": {
        "seed": seed, "chunkCells": 12,
        "shape": {"size": [size, size], "cellSize": 5, "hillHeight": hills, "featureSize": 70,
                  "pads": list(pads), "roads": list(roads)}}}]}


def pad(center, radius, falloff, height=0):
    return {"center": center, "radius": radius, "height": height, "falloff": falloff}


def bounds(half=58, height=12):
    """Invisible walls where the hills rise, so nobody walks off the level."""
    long, h = 2 * half + 4, height / 2
    walls = [([long, height, 1], [0, h, half]), ([long, height, 1], [0, h, -half]),
             ([1, height, long], [half, h, 0]), ([1, height, long], [-half, h, 0])]
    return {"name": "Bounds", "components": [box_collider(s, c) for s, c in walls]}


def navigation():
    return {"name": "Navigation", "components": [{"type": "NavMeshBuilder"}]}


def level_root(number, children, enemies, objectives=0, timed=None, stealth=False):
    fields = {"UsingTime": timed is not None, "levelTime": timed or 0, "StelthMission": stealth,
              "ObjectiveMission": objectives > 0, "totalObjectives": objectives,
              "totalEnemiesCount": enemies, "playerStartingPosition": "Start"}
    return {"name": f"Level {number:02d}", "components": [{"type": "LevelController", "fields": fields}],
            "children": children}


def count_enemies(o):
    """Every soldier and dog under an object, spawned ones included."""
    own = any(c["type"] == "NpcOutfit" for c in o.get("components", []))
    return int(own) + sum(count_enemies(c) for c in o.get("children", []))


def write_level(number, root, argv=None):
    argv = sys.argv[1:] if argv is None else argv
    path = ROOT / "content" / "prefabs" / "levels" / f"level_{number:02d}.json"
    text = json.dumps(root, indent=1) + "\n"
    if "--check" in argv:
        if not path.exists() or path.read_text() != text:
            print(f"{path.relative_to(ROOT)} is not what tools/levels/level_{number:02d}.py writes; run it")
            return 1
        return 0
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return 0
