"""Clips and state graphs. Rotations are turns from the rest pose in degrees (x: negative swings a
limb forward, positive bends a knee or leans the spine forward); positions are offsets in metres."""
from shapes import r


def key(t, rot=(0, 0, 0), pos=(0, 0, 0)):
    k = {"t": round(t, 3)}
    if any(rot):
        k["rotation"] = r(rot, 2)
    if any(pos):
        k["position"] = r(pos)
    return k


def clip(length, tracks, loop=True):
    """tracks: part -> list of (time, rotation[, position])."""
    out = {"length": length, "tracks": {}}
    if not loop:
        out["loop"] = False
    for name, keys in tracks.items():
        out["tracks"][name] = [key(*k) for k in keys]
    return out


def loop_cycle(length, frames):
    """frames: list of poses at even times, closing the loop with the first again."""
    parts = sorted({p for f in frames for p in f})
    tracks = {}
    for p in parts:
        keys = []
        for i, f in enumerate(frames + [frames[0]]):
            value = f.get(p, ((0, 0, 0),))
            keys.append((length * i / len(frames), *value))
        tracks[p] = keys
    return clip(length, tracks)


def timeline(length, frames, loop=False):
    """frames: list of (time, pose); parts missing from a frame are at rest there."""
    parts = sorted({p for _, f in frames for p in f})
    tracks = {p: [(t, *f.get(p, ((0, 0, 0),))) for t, f in frames] for p in parts}
    return clip(length, tracks, loop)


def x(deg):
    return ((deg, 0, 0),)


AIM = {"armR": ((-75, 0, 0),), "forearmR": ((-25, 0, 0),), "armL": ((-80, 32, 0),), "forearmL": ((-20, 0, 0),),
       "spine": ((4, 8, 0),), "head": ((-4, -8, 0),)}


def shifted(pose, changes):
    """The pose with some parts' rotations added to and offsets replaced."""
    out = dict(pose)
    for p, value in changes.items():
        base = out.get(p, ((0, 0, 0),))
        rot = tuple(a + b for a, b in zip(base[0], value[0]))
        out[p] = (rot,) + tuple(value[1:] or base[1:])
    return out


