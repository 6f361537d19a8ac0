#!/usr/bin/env python3
"""Writes content/prefabs/levels/level_06.json, "Depot Raid": a walled fuel depot on flat sand with
a gate on each end, sheds, a parked truck, stacks of crates and fuel barrels, eight soldiers and two
dogs inside, and the player far out on the plain to the south with the police car and the clock
running: the drive in across the open sand, through the traffic on the road loop, is part of the raid.
Run: python3 tools/levels/level_06.py   (--check: exit 1 when the committed file differs)
"""
import math

import sys

import level_kit as d

NUMBER = 6
LEVEL_TIME = 150  # seconds: about fifteen for each guard, with the walk in
HALF = 20         # the depot's walls stand this far from its centre


START = (0, -88)
ROAD_LOOP = [(-34, -74), (34, -74), (44, -64), (44, -40), (34, -30), (-34, -30), (-44, -40), (-44, -64)]
ROAD_WIDTH = 7


def height(x, z):
    # Flat out to the start point far to the south and a little beyond, and across the road loop.
    yard = max(abs(x) / 52, (z + 6) / 46 if z > -6 else -(z + 6) / 90)
    return 9 * d.smooth_step(1.0, 2.2, yard) + d.ripple(x, z, 0.8) * d.smooth_step(1.0, 1.4, yard)


GROUND = d.Heightmap(200, 4, height)


def walls():
    """Four walls of 8 m segments (the 4 m wall drawn twice as long, so the depot costs half the
    drawing) with an 8 m gate in the middle of the south and north sides."""
    out = []

    def segment(name, position, yaw):
        return d.prop(name, "wall", position, yaw, scale=[2, 1, 1])

    for i in range(-HALF + 4, HALF, 8):
        if i != 0:
            out.append(segment("Wall South %d" % i, (i, 0, -HALF), 0))
            out.append(segment("Wall North %d" % i, (i, 0, HALF), 180))
        out.append(segment("Wall West %d" % i, (-HALF, 0, i), 90))
        out.append(segment("Wall East %d" % i, (HALF, 0, i), -90))
    return out


def buildings():
    return [d.prop("Pump Shed", "house_medium", (-11, 0, 9), 0),
            d.prop("Office", "house_small", (12, 0, 11), 180),
            d.prop("Tanker", "convoy_truck", (7, 0, -7), 35),
            d.prop("Tower", "watch_tower", (16, 0, -16), 0)]


def cover():
    return [d.prop("Gate Sandbags West", "sandbags", (-6, 0, -15), 0), d.prop("Gate Sandbags East", "sandbags", (6, 0, -14.5), 0),
            d.prop("Crate 1", "crate", (-12, 0, -5)), d.prop("Crate 2", "crate", (-11, 0, -5.2), 20), d.prop("Crate 3", "crate", (-11.6, 1, -5.1)),
            d.prop("Crate 4", "crate", (2, 0, 3)), d.prop("Crate 5", "crate", (3.1, 0, 2.8), 15),
            d.prop("Crate 6", "crate", (-2, 0, 13)), d.prop("Crate 7", "crate", (9, 0, 3)), d.prop("Crate 8", "crate", (9.2, 1, 3.1), 40),
            d.prop("North Sandbags", "sandbags", (2, 0, 16), 0),
            d.prop("Approach Rock West", "rock", GROUND.at(-3, -31), 20), d.prop("Approach Rock East", "rock", GROUND.at(4, -29), 70),
            d.prop("Approach Sandbags", "sandbags", GROUND.at(0, -27), 0),
            d.prop("Start Sandbags", "sandbags", GROUND.at(0.5, -39.5), 0)]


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
    out = [d.soldier(name, (x, 0, z), yaw, outfit=d.uniform(i))
           for i, (name, (x, z), yaw) in enumerate(soldiers)]
    rounds = {"Dog 1": [(-2, -4), (-2, 8), (6, 8), (6, -4)], "Dog 2": [(-15, 2), (-15, 15), (-4, 15)]}
    waypoints = []
    for name, points in rounds.items():
        names = ["%s Round %d" % (name, i + 1) for i in range(len(points))]
        waypoints += [d.obj(n, (x, 0, z)) for n, (x, z) in zip(names, points)]
        out.append(d.dog(name, (points[0][0], 0, points[0][1]), 90, route={"waypoints": names}))
    return out + waypoints


def road_loop():
    """A loop of road round the approach with three saloons on it, drawn as flat strips of asphalt."""
    strips = []
    for i, (a, b) in enumerate(zip(ROAD_LOOP, ROAD_LOOP[1:] + ROAD_LOOP[:1])):
        (x0, z0), (x1, z1) = a, b
        length = math.hypot(x1 - x0, z1 - z0) + ROAD_WIDTH * 0.6
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        strips.append(d.shape("Road %d" % (i + 1), "Box", GROUND.at((x0 + x1) / 2, (z0 + z1) / 2 + 0.0),
                              [ROAD_WIDTH, 0.1, length], "#5a564e", yaw))
    loop = d.obj("Road Loop", components=[d.component("Spline", points=[list(GROUND.at(x, z)) for x, z in ROAD_LOOP],
                                                        closed=True)])
    traffic = d.obj("Traffic", components=[d.component("TrafficManager", road="Road Loop", cruiseKmh=34,
                                                         cars=["prefabs/vehicles/saloon_red.json",
                                                               "prefabs/vehicles/saloon_blue.json",
                                                               "prefabs/vehicles/saloon_sand.json"])])
    return strips + [loop, traffic]


def build():
    children = [d.point("Start", GROUND.at(*START), 0), d.point("Police Car Spot", GROUND.at(START[0] + 4, START[1] + 2), 0),
                GROUND.object(), d.navigation(0.3)]
    children += road_loop()
    children += walls() + buildings() + cover() + fuel_barrels() + guards()
    return d.level_root(NUMBER, children, enemies=10, time=LEVEL_TIME)


if __name__ == "__main__":
    sys.exit(d.write_or_check(NUMBER, build()))
