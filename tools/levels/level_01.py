"""Level 1, "Dust Yard": the lesson in cover. A walled yard of sand with the start behind sandbags at
the south end, walls and crates to move between, and five riflemen at the north end, two of them
watching the yard from behind the walls. Kill-only.
Writes content/prefabs/levels/level_01.json (--check: exit 1 when the committed file differs).
"""
import sys

from level_kit import barrel, block, level_root, navigation, point, prop, soldier, uniform, write_or_check

NUMBER = 1
SAND, YARD_WALL = "#c9a86b", "#b89a6a"
HALF = 21  # the yard's walls stand this far from its centre


def yard():
    """The floor and the four high walls round it."""
    return [
        block("Ground", [0, -1, 0], [60, 1, 60], SAND),
        block("Yard Wall North", [0, 0, HALF], [2 * HALF, 2.5, 0.6], YARD_WALL),
        block("Yard Wall South", [0, 0, -HALF], [2 * HALF, 2.5, 0.6], YARD_WALL),
        block("Yard Wall West", [-HALF, 0, 0], [0.6, 2.5, 2 * HALF], YARD_WALL),
        block("Yard Wall East", [HALF, 0, 0], [0.6, 2.5, 2 * HALF], YARD_WALL),
    ]


def cover():
    """From the start sandbags northwards: a row of cover every few metres, so the player moves from
    one to the next."""
    return [
        prop("Start Sandbags", "sandbags", [0, 0, -14.5]),
        prop("Start Crate", "crate", [3.6, 0, -13.6], 10),
        prop("Mid Wall West", "wall", [-9, 0, -6]),
        prop("Mid Crate 1", "crate", [-3.5, 0, -5]),
        prop("Mid Crate 2", "crate", [-2.4, 0, -5.2], 15),
        prop("Mid Crate 3", "crate", [-3.0, 1.0, -5.1], -8),
        prop("Mid Sandbags East", "sandbags", [8, 0, -4], -10),
        prop("Centre Wall", "wall", [1, 0, 2]),
        prop("Centre Crate", "crate", [4, 0, 1.5], 30),
        prop("West Sandbags", "sandbags", [-12, 0, 3], 20),
        prop("North Wall West", "wall", [-7, 0, 12]),
        prop("North Wall East", "wall", [7, 0, 11]),
        prop("North Crate 1", "crate", [0, 0, 13]),
        prop("North Crate 2", "crate", [1.1, 0, 13.2], 20),
        prop("North Sandbags", "sandbags", [13, 0, 5], -30),
        barrel("Barrel", [4.6, 0, 12.2]),
    ]


def guards():
    places = [(-7, 14, 0), (6, 13, 190), (0.5, 16, 180), (-14, 12, 270), (14, 13, 90)]
    return [soldier(f"Soldier {i + 1}", [x, 0, z], yaw, outfit=uniform(i)) for i, (x, z, yaw) in enumerate(places)]


def scenery():
    """Beyond the walls, so the yard does not stand in an empty plain."""
    return [
        prop("Palm West", "palm", [-24, 0, 14], 30),
        prop("Palm East", "palm", [25, 0, -6], -60),
        prop("Rock North", "rock", [8, 0, 26]),
        prop("Rock South West", "rock", [-18, 0, -26], 45),
        prop("Cactus", "cactus", [-27, 0, -4]),
        prop("Tower", "watch_tower", [17, 0, 25]),
    ]


def build():
    children = [point("Start", [0, 0, -17]), navigation()] + yard() + cover() + guards() + scenery()
    return level_root(NUMBER, children, enemies=len(guards()))


if __name__ == "__main__":
    sys.exit(write_or_check(NUMBER, build()))
