"""Vehicles, the transport plane and the parachute. Fronts face +z; the origin is on the ground
under the centre (the plane's and the parachute's at their centre of lift)."""
import math

from shapes import along_x, along_z, box, collider, cone, cylinder, model, part, socket, sphere, wedge


def wheel(name, x, y, z, diameter=0.68, width=0.26, colour="tyre", hub="hub"):
    return part(name, [along_x(cylinder, diameter, width, colour),
                       along_x(cylinder, diameter * 0.5, width + 0.02, hub)], at=(x, y, z))


def car(note, paint, doors, roof, light_bar):
    """A four-door saloon; the police car is one in black and white with a light bar."""
    body = [
        box((1.8, 0.55, 4.4), paint, at=(0, 0.62, 0)),
        box((1.82, 0.5, 2.1), doors, at=(0, 0.66, -0.1)),                  # doors
        wedge((1.78, 0.12, 0.9), paint, at=(0, 0.95, 1.5), rot=(0, 180, 0)),  # bonnet slope
        box((1.6, 0.08, 2.0), roof, at=(0, 1.48, -0.25)),                  # roof
        box((1.56, 0.6, 0.06), "glass", at=(0, 1.2, 0.86), rot=(-30, 0, 0)),   # windscreen
        box((1.56, 0.58, 0.06), "glass", at=(0, 1.2, -1.38), rot=(25, 0, 0)),
    ]
    # The side windows are wound down, so whoever drives shows in them.
    for side in (-0.77, 0.77):
        body += [box((0.07, 0.56, 0.08), roof, at=(side, 1.19, 0.72), rot=(-30, 0, 0)),  # pillars
                 box((0.07, 0.56, 0.1), roof, at=(side, 1.19, -0.3)),
                 box((0.07, 0.56, 0.1), roof, at=(side, 1.19, -1.25), rot=(25, 0, 0))]
    if light_bar:
        body += [box((0.5, 0.1, 0.26), "lightRed", at=(-0.28, 1.57, -0.25)),
                 box((0.5, 0.1, 0.26), "lightBlue", at=(0.28, 1.57, -0.25))]
    body += [
        box((1.7, 0.16, 0.1), "metalDark", at=(0, 0.45, 2.22)),            # bumpers
        box((1.7, 0.16, 0.1), "metalDark", at=(0, 0.45, -2.22)),
        box((0.3, 0.12, 0.04), "headlight", at=(-0.6, 0.68, 2.2)),
        box((0.3, 0.12, 0.04), "headlight", at=(0.6, 0.68, 2.2)),
        box((0.3, 0.1, 0.04), "lightRed", at=(-0.6, 0.7, -2.2)),
        box((0.3, 0.1, 0.04), "lightRed", at=(0.6, 0.7, -2.2)),
    ]
    return model(note, [
        part("body", body, children=[
            wheel("wheelFL", -0.82, 0.34, 1.35), wheel("wheelFR", 0.82, 0.34, 1.35),
            wheel("wheelBL", -0.82, 0.34, -1.35), wheel("wheelBR", 0.82, 0.34, -1.35)])],
        [socket("seat", "body", at=(-0.4, 0.8, -0.2)), socket("driverCamera", "body", at=(-0.4, 1.3, -0.2)),
         socket("chaseCamera", "body", at=(0, 2.6, -6.5), rot=(12, 0, 0))],
        colliders=[collider((2.3, 1.3, 4.5), (0, 0.85, 0))])


def police_car():
    return car("Police car: black and white with a red and blue light bar.",
               "policeBlack", "policeWhite", "policeWhite", True)


def saloon(paint):
    return lambda: car("Saloon car of the road traffic, painted " + paint + ".", paint, paint, paint, False)


