"""Props, buildings and plants. Origins are on the ground; fronts (doorways) face +z."""
import math

from shapes import along_x, along_z, box, capsule, capsule_collider, collider, cone, cylinder, model, part, socket, sphere, wedge


def crate():
    size = 1.0
    frame = []
    for x in (-0.47, 0.47):
        for z in (-0.47, 0.47):
            frame.append(box((0.08, 1.0, 0.08), "woodDark", at=(x, 0.5, z)))
    for y in (0.04, 0.96):
        frame += [box((1.02, 0.08, 0.08), "woodDark", at=(0, y, z)) for z in (-0.47, 0.47)]
        frame += [box((0.08, 0.08, 1.02), "woodDark", at=(x, y, 0)) for x in (-0.47, 0.47)]
    frame += [box((0.07, 1.25, 0.02), "woodDark", at=(0, 0.5, z), rot=(0, 0, 45)) for z in (-0.5, 0.5)]
    return model("Wooden supply crate, 1 m, dark frame and cross braces.",
                 [part("body", [box((size, size, size), "crate", at=(0, 0.5, 0))] + frame)],
                 colliders=[collider((1.0, 1.0, 1.0), (0, 0.5, 0))])


def barrel():
    return model("Red explosive barrel: red drum, dark rings, a yellow hazard band.", [
        part("body", [cylinder(0.6, 0.9, "barrelRed", at=(0, 0.45, 0)),
                      cylinder(0.63, 0.04, "barrelRing", at=(0, 0.2, 0)),
                      cylinder(0.63, 0.04, "barrelRing", at=(0, 0.7, 0)),
                      cylinder(0.615, 0.1, "hazard", at=(0, 0.45, 0)),
                      cylinder(0.56, 0.02, "barrelRing", at=(0, 0.9, 0)),
                      cylinder(0.08, 0.03, "metal", at=(0.15, 0.915, 0.1))])],
        [socket("top", "body", at=(0, 0.9, 0))])


def sandbags():
    bags = []
    for row in range(3):
        count = 5 - (row % 2)
        for i in range(count):
            x = (i - (count - 1) / 2) * 0.62
            z = 0.05 * math.cos(x)
            bags.append(sphere((0.62, 0.24, 0.36), "sandbag" if (i + row) % 2 else "sandbagDark",
                               at=(x, 0.12 + row * 0.21, z), rot=(0, x * 6, 0)))
    return model("A low wall of sandbags, three courses, about 3 m long.", [part("body", bags)],
                 colliders=[collider((3.1, 0.7, 0.42), (0, 0.35, 0.03))])


def wall():
    return model("Concrete wall 4 m long, 2.5 m high, with a cap and posts.", [
        part("body", [box((4.0, 2.4, 0.3), "concrete", at=(0, 1.2, 0)),
                      box((4.1, 0.12, 0.4), "concreteDark", at=(0, 2.45, 0)),
                      box((0.35, 2.5, 0.4), "concreteDark", at=(-1.9, 1.25, 0)),
                      box((0.35, 2.5, 0.4), "concreteDark", at=(1.9, 1.25, 0))])],
        colliders=[collider((4.1, 2.5, 0.4), (0, 1.25, 0))])


def fence():
    posts = [box((0.12, 1.3, 0.12), "woodDark", at=(x, 0.65, 0)) for x in (-1.95, -0.65, 0.65, 1.95)]
    rails = [box((4.0, 0.1, 0.05), "wood", at=(0, y, 0.07)) for y in (0.45, 0.95)]
    pickets = [box((0.09, 1.05, 0.03), "wood", at=(-1.8 + i * 0.3, 0.6, 0.11)) for i in range(13)]
    return model("Wooden fence, 4 m: posts, two rails, pickets.", [part("body", posts + rails + pickets)],
                 colliders=[collider((4.0, 1.3, 0.2), (0, 0.65, 0.03))])


