#!/usr/bin/env python3
"""Writes content/prefabs/royale/battle_royale.json, the battle royale's island and its match.

The root carries the match controller and the island's look (green palette, sea-blue sky). Below it:
- Island: a heightmap ground about 600 x 600 m with beaches sinking into the sea, the sea itself,
  roads between five places to land and loot (a village, a port, a farm, a radio hill, a fort) and
  the airstrip the lobby waits on, trees, rocks and stone walls for cover, the navigation mesh;
- Loot: weapons, ammunition and first-aid kits lying where players land;
- Vehicles: the vehicle prefabs, parked at a few places (left out while their files are missing), and
  the cars of the opponents who start at the wheel on the roads out of the village, the port and the farm;
- Zone: the safe zone, a wall that hurts whoever stands outside it, shrinking on its schedule;
- Opponents: one waiting spawner per opponent, switched on as the fight starts;
- DropIn: the lobby, the plane and the diver, placed over the island.

Run from anywhere:  python3 tools/royale/island.py [--opponents N] [--out PATH] [--check]
(--check only reports whether the file differs). The benchmark scene takes a hundred opponents.
"""
import argparse
import json
import math
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "levels"))
from level_kit import (Heightmap, block, box_collider, capsule_collider, component, house, obj, prop,  # noqa: E402
                       shape, smooth_step, soldier, uniform, barrel)

ROOT = HERE.parents[1]
CONTENT = ROOT / "content"
PREFAB = "prefabs/royale/battle_royale.json"
DROP_IN = "prefabs/dropin/drop_in.json"
PLAYER_RIG, PLAYER_BODY = "PlayerRig", "PlayerRig/Player"  # the gameplay scene's on-foot player
FIGHT_OVERLAY = "FeedbackCanvas"  # its crosshair, minimap, hit marker and damage edge
# The vehicle prefabs parked on the island, one after the other at the places below.
VEHICLE_PREFABS = ["prefabs/vehicles/saloon_blue.json", "prefabs/vehicles/saloon_red.json", "prefabs/vehicles/saloon_sand.json",
                   "prefabs/vehicles/police_car.json"]

SIZE, CELL = 760, 5          # the ground's square and its grid, metres
COAST = 285                  # the shore's mean distance from the centre
SEA_LEVEL = 0.0
OPPONENTS = 30
# Seconds between two opponents' arrivals. None: one a frame from the landing's switch on, so the
# thirty are all in while the landing's fade still clears, none pops up in plain view later, and
# every one has its safe points when they are computed five seconds in.
ARRIVAL_INTERVAL = 0

GRASS_LOW, GRASS, GRASS_HIGH = "#c9c07f", "#6f9a4a", "#557d3c"
ROCK, ROAD, PAD = "#8a8577", "#9c8a66", "#7d9c52"
WATER = "#2b7f9ad0"
STONE, PLASTER, ROOF = "#9d9686", "#e0d6bf", "#9a4a38"
CONTAINERS = ["#b5472f", "#2f6fb5", "#c9a227", "#3d8a52"]
HAY = "#d8bb5a"


class Place:
    def __init__(self, name, x, z, radius, falloff=18, lift=0.0):
        self.name, self.x, self.z, self.radius, self.falloff, self.lift = name, x, z, radius, falloff, lift
        self.height = None  # set once the natural ground is known

    def distance(self, x, z):
        return math.hypot(x - self.x, z - self.z)


VILLAGE = Place("Village", -140, 110, 52)
PORT = Place("Port", 150, -182, 40)
FARM = Place("Farm", 160, 135, 46)
RADIO_HILL = Place("Radio Hill", -25, -45, 20, 14)
FORT = Place("Fort", -165, -150, 34)
AIRSTRIP = Place("Airstrip", 10, -205, 24, 14)
PLACES = [VILLAGE, PORT, FARM, RADIO_HILL, FORT, AIRSTRIP]
LANDING_PLACES = PLACES[:5]