def soldier_clips():
    walk_a = {"legL": x(-25), "shinL": x(8), "legR": x(22), "shinR": x(30), "armL": x(18), "armR": x(-18),
              "forearmL": x(-10), "forearmR": x(-15), "hips": ((0, 0, 0), (0, 0, 0))}
    walk_b = {"legL": x(0), "shinL": x(35), "legR": x(0), "shinR": x(5), "hips": ((0, 0, 0), (0, 0.03, 0))}
    walk_c = {"legL": x(22), "shinL": x(30), "legR": x(-25), "shinR": x(8), "armL": x(-18), "armR": x(18),
              "forearmL": x(-15), "forearmR": x(-10), "hips": ((0, 0, 0), (0, 0, 0))}
    walk_d = {"legL": x(0), "shinL": x(5), "legR": x(0), "shinR": x(35), "hips": ((0, 0, 0), (0, 0.03, 0))}
    run_a = {"legL": x(-50), "shinL": x(20), "legR": x(35), "shinR": x(85), "armL": x(40), "armR": x(-45),
             "forearmL": x(-70), "forearmR": x(-80), "spine": x(14), "head": x(-10), "hips": ((0, 0, 0), (0, -0.03, 0))}
    run_b = {"legL": x(-10), "shinL": x(60), "legR": x(0), "shinR": x(30), "armL": x(0), "armR": x(0),
             "forearmL": x(-75), "forearmR": x(-75), "spine": x(14), "head": x(-10), "hips": ((0, 0, 0), (0, 0.05, 0))}
    run_c = {"legL": x(35), "shinL": x(85), "legR": x(-50), "shinR": x(20), "armL": x(-45), "armR": x(40),
             "forearmL": x(-80), "forearmR": x(-70), "spine": x(14), "head": x(-10), "hips": ((0, 0, 0), (0, -0.03, 0))}
    run_d = {"legL": x(0), "shinL": x(30), "legR": x(-10), "shinR": x(60), "armL": x(0), "armR": x(0),
             "forearmL": x(-75), "forearmR": x(-75), "spine": x(14), "head": x(-10), "hips": ((0, 0, 0), (0, 0.05, 0))}
    crouch = {"hips": ((0, 0, 0), (0, -0.42, 0)), "legL": ((-75, 0, -4),), "shinL": x(115), "legR": ((-20, 0, 4),),
              "shinR": x(120), "spine": x(22), "head": x(-18)}
    crouch = shifted(crouch, {k: v for k, v in AIM.items() if k.startswith(("arm", "fore"))})
    # At a wheel: thighs along the seat, shins out under the dash, hands forward on the wheel, leaning back.
    sit = {"hips": ((0, 0, 0), (0, -0.33, 0)), "legL": ((-96, 0, -4),), "shinL": x(12), "legR": ((-96, 0, 4),),
           "shinR": x(12), "spine": x(-18), "head": x(8), "armL": ((-62, 12, 0),), "forearmL": x(-30),
           "armR": ((-62, -12, 0),), "forearmR": x(-30)}
    prone = {"hips": ((88, 0, 0), (0, -0.8, 0)), "legL": ((-2, 0, -8),), "legR": ((-2, 0, 8),),
             "armR": ((-95, 0, 10),), "forearmR": x(-80), "armL": ((-95, 0, -10),), "forearmL": x(-80),
             "head": x(-65)}
    clips = {
        "idle": timeline(2.4, [(0, {"spine": x(0), "armL": ((0, 0, -4),), "armR": ((0, 0, 4),)}),
                               (1.2, {"spine": x(2.5), "head": x(-2), "armL": ((2, 0, -5),), "armR": ((2, 0, 5),)}),
                               (2.4, {"spine": x(0), "armL": ((0, 0, -4),), "armR": ((0, 0, 4),)})], loop=True),
        "walk": loop_cycle(1.0, [walk_a, walk_b, walk_c, walk_d]),
        "run": loop_cycle(0.62, [run_a, run_b, run_c, run_d]),
        "crouch": timeline(2.0, [(0, crouch), (1.0, shifted(crouch, {"spine": x(2)})), (2.0, crouch)], loop=True),
        "sit": timeline(1.0, [(0, sit), (1.0, sit)], loop=True),
        "prone": timeline(2.0, [(0, prone), (1.0, shifted(prone, {"spine": x(-2)})), (2.0, prone)], loop=True),
        "aim": timeline(1.5, [(0, AIM), (0.75, shifted(AIM, {"spine": x(1)})), (1.5, AIM)], loop=True),
        "fire": timeline(0.22, [(0, AIM), (0.04, shifted(AIM, {"spine": x(-6), "armR": x(-8), "armL": x(-8), "head": x(-3)})),
                                (0.22, AIM)]),
        "reload": timeline(1.6, [
            (0, AIM),
            (0.3, shifted(AIM, {"armR": x(30), "armL": ((40, -20, 0),), "forearmL": x(-40), "head": x(20)})),
            (0.7, shifted(AIM, {"armR": x(30), "armL": ((70, -32, 0),), "forearmL": x(-10), "head": x(25)})),
            (1.1, shifted(AIM, {"armR": x(30), "armL": ((40, -20, 0),), "forearmL": x(-40), "head": x(20)})),
            (1.6, AIM)]),
        "throw": timeline(1.0, [
            (0, {}),
            (0.35, {"armR": ((-170, 0, 10),), "forearmR": x(-60), "spine": ((-12, -25, 0),), "armL": x(-60),
                    "legL": x(-20), "legR": x(15)}),
            (0.55, {"armR": ((-60, 0, 0),), "forearmR": x(-5), "spine": ((20, 20, 0),), "armL": x(10),
                    "legL": x(-25), "legR": x(20), "shinR": x(20)}),
            (1.0, {})]),
        "hit": timeline(0.45, [(0, {}), (0.08, {"spine": x(-18), "head": x(-22), "armL": ((-30, 0, -25),),
                                                 "armR": ((-30, 0, 25),), "hips": ((0, 0, 0), (0, 0, -0.08))}),
                               (0.45, {})]),
        # Knees give first, then the body topples backwards and settles flat on the ground.
        "die": timeline(1.5, [
            (0, {}),
            (0.35, {"legL": x(-35), "shinL": x(60), "legR": x(-30), "shinR": x(55), "spine": x(18), "head": x(10),
                    "hips": ((-10, 0, 0), (0, -0.3, 0)), "armL": ((-20, 0, -20),), "armR": ((-20, 0, 20),)}),
            (0.85, {"legL": x(-45), "shinL": x(30), "legR": x(-25), "shinR": x(20), "spine": x(-10),
                    "hips": ((-80, 0, 0), (0, -0.7, -0.4)), "armL": ((-110, 0, -40),), "armR": ((-100, 0, 45),),
                    "head": x(-15)}),
            (1.05, {"legL": x(-10), "shinL": x(10), "legR": x(-5), "shinR": x(5), "spine": x(-4),
                    "hips": ((-92, 0, 0), (0, -0.84, -0.5)), "armL": ((-150, 0, -50),), "armR": ((-140, 0, 55),),
                    "head": x(-10)}),
            (1.5, {"legL": ((-4, 0, -6),), "shinL": x(4), "legR": ((-2, 0, 8),), "shinR": x(2), "spine": x(-2),
                   "hips": ((-90, 0, 0), (0, -0.83, -0.5)), "armL": ((-160, 0, -55),), "armR": ((-150, 0, 60),),
                   "head": ((-6, 20, 0),)})]),
    }
    # Skydive: seated in the plane, spread out in free fall, hanging under the canopy, landing.
    seated = {"hips": ((0, 0, 0), (0, -0.45, 0)), "legL": x(-88), "shinL": x(88), "legR": x(-88), "shinR": x(88),
              "armL": x(-35), "forearmL": x(-45), "armR": x(-35), "forearmR": x(-45), "spine": x(6)}
    fall = {"hips": ((80, 0, 0),), "spine": x(-12), "head": x(-50), "armL": ((-30, 0, -70),), "forearmL": ((0, 0, 0),),
            "armR": ((-30, 0, 70),), "legL": ((12, 0, -12),), "shinL": x(45), "legR": ((12, 0, 12),), "shinR": x(45)}
    hang = {"armL": ((0, 0, -155),), "forearmL": x(-20), "armR": ((0, 0, 155),), "forearmR": x(-20),
            "legL": x(-12), "shinL": x(15), "legR": x(-8), "shinR": x(12)}
    steer_left = shifted(hang, {"armL": ((0, 0, 60),), "forearmL": x(-30), "hips": ((0, 0, -10),), "head": ((0, -15, 0),)})
    steer_right = shifted(hang, {"armR": ((0, 0, -60),), "forearmR": x(-30), "hips": ((0, 0, 10),), "head": ((0, 15, 0),)})
    clips.update({
        "onBoard": timeline(3.0, [(0, seated), (1.5, shifted(seated, {"spine": x(3), "head": x(6)})), (3.0, seated)], loop=True),
        "freeFall": timeline(0.8, [(0, fall), (0.4, shifted(fall, {"armL": ((0, 0, 6),), "armR": ((0, 0, -6),),
                                                                      "legL": x(-5), "legR": x(5)})), (0.8, fall)], loop=True),
        "steerLeft": timeline(1.0, [(0, steer_left), (0.5, shifted(steer_left, {"legL": x(-6)})), (1.0, steer_left)], loop=True),
        "steerCentre": timeline(1.0, [(0, hang), (0.5, shifted(hang, {"legL": x(-6), "legR": x(4)})), (1.0, hang)], loop=True),
        "steerRight": timeline(1.0, [(0, steer_right), (0.5, shifted(steer_right, {"legR": x(-6)})), (1.0, steer_right)], loop=True),
        "landing": timeline(0.8, [(0, {"legL": x(-15), "legR": x(-10)}),
                                  (0.15, {"hips": ((0, 0, 0), (0, -0.32, 0)), "legL": x(-60), "shinL": x(90), "legR": x(-55),
                                          "shinR": x(85), "spine": x(25), "armL": ((-40, 0, -20),), "armR": ((-40, 0, 20),)}),
                                  (0.8, {})]),
    })
    return clips