def house(note, width, depth, floors, plaster, door_x=0.0):
    """Walls of boxes around an open doorway in the front (+z) wall; windows are dark insets."""
    storey = 3.0
    height = storey * floors
    t = 0.25
    door_w, door_h = 1.6, 2.2  # wide enough for the navigation mesh to run through
    shapes = [box((width, 0.15, depth), "floor", at=(0, 0.075, 0))]
    left = door_x - door_w / 2 + width / 2
    right = width / 2 - (door_x + door_w / 2)
    shapes += [box((left, height, t), plaster, at=(-width / 2 + left / 2, height / 2, depth / 2 - t / 2)),
               box((right, height, t), plaster, at=(width / 2 - right / 2, height / 2, depth / 2 - t / 2)),
               box((door_w, height - door_h, t), plaster, at=(door_x, door_h + (height - door_h) / 2, depth / 2 - t / 2)),
               box((width, height, t), plaster, at=(0, height / 2, -depth / 2 + t / 2)),
               box((t, height, depth - 2 * t), plaster, at=(-width / 2 + t / 2, height / 2, 0)),
               box((t, height, depth - 2 * t), plaster, at=(width / 2 - t / 2, height / 2, 0))]
    # door frame, roof slab and parapet
    shapes += [box((door_w + 0.2, 0.12, t + 0.06), "trim", at=(door_x, door_h + 0.06, depth / 2 - t / 2)),
               box((width + 0.3, 0.25, depth + 0.3), "roof", at=(0, height + 0.12, 0)),
               box((width + 0.3, 0.4, 0.15), plaster, at=(0, height + 0.45, depth / 2 + 0.08)),
               box((width + 0.3, 0.4, 0.15), plaster, at=(0, height + 0.45, -depth / 2 - 0.08)),
               box((0.15, 0.4, depth + 0.3), plaster, at=(-width / 2 - 0.08, height + 0.45, 0)),
               box((0.15, 0.4, depth + 0.3), plaster, at=(width / 2 + 0.08, height + 0.45, 0))]
    for f in range(1, floors):
        shapes.append(box((width - 2 * t, 0.2, depth - 2 * t), "floor", at=(0, f * storey, 0)))
    # windows on every wall, every storey, clear of the doorway
    for f in range(floors):
        y = f * storey + 1.6
        for x in [v for v in (-width / 2 + 1.2, width / 2 - 1.2) if abs(v - door_x) > 1.4 or f > 0]:
            shapes.append(box((0.9, 0.9, t + 0.04), "window", at=(x, y, depth / 2 - t / 2)))
            shapes.append(box((0.9, 0.9, t + 0.04), "window", at=(x, y, -depth / 2 + t / 2)))
        for z in (-depth / 4, depth / 4):
            shapes.append(box((t + 0.04, 0.9, 0.9), "window", at=(-width / 2 + t / 2, y, z)))
            shapes.append(box((t + 0.04, 0.9, 0.9), "window", at=(width / 2 - t / 2, y, z)))
    if floors > 1:
        shapes.append(box((1.2, 0.12, 0.9), "trim", at=(width / 2 - 1.2, storey + 0.9, depth / 2 + 0.45)))
    return model(note, [part("body", shapes)],
                 [socket("door", "body", at=(door_x, 0.1, depth / 2 + 0.6)), socket("roof", "body", at=(0, height + 0.25, 0))],
                 colliders=[collider((width + 0.3, 3 * floors + 0.6, depth + 0.3), (0, (3 * floors + 0.6) / 2, 0))])


def watch_tower():
    h = 5.0
    legs = [box((0.22, h + 2.2, 0.22), "woodDark", at=(x, (h + 2.2) / 2, z)) for x in (-1.2, 1.2) for z in (-1.2, 1.2)]
    braces = []
    for side in (-1.2, 1.2):
        braces.append(box((0.1, 3.4, 0.1), "wood", at=(0, h * 0.45, side), rot=(0, 0, 35)))
        braces.append(box((0.1, 3.4, 0.1), "wood", at=(side, h * 0.45, 0), rot=(35, 0, 0)))
    platform = [box((3.0, 0.2, 3.0), "wood", at=(0, h, 0))]
    rails = [box((3.0, 0.9, 0.08), "wood", at=(0, h + 0.55, z)) for z in (-1.45, 1.45)]
    rails += [box((0.08, 0.9, 3.0), "wood", at=(x, h + 0.55, 0)) for x in (-1.45, 1.45)]
    roof = [wedge((3.4, 0.7, 1.7), "roofTin", at=(0, h + 2.45, 0.85), rot=(0, 180, 0)),
            wedge((3.4, 0.7, 1.7), "roofTin", at=(0, h + 2.45, -0.85))]
    ladder = [box((0.06, h, 0.06), "wood", at=(x, h / 2, 1.75), rot=(-12, 0, 0)) for x in (-0.25, 0.25)]
    ladder += [box((0.5, 0.05, 0.05), "wood", at=(0, 0.4 + i * 0.5, 1.75 - (0.4 + i * 0.5 - h / 2) * 0.21)) for i in range(9)]
    return model("Wooden watch tower: four legs, braces, a railed platform 5 m up, tin roof, ladder.", [
        part("body", legs + braces + platform + rails + roof + ladder)],
        [socket("lookout", "body", at=(0, h + 1.6, 0))],
        colliders=[collider((0.3, 7.2, 0.3), (x, 3.6, z)) for x in (-1.2, 1.2) for z in (-1.2, 1.2)])