ROADS = [[(VILLAGE.x, VILLAGE.z), (-80, 40), (RADIO_HILL.x - 18, RADIO_HILL.z + 14)],
         [(RADIO_HILL.x + 16, RADIO_HILL.z - 10), (60, -110), (PORT.x, PORT.z)],
         [(RADIO_HILL.x + 16, RADIO_HILL.z + 10), (80, 60), (FARM.x, FARM.z)],
         [(VILLAGE.x, VILLAGE.z), (0, 170), (FARM.x, FARM.z)],
         [(VILLAGE.x, VILLAGE.z), (-190, 0), (FORT.x, FORT.z)],
         [(FORT.x, FORT.z), (-80, -200), (AIRSTRIP.x, AIRSTRIP.z), (PORT.x, PORT.z)]]
ROAD_WIDTH = 7


# --- the ground ---------------------------------------------------------------------------------

def coast_radius(x, z):
    a = math.atan2(z, x)
    return COAST + 18 * math.sin(3 * a + 0.5) + 11 * math.sin(7 * a + 1.3) + 6 * math.sin(13 * a)


def natural_height(x, z):
    """Rolling green hills, the radio hill, and beaches sinking into the sea at the coast."""
    d = math.hypot(x, z) / coast_radius(x, z)
    hills = 5 + 4 * math.sin(x * 0.013 + 1) * math.cos(z * 0.011) + 2.5 * math.sin(x * 0.031 - z * 0.027 + 2)
    hill = 24 * math.exp(-((x - RADIO_HILL.x) ** 2 + (z - RADIO_HILL.z) ** 2) / (60 ** 2))
    inland = 1.4 + (hills + hill) * smooth_step(0.97, 0.72, d)
    beach = smooth_step(1.06, 0.93, d)  # 1 on land, 0 out at sea
    return -6 + (inland + 6) * beach


def pad_weight(place, x, z):
    return 1 - smooth_step(place.radius, place.radius + place.falloff, place.distance(x, z))


def height(x, z):
    h = natural_height(x, z)
    for place in PLACES:
        w = pad_weight(place, x, z)
        if w > 0:
            h = h + (place.height - h) * w
    return h


for place in PLACES:
    place.height = round(max(natural_height(place.x, place.z), 1.2) + place.lift, 2)

GROUND = Heightmap(SIZE, CELL, height)


def at(x, z, lift=0.0):
    return GROUND.at(x, z, lift)


def ground():
    o = GROUND.object("Ground", chunk_cells=16)
    fields = o["components"][0]["fields"]
    fields["shape"]["pads"] = [{"center": [p.x, p.z], "radius": p.radius, "height": p.height, "falloff": p.falloff}
                               for p in PLACES]
    fields["shape"]["roads"] = [{"points": [list(pt) for pt in road], "width": ROAD_WIDTH, "falloff": 5}
                                for road in ROADS]
    fields["palette"] = {"low": GRASS_LOW, "middle": GRASS, "high": GRASS_HIGH, "rock": ROCK, "road": ROAD,
                         "pad": PAD, "lowBand": 0.12, "highBand": 0.55, "steepness": 0.82}
    return o


def sea():
    """The sea around the island; its colour is set through the water's material at start."""
    surface = obj("Surface", [0, SEA_LEVEL, 0], components=[component("Water", size=[2400, 2400], color=WATER)])
    look = component("WaterMaterial", colors=[{"name": "color", "value": WATER}], floats=[{"name": "unlit", "value": 0}])
    return obj("Sea", components=[look], children=[surface])


def shore_walls():
    """Invisible walls out in the shallows, so nobody walks off across the sea floor."""
    half, h = 330, 40
    walls = [([2 * half, h, 2], [0, h / 2 - 8, half]), ([2 * half, h, 2], [0, h / 2 - 8, -half]),
             ([2, h, 2 * half], [half, h / 2 - 8, 0]), ([2, h, 2 * half], [-half, h / 2 - 8, 0])]
    return obj("Shore Walls", components=[box_collider(s, c) for s, c in walls])


def navigation():
    return obj("Navigation", components=[component("NavMeshBuilder", settings={"cellSize": 0.5, "cellHeight": 0.25})])


# --- the places ---------------------------------------------------------------------------------

def local(place, dx, dz, lift=0.0):
    return at(place.x + dx, place.z + dz, lift)


