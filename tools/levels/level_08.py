"""Level 8, "Long Watch": a sniper's rooftop at the end of a long straight street, the soldiers
spread far down it behind wrecks and sandbags. Writes content/prefabs/levels/level_08.json."""
from late_levels import (DARK_STONE, PLASTER, ROAD, STONE, barrel, box, comp, level_root, model,
                           nav_mesh, obj, soldier, write_level)

ROOF = 9.0  # height of the perch's roof

HOUSES = ["house_medium", "house_large", "house_small", "house_medium", "house_large", "house_small",
          "house_medium", "house_large"]


def perch():
    """The player's block: a flat roof with a parapet to duck behind, and crates on it."""
    return obj("Perch", children=[
        box("Block", [0, 0, -5], [10, ROOF, 10], PLASTER),
        box("Parapet Front", [0, ROOF, -0.2], [10, 0.8, 0.4], STONE),
        box("Parapet Left", [-4.8, ROOF, -5], [0.4, 0.8, 10], STONE),
        box("Parapet Right", [4.8, ROOF, -5], [0.4, 0.8, 10], STONE),
        box("Parapet Back", [0, ROOF, -9.8], [10, 0.8, 0.4], STONE),
        box("Roof Hatch", [-3, ROOF, -8], [1.4, 0.5, 1.4], DARK_STONE),
        model("Roof Crate 1", "crate", [3.2, ROOF, -1.4], 15),
        model("Roof Crate 2", "crate", [-3.4, ROOF, -1.3], -10),
    ])


def street_side(side):
    """One row of houses along the street, fronts turned to it, with a gap for the cross street."""
    x = 13.5 * side
    houses = []
    for i, kind in enumerate(HOUSES):
        z = 22 + i * 22 + (14 if i >= 4 else 0)
        houses.append(model(f"House {'L' if side < 0 else 'R'}{i + 1}", kind, [x, 0, z], -90 * side))
    return obj("Left Row" if side < 0 else "Right Row", children=houses)


def street_cover():
    return obj("Street Cover", children=[
        model("Wreck", "convoy_truck_wreck", [2.5, 0, 62], 18),
        model("Sandbags 1", "sandbags", [-4, 0, 76], 0),
        model("Sandbags 2", "sandbags", [4.5, 0, 92], 10),
        model("Car", "police_car", [-4.5, 0, 104], -25),
        model("Sandbags 3", "sandbags", [1, 0, 121], -5),
        model("Crates 1", "crate", [5.5, 0, 134], 30),
        model("Crates 2", "crate", [6.4, 0, 135.2], 5),
        model("Sandbags 4", "sandbags", [-3, 0, 150], 0),
        model("Rock", "rock", [-7.5, 0, 88], 40),
        barrel("Barrel 1", [-1.2, 0, 84.5]),
        barrel("Barrel 2", [-0.6, 0, 85.3]),
        barrel("Barrel 3", [2.2, 0, 127]),
        model("Far Wall 1", "wall", [-4, 0, 196], 0),
        model("Far Wall 2", "wall", [0, 0, 196], 0),
        model("Far Wall 3", "wall", [4, 0, 196], 0),
        model("Tower", "watch_tower", [7, 0, 200], 180),
    ])


def dunes():
    """Sand hills all round, levelled where the town stands."""
    return obj("Dunes", components=[comp("Terrain", seed=8, chunkCells=25, shape={
        "size": [600, 600], "cellSize": 6, "hillHeight": 16, "featureSize": 90,
        "pads": [{"center": [0, 95], "radius": 125, "height": 0, "falloff": 45}]})])


def soldiers():
    # Near ones see the roof and answer; the far ones stand their ground until the shots come close.
    places = [(-5, 56, 175), (7, 75, 190), (-2, 87, 180), (6, 99, 200), (-6.5, 113, 170), (2.5, 124, 185),
              (-3.5, 146, 180), (1.5, 162, 175)]
    return obj("Soldiers", children=[
        soldier(f"Soldier {i + 1}", [x, 0, z], yaw, "soldier_olive" if i % 2 else "soldier_tan")
        for i, (x, z, yaw) in enumerate(places)])


def level():
    children = [
        dunes(),
        box("Street", [0, 0, 105], [10, 0.04, 230], ROAD, collider=False),
        box("Cross Street", [0, 0, 110], [80, 0.03, 10], ROAD, collider=False),
        perch(),
        street_side(-1),
        street_side(1),
        street_cover(),
        soldiers(),
        nav_mesh(),
        obj("Start", [0, ROOF, -1.5], 0),
    ]
    return level_root(8, children, totalEnemiesCount=8)


if __name__ == "__main__":
    write_level(8, level())