def truck(wrecked):
    paint = "burnt" if wrecked else "truckPaint"
    dark = "burntDark" if wrecked else "truckPaintDark"
    glass = "burntDark" if wrecked else "glass"
    cab = [
        box((2.3, 1.1, 1.9), paint, at=(0, 1.05, 2.6)),                    # engine hood
        box((2.3, 1.3, 1.5), paint, at=(0, 1.85, 1.2)),                    # cab
        box((2.1, 0.55, 0.06), glass, at=(0, 2.15, 1.96)),                 # windscreen
        box((2.32, 0.5, 0.9), glass, at=(0, 2.15, 1.25)),                  # side windows
        box((2.0, 0.6, 0.1), "metalDark", at=(0, 1.05, 3.57)),             # grille
        box((2.5, 0.25, 0.2), "metalDark", at=(0, 0.6, 3.6)),              # bumper
        box((2.5, 0.08, 1.0), dark, at=(0, 1.58, 2.2)),                    # mudguards
    ]
    bed = [box((2.4, 0.2, 4.6), dark, at=(0, 0.9, -1.4)),
           box((2.4, 0.7, 0.08), paint, at=(0, 1.35, -3.66)),
           box((0.08, 0.7, 4.6), paint, at=(-1.16, 1.35, -1.4)),
           box((0.08, 0.7, 4.6), paint, at=(1.16, 1.35, -1.4))]
    if wrecked:
        ribs = [box((2.3, 0.08, 0.08), "burntDark", at=(0, 2.6, z)) for z in (-3.4, -2.2, -1.0, 0.2)]
        ribs += [box((0.08, 1.1, 0.08), "burntDark", at=(x, 2.1, z)) for z in (-3.4, -1.0) for x in (-1.15, 1.15)]
        ribs += [box((0.08, 0.9, 0.08), "burntDark", at=(1.15, 2.0, -2.2), rot=(0, 0, 25))]
        bed += ribs
    else:
        bed += [box((2.44, 1.5, 4.5), "canvas", at=(0, 2.35, -1.4)),
                along_z(cylinder, 2.44, 4.5, "canvas", at=(0, 3.0, -1.4)),
                box((2.0, 1.2, 0.04), "canvasDark", at=(0, 2.3, -3.66))]
    wheels = [("wheelFL", -1.05, 2.4), ("wheelFR", 1.05, 2.4), ("wheelML", -1.05, -0.9), ("wheelMR", 1.05, -0.9),
              ("wheelBL", -1.05, -2.5), ("wheelBR", 1.05, -2.5)]
    if wrecked:
        wheels = [w for w in wheels if w[0] not in ("wheelFR", "wheelML")]
    body = part("body", cab + bed, at=(0, 0.0, 0), rot=((0, 0, -6) if wrecked else (0, 0, 0)),
                children=[wheel(n, x, 0.55, z, 1.1, 0.4, "burntDark" if wrecked else "tyre",
                                "burnt" if wrecked else "hub") for n, x, z in wheels])
    if wrecked:
        scorch = part("scorch", [box((3.4, 0.02, 7.6), "scorch", at=(0, 0.01, 0))])
        return model("The convoy truck burnt out: blackened, tarp gone, two wheels missing, listing.",
                     [scorch, body], [socket("fire", "body", at=(0, 1.8, 2.4))],
                     colliders=[collider((3.4, 2.6, 7.6), (0, 1.3, 0))])
    return model("Convoy truck: army cab, canvas-covered bed, three axles.", [body],
                 [socket("seat", "body", at=(-0.5, 1.6, 1.2)), socket("driverCamera", "body", at=(-0.5, 2.3, 1.2)),
                  socket("chaseCamera", "body", at=(0, 4.5, -10), rot=(12, 0, 0)),
                  socket("cargo", "body", at=(0, 1.2, -1.4))],
                 colliders=[collider((3.2, 3.2, 7.4), (0, 1.9, 0))])


def propeller(name, x, y, z):
    blades = [box((0.28, 1.7, 0.06), "propeller", at=(0, 0, 0), rot=(0, 0, a)) for a in (0, 60, 120)]
    return part(name, [along_z(cone, 0.5, 0.5, "planeNose", at=(0, 0, 0.1))] + blades, at=(x, y, z))


def plane():
    fuselage = [
        along_z(cylinder, 3.6, 18.0, "planeBody", at=(0, 0, 0)),
        sphere((3.6, 3.6, 4.0), "planeBody", at=(0, 0, 8.8)),            # nose
        box((3.0, 0.6, 0.9), "glass", at=(0, 0.9, 10.2), rot=(-25, 0, 0)),   # cockpit
        wedge((3.6, 2.8, 8.0), "planeBody", at=(0, 0.4, -12.9), rot=(0, 180, 0)),  # tail cone, belly up
        box((0.4, 4.5, 4.0), "planeBody", at=(0, 3.8, -14.0), rot=(-10, 0, 0)),   # fin
        box((10.0, 0.3, 2.6), "planeBody", at=(0, 1.8, -15.0)),                  # tailplane
        box((38.0, 0.45, 4.2), "planeWing", at=(0, 1.95, 1.5)),                  # high wing
        box((3.0, 0.6, 6.0), "planeBody", at=(0, 1.6, 1.5)),                     # wing root
        box((0.2, 0.9, 1.2), "planeBody", at=(-1.83, 0, 6.0)),                   # door
        box((4.2, 0.7, 6.0), "planeWing", at=(0, -1.6, 0.0)),                    # gear pods
        box((6.0, 0.8, 0.4), "planeStripe", at=(0, 0, 3.0)),
    ]
    nacelles = [along_z(cylinder, 1.1, 3.4, "planeWing", at=(x, 1.35, 3.3)) for x in (-11, -5.5, 5.5, 11)]
    props = [propeller("prop%d" % i, x, 1.35, 5.2) for i, x in enumerate((-11, -5.5, 5.5, 11))]
    return model("Transport plane: high wing, four propellers, rear ramp. About 32 m long.", [
        part("fuselage", fuselage + nacelles, children=props + [
            part("ramp", [box((3.0, 0.2, 4.0), "planeBody", at=(0, 0, -2.0))], at=(0, -1.5, -9.0))])],
        [socket("door", "fuselage", at=(-1.9, 0, 6.0)), socket("jumpPoint", "ramp", at=(0, 0.5, -3.5)),
         socket("cabinCamera", "fuselage", at=(0, 0.6, 0)), socket("chaseCamera", "fuselage", at=(0, 8, -40), rot=(10, 0, 0))])