def dog_clips():
    run_a = {"legFL": x(-45), "legFR": x(-35), "legBL": x(40), "legBR": x(30), "body": ((-5, 0, 0), (0, 0.05, 0)),
             "head": x(5), "tail": x(20)}
    run_b = {"legFL": x(30), "legFR": x(40), "legBL": x(-35), "legBR": x(-45), "body": ((5, 0, 0), (0, -0.02, 0)),
             "head": x(-5), "tail": x(30)}
    return {
        "idle": timeline(0.8, [(0, {"tail": ((0, -25, 0),), "head": x(0)}), (0.4, {"tail": ((0, 25, 0),), "head": x(4)}),
                               (0.8, {"tail": ((0, -25, 0),), "head": x(0)})], loop=True),
        "run": loop_cycle(0.42, [run_a, run_b]),
        "bite": timeline(0.5, [(0, {}), (0.12, {"head": ((-15, 0, 0), (0, 0.02, 0.05)), "body": ((0, 0, 0), (0, 0, 0.05))}),
                               (0.22, {"head": ((25, 0, 0), (0, -0.04, 0.14)), "body": ((6, 0, 0), (0, -0.03, 0.15))}),
                               (0.5, {})]),
        "die": timeline(1.0, [(0, {}),
                              (0.3, {"body": ((0, 0, 30), (0, -0.08, 0)), "legFL": x(-20), "legBL": x(20), "head": x(15)}),
                              (0.7, {"body": ((0, 0, 88), (0, -0.33, 0)), "legFL": x(-30), "legFR": x(-20), "legBL": x(30),
                                     "legBR": x(25), "head": x(20), "tail": x(40)}),
                              (1.0, {"body": ((0, 0, 90), (0, -0.35, 0)), "legFL": x(-25), "legFR": x(-20), "legBL": x(25),
                                     "legBR": x(20), "head": x(20), "tail": x(45)})]),
    }


