"""Level 4, "Radio Mast": a signal post on the desert floor with two sites to blow, the radio mast in
its fenced yard on the west and the generator in its shed on the east. Defenders hold the sandbag
nests between them and the command house behind; the first charge planted brings a relief squad
in from behind the command house. Objectives: both charges (context button, five seconds each);
every defender must fall too.

Run `python3 tools/levels/level_04.py` to write content/prefabs/levels/level_04.json,
`--check` to compare the committed file with what it writes.
"""

import sys

from level_kit import (HAZARD, activator, barrel, bounds, box_collider, call, count_enemies, dog, house, level_root,
                       navigation, obj, objective, pad, point, prop, shape, soldier, spawner, spawners_controller,
                       terrain, write_or_check)

NUMBER = 4
RED, WHITE, STEEL = "#c4221b", "#eceae4", "#4b4f55"
MAST_AT = [-14, 0, 20]
GENERATOR_AT = [15, 0, 16]
RELIEF_INTERVAL = 6  # game seconds between the relief squad's two groups


def charge(name, position, active):
    """A demolition charge: a yellow box with a red light."""
    return obj(name, position, components=[activator()], active=active, children=[
        shape("Box", "Box", [0, 0.15, 0], [0.5, 0.3, 0.32], HAZARD),
        shape("Light", "Sphere", [0.15, 0.34, 0.1], [0.1, 0.1, 0.1], RED)])


def mast():
    """The mast: red and white sections on a concrete base, dishes near the top, a light above."""
    sections = [shape(f"Section {i + 1}", "Box", [0, 1 + 3 * i + 1.5, 0], [0.6, 3, 0.6], RED if i % 2 == 0 else WHITE)
                for i in range(6)]
    dishes = [shape("Dish 1", "Cylinder", [0, 15, 0.45], [0.9, 0.06, 0.9], WHITE),
              shape("Dish 2", "Cylinder", [0.45, 12, 0], [0.9, 0.06, 0.9], WHITE)]
    base = shape("Base", "Box", [0, 0.5, 0], [2.4, 1, 2.4], "#a19d94")
    top = shape("Beacon", "Sphere", [0, 19.3, 0], [0.4, 0.4, 0.4], RED)
    return obj("Radio Mast", MAST_AT, components=[box_collider([2.4, 1, 2.4]), box_collider([0.6, 18, 0.6], [0, 10, 0])],
               children=[base] + sections + dishes + [top])


def mast_yard():
    x, z = MAST_AT[0], MAST_AT[2]
    fences = [prop(f"Mast Fence N{i + 1}", "fence", [x - 4 + 4 * i, 0, z + 6]) for i in range(3)]
    fences += [prop(f"Mast Fence W{i + 1}", "fence", [x - 6, 0, z - 4 + 4 * i], 90) for i in range(3)]
    fences += [prop("Mast Fence S1", "fence", [x - 4, 0, z - 6]), prop("Mast Fence E1", "fence", [x + 6, 0, z + 4], 90)]
    return [mast()] + fences + [house("Radio Hut", "house_small", [x - 1, 0, z + 11], 180)]


def generator_shed():
    """Three walls round the generator, open to the south."""
    x, z = GENERATOR_AT[0], GENERATOR_AT[2]
    machine = obj("Generator", [x, 0, z + 1], components=[box_collider([2.6, 1.6, 1.4])], children=[
                  shape("Body", "Box", [0, 0.8, 0], [2.6, 1.6, 1.4], "#4d5a2e"),
                            shape("Panel", "Box", [-0.8, 1.0, -0.72], [0.6, 0.5, 0.05], "#33363b"),
                            shape("Exhaust", "Cylinder", [0.9, 2.0, 0.3], [0.25, 0.4, 0.25], STEEL),
                            shape("Warning", "Box", [0.3, 1.2, -0.71], [0.5, 0.3, 0.02], HAZARD)])
    return [
        prop("Shed Back 1", "wall", [x - 2, 0, z + 3]), prop("Shed Back 2", "wall", [x + 2, 0, z + 3]),
        prop("Shed Side W", "wall", [x - 4, 0, z + 1], 90), prop("Shed Side E", "wall", [x + 4, 0, z + 1], 90),
        machine,
        barrel("Fuel 1", [x + 5.5, 0, z - 1]), barrel("Fuel 2", [x + 6.1, 0, z - 0.3]),
        barrel("Fuel 3", [x + 5.7, 0, z + 0.5], explosive=False),
    ]


