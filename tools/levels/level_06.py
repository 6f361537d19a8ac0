#!/usr/bin/env python3
"""Writes content/prefabs/levels/level_06.json, "Depot Raid": a walled fuel depot on flat sand with
a gate on each end, sheds, a parked truck, stacks of crates and fuel barrels, eight soldiers and two
dogs inside, and the player outside the south gate with the clock running.
Run: python3 tools/levels/level_06.py   (--check: exit 1 when the committed file differs)
"""
import math

import desert_level as d

NUMBER = 6
LEVEL_TIME = 150  # seconds: about fifteen for each guard, with the walk in
HALF = 20         # the depot's walls stand this far from its centre


def height(x, z):
    yard = max(abs(x) / 36, abs(z + 6) / 46)  # flat out to the start point and a little beyond
    return 9 * d.smooth_step(1.0, 2.2, yard) + d.ripple(x, z, 0.8) * d.smooth_step(1.0, 1.4, yard)


GROUND = d.Heightmap(200, 4, height)


def walls():
    """Four walls of 8 m segments (the 4 m wall drawn twice as long, so the depot costs half the
    drawing) with an 8 m gate in the middle of the south and north sides."""
    out = []

    def segment(name, position, yaw):
        wall = d.prop(name, "wall", position, yaw, d.WALL)
        wall["transform"]["scale"] = [2, 1, 1]
        return wall

    for i in range(-HALF + 4, HALF, 8):
        if i != 0:
            out.append(segment("Wall South %d" % i, (i, 0, -HALF), 0))
            out.append(segment("Wall North %d" % i, (i, 0, HALF), 180))
        out.append(segment("Wall West %d" % i, (-HALF, 0, i), 90))
        out.append(segment("Wall East %d" % i, (HALF, 0, i), -90))
    return out


def buildings():
    return [d.prop("Pump Shed", "house_medium", (-11, 0, 9), 0, d.HOUSE_MEDIUM),
            d.prop("Office", "house_small", (12, 0, 11), 180, d.HOUSE_SMALL),
            d.prop("Tanker", "convoy_truck", (7, 0, -7), 35, d.TRUCK),
            d.prop("Tower", "watch_tower", (16, 0, -16), 0)]


def cover():
    return [d.sandbags("Gate Sandbags West", (-6, 0, -15), 0), d.sandbags("Gate Sandbags East", (6, 0, -14.5), 0),
            d.crate("Crate 1", (-12, 0, -5)), d.crate("Crate 2", (-11, 0, -5.2), 20), d.crate("Crate 3", (-11.6, 1, -5.1)),
            d.crate("Crate 4", (2, 0, 3)), d.crate("Crate 5", (3.1, 0, 2.8), 15),
            d.crate("Crate 6", (-2, 0, 13)), d.crate("Crate 7", (9, 0, 3)), d.crate("Crate 8", (9.2, 1, 3.1), 40),
            d.sandbags("North Sandbags", (2, 0, 16), 0),
            d.rock("Approach Rock West", GROUND.at(-3, -31), 20), d.rock("Approach Rock East", GROUND.at(4, -29), 70),
            d.sandbags("Approach Sandbags", GROUND.at(0, -27), 0),
            d.sandbags("Start Sandbags", GROUND.at(0.5, -39.5), 0)]


def fuel_barrels():
    """Two fuel stacks, each close enough to go up together and take whoever stands beside them."""
    stacks = [(-14, -12), (14, 4)]
    out = []
    for s, (x, z) in enumerate(stacks):
        for i, (dx, dz) in enumerate([(0, 0), (0.8, 0.2), (0.3, 0.8)]):
            out.append(d.barrel("Fuel %d-%d" % (s + 1, i + 1), (x + dx, 0, z + dz)))
    return out


def guards():
    # The gate's pair watch along the wall rather than down the approach: the player gets the first shot.
    soldiers = [("Gate Guard West", (-4, -17), 270), ("Gate Guard East", (4, -16.5), 90),
                ("Yard Guard West", (-14, -3), 150), ("Yard Guard East", (13, -4), 210),
                ("Shed Guard", (-7, 4), 160), ("Office Guard", (11, 6), 200),
                ("North Guard West", (-6, 16), 170), ("North Guard East", (8, 15), 190)]
    out = [d.soldier(name, (x, 0, z), yaw, "soldier_olive" if i % 2 else "soldier_tan")
           for i, (name, (x, z), yaw) in enumerate(soldiers)]
    rounds = {"Dog 1": [(-2, -4), (-2, 8), (6, 8), (6, -4)], "Dog 2": [(-15, 2), (-15, 15), (-4, 15)]}
    waypoints = []
    for name, points in rounds.items():
        names = ["%s Round %d" % (name, i + 1) for i in range(len(points))]
        waypoints += [d.obj(n, (x, 0, z)) for n, (x, z) in zip(names, points)]
        dog = d.dog(name, (points[0][0], 0, points[0][1]), 90)
        dog["components"].append(d.component("EnemyRoute", waypoints=names))
        out.append(dog)
    return out + waypoints


def build():
    children = [d.start(GROUND.at(0, -42), 0), GROUND.object(), d.navigation(0.3)]
    children += walls() + buildings() + cover() + fuel_barrels() + guards()
    return d.level_root(NUMBER, children, total_enemies=10, using_time=True, level_time=LEVEL_TIME)


if __name__ == "__main__":
    d.write_or_check(NUMBER, build())
