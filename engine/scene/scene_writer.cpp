#include "engine/scene/scene_writer.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/scene_loader.h"

namespace quarn {

using json = nlohmann::ordered_json;
using scene_detail::writeField;
using scene_detail::writeFloat;

namespace {

json writeVec3(glm::vec3 v) { return {writeFloat(v.x), writeFloat(v.y), writeFloat(v.z)}; }

json writeComponent(const Component& c) {
    json out = {{"type", std::string(c.typeName())}};
    if (!c.enabled()) out["enabled"] = false;
    const ComponentDescriptor* d = Reflection::global().find(c);
    if (!d) return out;
    json fields = json::object();
    void* self = const_cast<void*>(static_cast<const void*>(&c));
    for (const FieldDescriptor* f : d->allFields()) fields[f->name] = writeField(*f, f->address(self));
    if (!fields.empty()) out["fields"] = std::move(fields);
    return out;
}

json writeObject(const GameObject& o, const SceneBuild* build, bool root) {
    json out = {{"name", o.name}};
    if (o.tag != "Untagged") out["tag"] = o.tag;
    if (o.layer != 0) out["layer"] = o.layer;
    if (!(build ? build->activeInFile(o) : o.activeSelf())) out["active"] = false;
    if (o.isTemplate()) out["template"] = true;
    if (root && (build ? build->keptInFile(o) : o.scene() == kSurvivingScene)) out["keepAcrossLoads"] = true;
    const Transform& t = o.transform();
    out["transform"] = {{"position", writeVec3(t.localPosition())},
                        {"rotation", writeVec3(math::eulerAngles(t.localRotation()))},
                        {"scale", writeVec3(t.localScale())}};
    json components = json::array();
    for (const auto& c : o.components())
        if (!c->typeName().empty()) components.push_back(writeComponent(*c));
    if (!components.empty()) out["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.children()) children.push_back(writeObject(child->gameObject(), build, false));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

std::string writeScene(const World& world, int scene, const SceneBuild* build) {
    json objects = json::array();
    for (const GameObject* root : world.roots())
        if (root->scene() == scene && !root->destroying()) objects.push_back(writeObject(*root, build, true));
    return json{{"objects", std::move(objects)}}.dump(2) + "\n";
}

}  // namespace quarn
