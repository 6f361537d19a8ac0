"""The pieces every campaign level is built from: objects and components, props with the colliders of
their models, enemies, objectives and spawners, ground, the level's root, and the write-or-check step.

A level script (tools/levels/level_NN.py) puts these together and ends with `write_or_check(NN, root)`:
it writes content/prefabs/levels/level_NN.json, or with --check exits 1 when the committed file differs.
"""
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODELS = ROOT / "content" / "models"
PREFAB_DIR = ROOT / "content" / "prefabs" / "levels"
sys.path.insert(0, str(ROOT / "tools"))
import ui_prefabs  # noqa: E402  (the JSON layout every generated prefab shares)
from ui_prefabs import component  # noqa: E402,F401  (re-exported to the level scripts)

# Colours of the plain shapes levels draw where no model does.
ROAD = "#a88c5c"
PLASTER = "#d8c39a"
STONE = "#b39772"
DARK_STONE = "#8c7354"
HAZARD = "#e8c21e"  # what the player is to reach or work at: objective pads, charges


# --- objects and components -------------------------------------------------------------------

def transform(position=None, yaw=0.0, scale=None):
    t = {}
    if position is not None:
        t["position"] = [round(float(v), 3) for v in position]
    if yaw:
        t["rotation"] = [0, round(float(yaw), 3), 0]
    if scale is not None:
        t["scale"] = [round(float(v), 3) for v in scale]
    return t


