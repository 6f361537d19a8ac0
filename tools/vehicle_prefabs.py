#!/usr/bin/env python3
"""Writes the drivable vehicles, content/prefabs/vehicles/*.json: the police car and the saloons of
the road traffic. Each is one car on the engine's ray-cast vehicle with its door (the entry volume),
the driver's seat, the door it is left by, two views for the follow camera, the engine and tyre
sounds, and the smoke and fire it shows as it is shot up. Levels and the island place them and
override what differs (a target car reports its destruction as a kill; a traffic car has a driver).

Run from anywhere:  python3 tools/vehicle_prefabs.py   (--check: only report whether the files differ)
"""

import ui_prefabs
from ui_prefabs import component

SCRIPT = "tools/vehicle_prefabs.py"

# The car's object is its centre of mass, this high over the ground; its model hangs below it. With
# the mass on the ground a ray-cast car would never lean into a turn.
MASS_HEIGHT = 0.55
# Wheel centres of the car model (tools/models/vehicles.py), with the suspension's room above them.
WHEEL_RADIUS = 0.34
SUSPENSION_REST = 0.3
WHEELS = [("wheelFL", -0.82, 1.35), ("wheelFR", 0.82, 1.35), ("wheelBL", -0.82, -1.35), ("wheelBR", 0.82, -1.35)]


def obj(name, position=None, components=(), children=(), active=True, tag=None, rotation=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = list(position)
    if rotation is not None:
        t["rotation"] = list(rotation)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def raycast_vehicle():
    wheels = [{"connectionPoint": [x, round(WHEEL_RADIUS + SUSPENSION_REST - 0.02 - MASS_HEIGHT, 3), z], "radius": WHEEL_RADIUS,
               "suspensionRestLength": SUSPENSION_REST, "front": z > 0} for _, x, z in WHEELS]
    # Soft enough that the body visibly leans into a turn and dips under the brakes.
    tuning = {"suspensionStiffness": 26, "suspensionCompression": 2.6, "suspensionDamping": 3.4,
              "maxSuspensionTravelCm": 28, "frictionSlip": 2.8, "maxSuspensionForce": 24000, "rollInfluence": 0.3}
    return component("RaycastVehicle", wheels=wheels, tuning=tuning)


def lowered(position):
    x, y, z = position
    return [x, round(y - MASS_HEIGHT, 3), z]


def car(model):
    parts = [{"part": name, "driven": z < 0} for name, _, z in WHEELS]
    return obj(model.replace("_", " ").title(), components=[
        component("BoxCollider", size=[1.8, 0.7, 4.4], center=lowered([0, 0.8, 0])),
        component("Rigidbody", mass=1200, angularDrag=0.3),
        raycast_vehicle(),
        component("Car", wheelParts=parts, seat="Seat", exitPoint="Exit", cameraViews=["Views/Driver", "Views/Bumper"]),
        component("VehicleDamage", hitPoints=400, smoke="Smoke", fire="Fire"),
        component("AudioSource", clip="engine_hum", loop=True, spatialBlend=1, minDistance=4, maxDistance=70,
                  volume=0.3, pitch=0.55),
        component("CarSounds", engine=".", tyres={"path": "Tyres", "component": "AudioSource"}),
    ], children=[
        obj("Model", lowered([0, 0, 0]), [component("ModelRenderer", model=model)]),
        # A shot through the cabin hurts the car as one through its body does.
        obj("Cabin", components=[component("BoxCollider", size=[1.6, 0.5, 2.2], center=lowered([0, 1.39, -0.25])),
                                 component("LocationDamage", headShot=False)]),
        obj("Door", lowered([-1.55, 0, -0.1]), [component("BoxCollider", size=[1.5, 2.0, 3.0], center=[0, 1, 0], isTrigger=True),
                                       component("VehicleEntry", car=".")], tag="HandleTrigger"),
        obj("Seat", lowered([-0.38, -0.15, -0.2])),
        obj("Exit", lowered([-1.75, 0.05, -0.1])),
        obj("Views", children=[obj("Driver", lowered([-0.38, 1.3, 0.97]), rotation=[3, 0, 0]),
                               obj("Bumper", lowered([0, 0.72, 2.32]))]),
        obj("Tyres", components=[component("AudioSource", clip="tyre_skid", loop=True, playOnAwake=False, volume=0,
                                           spatialBlend=1, minDistance=4, maxDistance=60)]),
        obj("Smoke", lowered([0, 0.95, 1.7]), [component("ParticleEmitter", effect="vehicle_smoke")], active=False),
        obj("Fire", lowered([0, 0.9, 1.55]), [component("ParticleEmitter", effect="vehicle_fire")], active=False),
    ])


# The fight's police car, and the saloons of the road traffic.
MODELS = ["police_car", "saloon_red", "saloon_blue", "saloon_sand"]


def main():
    ui_prefabs.write_or_check({f"prefabs/vehicles/{model}.json": ui_prefabs.dumps({"generatedBy": SCRIPT, **car(model)})
                               for model in MODELS}, SCRIPT)



if __name__ == "__main__":
    main()
