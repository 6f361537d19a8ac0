"""Turns the menu generators' expanded objects into prefab instances, and back.

A builder marks the object it returns with the prefab file it is an instance of (`mark`). `Prefabs`
holds each file's expanded object, built by the same builder with its default arguments, and
`instance_of` writes a marked object as that file plus what differs from it: name, transform parts,
field overrides by path and component type, and the components and children it adds. Every result
is expanded again and compared with the object it came from, so a written scene always builds the
objects the builders describe.
"""
import copy
import json
import pathlib
import sys

MARK = "_prefab"
ROOT_KEYS = ("name", "tag", "layer", "active", "template", "keepAcrossLoads")


class Mismatch(Exception):
    """The object cannot be written as an instance of its prefab."""


def component(kind, **fields):
    """A component of the given type, with its fields when it has any."""
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mark(obj, prefab):
    obj[MARK] = prefab
    return obj


def unmarked(obj):
    """A copy of `obj` without the builders' marks."""
    if isinstance(obj, dict):
        return {k: unmarked(v) for k, v in obj.items() if k != MARK}
    if isinstance(obj, list):
        return [unmarked(v) for v in obj]
    return obj


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    """A RectTransform component, as every UI generator places one."""
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


class Prefabs:
    def __init__(self):
        self.templates = {}  # prefab path -> expanded, marked object
        self._files = {}

    def add(self, prefab, template):
        template = copy.deepcopy(template)
        template.pop(MARK, None)
        self.templates[prefab] = template
        self._files.clear()

    def files(self):
        """Each prefab file's content: its object, with the prefabs it places written as instances."""
        return {prefab: self.compact(template) for prefab, template in self.templates.items()}

    def compact(self, obj):
        """`obj` with every marked object in it written as an instance; checked by expanding it."""
        written = self._write(obj)
        if self.expand(written) != unmarked(obj):
            raise Mismatch(f"'{obj.get('name')}' does not expand back to itself")
        return written

    def _write(self, obj):
        if MARK in obj:
            try:
                return self._instance(obj)
            except Mismatch:
                pass
        out = {k: v for k, v in obj.items() if k not in (MARK, "children")}
        if "children" in obj:
            out["children"] = [self._write(c) for c in obj["children"]]
        return out

    def _instance(self, obj):
        prefab = obj[MARK]
        template = self.templates[prefab]
        out = {"prefab": prefab, "name": obj["name"]}
        for key in ROOT_KEYS:
            if key != "name" and obj.get(key) != template.get(key):
                out[key] = obj.get(key, False)
        moved = {k: v for k, v in obj.get("transform", {}).items() if template.get("transform", {}).get(k) != v}
        if set(template.get("transform", {})) - set(obj.get("transform", {})):
            raise Mismatch("transform part left out")
        if moved:
            out["transform"] = moved
        overrides = []
        added_components, added_children = self._diff(obj, template, "", overrides)
        if overrides:
            out["overrides"] = overrides
        if added_components:
            out["components"] = added_components
        if added_children:
            out["children"] = [self._write(c) for c in added_children]
        return out

    def _diff(self, obj, template, path, overrides):
        """Collects the field overrides that turn `template` into `obj`; returns the components and
        children `obj` has beyond the template's."""
        comps, base = obj.get("components", []), template.get("components", [])
        types = [c["type"] for c in base]
        if len(comps) < len(base) or len(set(types)) != len(types):
            raise Mismatch("components")
        for mine, theirs in zip(comps, base):
            if mine["type"] != theirs["type"] or {k: v for k, v in mine.items() if k != "fields"} != \
                    {k: v for k, v in theirs.items() if k != "fields"}:
                raise Mismatch("component kind")
            fields, base_fields = mine.get("fields", {}), theirs.get("fields", {})
            if set(base_fields) - set(fields):
                raise Mismatch("field left out")
            changed = {k: v for k, v in fields.items() if base_fields.get(k) != v}
            if any(isinstance(v, dict) and set(base_fields.get(k) or {}) - set(v) for k, v in changed.items()):
                raise Mismatch("record field left out")
            if changed:
                entry = {"path": path} if path else {}
                entry.update({"component": mine["type"], "fields": changed})
                overrides.append(entry)
        kids, base_kids = obj.get("children", []), template.get("children", [])
        names = [c.get("name") for c in base_kids]
        if len(kids) < len(base_kids) or len(set(names)) != len(names):
            raise Mismatch("children")
        for mine, theirs in zip(kids, base_kids):
            if mine.get("name") != theirs.get("name") or any(mine.get(k) != theirs.get(k) for k in ROOT_KEYS) \
                    or mine.get("transform") != theirs.get("transform"):
                raise Mismatch("child")
            more_comps, more_kids = self._diff(mine, theirs, f"{path}/{mine['name']}" if path else mine["name"],
                                               overrides)
            if more_comps or more_kids:
                raise Mismatch("child grows")
        return comps[len(base):], kids[len(base_kids):]

    def expand(self, obj):
        """The object a written one builds, the way the scene loader reads an instance."""
        if "prefab" not in obj:
            out = {k: v for k, v in obj.items() if k != "children"}
            if "children" in obj:
                out["children"] = [self.expand(c) for c in obj["children"]]
            return copy.deepcopy(out)
        if obj["prefab"] not in self.templates:
            raise Mismatch(f"unknown prefab {obj['prefab']}")
        if obj["prefab"] not in self._files:
            self._files[obj["prefab"]] = self._write(self.templates[obj["prefab"]])
        built = self.expand(self._files[obj["prefab"]])
        for key in ROOT_KEYS:
            if key in obj:
                built[key] = obj[key]
        if "transform" in obj:
            built.setdefault("transform", {}).update(obj["transform"])
        for entry in obj.get("overrides", []):
            target = built
            for part in [p for p in entry.get("path", "").split("/") if p and p != "."]:
                target = next(c for c in target["children"] if c["name"] == part)
            component = next(c for c in target["components"] if c["type"] == entry["component"])
            component.setdefault("fields", {}).update(copy.deepcopy(entry["fields"]))
        if "components" in obj:
            built.setdefault("components", []).extend(copy.deepcopy(obj["components"]))
        if "children" in obj:
            built.setdefault("children", []).extend(self.expand(c) for c in obj["children"])
        return built


def dumps(value, width=150):
    """JSON with one value per line, except values short enough to read on one line."""
    def write(v, indent):
        flat = json.dumps(v)
        if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
            return flat
        pad = " " * (indent + 1)
        if isinstance(v, dict):
            items = [f"{pad}{json.dumps(k)}: {write(x, indent + 1)}" for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
        items = [pad + write(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    return write(value, 0) + "\n"


CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"


def write_or_check(files, script, argv=None):
    """files: path under content/ -> text. Writes them all; with --check in argv only compares, and
    exits 1 naming the committed files that differ from what `script` writes."""
    argv = sys.argv[1:] if argv is None else argv
    if "--check" not in argv:
        for path, text in files.items():
            target = CONTENT / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
            print(f"wrote content/{path}")
        return
    stale = [path for path, text in files.items()
             if not (CONTENT / path).exists() or (CONTENT / path).read_text() != text]
    if stale:
        print(f"content/{', content/'.join(stale)} differ from what {script} writes; run it and commit the result")
        sys.exit(1)