def arms_clips():
    """First-person arms: the view's sway, a kick per shot, the left hand fetching a magazine."""
    return {
        "armsIdle": timeline(2.0, [(0, {}), (1.0, {"arms": ((0.6, 0.4, 0), (0, -0.004, 0))}), (2.0, {})], loop=True),
        "armsRun": loop_cycle(0.62, [{"arms": ((2, 2, 1), (0.01, -0.02, 0))}, {"arms": ((0, 0, 0), (0, 0.01, 0))},
                                     {"arms": ((2, -2, -1), (-0.01, -0.02, 0))}, {"arms": ((0, 0, 0), (0, 0.01, 0))}]),
        "armsFire": timeline(0.2, [(0, {}), (0.04, {"arms": ((-5, 0, 0), (0, 0.01, -0.05))}), (0.2, {})]),
        "armsReload": timeline(1.6, [
            (0, {}),
            (0.3, {"arms": ((10, 0, -6), (0, -0.04, 0)), "armL": ((35, 10, 0), (0, -0.12, -0.08))}),
            (0.8, {"arms": ((12, 0, -8), (0, -0.05, 0)), "armL": ((50, 15, 0), (0, -0.2, -0.1))}),
            (1.2, {"arms": ((10, 0, -6), (0, -0.04, 0)), "armL": ((20, 5, 0), (0, -0.06, -0.04))}),
            (1.6, {})]),
    }


def arms_graph():
    return {"parameters": [param("Run", "bool"), param("Fire", "trigger"), param("Reload", "trigger")],
            "states": [{"name": "idle", "clip": "armsIdle"}, {"name": "run", "clip": "armsRun"},
                       {"name": "fire", "clip": "armsFire"}, {"name": "reload", "clip": "armsReload"}],
            "initialState": "idle",
            "transitions": [go("any", "reload", when("Reload"), blend=0.1),
                            go("idle", "fire", when("Fire"), blend=0.02), go("run", "fire", when("Fire"), blend=0.02),
                            go("fire", "fire", when("Fire"), blend=0.0),
                            go("fire", "idle", exit_time=1.0, blend=0.05), go("reload", "idle", exit_time=1.0),
                            go("idle", "run", when("Run")), go("run", "idle", when("Run", **{"is": False}), blend=0.3)]}


def propeller_clips():
    keys = [(t * 0.06, (0, 0, -120 * t)) for t in range(4)]
    return {"spin": clip(0.18, {"prop%d" % i: keys for i in range(4)})}


def param(name, kind):
    return {"name": name, "type": kind}


def when(parameter, **test):
    c = {"parameter": parameter}
    c.update(test)
    return c


def go(frm, to, *conditions, blend=0.2, exit_time=None):
    t = {"from": frm, "to": to}
    if conditions:
        t["when"] = list(conditions)
    if exit_time is not None:
        t["exitTime"] = exit_time
    if blend != 0.2:
        t["blend"] = blend
    return t


UPPER_BODY = ["spine", "head", "armL", "forearmL", "armR", "forearmR"]


