"""Level 8, "Long Watch": a sniper's rooftop at the end of a long straight street, the soldiers
spread far down it behind wrecks and sandbags. Writes content/prefabs/levels/level_08.json."""
import sys

from level_kit import (DARK_STONE, PLASTER, ROAD, STONE, barrel, block, level_root, navigation, obj, pad, prop,
                       soldier, terrain, uniform, write_or_check)

ROOF = 9.0  # height of the perch's roof

HOUSES = ["house_medium", "house_large", "house_small", "house_medium", "house_large", "house_small",
          "house_medium", "house_large"]


def perch():
    """The player's block: a flat roof with a parapet to duck behind, and crates on it."""
    return obj("Perch", children=[
        block("Block", [0, 0, -5], [10, ROOF, 10], PLASTER),
        block("Parapet Front", [0, ROOF, -0.2], [10, 0.8, 0.4], STONE),
        block("Parapet Left", [-4.8, ROOF, -5], [0.4, 0.8, 10], STONE),
        block("Parapet Right", [4.8, ROOF, -5], [0.4, 0.8, 10], STONE),
        block("Parapet Back", [0, ROOF, -9.8], [10, 0.8, 0.4], STONE),
        block("Roof Hatch", [-3, ROOF, -8], [1.4, 0.5, 1.4], DARK_STONE),
        prop("Roof Crate 1", "crate", [3.2, ROOF, -1.4], 15),
        prop("Roof Crate 2", "crate", [-3.4, ROOF, -1.3], -10),
    ])


def street_side(side):
    """One row of houses along the street, fronts turned to it, with a gap for the cross street."""
    x = 13.5 * side
    houses = []
    for i, kind in enumerate(HOUSES):
        z = 22 + i * 22 + (14 if i >= 4 else 0)
        houses.append(prop(f"House {'L' if side < 0 else 'R'}{i + 1}", kind, [x, 0, z], -90 * side))
    return obj("Left Row" if side < 0 else "Right Row", children=houses)


def street_cover():
    return obj("Street Cover", children=[
        prop("Wreck", "convoy_truck_wreck", [2.5, 0, 62], 18),
        prop("Sandbags 1", "sandbags", [-4, 0, 76], 0),
        prop("Sandbags 2", "sandbags", [4.5, 0, 92], 10),
        prop("Car", "police_car", [-4.5, 0, 104], -25),
        prop("Sandbags 3", "sandbags", [1, 0, 121], -5),
        prop("Crates 1", "crate", [5.5, 0, 134], 30),
        prop("Crates 2", "crate", [6.4, 0, 135.2], 5),
        prop("Sandbags 4", "sandbags", [-3, 0, 150], 0),
        prop("Rock", "rock", [-7.5, 0, 88], 40),
        barrel("Barrel 1", [-1.2, 0, 84.5]),
        barrel("Barrel 2", [-0.6, 0, 85.3]),
        barrel("Barrel 3", [2.2, 0, 127]),
        prop("Far Wall 1", "wall", [-4, 0, 196], 0),
        prop("Far Wall 2", "wall", [0, 0, 196], 0),
        prop("Far Wall 3", "wall", [4, 0, 196], 0),
        prop("Tower", "watch_tower", [7, 0, 200], 180),
    ])


def dunes():
    """Sand hills all round, levelled where the town stands."""
    return terrain(seed=8, pads=[pad([0, 95], 125, 45)], size=600, cell=6, hills=16, feature=90, chunk_cells=25,
                   name="Dunes")


def soldiers():
    # Near ones see the roof and answer; the far ones stand their ground until the shots come close.
    # The farthest stands inside the default rifle's reach from the roof, so the sniper rifle makes the
    # fight easier, not possible.
    places = [(-5, 56, 175), (7, 75, 190), (-2, 87, 180), (6, 99, 200), (-6.5, 113, 170), (2.5, 124, 185),
              (-3.5, 136, 180), (1.5, 141, 175)]
    return obj("Soldiers", children=[
        soldier(f"Soldier {i + 1}", [x, 0, z], yaw, outfit=uniform(i))
        for i, (x, z, yaw) in enumerate(places)])


def level():
    children = [
        dunes(),
        block("Street", [0, 0, 105], [10, 0.04, 230], ROAD, solid=False),
        block("Cross Street", [0, 0, 110], [80, 0.03, 10], ROAD, solid=False),
        perch(),
        street_side(-1),
        street_side(1),
        street_cover(),
        soldiers(),
        navigation(),
        obj("Start", [0, ROOF, -1.5], 0),
    ]
    return level_root(8, children, enemies=8)


if __name__ == "__main__":
    sys.exit(write_or_check(8, level()))
