"""Level 9, "Ridge Guns": the player mans a gun on a deck that circles over the desert, and downs the
vehicles and soldiers patrolling two loops along a ridge's flat crest. Kill-only, against the clock.
Writes content/prefabs/levels/level_09.json."""
import math

from late_levels import MODEL_BOXES, comp, level_root, nav_mesh, obj, write_level

SIZE, CELL = 320, 8
CREST = 22.0          # the crest's flat top
CREST_Z = (52, 84)    # where it is flat
DECK_HEIGHT = 32.0


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def height(x, z):
    """Flat desert in front, the ridge's slopes up to a flat crest, higher hills behind it."""
    rise = smoothstep(CREST_Z[0] - 34, CREST_Z[0], z) * (1 - smoothstep(CREST_Z[1], CREST_Z[1] + 26, z))
    ridge = CREST * rise
    if z < CREST_Z[0] or z > CREST_Z[1]:
        ridge += 2.5 * math.sin(x / 23.0) * math.cos(z / 17.0) * rise
    backdrop = 38 * smoothstep(110, 150, z) * (0.75 + 0.25 * math.sin(x / 31.0))
    dunes = 1.2 * (math.sin(x / 19.0) + math.cos(z / 13.0)) * (1 - smoothstep(20, 40, z)) if z > -10 else 0
    return round(max(ridge, backdrop) + max(0.0, dunes), 2)


def terrain():
    columns = SIZE // CELL + 1
    half = (columns - 1) / 2
    heights = [height((c - half) * CELL, (r - half) * CELL) for r in range(columns) for c in range(columns)]
    return obj("Ridge", components=[comp("Terrain", seed=9, chunkCells=20, shape={
        "size": [SIZE, SIZE], "cellSize": CELL, "heightmap": heights, "heightmapColumns": columns})])


def loop(name, half_length, near_z, far_z):
    """A closed patrol loop on the crest: out along the near edge, back along the far one."""
    xs = [-half_length + i * half_length / 2 for i in range(5)]
    points = [[x, CREST, near_z] for x in xs] + [[half_length + 10, CREST, (near_z + far_z) / 2]]
    points += [[x, CREST, far_z] for x in reversed(xs)] + [[-half_length - 10, CREST, (near_z + far_z) / 2]]
    return obj(name, components=[comp("Spline", points=points, closed=True)])


def walked(name, path, start, speed, look, collider, extra=()):
    """A target carried along its loop; its "Centre" marks the middle of its body."""
    return obj(name, children=[obj("Centre", collider[1])], components=[
        look,
        comp("BoxCollider", size=collider[0], center=collider[1]),
        comp("Rigidbody", isKinematic=True, mass=500),
        comp("SplineWalker", Spline=path, Clamping="Loop", MoveByWorldUnits=True, InitialF=start, Speed=speed,
             UpdateIn="FixedUpdate"),
        *extra,
    ])


def targets():
    vehicles = ["convoy_truck", "police_car", "convoy_truck", "police_car"]
    convoy = [walked(f"Vehicle {i + 1}", "Vehicle Loop", i / 4, 7, comp("ModelRenderer", model=kind), MODEL_BOXES[kind])
              for i, kind in enumerate(vehicles)]
    patrol = [walked(f"Soldier {i + 1}", "Patrol Loop", i / 6 + 0.04, 1.7,
                     comp("ModelRenderer", model="soldier_olive" if i % 2 else "soldier_tan"),
                     ([0.8, 1.95, 0.6], [0, 0.98, 0]),
                     [comp("Animator", graph="soldier", state="walk",
                           parameters=[{"name": "Speed", "value": 1.5}, {"name": "Aim", "value": 1}])])
              for i in range(6)]
    return obj("Targets", children=convoy + patrol)


