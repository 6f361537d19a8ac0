#!/usr/bin/env python3
"""Writes content/prefabs/levels/level_05.json, "Convoy": a valley road to a pass, a lead truck
named "Main" and its escort on one spline, a kill zone lined with red barrels, an escape point at
the pass, the player on a shelf above the zone, two lookouts and the post's defenders behind a hut.
Run: python3 tools/levels/level_05.py   (--check: exit 1 when the committed file differs)
"""
import math

import sys

import level_kit as d

NUMBER = 5
# The road's control points (x, z), south to north; the convoy drives them in order.
ROAD = [(-36, -128), (-18, -80), (0, -32), (0, 0), (0, 36), (-8, 76), (-10, 128)]
KILL_ZONE = {"center": (0, 5), "length": 50, "width": 16}
ESCAPE_Z = 90
SHELF = (19, 6)          # the middle of the player's shelf above the road
FIRING_SPOT = (15.5, 6)  # at the shelf's lip, so the road below is in sight
SHELF_HEIGHT = 3.0
POST = (-17, 10)         # the guard post's hut across the road
TRUCK_SPEED = 4.5        # metres per second
CONVOY_GAP = 16          # metres between the lead truck and the escort


def road_x(z):
    """The road's centre line, straight between control points (the valley floor is wider than the curve's bulge)."""
    for (x0, z0), (x1, z1) in zip(ROAD, ROAD[1:]):
        if z <= z1:
            t = max(0.0, (z - z0) / (z1 - z0))
            return x0 + (x1 - x0) * t
    return ROAD[-1][0]


def height(x, z):
    floor_half_width = 11 - 4 * d.smooth_step(60, 92, z)      # the valley narrows into the pass
    ridge = 12 + 8 * d.smooth_step(50, 100, z)
    off_road = abs(x - road_x(z))
    h = ridge * d.smooth_step(floor_half_width, floor_half_width + 24, off_road)
    h += d.ripple(x, z, 1.2) * d.smooth_step(floor_half_width + 2, floor_half_width + 10, off_road)
    shelf = math.hypot(x - SHELF[0], z - SHELF[1])
    blend = 1 - d.smooth_step(5, 11, shelf)
    post = math.hypot(x - POST[0], z - POST[1])
    post_blend = 1 - d.smooth_step(9, 17, post)
    h = h * (1 - blend) + SHELF_HEIGHT * blend
    return h * (1 - post_blend) + 1.0 * post_blend


GROUND = d.Heightmap(240, 4, height)
ground_at = GROUND.at


def convoy_truck(name, initial_distance, lead):
    children = [d.obj("Body", components=[d.component("ModelRenderer", model="convoy_truck")])]
    if lead:
        children.append(d.obj("Wreck", active=False,
                              components=[d.component("ModelRenderer", model="convoy_truck_wreck")]))
    components = [*d.model_colliders("convoy_truck"),
                  d.component("Rigidbody", isKinematic=True, useGravity=False, mass=4000),
                  d.component("SplineController", spline="Road", speed=TRUCK_SPEED,
                              initialDistance=initial_distance)]
    if lead:
        components.append(d.marker())
    x0, z0 = ROAD[0]
    return d.obj(name, (x0, 0, z0), components=components, children=children)


def kill_zone():
    cx, cz = KILL_ZONE["center"]
    zone = d.component("TruckDamage", NormalTruck="Main/Body", DestroyTruck="Main/Wreck", Enemys="Defenders",
                       t1="Main", t2="Escort", ExitGame=False)
    return d.obj("Kill Zone", (cx, 0, cz), components=[
        d.box_collider((KILL_ZONE["width"], 6, KILL_ZONE["length"]), trigger=True), zone, d.marker()])


def escape_point():
    x = road_x(ESCAPE_Z)
    return d.obj("Escape Point", (x, 0, ESCAPE_Z), components=[
        d.box_collider((18, 6, 6), trigger=True), d.component("TruckDamage", ExitGame=True)])


