"""Level 9, "Ridge Guns": the player mans a gun on a deck that circles over the desert, and downs the
vehicles and soldiers patrolling two loops along a ridge's flat crest. Kill-only, against the clock.
Writes content/prefabs/levels/level_09.json."""
import math
import sys

from level_kit import (Heightmap, barrel, component, level_root, marker, model_boxes, navigation, obj, shape,
                       smooth_step, write_or_check)
import ui_prefabs  # noqa: E402  (found through the path level_kit sets)

SIZE, CELL = 320, 8
CREST = 22.0          # the crest's flat top
CREST_Z = (52, 84)    # where it is flat
DECK_HEIGHT = 32.0


def height(x, z):
    """Flat desert in front, the ridge's slopes up to a flat crest, higher hills behind it."""
    rise = smooth_step(CREST_Z[0] - 34, CREST_Z[0], z) * (1 - smooth_step(CREST_Z[1], CREST_Z[1] + 26, z))
    ridge = CREST * rise
    if z < CREST_Z[0] or z > CREST_Z[1]:
        ridge += 2.5 * math.sin(x / 23.0) * math.cos(z / 17.0) * rise
    backdrop = 38 * smooth_step(110, 150, z) * (0.75 + 0.25 * math.sin(x / 31.0))
    dunes = 1.2 * (math.sin(x / 19.0) + math.cos(z / 13.0)) * (1 - smooth_step(20, 40, z)) if z > -10 else 0
    return round(max(ridge, backdrop) + max(0.0, dunes), 2)


def ground():
    return Heightmap(SIZE, CELL, height).object("Ridge", chunk_cells=20, seed=9)


def loop(name, half_length, near_z, far_z):
    """A closed patrol loop on the crest: out along the near edge, back along the far one."""
    xs = [-half_length + i * half_length / 2 for i in range(5)]
    points = [[x, CREST, near_z] for x in xs] + [[half_length + 10, CREST, (near_z + far_z) / 2]]
    points += [[x, CREST, far_z] for x in reversed(xs)] + [[-half_length - 10, CREST, (near_z + far_z) / 2]]
    return obj(name, components=[component("Spline", points=points, closed=True)])


def walked(name, path, start, speed, look, collider, extra=()):
    """A target carried along its loop; its "Centre" marks the middle of its body. The minimap marks it
    until it is downed, so the deck's gunner finds the targets behind the deck too."""
    return obj(name, children=[obj("Centre", collider[1])], components=[
        look,
        component("BoxCollider", size=collider[0], center=collider[1]),
        component("Rigidbody", isKinematic=True, mass=500),
        component("SplineWalker", Spline=path, Clamping="Loop", MoveByWorldUnits=True, InitialF=start, Speed=speed,
             UpdateIn="FixedUpdate"),
        marker(),
        *extra,
    ])


def targets():
    vehicles = ["convoy_truck", "police_car", "convoy_truck", "police_car"]
    convoy = [walked(f"Vehicle {i + 1}", "Vehicle Loop", i / 4, 7, component("ModelRenderer", model=kind), model_boxes(kind)[0])
              for i, kind in enumerate(vehicles)]
    patrol = [walked(f"Soldier {i + 1}", "Patrol Loop", i / 6 + 0.04, 1.7,
                     component("ModelRenderer", model="soldier_olive" if i % 2 else "soldier_tan"),
                     ([0.8, 1.95, 0.6], [0, 0.98, 0]),
                     [component("Animator", graph="soldier", state="walk",
                           parameters=[{"name": "Speed", "value": 1.5}, {"name": "Aim", "value": 1}])])
              for i in range(6)]
    return obj("Targets", children=convoy + patrol)


def deck():
    """The flying deck: a floor with rails, the launcher on its post with its two weapons (a quick
    cannon that heats up and a rocket pod reloaded every four rockets), a sight that swings after
    the weapon in hand, and the seat the player is held at."""
    cannon = obj("Cannon", [0.5, 1.0, 0.7], children=[
        shape("Receiver", "Box", [0, 0, 0.1], [0.16, 0.16, 0.45], "#3b3f3a"),
        shape("Tube", "Box", [0, 0, 0.6], [0.06, 0.06, 0.7], "#2a2d2a"),
        obj("Muzzle", [0, 0, 0.95]),
    ], components=[
        component("LauncherWeapon", shot="Ray", fireRate=0.12, range=600, roundRadius=0.3, damage=100,
             recoil=0.06, recoilRecovery=0.8, heatPerShot=0.04, coolingRate=0.35, fireSound="shot_rifle"),
    ])
    rockets = obj("Rockets", [0.5, 1.0, 0.7], active=False, children=[
        shape("Pod", "Box", [0, 0, 0.2], [0.34, 0.34, 0.7], "#4b5320"),
        shape("Tube Left", "Box", [-0.09, 0, 0.6], [0.12, 0.12, 0.2], "#2a2d2a"),
        shape("Tube Right", "Box", [0.09, 0, 0.6], [0.12, 0.12, 0.2], "#2a2d2a"),
        obj("Muzzle", [0, 0, 0.75]),
    ], components=[
        component("LauncherWeapon", shot="Projectile", fireRate=0.5, range=400, roundRadius=0.8, damage=400,
             projectileSpeed=110, recoil=0.15, recoilRecovery=0.5, clipSize=4, reloadTime=2.5,
             fireSound="shot_rifle"),
    ])
    sight = obj("Sight", [0.5, 0.9, 0.5], children=[
        shape("Housing", "Box", [0, 0, 0], [0.08, 0.07, 0.16], "#1f221f"),
    ], components=[component("CameraMovement")])
    gun = obj("Gun", [0, 0.15, 0], children=[
        shape("Post", "Box", [0.5, 0.45, 0.7], [0.1, 0.9, 0.1], "#4a4f48"),
        cannon, rockets, sight,
    ], components=[
        component("WeaponLauncher", weapons=["Gunship/Gun/Cannon", "Gunship/Gun/Rockets"], currentWeapon=0,
             crosshair="Gun Sight/Crosshair", touchControls="Gun Sight/Crosshair/Touch", seat="Gunship/Seat",
             blast={"force": 11, "upwards": 0.6}),
        component("AudioSource", spatialBlend=0),
    ])
    return obj("Gunship", [0, DECK_HEIGHT, 22], children=[
        shape("Floor", "Box", [0, 0, 0], [4, 0.3, 4], "#5d6150"),
        shape("Rail Front", "Box", [0, 0.65, 1.9], [4, 0.1, 0.1], "#3b3f3a"),
        shape("Rail Left", "Box", [-1.95, 0.65, 0], [0.1, 0.1, 4], "#3b3f3a"),
        shape("Rail Right", "Box", [1.95, 0.65, 0], [0.1, 0.1, 4], "#3b3f3a"),
        obj("Seat", [0, 0.15, -0.2]),
        gun,
    ], components=[
        component("SplineWalker", Spline="Flight Path", Clamping="Loop", MoveByWorldUnits=True, Speed=5,
             SetOrientation=False, UpdateIn="FixedUpdate"),
    ])