def soldier_graph():
    """The legs (base layer) walk, run, crouch, lie, flinch and die; the upper body (its own layer)
    aims, fires, reloads and throws over whatever the legs do."""
    alive = when("Dead", **{"is": False})
    standing = when("Prone", **{"is": False})
    base = [{"name": n, "clip": n} for n in ("idle", "walk", "run", "crouch", "sit", "prone", "hit", "die")]
    base_moves = [
        go("any", "die", when("Dead"), blend=0.15),
        go("any", "hit", when("Hit"), alive, blend=0.05),
        go("hit", "idle", exit_time=1.0, blend=0.15),
        go("idle", "prone", when("Prone")), go("crouch", "prone", when("Prone")),
        go("prone", "idle", when("Prone", **{"is": False}), blend=0.4),
        go("idle", "crouch", when("Crouch")), go("walk", "crouch", when("Crouch")),
        go("crouch", "idle", when("Crouch", **{"is": False}), blend=0.3),
        go("idle", "run", when("Speed", above=3.5)), go("idle", "walk", when("Speed", above=0.1)),
        go("walk", "run", when("Speed", above=3.5)), go("walk", "idle", when("Speed", below=0.1)),
        go("run", "walk", when("Speed", below=3.5)),
    ]
    upper = [{"name": "none"}] + [{"name": n, "clip": n} for n in ("aim", "fire", "reload", "throw")]
    upper_moves = [
        go("any", "none", when("Dead"), blend=0.1),
        go("any", "none", when("Prone"), blend=0.3),
        go("none", "throw", when("Throw"), alive, standing, blend=0.1),
        go("aim", "throw", when("Throw"), blend=0.1),
        go("throw", "none", exit_time=1.0),
        go("none", "reload", when("Reload"), alive, standing, blend=0.1),
        go("aim", "reload", when("Reload"), blend=0.1),
        go("reload", "aim", when("Aim"), exit_time=1.0), go("reload", "none", exit_time=1.0),
        go("none", "aim", when("Aim"), alive, standing, blend=0.15),
        go("aim", "fire", when("Fire"), blend=0.03), go("fire", "aim", exit_time=1.0, blend=0.05),
        go("aim", "none", when("Aim", **{"is": False})),
    ]
    return {"parameters": [param("Speed", "float"), param("Crouch", "bool"), param("Prone", "bool"),
                           param("Aim", "bool"), param("Fire", "trigger"), param("Reload", "trigger"),
                           param("Throw", "trigger"), param("Hit", "trigger"), param("Dead", "bool")],
            "states": base, "initialState": "idle", "transitions": base_moves,
            "layers": [{"name": "upper", "parts": UPPER_BODY, "states": upper, "initialState": "none",
                        "transitions": upper_moves}]}


def diver_graph():
    return {"import": ["soldier"],
            "parameters": [param("Jump", "bool"), param("Parachute", "bool"), param("Ground", "bool"), param("X", "float")],
            "states": [{"name": "onBoard", "clip": "onBoard"}, {"name": "freeFall", "clip": "freeFall"},
                       {"name": "parachute", "blend": "X", "clips": [{"clip": "steerLeft", "at": -1},
                                                                     {"clip": "steerCentre", "at": 0},
                                                                     {"clip": "steerRight", "at": 1}]},
                       {"name": "landing", "clip": "landing"}, {"name": "standing", "clip": "idle"}],
            "initialState": "onBoard",
            "transitions": [go("onBoard", "freeFall", when("Jump"), blend=0.3),
                            go("freeFall", "parachute", when("Parachute"), blend=0.5),
                            go("freeFall", "landing", when("Ground"), blend=0.1),
                            go("parachute", "landing", when("Ground"), blend=0.15),
                            go("landing", "standing", exit_time=1.0, blend=0.2)]}


def lobby_graph():
    return {"import": ["soldier"], "parameters": [param("Run", "trigger")],
            "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"}],
            "initialState": "idle",
            "transitions": [go("idle", "run", when("Run"))]}


def dog_graph():
    return {"parameters": [param("Speed", "float"), param("Bite", "trigger"), param("Dead", "bool")],
            "states": [{"name": n, "clip": n} for n in ("idle", "run", "bite", "die")],
            "initialState": "idle",
            "transitions": [go("any", "die", when("Dead"), blend=0.1),
                            go("idle", "run", when("Speed", above=0.5)), go("run", "idle", when("Speed", below=0.5)),
                            go("idle", "bite", when("Bite"), blend=0.05), go("run", "bite", when("Bite"), blend=0.05),
                            go("bite", "idle", exit_time=1.0, blend=0.1)]}


def propeller_graph():
    return {"states": [{"name": "spin", "clip": "spin"}]}


def files():
    soldier = soldier_graph()
    soldier = {"note": "Soldier clips and graph; the player's body, the diver and lobby figures use the same parts.",
               "clips": soldier_clips(), **soldier}
    return {
        "soldier": soldier,
        "diver": {"note": "Skydive: on board, free fall, steering under the canopy by X, landing.", **diver_graph()},
        "lobby": {"note": "Lobby figures: stand until Run fires, then run to the plane.", **lobby_graph()},
        "dog": {"note": "Guard dog.", "clips": dog_clips(), **dog_graph()},
        "arms": {"note": "First-person arms: sway, run bob, recoil per shot, reload.", "clips": arms_clips(), **arms_graph()},
        "propellers": {"note": "Spins the transport plane's four propellers.", "clips": propeller_clips(), **propeller_graph()},
    }
