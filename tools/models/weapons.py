"""The catalogue's weapons at true size, held at the origin (the grip), barrel or blade along +z."""
import math

from shapes import along_z, box, cone, cylinder, model, part, socket, sphere, wedge


def gun(note, shapes, muzzle_z, muzzle_y=0.03):
    return model(note, [part("body", shapes)],
                 [socket("muzzle", "body", at=(0, muzzle_y, muzzle_z)), socket("grip", "body")])


def m4():
    return gun("M4 carbine: black, carry rail, straight magazine, tube stock.", [
        box((0.05, 0.08, 0.34), "polymer", at=(0, 0.06, 0.08)),           # receiver
        box((0.06, 0.07, 0.3), "polymerDark", at=(0, 0.055, 0.39)),       # handguard
        along_z(cylinder, 0.022, 0.2, "metal", at=(0, 0.06, 0.62)),       # barrel
        box((0.012, 0.06, 0.02), "polymer", at=(0, 0.1, 0.55)),           # front sight
        box((0.02, 0.035, 0.2), "polymer", at=(0, 0.115, 0.1)),           # carry rail
        box((0.04, 0.17, 0.07), "polymerDark", at=(0, -0.05, 0.17), rot=(-8, 0, 0)),  # magazine
        box((0.035, 0.11, 0.045), "polymer", at=(0, -0.03, 0.0), rot=(20, 0, 0)),     # grip
        box((0.035, 0.03, 0.2), "polymer", at=(0, 0.06, -0.15)),          # stock tube
        box((0.045, 0.11, 0.1), "polymer", at=(0, 0.03, -0.27)),          # stock
    ], 0.72, 0.06)


def ak47():
    return gun("AK47: wooden stock and handguard, curved magazine.", [
        box((0.05, 0.08, 0.36), "metal", at=(0, 0.05, 0.1)),
        box((0.06, 0.06, 0.22), "wood", at=(0, 0.04, 0.4)),
        along_z(cylinder, 0.02, 0.26, "metal", at=(0, 0.06, 0.62)),
        along_z(cylinder, 0.02, 0.18, "metal", at=(0, 0.095, 0.42)),      # gas tube
        box((0.012, 0.05, 0.02), "metal", at=(0, 0.1, 0.7)),
        box((0.04, 0.12, 0.065), "magazine", at=(0, -0.04, 0.2), rot=(-15, 0, 0)),
        box((0.04, 0.1, 0.065), "magazine", at=(0, -0.13, 0.24), rot=(-40, 0, 0)),
        box((0.035, 0.11, 0.045), "woodDark", at=(0, -0.03, 0.0), rot=(20, 0, 0)),
        box((0.045, 0.07, 0.3), "wood", at=(0, 0.0, -0.22), rot=(-8, 0, 0)),
        box((0.045, 0.12, 0.06), "wood", at=(0, -0.02, -0.36)),
    ], 0.75, 0.06)


def mp5():
    return gun("MP5: short, black, slim curved magazine, round front sight.", [
        box((0.05, 0.08, 0.3), "polymer", at=(0, 0.05, 0.05)),
        box((0.055, 0.065, 0.14), "polymerDark", at=(0, 0.04, 0.26)),
        along_z(cylinder, 0.022, 0.08, "metal", at=(0, 0.06, 0.37)),
        along_z(cylinder, 0.03, 0.02, "polymer", at=(0, 0.11, 0.3)),
        box((0.02, 0.03, 0.18), "polymer", at=(0, 0.1, 0.05)),
        box((0.032, 0.15, 0.045), "polymerDark", at=(0, -0.06, 0.16), rot=(-18, 0, 0)),
        box((0.035, 0.1, 0.045), "polymer", at=(0, -0.03, 0.0), rot=(20, 0, 0)),
        box((0.02, 0.02, 0.18), "metal", at=(-0.02, 0.06, -0.15)),
        box((0.02, 0.02, 0.18), "metal", at=(0.02, 0.06, -0.15)),
        box((0.06, 0.08, 0.025), "polymer", at=(0, 0.04, -0.24)),
    ], 0.42, 0.06)


