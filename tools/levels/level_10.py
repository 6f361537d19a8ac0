"""Level 10, "Last Stand": a walled fort with its ammunition dump to blow, a tank at the gate,
soldiers outside and waves coming in from the village beyond. Writes
content/prefabs/levels/level_10.json."""
from late_levels import (DARK_STONE, ROAD, barrel, box, comp, dog, level_root, map_marker, model,
                           nav_mesh, obj, soldier, tank, write_level)

HALF = 18  # the fort's walls stand this far from its centre


def fort_walls():
    """Four walls of 4 m segments; the north one leaves an 8 m gate open that looks out on the tank."""
    walls = []
    for i in range(9):
        offset = -HALF + 2 + i * 4
        walls.append(model(f"South {i + 1}", "wall", [offset, 0, -HALF], 0))
        walls.append(model(f"West {i + 1}", "wall", [-HALF, 0, offset], 90))
        walls.append(model(f"East {i + 1}", "wall", [HALF, 0, offset], 90))
        if i not in (4, 5):
            walls.append(model(f"North {i + 1}", "wall", [offset, 0, HALF], 0))
    walls.append(obj("Gate", [2, 0, HALF]))
    return obj("Fort Walls", children=walls)


def inside():
    return obj("Fort Yard", children=[
        model("Barracks", "house_medium", [10, 0, -10], 0),
        model("Tower West", "watch_tower", [-14, 0, -14], 45),
        model("Sandbags Gate L", "sandbags", [-4, 0, 12], 0),
        model("Sandbags Gate R", "sandbags", [4, 0, 12], 0),
        model("Crate Yard 1", "crate", [2, 0, 2], 20),
        model("Crate Yard 2", "crate", [-6, 0, -4], -15),
        model("Truck", "convoy_truck_wreck", [11, 0, 5], 0),
        barrel("Barrel Yard", [12.5, 0, 9]),
        obj("Yard Middle", [0, 0, 6]),
    ])


def ammunition_dump():
    """The objective: a stack of crates with a bomb site before it, on the side the player comes from,
    marked on the minimap."""
    charge = obj("Charge", [0, 1.05, 1.6], scale=[0.5, 0.35, 0.25], active=False,
                 components=[comp("MeshRenderer", mesh="Box", color="#d03020", emissive="#601808")])
    site = obj("Bomb Site", [0, 0, -2.2], components=[
        comp("BoxCollider", isTrigger=True, size=[4, 2.5, 2.4], center=[0, 1.25, 0]),
        map_marker(),
        comp("ObjectiveTrigger", objective="Ammunition Dump/Bomb Site/Charge", Hostage=False),
    ], children=[charge])
    crates = [model(f"Dump Crate {i + 1}", "crate", pos, yaw) for i, (pos, yaw) in enumerate([
        ([-1.1, 0, 0], 0), ([0, 0, 0], 5), ([1.1, 0, 0], -5), ([-0.5, 1, 0], 10), ([0.6, 1, 0.1], 0), ([0, 2, 0], 15)])]
    return obj("Ammunition Dump", [-11, 0, 8], children=crates + [site, box("Tarp", [0, 0, 0.9], [4, 0.05, 1], DARK_STONE, False)])


def outside():
    return obj("Approach", children=[
        box("Track", [0, 0, 45], [8, 0.04, 54], ROAD, collider=False),
        tank("Tank", [6, 0, 40], 190, "Approach/Tank"),
        barrel("Tank Barrel 1", [2.6, 0, 37.5]),
        barrel("Tank Barrel 2", [3.2, 0, 38.3]),
        barrel("Tank Barrel 3", [2.4, 0, 39.2]),
        model("Sandbags N1", "sandbags", [-8, 0, 27], 10),
        model("Sandbags N2", "sandbags", [9, 0, 29], -15),
        model("Rock N", "rock", [-15, 0, 33], 30),
        model("Wreck N", "convoy_truck_wreck", [-4, 0, 44], -30),
        model("House N1", "house_large", [-16, 0, 60], 180),
        model("House N2", "house_medium", [4, 0, 62], 180),
        model("House N3", "house_small", [20, 0, 58], 200),
        model("House E", "house_medium", [42, 0, 14], -90),
        model("Rock E", "rock", [30, 0, -6], 0),
    ])


def guards():
    return obj("Guards", children=[
        soldier("Gate Guard 1", [-7, 0, 29], 180),
        soldier("Gate Guard 2", [9.5, 0, 31], 185, "soldier_olive"),
        soldier("Track Guard", [-4, 0, 48], 175),
        soldier("Yard Guard", [-13, 0, 14], 20, "soldier_olive"),
    ])


def reinforcements():
    """Waves that come in from behind the village houses and the east house, out of the fort's sight."""
    waves = [
        obj("Wave 1", active=False, children=[
            soldier("Wave 1 A", [-16, 0, 67], 180), soldier("Wave 1 B", [-13, 0, 68], 180, "soldier_olive")]),
        obj("Wave 2", active=False, children=[
            dog("Wave 2 Dog A", [4, 0, 68], 180), dog("Wave 2 Dog B", [6, 0, 69], 180),
            soldier("Wave 2 A", [2, 0, 69], 180)]),
        obj("Wave 3", active=False, children=[
            soldier("Wave 3 A", [48, 0, 12], -90, "soldier_olive"), soldier("Wave 3 B", [48, 0, 17], -90)]),
        obj("Wave 4", active=False, children=[
            soldier("Wave 4 A", [21, 0, 66], 200), soldier("Wave 4 B", [-18, 0, 68], 170, "soldier_olive")]),
    ]
    spawners = [f"Reinforcements/Wave {i + 1}" for i in range(len(waves))]
    return obj("Reinforcements", children=waves,
               components=[comp("EnemySpawnersController", spawners=spawners, timeOffset=25)])


def dunes():
    """Sand hills all round, levelled under the fort and the village."""
    return obj("Dunes", components=[comp("Terrain", seed=10, chunkCells=25, shape={
        "size": [500, 500], "cellSize": 6, "hillHeight": 14, "featureSize": 80,
        "pads": [{"center": [5, 20], "radius": 75, "height": 0, "falloff": 40}]})])


def level():
    children = [
        dunes(),
        fort_walls(),
        inside(),
        ammunition_dump(),
        outside(),
        guards(),
        reinforcements(),
        nav_mesh(),
        obj("Start", [0, 0, -12], 0),
    ]
    # Four guards, nine in the waves and the tank: the fort is clear at twelve.
    return level_root(10, children, ObjectiveMission=True, totalObjectives=1, totalEnemiesCount=12)


if __name__ == "__main__":
    write_level(10, level())
