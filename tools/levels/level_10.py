"""Level 10, "Last Stand": a walled fort with its ammunition dump to blow, a tank at the gate,
soldiers outside and waves coming in from the village beyond. Writes
content/prefabs/levels/level_10.json."""
import sys

from level_kit import (DARK_STONE, HAZARD, ROAD, barrel, block, component, dog, level_root, navigation, obj, objective,
                       pad, point, prop, shape, soldier, tank, terrain, write_or_check)

HALF = 18  # the fort's walls stand this far from its centre


def fort_walls():
    """Four walls of 4 m segments; the north one leaves an 8 m gate open that looks out on the tank."""
    walls = []
    for i in range(9):
        offset = -HALF + 2 + i * 4
        walls.append(prop(f"South {i + 1}", "wall", [offset, 0, -HALF], 0))
        walls.append(prop(f"West {i + 1}", "wall", [-HALF, 0, offset], 90))
        walls.append(prop(f"East {i + 1}", "wall", [HALF, 0, offset], 90))
        if i not in (4, 5):
            walls.append(prop(f"North {i + 1}", "wall", [offset, 0, HALF], 0))
    walls.append(obj("Gate", [2, 0, HALF]))
    return obj("Fort Walls", children=walls)


def inside():
    return obj("Fort Yard", children=[
        prop("Barracks", "house_medium", [10, 0, -10], 0),
        prop("Tower West", "watch_tower", [-14, 0, -14], 45),
        prop("Sandbags Gate L", "sandbags", [-4, 0, 12], 0),
        prop("Sandbags Gate R", "sandbags", [4, 0, 12], 0),
        prop("Crate Yard 1", "crate", [2, 0, 2], 20),
        prop("Crate Yard 2", "crate", [-6, 0, -4], -15),
        prop("Truck", "convoy_truck_wreck", [11, 0, 5], 0),
        barrel("Barrel Yard", [12.5, 0, 9]),
        obj("Yard Middle", [0, 0, 6]),
    ])


def ammunition_dump():
    """The objective: a stack of crates with a bomb site before it, on the side the player comes from,
    marked on the minimap."""
    charge = obj("Charge", [0, 1.05, 1.6], scale=[0.5, 0.35, 0.25], active=False,
                 components=[component("MeshRenderer", mesh="Box", color="#d03020", emissive="#601808")])
    site = objective("Bomb Site", [0, 0, -2.2], [4, 2.5, 2.4], hostage=False,
                     visual="Ammunition Dump/Bomb Site/Charge",
                     children=[charge, shape("Pad", "Box", [0, 0.02, 0], [4, 0.02, 2.4], HAZARD + "88")])
    crates = [prop(f"Dump Crate {i + 1}", "crate", pos, yaw) for i, (pos, yaw) in enumerate([
        ([-1.1, 0, 0], 0), ([0, 0, 0], 5), ([1.1, 0, 0], -5), ([-0.5, 1, 0], 10), ([0.6, 1, 0.1], 0), ([0, 2, 0], 15)])]
    return obj("Ammunition Dump", [-11, 0, 8], children=crates + [site, block("Tarp", [0, 0, 0.9], [4, 0.05, 1], DARK_STONE, False)])


def outside():
    return obj("Approach", children=[
        block("Track", [0, 0, 45], [8, 0.04, 54], ROAD, solid=False),
        tank("Tank", [6, 0, 40], 190, "Approach/Tank"),
        barrel("Tank Barrel 1", [2.6, 0, 37.5]),
        barrel("Tank Barrel 2", [3.2, 0, 38.3]),
        barrel("Tank Barrel 3", [2.4, 0, 39.2]),
        prop("Sandbags N1", "sandbags", [-8, 0, 27], 10),
        prop("Sandbags N2", "sandbags", [9, 0, 29], -15),
        prop("Rock N", "rock", [-15, 0, 33], 30),
        prop("Wreck N", "convoy_truck_wreck", [-4, 0, 44], -30),
        prop("House N1", "house_large", [-16, 0, 60], 180),
        prop("House N2", "house_medium", [4, 0, 62], 180),
        prop("House N3", "house_small", [20, 0, 58], 200),
        prop("House E", "house_medium", [42, 0, 14], -90),
        prop("Rock E", "rock", [30, 0, -6], 0),
    ])


def guards():
    return obj("Guards", children=[
        soldier("Gate Guard 1", [-7, 0, 29], 180),
        soldier("Gate Guard 2", [9.5, 0, 31], 185, outfit="soldier_olive"),
        soldier("Track Guard", [-4, 0, 48], 175),
        soldier("Yard Guard", [-13, 0, 14], 20, outfit="soldier_olive"),
    ])


# Where each wave runs to once it is in: outside the north wall, round the gate, from where the fort's
# yard is in sight. One point per soldier or dog, in wave order.
RALLY_POINTS = [(-10, 30), (-5, 33), (2, 22), (4, 24), (6, 34), (14, 26), (18, 30), (11, 33), (-13, 36)]


def rally_points():
    return [point(f"Rally {i + 1}", [x, 0, z]) for i, (x, z) in enumerate(RALLY_POINTS)]


def reinforcements():
    """Waves that come in from behind the village houses and the east house, out of the fort's sight,
    and run for the gate."""
    rally = iter(f"Rally {i + 1}" for i in range(len(RALLY_POINTS)))

    def orders():
        return {"rallyPoint": next(rally), "run": True}

    waves = [
        obj("Wave 1", active=False, children=[
            soldier("Wave 1 A", [-16, 0, 67], 180, orders()),
            soldier("Wave 1 B", [-13, 0, 68], 180, orders(), outfit="soldier_olive")]),
        obj("Wave 2", active=False, children=[
            dog("Wave 2 Dog A", [4, 0, 68], 180, orders()), dog("Wave 2 Dog B", [6, 0, 69], 180, orders()),
            soldier("Wave 2 A", [2, 0, 69], 180, orders())]),
        obj("Wave 3", active=False, children=[
            soldier("Wave 3 A", [48, 0, 12], -90, orders(), outfit="soldier_olive"),
            soldier("Wave 3 B", [48, 0, 17], -90, orders())]),
        obj("Wave 4", active=False, children=[
            soldier("Wave 4 A", [21, 0, 66], 200, orders()),
            soldier("Wave 4 B", [-18, 0, 68], 170, orders(), outfit="soldier_olive")]),
    ]
    spawners = [f"Reinforcements/Wave {i + 1}" for i in range(len(waves))]
    return obj("Reinforcements", children=waves,
               components=[component("EnemySpawnersController", spawners=spawners, timeOffset=25)])


def dunes():
    """Sand hills all round, levelled under the fort and the village."""
    return terrain(seed=10, pads=[pad([5, 20], 75, 40)], size=500, cell=6, hills=14, feature=80, chunk_cells=25,
                   name="Dunes")


def level():
    children = [
        dunes(),
        fort_walls(),
        inside(),
        ammunition_dump(),
        outside(),
        guards(),
        reinforcements(),
        *rally_points(),
        navigation(),
        obj("Start", [0, 0, -12], 0),
    ]
    # Four guards, nine in the waves and the tank: the fort is clear at twelve.
    return level_root(10, children, enemies=12, objectives=1)


if __name__ == "__main__":
    sys.exit(write_or_check(10, level()))
