"""People and the dog. Every humanoid shares one skeleton of part names, so one set of clips moves
them all: hips > spine > head, armL/armR > forearmL/forearmR, legL/legR > shinL/shinR."""
from shapes import box, capsule, cylinder, model, part, socket, sphere, wedge

HIP_HEIGHT = 0.95


def limb(name, side_x, at_y, upper, lower, lower_name, upper_colour, lower_colour, end):
    """An arm or a leg: two capsules, the lower one a child so knees and elbows bend."""
    d_up, l_up = upper
    d_lo, l_lo = lower
    return part(name, [capsule(d_up, l_up, upper_colour, at=(0, -l_up / 2 + d_up / 4, 0))], at=(side_x, at_y, 0),
                children=[part(lower_name, [capsule(d_lo, l_lo, lower_colour, at=(0, -l_lo / 2 + d_lo / 4, 0))] + end,
                               at=(0, -l_up + d_up / 3, 0))])


def humanoid(note, uniform, trousers, headgear, vest=None, skin="skin"):
    hand = [sphere(0.1, skin, at=(0, -0.3, 0))]
    boot = [box((0.14, 0.11, 0.27), "boots", at=(0, -0.42, 0.05))]
    torso = [box((0.42, 0.52, 0.24), uniform, at=(0, 0.27, 0))]
    if vest:
        torso += [box((0.45, 0.34, 0.29), vest, at=(0, 0.32, 0)),
                  box((0.14, 0.1, 0.06), vest, at=(-0.12, 0.2, 0.16)),
                  box((0.14, 0.1, 0.06), vest, at=(0.12, 0.2, 0.16))]
    head = [cylinder(0.12, 0.12, skin, at=(0, 0.05, 0)),
            sphere((0.23, 0.26, 0.25), skin, at=(0, 0.2, 0.01)),
            box((0.15, 0.03, 0.03), "eyes", at=(0, 0.24, 0.12))] + headgear
    return model(note, [
        part("hips", [box((0.36, 0.2, 0.22), trousers), box((0.38, 0.05, 0.24), "belt", at=(0, 0.09, 0))],
             at=(0, HIP_HEIGHT, 0), children=[
                 part("spine", torso, at=(0, 0.08, 0), children=[
                     part("head", head, at=(0, 0.53, 0)),
                     limb("armL", -0.27, 0.47, (0.13, 0.34), (0.11, 0.32), "forearmL", uniform, uniform, hand),
                     limb("armR", 0.27, 0.47, (0.13, 0.34), (0.11, 0.32), "forearmR", uniform, uniform, hand),
                 ]),
                 limb("legL", -0.1, -0.05, (0.17, 0.46), (0.14, 0.44), "shinL", trousers, trousers, boot),
                 limb("legR", 0.1, -0.05, (0.17, 0.46), (0.14, 0.44), "shinR", trousers, trousers, boot),
             ]),
    ], [
        socket("hand", "forearmR", at=(0, -0.3, 0.03), rot=(90, 0, 0)),
        socket("handL", "forearmL", at=(0, -0.3, 0.03), rot=(90, 0, 0)),
        socket("headPoint", "head", at=(0, 0.2, 0)),
        socket("eyes", "head", at=(0, 0.22, 0.12)),
        socket("back", "spine", at=(0, 0.3, -0.16)),
    ])


def helmet(colour):
    return [sphere((0.29, 0.2, 0.31), colour, at=(0, 0.31, 0)), box((0.31, 0.04, 0.33), colour, at=(0, 0.275, 0))]


def cap(colour):
    return [sphere((0.25, 0.13, 0.27), colour, at=(0, 0.29, 0)), box((0.18, 0.025, 0.12), colour, at=(0, 0.27, 0.15))]


def soldier_tan():
    return humanoid("Desert enemy soldier, tan uniform and helmet.", "uniformTan", "uniformTanDark",
                    helmet("helmetTan"), vest="vestTan")


def soldier_olive():
    return humanoid("Second enemy group: dark olive uniform and helmet.", "uniformOlive", "uniformOliveDark",
                    helmet("helmetOlive"), vest="vestOlive")


def player_body():
    return humanoid("The player's body (seen by others, in the lobby and the skydive).", "uniformPlayer",
                    "uniformPlayerDark", cap("capPlayer"), vest="vestPlayer")


def player_arms():
    """First-person arms, in camera space: the right hand holds the weapon low on the right, the
    left reaches across to its fore-end."""
    def arm(side, at, turn):
        inward = 1 if side == "L" else -1
        return part("arm" + side, [capsule(0.11, 0.46, "uniformPlayer", at=(0, 0, 0.2), rot=(90, 0, 0)),
                                   box((0.12, 0.05, 0.1), "uniformPlayerDark", at=(0, 0, 0.42))],
                    at=at, rot=turn, children=[
                        part("wrist" + side, [box((0.085, 0.06, 0.12), "skin", at=(0, 0, 0.05)),
                                              box((0.03, 0.03, 0.06), "skin", at=(inward * 0.045, 0.015, 0.02))],
                             at=(0, 0, 0.46))])
    return model("First-person arms, placed at the camera, reaching forward.", [
        part("arms", children=[arm("L", (-0.16, -0.33, 0.22), (-6, 36, 0)), arm("R", (0.24, -0.3, -0.12), (-4, -6, 0))])], [
        socket("hand", "wristR", at=(0, 0.02, 0.05)), socket("handL", "wristL", at=(0, 0.02, 0.05))])


def dog():
    def leg(name, x, z):
        return part(name, [capsule(0.09, 0.42, "fur", at=(0, -0.19, 0)), box((0.09, 0.05, 0.12), "furDark", at=(0, -0.4, 0.03))],
                    at=(x, -0.06, z))
    ear = lambda x: wedge((0.06, 0.1, 0.05), "furDark", at=(x, 0.13, -0.04), rot=(0, 0, 0))
    return model("Guard dog: a dark-backed shepherd, about 0.6 m at the shoulder.", [
        part("body", [capsule(0.3, 0.82, "fur", rot=(90, 0, 0)),
                      box((0.26, 0.14, 0.6), "furDark", at=(0, 0.09, -0.02)),
                      box((0.2, 0.05, 0.1), "collar", at=(0, 0.08, 0.36))],
             at=(0, 0.5, 0), children=[
                 part("head", [box((0.22, 0.2, 0.24), "fur", at=(0, 0.06, 0.04)),
                               box((0.13, 0.1, 0.17), "furDark", at=(0, 0.01, 0.22)),
                               box((0.06, 0.05, 0.04), "nose", at=(0, 0.045, 0.31)),
                               box((0.16, 0.03, 0.03), "eyes", at=(0, 0.1, 0.165)),
                               ear(-0.07), ear(0.07)],
                      at=(0, 0.14, 0.42)),
                 part("tail", [capsule(0.06, 0.38, "furDark", at=(0, 0.17, 0))], at=(0, 0.06, -0.42), rot=(-130, 0, 0)),
                 leg("legFL", -0.09, 0.28), leg("legFR", 0.09, 0.28), leg("legBL", -0.09, -0.28), leg("legBR", 0.09, -0.28),
             ]),
    ], [socket("mouth", "head", at=(0, 0, 0.3)), socket("headPoint", "head", at=(0, 0.06, 0.06))])


MODELS = {
    "soldier_tan": soldier_tan,
    "soldier_olive": soldier_olive,
    "player_body": player_body,
    "player_arms": player_arms,
    "dog": dog,
}
