"""Level 3, "Pump House": a walled pumping station with a hostage tied up inside the pump house.
The player crosses open ground from rock to rock, gets in through the gate or the breach in the east
wall, frees the hostage (the context button, five seconds), then returns to the marked point by the
road while a squad comes round the compound from the north. Objectives: the hostage, then the
extraction point (a last objective, counted on entering); every guard must fall too.

The yard's guards are two alternative groups behind an EnemyActivator (tan or olive uniforms).

Run `python3 tools/levels/level_03.py` to write content/prefabs/levels/level_03.json,
`--check` to compare the committed file with what it writes.
"""

import sys

from level_kit import (HAZARD, activator, barrel, bounds, box_collider, call, component, count_enemies, dog, house,
                       level_root, navigation, obj, objective, pad, point, prop, shape, soldier, spawner,
                       spawners_controller, terrain, uniform, write_or_check)

NUMBER = 3
ROPE = "#d8d2c0"
HOSTAGE_AT = [-2, 0.15, 23.2]


def compound():
    """Walls round the yard: a gate in the south wall and a breach in the east wall."""
    pieces = []
    for i, x in enumerate([-12, -8, -4, 4, 8, 12]):
        pieces.append(prop(f"Wall South {i + 1}", "wall", [x, 0, 6]))
    for i, x in enumerate([-12, -8, -4, 0, 4, 8, 12]):
        pieces.append(prop(f"Wall North {i + 1}", "wall", [x, 0, 30]))
    for i, z in enumerate([8, 12, 16, 20, 24, 28]):
        pieces.append(prop(f"Wall West {i + 1}", "wall", [-14, 0, z], 90))
    for i, z in enumerate([8, 12, 20, 24, 28]):
        pieces.append(prop(f"Wall East {i + 1}", "wall", [14, 0, z], 90))
    return pieces


def pump_house():
    """The house the hostage is held in, its doorway towards the gate, and the pump beside it."""
    return [
        house("Pump House", "house_medium", [0, 0, 22], 180),
        obj("Pump", [2.4, 0.15, 23.4], components=[box_collider([1.6, 1.2, 1.0])], children=[
            shape("Body", "Box", [0, 0.5, 0], [1.6, 1.0, 1.0], "#4d5a2e"),
                      shape("Motor", "Cylinder", [0.3, 1.2, 0], [0.6, 0.25, 0.6], "#33363b"),
                      shape("Pipe", "Box", [-0.9, 0.6, 0], [0.3, 0.3, 0.3], "#4b4f55")]),
        obj("Water Tank", [9, 0, 25], components=[box_collider([3.2, 6, 3.2])],
            children=[shape("Tank", "Cylinder", [0, 4.6, 0], [3.2, 1.4, 3.2], "#85817a")] +
                     [shape(f"Leg {i + 1}", "Box", [x, 1.6, z], [0.25, 3.2, 0.25], "#5e3c22")
                      for i, (x, z) in enumerate([(-1.2, -1.2), (-1.2, 1.2), (1.2, -1.2), (1.2, 1.2)])]),
        prop("Watch Tower", "watch_tower", [-10.5, 0, 26.5], 180),
    ]


def hostage():
    """The hostage tied to a post; while the player frees him a yellow ring shows on the floor, and
    at the end the ropes fall away and he stands free."""
    body = prop("Figure", "player_body", [0, 0, 0], 180)
    ropes = obj("Ropes", components=[activator()],
                children=[shape(f"Rope {i + 1}", "Box", [0, y, 0.05], [0.62, 0.06, 0.5], ROPE)
                          for i, y in enumerate([0.95, 1.2, 1.42])])
    post = shape("Post", "Box", [0, 1.1, 0.32], [0.16, 2.2, 0.16], "#5e3c22")  # behind him
    ring = shape("Freeing", "Cylinder", [0, 0.02, 0], [1.8, 0.01, 1.8], HAZARD + "aa")
    ring["active"] = False
    solid = component("CapsuleCollider", radius=0.4, height=1.9, center=[0, 0.95, 0.1])
    return obj("Hostage", HOSTAGE_AT, components=[solid], children=[post, body, ropes, ring])


def objectives():
    extraction = objective(
        "Extraction", [0, 0, -27], [6, 3, 6], hostage=True, last=True, active=False,
        children=[shape("Flag Pole", "Box", [0, 1.5, 0], [0.1, 3, 0.1], "#4b4f55"),
                  shape("Flag", "Box", [0.45, 2.6, 0], [0.8, 0.5, 0.04], HAZARD),
                  shape("Pad", "Cylinder", [0, 0.02, 0], [6, 0.01, 6], HAZARD + "66")])
    rescue = objective(
        # The volume reaches from the hostage towards the doorway, where the player comes from.
        "Hostage Rescue", [HOSTAGE_AT[0] + 1.2, 0.15, HOSTAGE_AT[2] - 0.5], [3.4, 2.4, 3.0], hostage=True,
        visual="Hostage/Freeing",
        on_action=[call("Hostage/Ropes", "ObjectActivator", "SetActive", False),
                   call("Extraction", "ObjectActivator", "SetActive", True),
                   call("Counterattack", "ObjectActivator", "SetActive", True)])
    return [rescue, extraction]