def parachute():
    """The canopy is an arc of cells above the harness at the origin, lines fanning down to it."""
    cells = []
    lines = []
    count = 7
    for i in range(count):
        a = (i - (count - 1) / 2) * 16.0
        x = 3.9 * math.sin(math.radians(a))
        y = 5.0 + 3.9 * math.cos(math.radians(a)) - 3.9
        colour = "canopy" if i % 2 == 0 else "canopyAlt"
        cells.append(box((1.15, 0.3, 2.8), colour, at=(x, y, 0), rot=(0, 0, -a)))
        length = math.hypot(x, y)
        tilt = math.degrees(math.atan2(x, y))
        for z in (-1.1, 1.1):
            lean = math.degrees(math.atan2(z * 0.8, y))
            lines.append(box((0.025, length, 0.025), "rope", at=(x / 2, y / 2, z * 0.4), rot=(lean, 0, -tilt)))
    return model("Parachute: a striped ram-air canopy over its lines; the harness is at the origin.", [
        part("canopy", cells + lines + [box((0.4, 0.08, 0.3), "strap")])],
        [socket("harness", "canopy")])


def tank():
    hull = [
        box((3.0, 0.9, 6.2), "tankPaint", at=(0, 1.05, 0)),
        wedge((3.0, 0.5, 1.3), "tankPaint", at=(0, 1.25, 3.7), rot=(0, 180, 0)),
        box((3.0, 0.4, 1.0), "tankPaintDark", at=(0, 0.75, 3.6)),
        box((0.75, 1.0, 6.8), "track", at=(-1.6, 0.55, 0)),
        box((0.75, 1.0, 6.8), "track", at=(1.6, 0.55, 0)),
        box((0.8, 0.1, 6.9), "tankPaintDark", at=(-1.6, 1.1, 0)),
        box((0.8, 0.1, 6.9), "tankPaintDark", at=(1.6, 1.1, 0)),
    ]
    hull += [along_x(cylinder, 0.8, 0.78, "trackWheel", at=(x, 0.45, z)) for x in (-1.62, 1.62)
             for z in (-2.6, -1.3, 0, 1.3, 2.6)]
    turret = part("turret", [
        box((2.3, 0.75, 3.0), "tankPaint", at=(0, 0.38, -0.2)),
        wedge((2.3, 0.6, 0.9), "tankPaint", at=(0, 0.45, 1.7), rot=(0, 180, 0)),
        cylinder(0.7, 0.2, "tankPaintDark", at=(0.5, 0.85, -0.6)),          # hatch
        box((0.5, 0.35, 0.5), "tankPaintDark", at=(-0.6, 0.9, -0.8)),
        box((2.0, 0.5, 0.6), "tankPaintDark", at=(0, 0.3, -1.95)),          # bustle rack
    ], at=(0, 1.5, 0), children=[
        part("barrel", [along_z(cylinder, 0.42, 0.8, "tankPaint", at=(0, 0, 0.3)),
                        along_z(cylinder, 0.2, 4.0, "tankPaint", at=(0, 0, 2.6)),
                        along_z(cylinder, 0.3, 0.5, "tankPaintDark", at=(0, 0, 4.6))], at=(0, 0.38, 1.5))])
    return model("Battle tank: tracked hull, turret that turns, long gun with a muzzle brake.", [
        part("hull", hull, children=[turret])],
        [socket("muzzle", "barrel", at=(0, 0, 4.9)), socket("hatch", "turret", at=(0.5, 1.0, -0.6)),
         socket("seat", "turret", at=(0, 0.3, 0))],
        colliders=[collider((3.2, 1.6, 6.2), (0, 0.8, 0)), collider((2.2, 0.9, 2.6), (0, 2.0, -0.3))])


MODELS = {
    "police_car": police_car,
    "saloon_red": saloon("#b8352c"),
    "saloon_blue": saloon("#2f5d9e"),
    "saloon_sand": saloon("#d2b27a"),
    "convoy_truck": lambda: truck(False),
    "convoy_truck_wreck": lambda: truck(True),
    "transport_plane": plane,
    "parachute": parachute,
    "tank": tank,
}