def ring_of(place, model, count, radius, name, start=0.0, face_in=True):
    out = []
    for i in range(count):
        a = start + 2 * math.pi * i / count
        dx, dz = radius * math.sin(a), radius * math.cos(a)
        yaw = math.degrees(a) + (180 if face_in else 0)
        out.append(house(f"{name} {i + 1}", model, local(place, dx, dz), yaw))
    return out


def village():
    p = VILLAGE
    houses = ring_of(p, "house_medium", 5, 30, "House", 0.3) + ring_of(p, "house_small", 4, 16, "Cottage", 1.0)
    houses.append(house("Hall", "house_large", local(p, -40, -22), 60))
    cover = [prop("Square Wall 1", "wall", local(p, 6, 0), 90), prop("Square Wall 2", "wall", local(p, -6, 2), 90),
             prop("Square Sandbags", "sandbags", local(p, 0, -7), 0),
             prop("Cart Crate 1", "crate", local(p, 3, 8), 15), prop("Cart Crate 2", "crate", local(p, 4.1, 8.4), 40),
             prop("Lane Crate", "crate", local(p, -20, 4), 0), prop("Lane Wall", "wall", local(p, 22, -8), 30),
             barrel("Barrel Square", local(p, -3, 9)), barrel("Barrel Lane", local(p, 18, 14))]
    well = shape("Well", "cylinder", [p.x, p.height + 0.5, p.z], [2.4, 0.5, 2.4], STONE, solid=True)
    return obj("Village", children=houses + cover + [well])


def port():
    p = PORT
    sheds = [house(f"Warehouse {i + 1}", "house_large", local(p, -18 + 18 * i, 14), 180 + 10 * (i - 1)) for i in range(3)]
    containers = []
    for i in range(8):
        row, col = divmod(i, 4)
        base = local(p, -15 + col * 7, -6 - row * 5)
        containers.append(block(f"Container {i + 1}", base, [2.6, 2.6, 6.2], CONTAINERS[i % 4], yaw=90))
    crates = [prop(f"Dock Crate {i + 1}", "crate", local(p, 14 + (i % 2) * 1.1, -3 + i * 1.3), 10 * i) for i in range(4)]
    # The pier runs from the quay out over the water towards the south-east.
    direction = (math.cos(math.radians(-50)), math.sin(math.radians(-50)))
    start = (p.x + direction[0] * 30, p.z + direction[1] * 30)
    pier = []
    for i in range(6):
        cx, cz = start[0] + direction[0] * 6 * i, start[1] + direction[1] * 6 * i
        pier.append(block(f"Pier {i + 1}", [cx, p.height - 0.6, cz], [4, 0.6, 6.2], "#7a5a3a", yaw=math.degrees(math.atan2(direction[0], direction[1]))))
    return obj("Port", children=sheds + containers + crates + pier + [barrel("Barrel Dock", local(p, 10, -12))])