def approach_cover():
    return [
        prop("Rock 1", "rock", [-4, 0, -24], 30), prop("Rock 2", "rock", [5, 0, -19], -20), prop("Rock 3", "rock", [-9, 0, -12], 75),
        prop("Rock 4", "rock", [10, 0, -6], 10), prop("Rock 5", "rock", [-14, 0, -2], 140), prop("Rock 6", "rock", [22, 0, 14], 50),
        prop("Wrecked Truck", "convoy_truck_wreck", [1, 0, -9], 70),
        prop("Sandbags Gate L", "sandbags", [-4.5, 0, 1.8]), prop("Sandbags Gate R", "sandbags", [4.5, 0, 1.8]),
        barrel("Barrel Gate 1", [-7, 0, 3.5]), barrel("Barrel Gate 2", [-7.6, 0, 4.2]),
        prop("Crate Breach 1", "crate", [17, 0, 12]), prop("Crate Breach 2", "crate", [17.4, 0, 13.2], 20),
        # Inside the yard.
        prop("Crate Yard 1", "crate", [-6, 0, 11]), prop("Crate Yard 2", "crate", [-5.2, 0, 11.6], 35),
        prop("Crate Yard 3", "crate", [-5.6, 1.0, 11.3], 10), prop("Sandbags Yard", "sandbags", [6, 0, 13], 20),
        barrel("Barrel Yard", [10, 0, 9]),
    ]


def yard_guards(olive):
    """One of the two alternative groups of yard guards; both wait inactive, the activator picks one."""
    group = "Yard Olive" if olive else "Yard Tan"
    return obj(group, active=False, children=[
        soldier("Yard Guard W", [-7, 0, 13], 180, outfit=uniform(olive)),
        soldier("Yard Guard E", [6, 0, 14.5], 200, outfit=uniform(olive)),
        soldier("Pump Guard", [3.2, 0.15, 20.6], 220, outfit=uniform(olive)),
    ])


def yard():
    """The yard's volume: an EnemyActivator that picks the guards' group, and wakes it when the player
    comes in."""
    return obj("Yard", [0, 0, 18], components=[
        box_collider([26, 4, 22], trigger=True),
        component("EnemyActivator", RussianSoldier="Yard Tan", GermanSoldier="Yard Olive")])


def outer_guards():
    patrol = {"waypoints": ["Routes/East 1", "Routes/East 2", "Routes/North 1", "Routes/North 2"]}
    return [
        soldier("Gate Guard L", [-4.5, 0, 3], 180),
        soldier("Gate Guard R", [4.5, 0, 3], 180),
        soldier("Wall Patrol", [18, 0, 4], 0, route=patrol),
        dog("Wall Dog", [19, 0, 3], 0, route=patrol),
    ]


def routes():
    return obj("Routes", children=[
        point("East 1", [19, 0, 2]), point("East 2", [19, 0, 33]),
        point("North 1", [-18, 0, 34]), point("North 2", [-18, 0, 2]),
        point("Rally Gate", [0, 0, 0]), point("Pump Door", [1.5, 0, 16.5]),
        point("Pump Inside", [1.5, 0.15, 21.2]),
    ])


def counterattack():
    """A squad that comes round the compound from the north once the hostage is free: one runs for the
    pump house, one for the gate."""
    squad = spawner("North Squad", [-4, 0, 46], [
        soldier(f"Soldier {i + 1}", [1.5 * i, 0, 0], 180, route={"rallyPoint": f"Routes/{rally}", "run": True})
        for i, rally in enumerate(["Pump Door", "Rally Gate"])])
    return spawners_controller("Counterattack", ["Counterattack/North Squad"], 0, [squad], active=False)


def kills_needed(children):
    # The activator wakes one of the two yard groups, so only one of them can be fought.
    return count_enemies({"children": children}) - count_enemies(yard_guards(olive=True))


def build():
    ground = terrain(seed=33, pads=[pad([0, 4], 48, 20)])
    children = [ground, navigation(), point("Start", [0, 0, -32], 0), bounds(), routes()]
    children += compound() + pump_house() + [hostage()] + objectives() + approach_cover()
    children += [yard(), yard_guards(olive=False), yard_guards(olive=True)] + outer_guards() + [counterattack()]
    return level_root(NUMBER, children, enemies=kills_needed(children), objectives=2)


if __name__ == "__main__":
    sys.exit(write_or_check(NUMBER, build()))