def camp():
    return [
        house("Command House", "house_large", [0, 0, 32], 180),
        house("Barracks", "house_medium", [22, 0, 32], 180),
        prop("Watch Tower", "watch_tower", [0, 0, 14], 180),
        prop("Truck", "convoy_truck", [-4, 0, -14], 100),
        prop("Nest W 1", "sandbags", [-6, 0, 6], 10), prop("Nest W 2", "sandbags", [-8.6, 0, 7.2], 60),
        prop("Nest E 1", "sandbags", [7, 0, 4], -10), prop("Nest E 2", "sandbags", [9.6, 0, 5.3], -60),
        prop("Sandbags Start", "sandbags", [-3, 0, -36], 20), prop("Sandbags Field", "sandbags", [8, 0, -8], -10),
        prop("Rock 1", "rock", [6, 0, -22], 10), prop("Rock 2", "rock", [-7, 0, -18], 80), prop("Rock 3", "rock", [12, 0, -10], 150),
        prop("Rock 4", "rock", [-16, 0, -4], 40), prop("Rock 5", "rock", [20, 0, 2], -20),
        prop("Crate 1", "crate", [3, 0, 10]), prop("Crate 2", "crate", [3.9, 0, 10.6], 25), prop("Crate 3", "crate", [-3, 0, 18]),
        prop("Crate 4", "crate", [-9, 0, 28]), prop("Crate 5", "crate", [-8.1, 0, 28.4], 15),
        barrel("Barrel Nest W", [-4, 0, 7.5]), barrel("Barrel Nest E", [5, 0, 5.5]),
        prop("Camp Wall 1", "wall", [-20, 0, 30], 90), prop("Camp Wall 2", "wall", [30, 0, 24], 90),
    ]


def objectives():
    on_plant = [call("Relief", "ObjectActivator", "SetActive", True)]
    mast_site = objective("Mast Charge Site", [MAST_AT[0], 0, MAST_AT[2] - 2.2], [3, 2.5, 2.5], hostage=False,
                          visual="Mast Charge Site/Planting",
                          on_action=[call("Mast Charge", "ObjectActivator", "SetActive", True)] + on_plant,
                          children=[charge("Planting", [0, 0, 1], active=False)])
    generator_site = objective("Generator Charge Site", [GENERATOR_AT[0], 0, GENERATOR_AT[2] - 1.2], [3.6, 2.5, 2.2],
                               hostage=False, visual="Generator Charge Site/Planting",
                               on_action=[call("Generator Charge", "ObjectActivator", "SetActive", True)] + on_plant,
                               children=[charge("Planting", [0, 0, 0.9], active=False)])
    return [mast_site, generator_site,
            charge("Mast Charge", [MAST_AT[0], 1.0, MAST_AT[2] - 1.2], active=False),
            charge("Generator Charge", [GENERATOR_AT[0] - 0.6, 1.6, GENERATOR_AT[2] + 0.8], active=False)]


def defenders():
    round_mast = {"waypoints": ["Routes/Mast 1", "Routes/Mast 2", "Routes/Mast 3"]}
    # The nests watch the road; the others keep to their posts, facing their own work.
    return [
        soldier("Nest W Gunner", [-6.5, 0, 7.2], 195),
        soldier("Nest E Gunner", [7.5, 0, 5.2], 165),
        soldier("Mast Guard", [-10, 0, 16], 270),
        soldier("Hut Guard", [-15, 0, 28.5], 180),
        soldier("Generator Guard", [12, 0, 13], 90),
        soldier("Shed Guard", [18, 0, 12], 20),
        soldier("Tower Guard", [1.8, 0, 15], 90),
        soldier("Command Guard", [-2.5, 0, 25.5], 180),
        dog("Mast Dog 1", [-8, 0, 12], 0, route=round_mast),
        dog("Mast Dog 2", [-9, 0, 11], 0, route=round_mast),
    ]


def routes():
    return obj("Routes", children=[
        point("Mast 1", [-8, 0, 12]), point("Mast 2", [-22, 0, 12]), point("Mast 3", [-14, 0, 30]),
        point("Rally Mast", [-8, 0, 14]), point("Rally Generator", [10, 0, 10]),
    ])


def relief():
    """Two groups waiting in the lee of the command house, out of sight from both sites; the first
    charge planted sends them out."""
    def group(name, at, rally):
        return spawner(name, at, [soldier(f"Soldier {i + 1}", [1.4 * i, 0, 0], 180,
                                          route={"rallyPoint": rally, "run": True}, outfit="soldier_olive") for i in range(2)])
    groups = [group("Relief West", [-2.5, 0, 40], "Routes/Rally Mast"),
              group("Relief East", [1.5, 0, 40], "Routes/Rally Generator")]
    return spawners_controller("Relief", [f"Relief/{g['name']}" for g in groups], RELIEF_INTERVAL, groups,
                               active=False)


def build():
    ground = terrain(seed=44, pads=[pad([0, 8], 50, 20)])
    children = [ground, navigation(), point("Start", [0, 0, -40], 0), bounds(), routes()]
    children += mast_yard() + generator_shed() + camp() + objectives() + defenders() + [relief()]
    return level_root(NUMBER, children, enemies=count_enemies({"children": children}), objectives=2)


if __name__ == "__main__":
    sys.exit(write_or_check(NUMBER, build()))