def escort():
    """A second gunship hanging off the flank: it holds its place and only sways in the wind."""
    return obj("Escort", [-60, DECK_HEIGHT + 14, 95], children=[
        shape("Hull", "Box", [0, 0, 0], [6, 1.6, 2.2], "#4b5320"),
        shape("Tail", "Box", [0, 0.3, -3.2], [0.5, 0.5, 4], "#4b5320"),
        shape("Rotor", "Box", [0, 1.0, 0], [9, 0.08, 0.5], "#1f221f"),
    ], components=[component("CameraShake", bigRadius=2, bigSpeed=0.3, smallRadius=0.3, smallSpeed=1.5)])


def flight_path():
    points = [[45 * math.sin(a), DECK_HEIGHT, 8 + 14 * math.cos(a)]
              for a in (i * math.pi / 4 for i in range(8))]
    return obj("Flight Path", components=[component("Spline", points=[[round(v, 2) for v in p] for p in points],
                                                 closed=True)])


def rect(anchor, size, position=(0, 0)):
    return ui_prefabs.rect(anchor, anchor, position, size)


def gun_sight():
    """The gun's own crosshair, and a look zone and trigger for the touch screen (the on-foot controls
    are hidden on this level)."""
    # The ticks take no clicks: a mouse pressed at the middle of the screen fires.
    tick = lambda name, size, pos: obj(name, components=[rect([0.5, 0.5], size, pos),
                                                          component("Image", color="#1e1e1ee6", raycastTarget=False)])
    look = obj("LookZone", components=[
        component("RectTransform", anchorMin=[0.3, 0], anchorMax=[1, 0.84], sizeDelta=[0, 0]),
        component("Image", sprite="white", color="#ffffff00"),
        component("LookZone"),
    ])
    trigger = obj("Fire", components=[
        rect([1, 0], (150, 150), (-130, 150)),
        component("Image", color="#c0392bb3", sprite="panel"),
        component("HoldButton", onHold=[{"target": "Gunship/Gun", "component": "WeaponLauncher", "method": "Trigger"}]),
    ], children=[obj("Label", components=[
        component("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        component("Text", text="FIRE", fontSize=30, color="#ffffff", alignment="MiddleCenter"),
    ])])
    switch = obj("Switch", components=[
        rect([1, 0], (110, 80), (-300, 110)),
        component("Image", color="#2c3e50b3", sprite="panel"),
        component("Button", onClick=[{"target": "Gunship/Gun", "component": "WeaponLauncher", "method": "NextWeapon"}]),
    ], children=[obj("Label", components=[
        component("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        component("Text", text="SWITCH", fontSize=22, color="#ffffff", alignment="MiddleCenter"),
    ])])
    # Shown while the gun can fire, trigger and all; full screen so its children anchor to the screen.
    crosshair = obj("Crosshair", active=False, components=[
        component("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
    ], children=[
        tick("Top", (3, 16), (0, 20)), tick("Bottom", (3, 16), (0, -20)),
        tick("Left", (16, 3), (-20, 0)), tick("Right", (16, 3), (20, 0)), tick("Dot", (4, 4), (0, 0)),
        obj("Touch", active=False, components=[
            component("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        ], children=[look, trigger, switch]),
    ])
    # Beside the on-screen controls, under the HUD's dialogs.
    return obj("Gun Sight", components=[component("Canvas", referenceResolution=[1280, 720], sortOrder=2)],
               children=[crosshair])


def level():
    children = [
        ground(),
        loop("Vehicle Loop", 85, 57, 79),
        loop("Patrol Loop", 60, 64, 72),
        targets(),
        flight_path(),
        deck(),
        escort(),
        gun_sight(),
        navigation(),
        obj("Start", [0, 0, -10], 0),
    ]
    # The fight's own crosshair would sit on the gun's: the gameplay scene's one is kept hidden here.
    plane = component("PlaneLevel", PlaneLevelObjects=["FeedbackCanvas/Crosshair"], weaponLauncher="Gunship/Gun")
    return level_root(9, children, enemies=10, time=180, components=[plane])


if __name__ == "__main__":
    sys.exit(write_or_check(9, level()))
