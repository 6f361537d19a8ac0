"""Small builders for model files: parts made of procedural shapes, in metres, +z forward, +y up."""


def r(values, digits=3):
    """Rounds a list of numbers so the files stay short and stable."""
    out = []
    for v in values:
        v = round(float(v), digits)
        out.append(0.0 if v == 0 else v)
    return out


def shape(mesh, size, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    s = {"mesh": mesh, "size": r(size), "colour": colour}
    if any(at):
        s["position"] = r(at)
    if any(rot):
        s["rotation"] = r(rot, 2)
    return s


def box(size, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    return shape("box", size, colour, at, rot)


def sphere(size, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    if not isinstance(size, (list, tuple)):
        size = (size, size, size)
    return shape("sphere", size, colour, at, rot)


def capsule(diameter, length, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    return shape("capsule", (diameter, length, diameter), colour, at, rot)


def cylinder(diameter, length, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    return shape("cylinder", (diameter, length, diameter), colour, at, rot)


def cone(diameter, height, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    return shape("cone", (diameter, height, diameter), colour, at, rot)


def wedge(size, colour, at=(0, 0, 0), rot=(0, 0, 0)):
    return shape("wedge", size, colour, at, rot)


# Shapes lying along an axis: the round meshes stand along y, so turn them.
def along_z(make, diameter, length, colour, at=(0, 0, 0)):
    return make(diameter, length, colour, at, (90, 0, 0))


def along_x(make, diameter, length, colour, at=(0, 0, 0)):
    return make(diameter, length, colour, at, (0, 0, 90))


def part(name, shapes=(), at=(0, 0, 0), rot=(0, 0, 0), children=()):
    p = {"name": name}
    if any(at):
        p["position"] = r(at)
    if any(rot):
        p["rotation"] = r(rot, 2)
    if shapes:
        p["shapes"] = list(shapes)
    if children:
        p["children"] = list(children)
    return p


def socket(name, on, at=(0, 0, 0), rot=(0, 0, 0)):
    s = {"name": name, "part": on}
    if any(at):
        s["position"] = r(at)
    if any(rot):
        s["rotation"] = r(rot, 2)
    return s


def collider(size, centre):
    """A box that walkers and bullets meet, in the model's own space (it does not follow the parts)."""
    return {"size": list(size), "center": list(centre)}


def capsule_collider(radius, height, centre):
    """An upright capsule that walkers and bullets meet (a trunk, a stem), its height end to end."""
    return {"radius": radius, "height": height, "center": list(centre)}


def model(note, parts, sockets=(), colliders=()):
    m = {"note": note, "parts": list(parts)}
    if sockets:
        m["sockets"] = list(sockets)
    if colliders:
        m["colliders"] = list(colliders)
    return m