def obj(name, position=None, yaw=0.0, scale=None, components=(), children=(), active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = transform(position, yaw, scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def box_collider(size, center=None, trigger=False):
    fields = {"size": list(size), "center": list(center if center is not None else (0, size[1] / 2, 0))}
    if trigger:
        fields["isTrigger"] = True
    return component("BoxCollider", **fields)


def capsule_collider(radius, height, center_height=None):
    middle = height / 2 if center_height is None else center_height
    return component("CapsuleCollider", radius=radius, height=height, center=[0, middle, 0])


def activator():
    """Lets a scene event switch the object it sits on."""
    return component("ObjectActivator")


def call(target, kind, method, arg=None):
    """One entry of an event list: `method` of the `kind` component on `target`."""
    c = {"target": target, "component": kind, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def marker(shown=True):
    return component("MapMarker", shown=shown)


def point(name, position, yaw=0.0):
    """An empty place: a start point, a waypoint, a rally point."""
    return obj(name, position, yaw)


# --- props ------------------------------------------------------------------------------------

def _listed_colliders(model_name):
    with open(MODELS / f"{model_name}.json", encoding="utf-8") as f:
        return json.load(f).get("colliders", [])


def model_boxes(model_name):
    """The boxes a walker or a bullet meets at a model, as its file lists them: (size, centre) pairs."""
    return [(c["size"], c["center"]) for c in _listed_colliders(model_name) if "size" in c]


def model_colliders(model_name):
    """The boxes and upright capsules a walker or a bullet meets at a model, as its file lists them."""
    return [component("CapsuleCollider", radius=c["radius"], height=c["height"], center=c["center"]) if "radius" in c
            else box_collider(c["size"], c["center"]) for c in _listed_colliders(model_name)]


def prop(name, model_name, position, yaw=0.0, colliders=None, scale=None, children=()):
    """A model with the colliders of what it draws (or `colliders` given instead)."""
    solid = model_colliders(model_name) if colliders is None else list(colliders)
    return obj(name, position, yaw, scale, [component("ModelRenderer", model=model_name)] + solid, children)


def _house_walls(model_name):
    """The boxes a house's walls, lintels and floor take: everything plastered that starts low enough
    to meet a walker (the parapets stand on the roof), and the ground floor's slab."""
    data = json.loads((MODELS / f"{model_name}.json").read_text())
    walls = []
    for part in data["parts"][0]["shapes"]:
        size, pos = part["size"], part["position"]
        bottom = pos[1] - size[1] / 2
        plaster = part["colour"].startswith("plaster")
        ground_floor = part["colour"] == "floor" and bottom < 0.01
        if (plaster and bottom < 2.3) or ground_floor:
            walls.append(box_collider(size, pos))
    return walls


def house(name, model_name, position, yaw=0.0, children=()):
    """A house the player can walk into through its doorway (the model's front, +z)."""
    return prop(name, model_name, position, yaw, _house_walls(model_name), children=children)


def barrel(name, position, explosive=True):
    extra = [component("ExplosiveObject")] if explosive else []
    return obj(name, position, components=[component("ModelRenderer", model="barrel_red")] + extra +
               [capsule_collider(0.32, 0.93, 0.46)])


def shape(name, mesh, position, size, color, yaw=0.0, solid=False):
    """A plain coloured shape centred on `position`, for what no model draws (a well, a mast, a roof);
    a colour with an alpha ("#rrggbbaa") is drawn see-through."""
    fields = {"mesh": mesh, "color": color}
    if len(color) == 9:
        fields["blend"] = "Alpha"
    components = [component("MeshRenderer", **fields)]
    if solid:
        components.append(component("BoxCollider"))
    return obj(name, position, yaw, size, components)


def block(name, base, size, color, solid=True, yaw=0.0):
    """A coloured box standing on `base` (the middle of its bottom face)."""
    return shape(name, "Box", [base[0], base[1] + size[1] / 2, base[2]], size, color, yaw, solid)


# --- enemies ----------------------------------------------------------------------------------

FIGHTERS = "prefabs/fighters"


def instance(prefab, name, position=None, yaw=0.0, overrides=(), components=(), active=True):
    """An object built from a prefab file, with its own name and pose."""
    o = {"prefab": f"{prefab}.json", "name": name}
    if not active:
        o["active"] = False
    t = transform(position, yaw)
    if t:
        o["transform"] = t
    if overrides:
        o["overrides"] = list(overrides)
    if components:
        o["components"] = list(components)
    return o


def _enemy(prefab, name, position, yaw, route, active, overrides=()):
    components = [component("EnemyRoute", **route)] if route else []
    return instance(f"{FIGHTERS}/{prefab}", name, position, yaw, overrides, components, active)


def soldier(name, position, yaw=0.0, route=None, outfit="soldier_tan", active=True):
    """A rifleman; `route` gives its orders (EnemyRoute fields: waypoints, rallyPoint, run)."""
    overrides = [] if outfit == "soldier_tan" else [{"component": "NpcOutfit", "fields": {"model": outfit}}]
    return _enemy("soldier", name, position, yaw, route, active, overrides)


def uniform(i):
    """Alternate uniforms along a row of soldiers."""
    return "soldier_olive" if i % 2 else "soldier_tan"


def dog(name, position, yaw=0.0, route=None, active=True):
    return _enemy("dog", name, position, yaw, route, active)


def tank(name, position, yaw, path, attack_range=35):
    """The tank turret; its blast takes the tank with it (path: the tank's place in the level), which
    counts as one kill."""
    overrides = [{"component": "ExplosiveObject", "fields": {"vehicle": path}}]
    if attack_range != 35:
        overrides.append({"component": "TankTurret", "fields": {"attackRange": attack_range}})
    return instance(f"{FIGHTERS}/tank", name, position, yaw, overrides)


def spawner(name, position, enemies):
    """A waiting group: inactive until the level's spawner controller switches it on."""
    return obj(name, position, children=enemies, active=False)


def spawners_controller(name, spawner_paths, time_offset, spawners, active=True):
    """Switches its spawners on one after another, `time_offset` seconds apart; when it starts inactive
    an event wakes it (it carries an activator then)."""
    components = [component("EnemySpawnersController", spawners=spawner_paths, timeOffset=time_offset)]
    if not active:
        components.append(activator())
    return obj(name, components=components, children=spawners, active=active)


def count_enemies(o):
    """Every soldier and dog under an object, spawned ones included."""
    own = o.get("prefab") in (f"{FIGHTERS}/soldier.json", f"{FIGHTERS}/dog.json")
    return int(own) + sum(count_enemies(c) for c in o.get("children", []))


# --- objectives -------------------------------------------------------------------------------

def objective(name, position, size, hostage, visual=None, on_action=(), last=False, children=(), active=True):
    """An objective volume: the context button inside it, a shown minimap marker, and the visual
    (a path) the action shows while it runs."""
    fields = {"Hostage": hostage, "lastObjective": last, "OnAction": list(on_action)}
    if visual:
        fields["objective"] = visual
    components = [box_collider(size, trigger=True), marker(), component("ObjectiveTrigger", **fields)]
    if not active:
        components.append(activator())
    return obj(name, position, components=components, children=children, active=active)


# --- ground -----------------------------------------------------------------------------------

def pad(center, radius, falloff, height=0):
    return {"center": list(center), "radius": radius, "height": height, "falloff": falloff}


def terrain(seed, pads=(), size=180, cell=5, hills=16, feature=70, chunk_cells=12, name="Ground"):
    """Desert ground from noise: flat fighting floors (the pads) inside hills that close the view."""
    shape_fields = {"size": [size, size], "cellSize": cell, "hillHeight": hills, "featureSize": feature,
                    "pads": list(pads)}
    return obj(name, components=[component("Terrain", seed=seed, chunkCells=chunk_cells, shape=shape_fields)])


def smooth_step(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def ripple(x, z, amplitude):
    """Small deterministic unevenness so slopes do not look ruled."""
    return amplitude * (math.sin(x * 0.21 + z * 0.13) * 0.6 + math.sin(x * 0.07 - z * 0.19) * 0.4)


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

    def _sample(self, column, row):
        column = max(0, min(self.columns - 1, column))
        row = max(0, min(self.columns - 1, row))
        return self.heights[row * self.columns + column]

    def height_at(self, x, z):
        gx, gz = (x + self.size / 2) / self.cell, (z + self.size / 2) / self.cell
        column, row = min(int(math.floor(gx)), self.columns - 2), min(int(math.floor(gz)), self.columns - 2)
        u, v = gx - column, gz - row
        h00, h10 = self._sample(column, row), self._sample(column + 1, row)
        h01, h11 = self._sample(column, row + 1), self._sample(column + 1, row + 1)
        if u + v <= 1:
            return h00 + u * (h10 - h00) + v * (h01 - h00)
        return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11)

    def at(self, x, z, lift=0.0):
        return (x, round(self.height_at(x, z) + lift, 2), z)

    def object(self, name="Ground", chunk_cells=16, seed=None):
        shape_fields = {"size": [self.size, self.size], "cellSize": self.cell, "heightmap": self.heights,
                        "heightmapColumns": self.columns}
        fields = {"shape": shape_fields, "chunkCells": chunk_cells}
        if seed is not None:
            fields["seed"] = seed
        return obj(name, components=[component("Terrain", **fields)])


def bounds(half=58, height=12):
    """Invisible walls where the hills rise, so nobody walks off the level."""
    long, h = 2 * half + 4, height / 2
    walls = [([long, height, 1], [0, h, half]), ([long, height, 1], [0, h, -half]),
             ([1, height, long], [half, h, 0]), ([1, height, long], [-half, h, 0])]
    return obj("Bounds", components=[box_collider(s, c) for s, c in walls])


# The mesh keeps this far from walls and needs this much headroom. A house's doorway is 1.6 m wide
# under a lintel 2.2 m up, on a floor slab: the margins must leave a way through it, so that soldiers
# walk into the houses.
NAV_AGENT_RADIUS = 0.3
NAV_AGENT_HEIGHT = 1.8


def navigation(cell=None):
    """Builds the level's navigation mesh when the level's root is switched on."""
    settings = {"agentRadius": NAV_AGENT_RADIUS, "agentHeight": NAV_AGENT_HEIGHT}
    if cell:
        settings["cellSize"] = cell
    return obj("Navigation", components=[component("NavMeshBuilder", settings=settings)])


# --- the level --------------------------------------------------------------------------------

def level_root(number, children, enemies, objectives=0, time=None, stealth=False, components=()):
    """The level's root: its controller (the tally, the clock, the start point "Start") and children."""
    controller = component("LevelController", UsingTime=time is not None, levelTime=time or 0,
                           StelthMission=stealth, ObjectiveMission=objectives > 0, totalObjectives=objectives,
                           totalEnemiesCount=enemies, playerStartingPosition="Start")
    return obj(f"Level {number:02d}", components=[controller, *components], children=children)


def write_or_check(number, root, argv=None):
    """Writes content/prefabs/levels/level_NN.json; with --check only returns 1 when it differs."""
    argv = sys.argv[1:] if argv is None else argv
    path = PREFAB_DIR / f"level_{number:02d}.json"
    text = ui_prefabs.dumps({"generatedBy": f"tools/levels/level_{number:02d}.py", **root})
    if "--check" in argv:
        if not path.exists() or path.read_text() != text:
            print(f"{path.relative_to(ROOT)} is not what tools/levels/level_{number:02d}.py writes; "
                  "run it and commit the result")
            return 1
        return 0
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return 0
