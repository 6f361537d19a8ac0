#!/usr/bin/env python3
"""Writes content/prefabs/levels/level_07.json, "Silent Camp": a tented camp crossed from hide to
hide. The movement stick is off (a stealth level); the level's own "Move to next hide" control walks
the player to the next hide, and guards come alive at their posts (spawn points tagged "npcSpawn")
as the player's proximity volume reaches them.
Run: python3 tools/levels/level_07.py   (--check: exit 1 when the committed file differs)
"""
import desert_level as d

NUMBER = 7
PROXIMITY = 44  # metres across the square that wakes the guards round the player
# The route: where the player stands at each hide, and the low cover in front of it: crouched behind
# it the player is hidden, standing the player fires over it.
HIDES = [
    {"at": (-6, -27), "cover": [("rock", (-6.5, -24.6), 10), ("rock", (-4.2, -25.0), 80)]},
    {"at": (8, -9), "cover": [("crates", (8, -6.8), 0)]},
    {"at": (-5, 8.5), "cover": [("sandbags", (-5.5, 10.5), 15), ("crates", (-2.6, 10.8), 0)]},
    {"at": (6, 27), "cover": [("sandbags", (6, 29), 0)]},
]
# Each guard waits at a post hidden behind a tent (or the truck) from the way the player comes, out
# of reach of the volume at the hide before; woken, it runs to a spot in the open before the hide.
GUARDS = [
    {"post": (-4, -8), "yaw": 180, "rally": (2, -19), "tent": ((-4, -12), 0)},
    {"post": (-17, -9), "yaw": 150, "rally": (-12, -19), "tent": ((-16, -14), 90)},
    {"post": (21.5, 8), "yaw": 220, "rally": (14, -1), "tent": ((18, 6), 90)},
    {"post": (0, 8.5), "yaw": 180, "rally": (2, -3), "tent": ((0, 4), 0)},
    {"post": (-19.5, 25), "yaw": 160, "rally": (-10, 17), "tent": ((-16, 22), 90)},
    {"post": (-1, 40), "yaw": 190, "rally": (10, 36), "tent": None},
]


def height(x, z):
    camp = max(abs(x) / 34, abs(z) / 56)
    return 10 * d.smooth_step(1.0, 2.0, camp) + d.ripple(x, z, 0.6) * d.smooth_step(0.95, 1.3, camp)


GROUND = d.Heightmap(200, 4, height)


def hide_cover(number, kind, position, yaw):
    name = "Hide %d Cover" % number
    x, z = position
    if kind == "rock":
        return [d.rock("%s %s" % (name, round(x)), GROUND.at(x, z), yaw)]
    if kind == "crates":
        return [d.crate(name + " 1", (x - 0.6, 0, z)), d.crate(name + " 2", (x + 0.5, 0, z + 0.1), 12),
                d.crate(name + " 3", (x, 1, z)), d.crate(name + " 4", (x + 1.5, 0, z - 0.2), 30)]
    return [d.sandbags(name, (x, 0, z), yaw)]


def hides():
    points, cover = [], []
    for i, hide in enumerate(HIDES):
        points.append(d.obj("Hide %d" % (i + 1), GROUND.at(*hide["at"])))
        for kind, position, yaw in hide["cover"]:
            cover += hide_cover(i + 1, kind, position, yaw)
    return points, cover


def guard_posts():
    """Each post is a small trigger tagged "npcSpawn" whose first child is its guard, asleep until woken."""
    posts = []
    for i, guard in enumerate(GUARDS):
        n = i + 1
        soldier = d.soldier("Guard %d" % n, (0, -1, 0), 0, "soldier_olive" if i % 2 else "soldier_tan", active=False)
        soldier["components"].append(d.component("EnemyRoute", rallyPoint="Rally %d" % n, run=True))
        posts.append(d.obj("Post %d" % n, GROUND.at(*guard["post"], 1), guard["yaw"], tag="npcSpawn",
                           components=[d.box_collider((0.5, 0.5, 0.5), (0, 0, 0), trigger=True)],
                           children=[soldier]))
        posts.append(d.obj("Rally %d" % n, GROUND.at(*guard["rally"])))
        if guard["tent"]:
            (x, z), yaw = guard["tent"]
            posts.append(d.prop("Tent %d" % n, "house_small", GROUND.at(x, z), yaw, d.HOUSE_SMALL))
    return posts


def proximity():
    return d.obj("Proximity", components=[
        d.box_collider((PROXIMITY, 8, PROXIMITY), (0, 1, 0), trigger=True),
        d.component("Rigidbody", isKinematic=True, useGravity=False),
        d.component("OnTriggerNpcActivator"),
        d.component("StayWithPlayer")])


def move_control():
    """The level's own on-screen control, where the hidden stick would be (clear of the grenade and weapon
    buttons beside it): one press, one hide."""
    rect = d.component("RectTransform", anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0],
                       anchoredPosition=[185, 110], sizeDelta=[250, 96])
    label = d.obj("Label", components=[
        d.component("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                    anchoredPosition=[0, 0], sizeDelta=[0, 0]),
        d.component("Text", text="Move to next hide", fontSize=26, color="#e8eaf0", alignment="MiddleCenter")])
    button = d.obj("Next Hide", components=[
        rect, d.component("Image", color="#303a4fd0", sprite="panel"),
        d.component("Button", onClick=[{"target": "Route", "component": "HideRoute", "method": "MoveToNextHide"}])],
        children=[label])
    return d.obj("Hide Controls", components=[
        d.component("Canvas", referenceResolution=[1280, 720], sortOrder=2)], children=[button])


def camp():
    fences = [d.prop("Fence %d" % (i + 1), "fence", (x, 0, z), yaw, d.FENCE)
              for i, ((x, z), yaw) in enumerate([((-24, -30), 90), ((-24, -26), 90), ((24, -2), 90), ((24, 2), 90),
                                                 ((-10, 46), 0), ((-6, 46), 0)])]
    props = [d.prop("Camp Truck", "convoy_truck", (-2, 0, 36), 100, d.TRUCK),
             d.prop("Tower West", "watch_tower", (-22, 0, 12), 0), d.prop("Tower East", "watch_tower", (22, 0, 30), 0),
             d.crate("Supply Crate 1", (12, 0, -1)), d.crate("Supply Crate 2", (-9, 0, 26)),
             d.prop("Camp Cactus 1", "cactus", GROUND.at(-27, -40)), d.prop("Camp Cactus 2", "cactus", GROUND.at(27, 44)),
             d.rock("Camp Rock", GROUND.at(20, -36), 40)]
    return fences + props


def build():
    points, cover = hides()
    route = d.obj("Route", components=[d.component("HideRoute", hides=[p["name"] for p in points],
                                                   moveControl="Hide Controls/Next Hide")])
    children = [d.start(GROUND.at(0, -44), 0), GROUND.object(), d.navigation(0.3), route, proximity(),
                move_control()]
    children += points + cover + guard_posts() + camp()
    return d.level_root(NUMBER, children, total_enemies=len(GUARDS), stealth=True)


if __name__ == "__main__":
    d.write_or_check(NUMBER, build())
