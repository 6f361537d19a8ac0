"""Level 2, "Dry Well": a village square round a dry well. Guards hold the square, a dog pack roams
the huts on the west side, and soldiers keep coming in from the three lanes, one group after another,
from spawn points hidden behind the outer houses. Kill-only: every enemy counts.

Run `python3 tools/levels/level_02.py` to write content/prefabs/levels/level_02.json,
`--check` to compare the committed file with what it writes.
"""

import sys

from level_kit import (barrel, bounds, box_collider, count_enemies, dog, house, level_root, navigation, obj, pad, point, prop, shape,
                       soldier, spawner, spawners_controller, terrain, uniform, write_or_check)

NUMBER = 2
SPAWN_INTERVAL = 25  # game seconds between two groups coming in


def well():
    stone, dark, wood = "#a19d94", "#2a2420", "#6e4a2c"
    return obj("Well", [0, 0, 4], components=[box_collider([2.6, 0.9, 2.6])], children=[
                shape("Ring", "Cylinder", [0, 0.45, 0], [2.6, 0.45, 2.6], stone),
                shape("Shaft", "Cylinder", [0, 0.9, 0], [2.0, 0.02, 2.0], dark),
                shape("Post L", "Box", [-1.15, 1.2, 0], [0.16, 2.4, 0.16], wood),
                shape("Post R", "Box", [1.15, 1.2, 0], [0.16, 2.4, 0.16], wood),
                shape("Beam", "Box", [0, 2.35, 0], [2.6, 0.16, 0.16], wood),
                shape("Bucket", "Cylinder", [0.3, 1.7, 0], [0.35, 0.2, 0.35], "#5a5650"),
            ])


def village():
    return [
        # The square's houses, doorways towards the well.
        house("House West", "house_medium", [-14, 0, 2], 90),
        house("House East", "house_small", [13, 0, 0], -90),
        house("House North", "house_large", [-4, 0, 21], 180),
        house("House Northeast", "house_small", [13, 0, 17], 180),
        house("House Southwest", "house_medium", [-14, 0, -15], 90),
        house("House Southeast", "house_small", [13, 0, -14], -90),
        # Outer houses: the lanes bend behind them, so the groups coming in are out of sight.
        house("Barn West", "house_medium", [-30, 0, 9], 0),
        house("Barn East", "house_medium", [30, 0, -3], 180),
        prop("Lane West Wall", "wall", [-34.5, 0, 4], 0),
        prop("North Gate Wall 1", "wall", [6, 0, 35], 0),
        prop("North Gate Wall 2", "wall", [10, 0, 35], 0),
        prop("North Gate Wall 3", "wall", [14, 0, 35], 0),
        well(),
    ]


def cover():
    return [
        # The road in from the south: rocks and sandbags to advance between.
        prop("Sandbags Start", "sandbags", [-3, 0, -36], 25),
        prop("Rock Start L", "rock", [-3, 0, -31], 20),
        prop("Rock Start R", "rock", [4, 0, -29], -40),
        prop("Sandbags Road 1", "sandbags", [-2, 0, -22], 10),
        prop("Sandbags Road 2", "sandbags", [3, 0, -17], -15),
        prop("Crate Road 1", "crate", [-6, 0, -12]),
        prop("Crate Road 2", "crate", [-6.2, 0, -10.9], 15),
        # The square: the guards' sandbags by the well, crates and barrels to use against them.
        prop("Sandbags Well W", "sandbags", [-3, 0, -1], 0),
        prop("Sandbags Well E", "sandbags", [3.5, 0, -1], 0),
        barrel("Barrel Well 1", [-4.9, 0, 0.2]),
        barrel("Barrel Well 2", [-4.3, 0, 0.8]),
        prop("Crate Square 1", "crate", [6, 0, 8], 30),
        prop("Crate Square 2", "crate", [7, 0, 8.4]),
        prop("Crate Square 3", "crate", [6.5, 1.0, 8.2], 10),
        barrel("Barrel Square", [-7, 0, 12], explosive=False),
        prop("Fence Yard 1", "fence", [-8, 0, -6], 90),
        prop("Fence Yard 2", "fence", [-8, 0, -10], 90),
        prop("Fence East 1", "fence", [8, 0, -6], 90),
        prop("Palm Square W", "palm", [-7, 0, 7]),
        prop("Palm Square E", "palm", [8, 0, 2], 120),
        prop("Palm North", "palm", [4, 0, 14], 200),
        prop("Cactus South", "cactus", [9, 0, -24], 30),
        prop("Cactus West", "cactus", [-22, 0, -4], 80),
        prop("Rock Lane W", "rock", [-22, 0, 14], 60),
        prop("Rock Lane E", "rock", [22, 0, 8], -30),
    ]


def guards():
    return [
        # At their ease round the well, facing each other: the player coming up the road gets the first shot.
        soldier("Guard Well W", [-3, 0, 0.4], 80),
        soldier("Guard Well E", [3.5, 0, 0.4], -80),
        soldier("Guard North House", [-6, 0, 14.5], 150),
        soldier("Guard East", [10, 0, 8], 200,
                route={"waypoints": ["Routes/East A", "Routes/East B"]}),
    ]


def dog_pack():
    """Three dogs let loose on their round of the western huts as the fight starts."""
    loop = ["Routes/Huts 1", "Routes/Huts 2", "Routes/Huts 3", "Routes/Huts 4"]
    return spawner("Dog Pack", [-20, 0, -8], [
        dog(f"Dog {i + 1}", p, 90, route={"waypoints": loop[i:] + loop[:i]})
        for i, p in enumerate([[0, 0, 0], [1, 0, -1.5], [-1, 0, -2]])])


def routes():
    return obj("Routes", children=[
        point("East A", [10, 0, 8]), point("East B", [9, 0, -7]),
        point("Huts 1", [-20, 0, -6]), point("Huts 2", [-20, 0, -24]),
        point("Huts 3", [-7, 0, -24]), point("Huts 4", [-8, 0, -2]),
        point("Rally Well", [0, 0, -2]), point("Rally West", [-6, 0, 4]), point("Rally East", [6, 0, 4]),
    ])


def lane_group(name, at, rally, olive, step):
    """Two soldiers waiting in the lee of an outer barn or wall, `step` apart, who run for the square
    when their spawner wakes."""
    return spawner(name, at, [soldier(f"Soldier {i + 1}", [step[0] * i, 0, step[1] * i], 0,
                                      route={"rallyPoint": rally, "run": True}, outfit=uniform(olive))
                              for i in range(2)])


def arrivals():
    """The dog pack at once, then a group from each lane, SPAWN_INTERVAL apart."""
    groups = [
        dog_pack(),
        lane_group("West Lane", [-36, 0, 10], "Routes/Rally West", False, (0, -1.5)),
        lane_group("North Lane", [10, 0, 40], "Routes/Rally Well", True, (1.2, 0)),
        lane_group("East Lane", [36, 0, -3], "Routes/Rally East", False, (0, 1.3)),
    ]
    paths = [f"Arrivals/{g['name']}" for g in groups]
    return spawners_controller("Arrivals", paths, SPAWN_INTERVAL, groups)


def build():
    ground = terrain(seed=22, pads=[pad([0, 0], 46, 20)])
    children = [ground, navigation(), point("Start", [0, 0, -40], 0), bounds(), routes()]
    children += village() + cover() + guards() + [arrivals()]
    root = {"children": children}
    return level_root(NUMBER, children, enemies=count_enemies(root))


if __name__ == "__main__":
    sys.exit(write_or_check(NUMBER, build()))