def m1911():
    return gun("M1911 pistol: steel slide, wooden grip.", [
        box((0.032, 0.035, 0.21), "metal", at=(0, 0.075, 0.07)),
        box((0.03, 0.03, 0.17), "metalDark", at=(0, 0.045, 0.06)),
        box((0.03, 0.12, 0.05), "wood", at=(0, -0.01, -0.005), rot=(15, 0, 0)),
        box((0.012, 0.015, 0.04), "metalDark", at=(0, 0.02, 0.045)),
    ], 0.18, 0.075)


def shotgun():
    return gun("Pump shotgun: long barrel over a tube, wooden pump and stock.", [
        box((0.05, 0.07, 0.22), "metal", at=(0, 0.05, 0.05)),
        along_z(cylinder, 0.026, 0.56, "metal", at=(0, 0.07, 0.44)),
        along_z(cylinder, 0.024, 0.44, "metalDark", at=(0, 0.035, 0.38)),
        box((0.055, 0.05, 0.17), "wood", at=(0, 0.035, 0.35)),
        box((0.035, 0.1, 0.045), "wood", at=(0, -0.03, -0.04), rot=(25, 0, 0)),
        box((0.045, 0.075, 0.3), "wood", at=(0, 0.01, -0.2), rot=(-8, 0, 0)),
        box((0.045, 0.13, 0.05), "woodDark", at=(0, -0.02, -0.36)),
    ], 0.72, 0.07)


def sniper():
    return gun("Sniper rifle: very long barrel, big scope, olive stock, bipod.", [
        box((0.05, 0.07, 0.3), "metal", at=(0, 0.05, 0.05)),
        along_z(cylinder, 0.022, 0.62, "metal", at=(0, 0.06, 0.5)),
        along_z(cylinder, 0.035, 0.06, "metalDark", at=(0, 0.06, 0.83)),
        along_z(cylinder, 0.045, 0.3, "polymer", at=(0, 0.14, 0.06)),   # scope
        along_z(cylinder, 0.06, 0.06, "polymer", at=(0, 0.14, 0.22)),
        along_z(cylinder, 0.055, 0.05, "polymer", at=(0, 0.14, -0.1)),
        box((0.02, 0.04, 0.03), "polymer", at=(0, 0.1, 0.06)),
        box((0.06, 0.07, 0.3), "stockOlive", at=(0, 0.04, 0.28)),
        box((0.035, 0.1, 0.045), "stockOlive", at=(0, -0.03, -0.03), rot=(20, 0, 0)),
        box((0.05, 0.1, 0.32), "stockOlive", at=(0, 0.02, -0.25)),
        box((0.015, 0.2, 0.015), "metalDark", at=(-0.03, -0.06, 0.5), rot=(15, 0, 20)),
        box((0.015, 0.2, 0.015), "metalDark", at=(0.03, -0.06, 0.5), rot=(15, 0, -20)),
    ], 0.86, 0.06)


def bow():
    """Standing upright in the hand: limbs curve back from the grip, the string joins their tips."""
    limb = []
    for sign in (1, -1):
        limb += [box((0.03, 0.22, 0.035), "woodDark", at=(0, sign * 0.16, 0.015), rot=(sign * -10, 0, 0)),
                 box((0.028, 0.22, 0.03), "wood", at=(0, sign * 0.37, -0.04), rot=(sign * -22, 0, 0)),
                 box((0.025, 0.16, 0.028), "wood", at=(0, sign * 0.55, -0.12), rot=(sign * -38, 0, 0))]
    return model("Recurve bow: wooden limbs curving back, a taut string, an arrow ready.", [
        part("body", [box((0.04, 0.12, 0.045), "grip")] + limb + [
            box((0.006, 1.24, 0.006), "string", at=(0, 0, -0.17)),
            along_z(cylinder, 0.01, 0.72, "arrow", at=(0.025, 0.0, 0.18)),
            along_z(cone, 0.025, 0.05, "metal", at=(0.025, 0.0, 0.56)),
            box((0.004, 0.03, 0.07), "fletching", at=(0.025, 0.012, -0.15))]),
    ], [socket("grip", "body"), socket("muzzle", "body", at=(0.025, 0, 0.58))])