def tree():
    return model("Broadleaf tree, about 6 m: brown trunk, clustered green crown.", [
        part("body", [cylinder(0.35, 3.0, "trunk", at=(0, 1.5, 0)),
                      box((0.15, 1.2, 0.15), "trunk", at=(0.35, 2.6, 0), rot=(0, 0, -35)),
                      sphere((3.0, 2.4, 3.0), "leaf", at=(0, 4.2, 0)),
                      sphere((2.0, 1.8, 2.0), "leafDark", at=(0.9, 3.6, 0.5)),
                      sphere((2.0, 1.8, 2.0), "leaf", at=(-0.8, 3.8, -0.6)),
                      sphere((1.6, 1.4, 1.6), "leafDark", at=(0.1, 5.2, -0.2))])])


def palm():
    """A leaning trunk of segments, a crown of drooping fronds, and coconuts that can fall."""
    segments = []
    x = y = 0.0
    lean = 0.0
    for i in range(6):
        lean += 3.5
        dx = math.sin(math.radians(lean)) * 1.0
        dy = math.cos(math.radians(lean)) * 1.0
        segments.append(cylinder(0.34 - i * 0.02, 1.05, "palmTrunk" if i % 2 else "palmTrunkDark",
                                 at=(x + dx / 2, y + dy / 2, 0), rot=(0, 0, -lean)))
        x += dx
        y += dy
    top = (x, y, 0.0)
    fronds = []
    for i in range(8):
        a = i * 45.0
        out_x, out_z = math.sin(math.radians(a)), math.cos(math.radians(a))
        fronds.append(box((0.5, 0.06, 2.6), "palmLeaf" if i % 2 else "palmLeafDark",
                          at=(top[0] + out_x * 1.2, top[1] - 0.25, out_z * 1.2), rot=(20, a, 0)))
    fruit = [part("fruit%d" % i, [sphere(0.24, "coconut")],
                  at=(top[0] + 0.18 * math.sin(math.radians(a)), top[1] - 0.25, 0.18 * math.cos(math.radians(a))))
             for i, a in enumerate((30, 150, 270))]
    return model("Coconut palm, about 6 m: a leaning ringed trunk, eight fronds, three coconuts (fruit0-2).", [
        part("body", segments + fronds + [sphere(0.5, "palmLeafDark", at=top)], children=fruit)],
        colliders=[capsule_collider(0.2, 5, (0, 2.5, 0))])


def rock():
    return model("A boulder of a few grey blocks, about 2 m across.", [
        part("body", [box((1.6, 1.0, 1.3), "rock", at=(0, 0.45, 0), rot=(8, 20, 5)),
                      box((1.1, 0.9, 1.0), "rockDark", at=(0.55, 0.55, 0.2), rot=(-12, 50, 15)),
                      box((0.9, 0.7, 0.9), "rock", at=(-0.6, 0.3, -0.3), rot=(15, 10, -10)),
                      box((0.7, 0.5, 0.6), "rockDark", at=(-0.2, 1.0, 0.1), rot=(30, 40, 20))])],
        colliders=[collider((2.1, 1.25, 1.45), (0.02, 0.6, -0.02))])


def cactus():
    def arm(x, h, up):
        side = 1 if x > 0 else -1
        return [capsule(0.3, 0.7, "cactus", at=(x / 2, h, 0), rot=(0, 0, 90)),
                capsule(0.3, up, "cactus", at=(x, h + up / 2 - 0.1, 0))]
    return model("Saguaro cactus, about 3 m, with two arms.", [
        part("body", [capsule(0.45, 3.0, "cactus", at=(0, 1.5, 0)),
                      capsule(0.47, 0.12, "cactusDark", at=(0, 0.06, 0))] + arm(0.55, 1.3, 1.0) + arm(-0.5, 1.8, 0.8))],
        colliders=[capsule_collider(0.25, 3, (0, 1.5, 0))])


MODELS = {
    "crate": crate,
    "barrel_red": barrel,
    "sandbags": sandbags,
    "wall": wall,
    "fence": fence,
    "house_small": lambda: house("Small house, 5 x 4 m, one storey, doorway in front.", 5, 4, 1, "plaster"),
    "house_medium": lambda: house("Medium house, 8 x 6 m, one storey, doorway off centre.", 8, 6, 1, "plasterAlt", -1.5),
    "house_large": lambda: house("Large house, 11 x 8 m, two storeys, doorway and a balcony.", 11, 8, 2, "plaster", 1.0),
    "watch_tower": watch_tower,
    "tree": tree,
    "palm": palm,
    "rock": rock,
    "cactus": cactus,
}
