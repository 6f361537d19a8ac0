/*
 * Flattens a scene or prefab document into a list of entries in which a parent comes before its
 * children, opening prefab instances on the way. addScene and addPrefab hand the first lists of
 * objects to walk, which takes them off a stack and has addObject append one entry per object and
 * collect the lists of children. An instance goes through open, which finds its file and refuses
 * cycles, and openVariants, which follows the prefabs it extends. Entries and overrides point into
 * the JSON rather than copy it, so the documents must outlive the outline.
 */
#include "engine/scene/scene_outline.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/generated_by.h"
#include "engine/scene/prefab_file.h"
#include "engine/scene/prefab_library.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace quarn::scene_detail {

using nlohmann::json;

void SceneOutline::addScene(const json& document) {
    if (!document.is_object()) throw SceneFileError(JsonPath(), fmt::format("expected an object {{\"objects\": [...]}}, found {}", describeJson(document)));
    for (const auto& [key, value] : document.items()) {
        if (key == kGeneratedByKey) {
            if (!value.is_string()) throw SceneFileError(JsonPath() / key, std::string(kGeneratedByExpected));
            continue;
        }
        if (key != "objects") throw SceneFileError(JsonPath() / key, fmt::format("expected only \"objects\"; found \"{}\"", key));
    }
    const auto objects = document.find("objects");
    if (objects == document.end()) throw SceneFileError(JsonPath(), "expected \"objects\": an array of the scene's root objects");
    walk({{&*objects, kNoParent, "/objects", 1, nullptr}});
}

void SceneOutline::addPrefab(const PrefabFile& file) {
    // The root is built like an instance's root with nothing of its own, so that paths inside the
    // prefab start at it; errors need no retelling, the prefab being the top file.
    static const json kNoInstanceKeys = json::object();
    PrefabPlacement& top = placements_.emplace_back(PrefabPlacement{&file, "", nullptr, {}, true});
    ObjectFlags flags;
    std::vector<OutlineVariant> variants;
    std::vector<List> children;
    // Index 0 is given to the children before the entry exists, so the prefab must be the first
    // thing added to an outline.
    PrefabPlacement& base = openVariants(top, 0, 1, flags, variants, children);
    entries_.push_back({&base.file->root, &kNoInstanceKeys, kNoParent, "", nullptr, &base, flags, 1, std::move(variants)});
    walk(std::move(children));
}

// The chain is collected outermost first, then applied from the base outwards. If V2 extends V1
// and V1 extends B, the chain is V2, V1, B; children are added as B, V1, V2, flags start from B
// and pass through V1 and V2, and variants receives V1, V2. They share one entry, index, because a
// variant's root and its base's root become the same object.
PrefabPlacement& SceneOutline::openVariants(PrefabPlacement& placed, std::size_t index, std::size_t depth,
                                            ObjectFlags& flags, std::vector<OutlineVariant>& variants,
                                            std::vector<List>& children) {
    std::vector<PrefabPlacement*> chain{&placed};  // outermost first
    while (const json* extended = prefabOf(chain.back()->file->root)) {
        (void)extended;
        PrefabPlacement& variant = *chain.back();
        const List in{nullptr, index, "", depth, &variant};
        const PrefabFile& file = inPlacement(&variant, [&]() -> const PrefabFile& {
            return open(readPrefabName(variant.file->root, JsonPath()), in, "");
        });
        // The variant becomes the outer placement of the file it extends, so open can see the
        // chain so far and a ring of variants ends in an error instead of an endless loop.
        chain.push_back(&placements_.emplace_back(PrefabPlacement{&file, "", &variant, {}}));
    }
    PrefabPlacement& base = *chain.back();
    flags = inPlacement(&base, [&] { return readObjectFlags(base.file->root, JsonPath()); });
    for (auto layer = chain.rbegin(); layer != chain.rend(); ++layer) {
        const json& root = (*layer)->file->root;
        if (const auto c = root.find("children"); c != root.end()) children.push_back({&*c, index, "/children", depth + 1, *layer});
        if (*layer == &base) continue;
        flags = inPlacement(*layer, [&] { return readInstanceFlags(root, flags, JsonPath()); });
        if (const auto o = root.find("overrides"); o != root.end()) overrides_.push_back({index, &*o, "/overrides", *layer});
        variants.push_back({&root, *layer});
    }
    return base;
}

