"""The gallery scene: every model in rows on a sand floor, characters playing their clips, seen by
one camera from the front. Small things (weapons) lie on a table at twice their size."""
from shapes import r

WEAPON_LENGTH = {"weapon_m4": 0.9, "weapon_ak47": 0.95, "weapon_mp5": 0.6, "weapon_m1911": 0.25,
                 "weapon_shotgun": 1.0, "weapon_sniper": 1.2, "weapon_bow": 0.4, "weapon_knife": 0.3,
                 "weapon_katana": 1.0, "weapon_shield": 0.6, "weapon_grenade": 0.15}
WEAPON_SCALE = 2.0


def thing(name, model, position, rotation=(0, 180, 0), scale=None, graph=None, state=None, palette=None,
          values=None, speed=None, carry=None):
    transform = {"position": r(position)}
    if any(rotation):
        transform["rotation"] = r(rotation, 2)
    if scale:
        transform["scale"] = r((scale, scale, scale))
    fields = {"model": model}
    if palette:
        fields["palette"] = palette
    if carry:
        fields["attachments"] = [{"socket": "hand", "model": carry}]
    components = [{"type": "ModelRenderer", "fields": fields}]
    if graph:
        animator = {"graph": graph}
        if state:
            animator["state"] = state
        if values:
            animator["parameters"] = [{"name": k, "value": v} for k, v in values.items()]
        if speed:
            animator["speed"] = speed
        components.append({"type": "Animator", "fields": animator})
    return {"name": name, "transform": transform, "components": components}


def row(name, items, z, gap, y=0.0, rotation=(0, 180, 0), centre=0.0):
    """Lays items (name, model, width, extra) out left to right around `centre`, `gap` apart."""
    total = sum(w for _, _, w, _ in items) + gap * (len(items) - 1)
    x = centre - total / 2
    children = []
    for label, model, width, extra in items:
        extra = dict(extra)
        turn = extra.pop("rotation", rotation)
        children.append(thing(label, model, (x + width / 2, y, z), turn, **extra))
        x += width + gap
    return {"name": name, "children": children}