def barrels():
    """Red barrels on alternate sides of the road through the zone, far enough apart not to set each other off."""
    cx, cz = KILL_ZONE["center"]
    zs = [cz - 19, cz - 9, cz + 1, cz + 11, cz + 21]
    return [d.barrel("Barrel %d" % (i + 1), ground_at(road_x(z) + (5.5 if i % 2 == 0 else -5.5), z))
            for i, z in enumerate(zs)]


def shelf_cover():
    """Cover on the flanks, where the lookouts fire from; nothing between the lip and the road."""
    x, z = FIRING_SPOT
    return [d.prop("Shelf Sandbags North", "sandbags", ground_at(x - 0.5, z + 4.5), 75),
            d.prop("Shelf Sandbags South", "sandbags", ground_at(x - 0.5, z - 4.5), 105),
            d.prop("Shelf Rock", "rock", ground_at(x + 1.5, z + 7), 30),
            d.prop("Shelf Crate", "crate", ground_at(x + 2.5, z - 6.5), 10)]


def guard_post():
    x, z = POST
    return [d.prop("Post Hut", "house_small", ground_at(x, z), 90),
            d.prop("Post Sandbags", "sandbags", ground_at(x + 6, z - 8), 90),
            d.prop("Post Tower", "watch_tower", ground_at(x - 2, z + 9), 0)]


def defenders():
    """The post's defenders wait behind the hut, out of the shelf's sight, and run at the player once released."""
    x, z = POST
    spots = [(x - 5, z - 2), (x - 5, z + 1.5), (x - 6.5, z - 0.5), (x - 4, z + 3.5)]
    soldiers = []
    for i, (sx, sz) in enumerate(spots):
        soldiers.append(d.soldier("Defender %d" % (i + 1), ground_at(sx, sz), 90,
                                  route={"rallyPoint": "Rally %d" % (i + 1), "run": True}, outfit=d.uniform(i)))
    return d.obj("Defenders", active=False, children=soldiers)


def lookouts():
    return [d.soldier("Lookout North", ground_at(road_x(40) - 9, 40), 120),
            d.soldier("Lookout South", ground_at(road_x(-34) - 8, -34), 60, outfit="soldier_olive")]


def scenery():
    spots = [("Rock", (-14, -52), 10), ("Rock", (16, -70), 70), ("Rock", (12, 30), 200), ("Rock", (-16, 52), 140),
             ("Cactus", (19, -20), 0), ("Cactus", (-20, -20), 0), ("Cactus", (-26, 28), 0), ("Cactus", (27, 20), 0)]
    out = []
    for i, (kind, (x, z), yaw) in enumerate(spots):
        if kind == "Rock":
            out.append(d.prop("Valley Rock %d" % (i + 1), "rock", ground_at(x, z), yaw))
        else:
            out.append(d.prop("Valley Cactus %d" % (i + 1), "cactus", ground_at(x, z), yaw))
    pass_x = road_x(ESCAPE_Z + 6)
    out += [d.prop("Pass Tower West", "watch_tower", ground_at(pass_x - 9, ESCAPE_Z + 6), 0),
            d.prop("Pass Tower East", "watch_tower", ground_at(pass_x + 9, ESCAPE_Z + 6), 0)]
    return out


def build():
    road = d.obj("Road", components=[d.component("Spline", points=[[x, 0, z] for x, z in ROAD])])
    # Each defender makes for its own spot at the foot of the shelf, so they come at the player spread out.
    rally = [d.obj("Rally %d" % (i + 1), ground_at(FIRING_SPOT[0] - 7 - (i % 2) * 2, FIRING_SPOT[1] - 7 + 4.5 * i))
             for i in range(4)]
    children = [d.point("Start", ground_at(*FIRING_SPOT), -90),
                d.point("Police Car Spot", ground_at(SHELF[0] + 2, SHELF[1] - 3), 30),
                GROUND.object(),
                d.navigation(0.4),
                road] + rally + [
                convoy_truck("Main", CONVOY_GAP, lead=True),
                convoy_truck("Escort", 0, lead=False),
                kill_zone(), escape_point()]
    children += barrels() + shelf_cover() + guard_post() + [defenders()] + lookouts() + scenery()
    return d.level_root(NUMBER, children, enemies=6)


if __name__ == "__main__":
    sys.exit(d.write_or_check(NUMBER, build()))