def knife():
    return model("Combat knife: grey blade, black handle and guard.", [
        part("body", [box((0.025, 0.03, 0.11), "polymer", at=(0, 0, 0)),
                      box((0.06, 0.04, 0.012), "metalDark", at=(0, 0, 0.06)),
                      box((0.006, 0.032, 0.15), "blade", at=(0, 0.002, 0.14)),
                      wedge((0.006, 0.032, 0.04), "blade", at=(0, 0.002, 0.235), rot=(0, 180, 0))]),
    ], [socket("grip", "body"), socket("tip", "body", at=(0, 0, 0.25))])


def curved_blade():
    """Four straight pieces bending up a little more each, overlapping so no step shows."""
    pieces, y, z, turn = [], 0.0, 0.14, 0.0
    for _ in range(4):
        turn -= 1.6
        length = 0.19
        dy = -math.sin(math.radians(turn)) * length
        pieces.append(box((0.008, 0.03, length + 0.01), "blade", at=(0, y + dy / 2, z + length / 2), rot=(turn, 0, 0)))
        y += dy
        z += length
    return pieces


def katana():
    return model("Katana: long bright blade with a slight curve, round guard, wrapped handle.", [
        part("body", [box((0.03, 0.035, 0.26), "wrap", at=(0, 0, 0.0)),
                      along_z(cylinder, 0.08, 0.012, "brass", at=(0, 0, 0.135)),
                      ] + curved_blade() + [
                      wedge((0.008, 0.03, 0.06), "blade", at=(0, 0.024, 0.87), rot=(-6, 180, 0))]),
    ], [socket("grip", "body"), socket("tip", "body", at=(0, 0.02, 0.9))])


def shield():
    """Held at the handle on its inside; the face looks along +z."""
    return model("Ballistic shield: tall dark panel with a viewing window and a white band.", [
        part("body", [box((0.56, 0.9, 0.04), "shield", at=(0, 0.1, 0.12)),
                      box((0.6, 0.05, 0.06), "shieldEdge", at=(0, 0.55, 0.12)),
                      box((0.6, 0.05, 0.06), "shieldEdge", at=(0, -0.35, 0.12)),
                      box((0.05, 0.9, 0.06), "shieldEdge", at=(-0.29, 0.1, 0.12)),
                      box((0.05, 0.9, 0.06), "shieldEdge", at=(0.29, 0.1, 0.12)),
                      box((0.3, 0.08, 0.02), "glass", at=(0, 0.38, 0.145)),
                      box((0.56, 0.07, 0.02), "white", at=(0, 0.16, 0.145)),
                      box((0.03, 0.12, 0.08), "polymer", at=(0, 0, 0.06))]),
    ], [socket("grip", "body")])


def grenade():
    return model("Frag grenade: olive egg with a spoon and a pull ring.", [
        part("body", [sphere((0.065, 0.085, 0.065), "grenade", at=(0, 0.04, 0)),
                      cylinder(0.03, 0.03, "metal", at=(0, 0.09, 0)),
                      box((0.014, 0.07, 0.012), "metal", at=(0, 0.07, 0.034), rot=(-12, 0, 0)),
                      along_z(cylinder, 0.03, 0.004, "metalDark", at=(0.03, 0.1, 0.0))]),
    ], [socket("grip", "body")])


MODELS = {
    "weapon_m4": m4, "weapon_ak47": ak47, "weapon_mp5": mp5, "weapon_m1911": m1911,
    "weapon_shotgun": shotgun, "weapon_sniper": sniper, "weapon_bow": bow, "weapon_knife": knife,
    "weapon_katana": katana, "weapon_shield": shield, "weapon_grenade": grenade,
}