def weapons_row():
    items = []
    for model, length in WEAPON_LENGTH.items():
        label = model.split("_", 1)[1]
        items.append((label, model, length * WEAPON_SCALE, {"scale": WEAPON_SCALE}))
    table = {"name": "Table", "transform": {"position": [0, 0.45, -0.6], "scale": [20, 0.9, 1.4]},
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#5b4a3a"}}]}
    weapon_row = row("Weapons", items, -0.6, 0.3, y=1.0, rotation=(0, -90, 0))
    weapon_row["children"].insert(0, table)
    return weapon_row


def characters_row():
    # The graph starts each one in the state its parameters ask for; the thrower is slowed to be
    # caught mid-throw.
    def soldier(state, carry=None, **values):
        return {"graph": "soldier", "state": state, "values": values, "carry": carry}
    items = [
        ("SoldierTanIdle", "soldier_tan", 0.8, soldier("idle", "weapon_m1911")),
        ("SoldierTanWalkAim", "soldier_tan", 0.8, soldier("walk", "weapon_m4", Speed=1.5, Aim=1)),
        ("SoldierTanReload", "soldier_tan", 0.8, soldier("idle", "weapon_shotgun", Aim=1, Reload=1)),
        ("SoldierTanCrouch", "soldier_tan", 0.8, soldier("crouch", "weapon_mp5", Crouch=1)),
        ("SoldierOliveRun", "soldier_olive", 0.8, soldier("run", "weapon_ak47", Speed=5)),
        ("SoldierOliveThrow", "soldier_olive", 0.8, dict(soldier("idle", "weapon_grenade", Throw=1), speed=0.27)),
        ("SoldierOliveProne", "soldier_olive", 1.8, dict(soldier("prone", "weapon_sniper", Prone=1), rotation=(0, 90, 0))),
        ("SoldierOliveDie", "soldier_olive", 1.8, dict(soldier("die", Dead=1), rotation=(0, 270, 0))),
        ("PlayerBody", "player_body", 0.8, {"graph": "lobby", "values": {"Run": 1}}),
        ("Diver", "player_body", 1.0, {"graph": "diver", "state": "freeFall"}),
        ("DogIdle", "dog", 1.0, {"graph": "dog", "state": "idle", "rotation": (0, 250, 0)}),
        ("DogRun", "dog", 1.0, {"graph": "dog", "values": {"Speed": 3}, "rotation": (0, 270, 0)}),
    ]
    people = row("Characters", items, 3.4, 0.6)
    people["children"].append(thing("PlayerArms", "player_arms", (9.8, 1.4, 3.4), (0, 200, 0), graph="arms", carry="weapon_m4"))
    return people


def props_row():
    items = [("Crate", "crate", 1.0, {}), ("Barrel", "barrel_red", 0.6, {}), ("Sandbags", "sandbags", 3.0, {}),
             ("Wall", "wall", 4.0, {}), ("Fence", "fence", 4.0, {}), ("Rock", "rock", 2.0, {}),
             ("Cactus", "cactus", 1.4, {}), ("Tree", "tree", 3.0, {"palette": "island"}),
             ("Palm", "palm", 3.0, {"palette": "island"})]
    return row("Props", items, 10.0, 1.5)


def vehicles_row():
    items = [("PoliceCar", "police_car", 4.6, {}), ("SaloonRed", "saloon_red", 4.6, {}),
             ("SaloonBlue", "saloon_blue", 4.6, {}), ("SaloonSand", "saloon_sand", 4.6, {}),
             ("Truck", "convoy_truck", 7.5, {}),
             ("TruckWreck", "convoy_truck_wreck", 7.5, {}), ("Tank", "tank", 7.0, {}),
             ("TruckIsland", "convoy_truck", 7.5, {"palette": "island"})]
    return row("Vehicles", items, 19.0, 3.0, rotation=(0, 150, 0))


def buildings_row():
    items = [("HouseSmall", "house_small", 5.0, {}), ("HouseMedium", "house_medium", 8.0, {}),
             ("HouseLarge", "house_large", 11.0, {}), ("WatchTower", "watch_tower", 3.0, {}),
             ("HouseIsland", "house_small", 5.0, {"palette": "island"})]
    return row("Buildings", items, 32.0, 3.0, rotation=(0, 200, 0), centre=-9.0)


def sky():
    return [
        {"name": "Palette", "components": [{"type": "ScenePalette", "fields": {"palette": "desert"}}]},
        {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {
            "fogColor": "#d9c7a0", "fogStartDistance": 70, "fogEndDistance": 260}}]},
        {"name": "Sun", "transform": {"rotation": [48, -35, 0]},
         "components": [{"type": "DirectionalLight", "fields": {"color": "#fff1d6"}}]},
        {"name": "Ground", "transform": {"scale": [30, 1, 30]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": "#c9a86b"}}]},
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 7.5, -8], "rotation": [25, 0, 0]},
         "components": [{"type": "Camera", "fields": {"backgroundColor": "#bcd3e6", "fieldOfView": 60,
                                                       "farClipPlane": 400}}]},
    ]


def flying():
    # The plane stands parked behind the buildings (its gear pods on the ground), props turning.
    plane = thing("TransportPlane", "transport_plane", (22, 2.0, 48), (0, 215, 0), graph="propellers")
    diver = thing("Parachutist", "player_body", (5, 3.0, 24), (0, 200, 0), graph="diver", state="parachute",
                  values={"Parachute": 1, "X": -0.6})
    chute = thing("Parachute", "parachute", (5, 4.9, 24), (0, 200, 0))
    return [plane, chute, diver]


def scene():
    return {"objects": sky() + [weapons_row(), characters_row(), props_row(), vehicles_row(), buildings_row()] + flying()}