def farm():
    p = FARM
    buildings = [house("Barn", "house_large", local(p, -14, 14), 200), house("Farmhouse", "house_medium", local(p, 18, 18), 160),
                 house("Shed", "house_small", local(p, 22, -4), 250)]
    fences = []
    for i in range(6):
        fences.append(prop(f"Field Fence S{i + 1}", "fence", local(p, -22 + i * 4, -20), 0))
        fences.append(prop(f"Field Fence W{i + 1}", "fence", local(p, -24, -18 + i * 4), 90))
    hay = [block(f"Hay {i + 1}", local(p, -12 + (i % 3) * 5, -12 + (i // 3) * 6), [1.8, 1.4, 2.6], HAY, yaw=20 * i)
           for i in range(6)]
    return obj("Farm", children=buildings + fences + hay + [prop("Farm Truck", "convoy_truck_wreck", local(p, 4, 4), 35)])


def radio_hill():
    p = RADIO_HILL
    mast = [shape("Mast", "Box", [p.x, p.height + 12, p.z], [0.5, 24, 0.5], "#c8c8c8", solid=True),
            shape("Mast Light", "sphere", [p.x, p.height + 24.4, p.z], [0.9, 0.9, 0.9], "#e23b2e")]
    return obj("Radio Hill", children=mast + [
        house("Radio Hut", "house_small", local(p, 7, -6), 30),
        prop("Hill Tower", "watch_tower", local(p, -8, 6), 10),
        prop("Hill Sandbags 1", "sandbags", local(p, 0, 10), 0),
        prop("Hill Sandbags 2", "sandbags", local(p, -11, -4), 75),
        prop("Hill Sandbags 3", "sandbags", local(p, 11, 7), -60),
        prop("Hill Crate", "crate", local(p, 3, 3), 12)])


def fort():
    p, half = FORT, 18
    walls = []
    for i in range(9):
        o = -half + 2 + i * 4
        walls += [prop(f"Fort South {i + 1}", "wall", local(p, o, -half), 0),
                  prop(f"Fort West {i + 1}", "wall", local(p, -half, o), 90),
                  prop(f"Fort East {i + 1}", "wall", local(p, half, o), 90)]
        if i not in (4,):
            walls.append(prop(f"Fort North {i + 1}", "wall", local(p, o, half), 0))
    inside = [prop("Fort Tower West", "watch_tower", local(p, -14, -14), 45),
              prop("Fort Tower East", "watch_tower", local(p, 14, 14), 45),
              house("Barracks", "house_medium", local(p, 7, -9), 0),
              prop("Fort Sandbags", "sandbags", local(p, 0, 12), 0),
              prop("Fort Crate 1", "crate", local(p, -5, 2), 20), prop("Fort Crate 2", "crate", local(p, -6, 3), 50),
              barrel("Barrel Fort", local(p, 10, 6))]
    return obj("Fort", children=walls + inside)


def airstrip():
    p = AIRSTRIP
    return obj("Airstrip", children=[
        block("Runway", [p.x, p.height, p.z], [10, 0.05, 44], "#5d5d58", solid=False),
        house("Hangar Hut", "house_small", local(p, 12, 10), 270),
        prop("Windsock Crate", "crate", local(p, -9, -14), 0)])


# --- nature -------------------------------------------------------------------------------------

def near_road(x, z, margin):
    for road in ROADS:
        for (ax, az), (bx, bz) in zip(road, road[1:]):
            vx, vz = bx - ax, bz - az
            t = max(0, min(1, ((x - ax) * vx + (z - az) * vz) / (vx * vx + vz * vz)))
            if math.hypot(x - (ax + t * vx), z - (az + t * vz)) < margin:
                return True
    return False


def free_spot(rng, margin, min_height):
    while True:
        x, z = rng.uniform(-290, 290), rng.uniform(-290, 290)
        if height(x, z) < min_height or near_road(x, z, margin):
            continue
        if any(pl.distance(x, z) < pl.radius + pl.falloff + margin for pl in PLACES):
            continue
        return x, z


def grove_spot(rng):
    """Trees gather round the edges of the places, where they give cover on the way in."""
    while True:
        place = rng.choice(LANDING_PLACES)
        a = rng.uniform(0, 2 * math.pi)
        r = place.radius + place.falloff + rng.uniform(4, 30)
        x, z = place.x + r * math.sin(a), place.z + r * math.cos(a)
        if height(x, z) > 1.6 and not near_road(x, z, 6) and \
                not any(pl.distance(x, z) < pl.radius + pl.falloff + 3 for pl in PLACES):
            return x, z


def nature(rng):
    trees, rocks, walls = [], [], []
    for i in range(320):
        x, z = free_spot(rng, 6, 1.6) if i < 200 else grove_spot(rng)
        s = round(rng.uniform(0.8, 1.35), 2)
        trees.append(obj(f"Tree {i + 1}", at(x, z), rng.uniform(0, 360), [s, s, s],
                         components=[component("ModelRenderer", model="tree"), capsule_collider(0.35, 6)]))
    for i in range(55):
        x, z = free_spot(rng, 5, 0.9)
        s = round(rng.uniform(0.9, 2.4), 2)
        rocks.append(prop(f"Rock {i + 1}", "rock", at(x, z, -0.2), rng.uniform(0, 360), scale=[s, s, s]))
    for i in range(24):
        x, z = free_spot(rng, 5, 1.6)
        walls.append(obj(f"Field Wall {i + 1}", at(x, z), rng.uniform(0, 180), components=[
            component("ModelRenderer", model="wall"), box_collider([4.1, 2.5, 0.4], [0, 1.25, 0])]))
    return obj("Nature", children=[obj("Trees", children=trees), obj("Rocks", children=rocks),
                                   obj("Stone Walls", children=walls)])


# --- loot, vehicles, opponents ------------------------------------------------------------------

WEAPONS = ["AK47", "M4", "MP5", "Shotgun", "Sniper", "M1911"]
WEAPON_MODELS = {"AK47": "weapon_ak47", "M4": "weapon_m4", "MP5": "weapon_mp5", "Shotgun": "weapon_shotgun",
                 "Sniper": "weapon_sniper", "M1911": "weapon_m1911"}


def pickup(name, position, kind, weapon=None, amount=None):
    fields = {"kind": kind}
    if weapon:
        fields["weaponName"] = weapon
    if amount:
        fields["amount"] = amount
    if kind == "Weapon":
        look = [component("ModelRenderer", model=WEAPON_MODELS[weapon])]
        lift, yaw = 0.12, 90
    else:
        colour = "#3d6b35" if kind == "Ammo" else "#e8e4da"
        look = [component("MeshRenderer", mesh="box", color=colour)]
        lift, yaw = 0.0, 0
    marker = [obj("Glow", [0, 0.02, 0], scale=[1.4, 1, 1.4],
                  components=[component("MeshRenderer", mesh="disc", color="#f2d36b80", blend="Additive", unlit=True)])]
    holder = obj(name, [position[0], position[1] + lift, position[2]], yaw, components=[
        box_collider([1.0, 0.5, 1.0], [0, 0.2, 0], trigger=True), {"type": "Pickup", "fields": fields}], children=marker)
    holder["children"].insert(0, obj("Look", scale=[1, 1, 1] if kind == "Weapon" else [0.5, 0.3, 0.35], components=look))
    return holder


def footprints(o, out):
    """Where the props of a place stand, and how much room each takes, so loot lies in the open."""
    model = next((c["fields"].get("model") for c in o.get("components", []) if c["type"] == "ModelRenderer"), None)
    position = o.get("transform", {}).get("position")
    if position and (model or o.get("components")):
        scale = o.get("transform", {}).get("scale", [1, 1, 1])
        if model:
            room = 7 if model == "house_large" else 5 if model.startswith("house") else 2.5
        else:
            room = max(scale[0], scale[2]) / 2 + 1
        out.append((position[0], position[2], room))
    for child in o.get("children", []):
        footprints(child, out)
    return out


def loot(rng, places):
    out = []
    for place, built in zip(LANDING_PLACES, places):
        taken = footprints(built, [])
        for i in range(5):
            for _ in range(500):
                a, r = rng.uniform(0, 2 * math.pi), rng.uniform(3, place.radius * 0.7)
                x, z = place.x + r * math.sin(a), place.z + r * math.cos(a)
                if all(math.hypot(x - tx, z - tz) > room for tx, tz, room in taken):
                    break
            taken.append((x, z, 3))
            weapon = WEAPONS[(i + len(out)) % len(WEAPONS)]
            out.append(pickup(f"{place.name} {weapon}", at(x, z), "Weapon", weapon))
            out.append(pickup(f"{place.name} Ammo {i + 1}", at(x + 1.5, z + 0.5), "Ammo", amount=60))
        out.append(pickup(f"{place.name} First Aid", local(place, 2, -2), "Health", amount=50))
    return obj("Loot", children=out)


class Drive:
    """An opponent who starts at the wheel of a car on a road out of its landing place and drives it
    along that road towards the radio hill, where the zone closes last."""

    def __init__(self, place, road, start):
        points = ROADS[road] if ROADS[road][0] == (place.x, place.z) else list(reversed(ROADS[road]))
        self.place, self.route = place, road_points(points, start)
        (x0, _, z0), (x1, _, z1) = self.route[0], self.route[1]
        self.yaw = round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 1)

    @property
    def car_name(self):
        return f"Road Car {self.place.name}"


def road_points(points, start, step=15):
    """Points every `step` metres along a road, from `start` metres past its first point."""
    out, walked = [], 0.0
    for (ax, az), (bx, bz) in zip(points, points[1:]):
        length = math.hypot(bx - ax, bz - az)
        d = max(start - walked, 0.0)
        while d < length:
            out.append(at(ax + (bx - ax) * d / length, az + (bz - az) * d / length))
            d += step
        walked += length
    out.append(at(*points[-1]))
    return [[round(x, 2), y, round(z, 2)] for x, y, z in out]


DRIVES = [Drive(VILLAGE, 0, 50), Drive(PORT, 1, 42), Drive(FARM, 2, 44)]
CAR_LIFT = 0.6  # a car's object is its centre of mass, this high over its wheels' ground


def at_the_wheel(fighter, drive):
    """The opponent stands at its car's door; the driver component puts it in at the start."""
    x, y, z = drive.route[0]
    yaw = math.radians(drive.yaw)
    fighter["transform"]["position"] = [round(x - 1.8 * math.cos(yaw), 3), y, round(z + 1.8 * math.sin(yaw), 3)]
    fighter.setdefault("components", []).append(component(
        "FighterDriver", car=f"Vehicles/{drive.car_name}", route=drive.route))


def roadside(road, along, left):
    """A spot `along` metres down a road from its first point and `left` metres to the left of its
    centre line, with the road's heading there in degrees."""
    for (ax, az), (bx, bz) in zip(ROADS[road], ROADS[road][1:]):
        length = math.hypot(bx - ax, bz - az)
        if along <= length:
            dx, dz = (bx - ax) / length, (bz - az) / length
            x, z = ax + dx * along - dz * left, az + dz * along + dx * left
            return round(x, 2), round(z, 2), round(math.degrees(math.atan2(dx, dz)), 1)
        along -= length
    raise ValueError(f"road {road} is shorter than that")


def vehicles():
    # The village's car stands at the edge of the lane out towards the radio hill, facing down it.
    parked = [(VILLAGE, *roadside(0, 27, 3.2))] + [(place, place.x + dx, place.z + dz, yaw) for place, dx, dz, yaw in
                                                   [(PORT, 20, -10, 90), (FARM, 10, -10, 0), (FORT, 0, 26, 180),
                                                    (AIRSTRIP, -8, 6, 0)]]
    available = [p for p in VEHICLE_PREFABS if (CONTENT / p).is_file()]
    if not available:
        return obj("Vehicles")
    out = [{"prefab": available[i % len(available)], "name": f"Vehicle {place.name}",
            "transform": {"position": list(at(x, z, CAR_LIFT)), "rotation": [0, yaw, 0]}}
           for i, (place, x, z, yaw) in enumerate(parked)]
    for i, drive in enumerate(DRIVES):
        x, y, z = drive.route[0]
        out.append({"prefab": available[(i + 1) % len(available)], "name": drive.car_name,
                    "transform": {"position": [x, round(y + CAR_LIFT, 2), z], "rotation": [0, drive.yaw, 0]}})
    return obj("Vehicles", children=out)


def opponents(count, rng):
    spawners, paths = [], []
    for i in range(count):
        place = LANDING_PLACES[i % len(LANDING_PLACES)]
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(6, place.radius * 0.9)
        x, z = place.x + r * math.sin(a), place.z + r * math.cos(a)
        name = f"Spawner {i + 1:03d}"
        fighter = soldier(f"Opponent {i + 1:03d}", at(x, z), rng.uniform(0, 360), outfit=uniform(i))
        if i >= count - len(LANDING_PLACES) and i % len(LANDING_PLACES) < len(DRIVES):
            at_the_wheel(fighter, DRIVES[i % len(LANDING_PLACES)])  # the last ones from the village, port and farm
        spawners.append(obj(name, children=[fighter], active=False))
        paths.append(f"Opponents/{name}")
    controller = component("EnemySpawnersController", spawners=paths, timeOffset=ARRIVAL_INTERVAL)
    return obj("Opponents", components=[controller], children=spawners, active=False), paths


# --- the match ----------------------------------------------------------------------------------

ZONE_CENTRE = (RADIO_HILL.x - 4, RADIO_HILL.z + 4)  # the last fights are for the radio hill's top
ZONE_START = 820     # the first wall stands out at sea
ZONE_HEIGHT = 70
# The last zone closes completely, so every match ends: whoever lasts longest outside it wins.
SCHEDULE = [("Zone 1", 90, 440), ("Zone 2", 180, 280), ("Zone 3", 260, 170), ("Zone 4", 330, 90), ("Final Zone", 390, 36),
            ("Closing", 450, 0)]


def zone():
    """The zone stands on the ground at its centre; its wall reaches from well below the shore up into
    the sky, so it meets the ground everywhere along its circle."""
    x, z = ZONE_CENTRE
    wall = obj("Wall", [0, -0.45, 0], components=[
        component("MeshRenderer", mesh="safe_zone_wall", color="#b04dffd8", blend="Alpha", unlit=True)])
    return obj("Zone", at(x, z), scale=[ZONE_START, ZONE_HEIGHT, ZONE_START], components=[
        component("SafeZoneWall"), component("ZoneDamage", interval=1, damage=2, growthPerZone=3)], children=[wall])


def drop_in():
    """The drop's rig over the island, moved as a whole so that its lobby stands on the airstrip; the
    plane's line then runs from the sea in the south across the island to the north."""
    lobby_in_rig = (0, 4, -200)
    x, y, z = at(AIRSTRIP.x, AIRSTRIP.z)
    offset = [x - lobby_in_rig[0], round(y - lobby_in_rig[1], 2), z - lobby_in_rig[2]]
    if not (CONTENT / DROP_IN).is_file():
        return obj("DropIn", offset, active=False)
    # At the hand-over the diver shows the on-foot player and the fight's crosshair and minimap, puts the
    # player where it landed and turns it to its heading.
    hand_over = {"ActiveOrDeactiveObjs": [PLAYER_RIG, FIGHT_OVERLAY], "PostionObjects": [PLAYER_BODY],
                 "RotationObjects": [PLAYER_BODY]}
    return {"prefab": DROP_IN, "name": "DropIn", "active": False, "transform": {"position": offset},
            "overrides": [{"path": "Flight/Plane/Diver", "component": "SkyDiver", "fields": hand_over}]}


def match(count):
    rng = random.Random(24)
    foes, paths = opponents(count, random.Random(7))
    x, z = ZONE_CENTRE
    zones = [{"name": n, "StartTimeSeconds": t, "size": [s, ZONE_HEIGHT, s]} for n, t, s in SCHEDULE]
    manager = component("BattleRoyaleManager", Esc={"path": "Opponents", "component": "EnemySpawnersController"},
                        ParacuteController="DropIn", safeZoneObject="Zone", zones=zones)
    places = [village(), port(), farm(), radio_hill(), fort()]
    island = obj("Island", children=[ground(), sea(), shore_walls(), navigation(), *places, airstrip(), nature(rng)])
    look = component("IslandLook", fogStartDistance=180, fogEndDistance=900, skyColor="#6fa6dc", horizonColor="#cfe3ee",
                     fogColor="#c4dbe6", ambientLight="#737a70")
    return obj("BattleRoyaleManager", components=[look, manager],
               children=[island, loot(random.Random(11), places), vehicles(), zone(), foes, drop_in()])


def command(args):
    """How to write the file again: the script, with the arguments that differ from their defaults."""
    extra = ([f"--opponents {args.opponents}"] if args.opponents != OPPONENTS else []) + \
            ([f"--out {args.out}"] if args.out != PREFAB else [])
    return " ".join(["tools/royale/island.py", *extra])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--opponents", type=int, default=OPPONENTS)
    parser.add_argument("--out", default=PREFAB)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    text = json.dumps({"generatedBy": command(args), **match(args.opponents)}, separators=(",", ":")) + "\n"
    path = CONTENT / args.out
    if args.check:
        same = path.is_file() and path.read_text() == text
        print(f"{args.out}: {'up to date' if same else 'differs from tools/royale/island.py'}")
        return 0 if same else 1
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    print(f"wrote {args.out} ({len(text) // 1024} KiB)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