def deck():
    """The flying deck: a floor with rails, the gun on its post, and the seat the player is held at."""
    plate = lambda name, pos, size, color: obj(name, pos, scale=size,
                                                 components=[comp("MeshRenderer", mesh="Box", color=color)])
    barrel = obj("Barrel", [0.5, 1.0, 0.7], children=[
        plate("Receiver", [0, 0, 0.1], [0.16, 0.16, 0.45], "#3b3f3a"),
        plate("Tube", [0, 0, 0.6], [0.06, 0.06, 0.7], "#2a2d2a"),
        obj("Muzzle", [0, 0, 0.95]),
    ])
    gun = obj("Gun", [0, 0.15, 0], children=[
        plate("Post", [0.5, 0.45, 0.7], [0.1, 0.9, 0.1], "#4a4f48"),
        barrel,
    ], components=[
        comp("MountedGun", crosshair="Gun Sight/Crosshair", touchControls="Gun Sight/Crosshair/Touch", seat="Gunship/Seat", barrel="Gunship/Gun/Barrel",
             fireRate=0.12, range=600, blast={"force": 11, "upwards": 0.6}),
        comp("AudioSource", spatialBlend=0),
    ])
    return obj("Gunship", [0, DECK_HEIGHT, 22], children=[
        plate("Floor", [0, 0, 0], [4, 0.3, 4], "#5d6150"),
        plate("Rail Front", [0, 0.65, 1.9], [4, 0.1, 0.1], "#3b3f3a"),
        plate("Rail Left", [-1.95, 0.65, 0], [0.1, 0.1, 4], "#3b3f3a"),
        plate("Rail Right", [1.95, 0.65, 0], [0.1, 0.1, 4], "#3b3f3a"),
        obj("Seat", [0, 0.15, -0.2]),
        gun,
    ], components=[
        comp("SplineWalker", Spline="Flight Path", Clamping="Loop", MoveByWorldUnits=True, Speed=5,
             SetOrientation=False, UpdateIn="FixedUpdate"),
    ])


def flight_path():
    points = [[45 * math.sin(a), DECK_HEIGHT, 8 + 14 * math.cos(a)]
              for a in (i * math.pi / 4 for i in range(8))]
    return obj("Flight Path", components=[comp("Spline", points=[[round(v, 2) for v in p] for p in points],
                                                 closed=True)])


def rect(anchor, size, position=(0, 0)):
    return comp("RectTransform", anchorMin=anchor, anchorMax=anchor, sizeDelta=list(size),
                anchoredPosition=list(position))


def gun_sight():
    """The gun's own crosshair, and a look zone and trigger for the touch screen (the on-foot controls
    are hidden on this level)."""
    tick = lambda name, size, pos: obj(name, components=[rect([0.5, 0.5], size, pos),
                                                          comp("Image", color="#1e1e1ee6")])
    look = obj("LookZone", components=[
        comp("RectTransform", anchorMin=[0.3, 0], anchorMax=[1, 0.84], sizeDelta=[0, 0]),
        comp("Image", sprite="white", color="#ffffff00"),
        comp("LookZone"),
    ])
    trigger = obj("Fire", components=[
        rect([1, 0], (150, 150), (-130, 150)),
        comp("Image", color="#c0392bb3", sprite="panel"),
        comp("HoldButton", onHold=[{"target": "Gunship/Gun", "component": "MountedGun", "method": "Trigger"}]),
    ], children=[obj("Label", components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("Text", text="FIRE", fontSize=30, color="#ffffff", alignment="MiddleCenter"),
    ])])
    # Shown while the gun can fire, trigger and all; full screen so its children anchor to the screen.
    crosshair = obj("Crosshair", active=False, components=[
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
    ], children=[
        tick("Top", (3, 16), (0, 20)), tick("Bottom", (3, 16), (0, -20)),
        tick("Left", (16, 3), (-20, 0)), tick("Right", (16, 3), (20, 0)), tick("Dot", (4, 4), (0, 0)),
        obj("Touch", active=False, components=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        ], children=[look, trigger]),
    ])
    # Beside the on-screen controls, under the HUD's dialogs.
    return obj("Gun Sight", components=[comp("Canvas", referenceResolution=[1280, 720], sortOrder=2)],
               children=[crosshair])


def level():
    children = [
        terrain(),
        loop("Vehicle Loop", 85, 57, 79),
        loop("Patrol Loop", 60, 64, 72),
        targets(),
        flight_path(),
        deck(),
        gun_sight(),
        nav_mesh(),
        obj("Start", [0, 0, -10], 0),
    ]
    # The fight's own crosshair would sit on the gun's: the gameplay scene's one is kept hidden here.
    plane = comp("PlaneLevel", PlaneLevelObjects=["FeedbackCanvas/Crosshair"], weaponLauncher="Gunship/Gun")
    return level_root(9, children, [plane], UsingTime=True, levelTime=180, totalEnemiesCount=10)


if __name__ == "__main__":
    write_level(9, level())