// Depth first with an explicit stack, so a deep file cannot exhaust ours.
void SceneOutline::walk(std::vector<List> lists) {
    // Siblings get neighbouring entries before any of their children. For roots A and B, with A1
    // and A2 under A, X under A1 and B1 under B, the order is A, B, A1, A2, X, B1.
    while (!lists.empty()) {
        List p = std::move(lists.back());
        lists.pop_back();
        inPlacement(p.placement, [&] {
            if (!p.objects->is_array()) throw SceneFileError(p.pointer, fmt::format("expected an array of objects, found {}", describeJson(*p.objects)));
            if (p.depth > kMaxDepth) throw SceneFileError(p.pointer, fmt::format("expected at most {} levels of children", kMaxDepth));
        });
        std::vector<List> children;
        for (std::size_t i = 0; i < p.objects->size(); ++i) addObject((*p.objects)[i], p, fmt::format("{}/{}", p.pointer, i), children);
        // Reversed so the first object's children come off the stack first: file order.
        lists.insert(lists.end(), std::make_move_iterator(children.rbegin()), std::make_move_iterator(children.rend()));
    }
}

// Each check runs in the placement of the file its value is written in, so its error names that file.
void SceneOutline::addObject(const json& object, const List& in, std::string pointer, std::vector<List>& children) {
    // The entry is pushed last, but its index is already known because nothing in between adds
    // entries; the child lists and overrides refer to it.
    const std::size_t index = entries_.size();
    if (!prefabOf(object)) {
        const ObjectFlags flags = inPlacement(in.placement, [&] { return readObjectFlags(object, JsonPath(pointer)); });
        if (const auto c = object.find("children"); c != object.end())
            children.push_back({&*c, index, pointer + "/children", in.depth + 1, in.placement});
        entries_.push_back({&object, nullptr, in.parent, std::move(pointer), in.placement, nullptr, flags, in.depth});
        return;
    }
    const PrefabFile& file = inPlacement(in.placement, [&]() -> const PrefabFile& {
        return open(readPrefabName(object, JsonPath(pointer)), in, pointer);
    });
    PrefabPlacement& placed = placements_.emplace_back(PrefabPlacement{&file, pointer, in.placement, {}});
    ObjectFlags rootFlags;
    std::vector<OutlineVariant> variants;
    PrefabPlacement& base = openVariants(placed, index, in.depth, rootFlags, variants, children);
    // The instance's keys are written in the placing file, so they are read in that placement, on
    // top of the flags the prefab and its variants left.
    const ObjectFlags flags = inPlacement(in.placement, [&] { return readInstanceFlags(object, rootFlags, JsonPath(pointer)); });
    if (const auto c = object.find("children"); c != object.end())
        children.push_back({&*c, index, pointer + "/children", in.depth + 1, in.placement});
    if (const auto o = object.find("overrides"); o != object.end())
        overrides_.push_back({index, &*o, pointer + "/overrides", in.placement});
    entries_.push_back({&base.file->root, &object, in.parent, std::move(pointer), in.placement, &base, flags, in.depth,
                        std::move(variants)});
}

const PrefabFile& SceneOutline::open(const std::string& name, const List& in, const std::string& pointer) {
    std::string error;
    const PrefabFile* file = prefabs_.file(name, &error);
    if (!file) throw SceneFileError(JsonPath(pointer) / "prefab", fmt::format("expected a prefab file: {}", error));
    // If A places B and B places A, the loop puts each outer file in front and the message reads A
    // -> B -> A. With a null placement no prefab encloses the object, so there is no cycle to look
    // for.
    if (in.placement && in.placement->placesWithin(file)) {
        std::string chain = file->name;
        for (const PrefabPlacement* p = in.placement; p; p = p->outer) chain = p->file->name + " -> " + chain;
        throw SceneFileError(JsonPath(pointer) / "prefab", fmt::format("expected no prefab to place itself; found {}", chain));
    }
    return *file;
}

std::vector<const OutlineOverrides*> SceneOutline::overridesInOrder() const {
    std::vector<const OutlineOverrides*> out;
    for (const auto& o : overrides_) out.push_back(&o);
    // Stable, because a variant's overrides share their entry with those of the instance placing
    // it: they were added first and must stay first, so that the instance's win.
    std::stable_sort(out.begin(), out.end(), [&](const OutlineOverrides* a, const OutlineOverrides* b) {
        return entries_[a->entry].depth > entries_[b->entry].depth;
    });
    return out;
}

}  // namespace quarn::scene_detail
