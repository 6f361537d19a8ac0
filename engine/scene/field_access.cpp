/*
 * Reads and writes one live field of a component as JSON text, through the same writer and reader
 * that scene files use. Both directions find the field's descriptor in the global registry from
 * the component itself. A write goes through parse, trial read and real read in that order, so the
 * component is touched only by the last step.
 */
#include "engine/scene/field_access.h"

#include "engine/core/world.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/field_writer.h"
#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quarn {

namespace {

const FieldDescriptor* findField(const Component& c, std::string_view field) {
    const ComponentDescriptor* d = Reflection::global().find(c);
    return d ? d->findField(field) : nullptr;
}

// Descriptors take a mutable address, so const is cast away here; readFieldText only reads through
// the result.
void* addressOf(const Component& c, const FieldDescriptor& field) {
    return field.address(const_cast<void*>(static_cast<const void*>(&c)));
}

}  // namespace

std::optional<std::string> readFieldText(const Component& component, std::string_view field) {
    const FieldDescriptor* f = findField(component, field);
    if (!f) return std::nullopt;
    return scene_detail::writeField(*f, addressOf(component, *f)).dump();
}

bool writeFieldText(Component& component, std::string_view field, std::string_view text, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    const FieldDescriptor* f = findField(component, field);
    if (!f) return fail(fmt::format("{} has no field \"{}\"", component.typeName(), field));
    nlohmann::json value;
    if (!parseJsonText(text, value, nullptr)) return fail(fmt::format("\"{}\" is not valid JSON", text));

    // A first read into a scratch copy finds any error; only a value that reads cleanly is applied.
    const ComponentDescriptor* type = Reflection::global().find(component);
    if (!type) return fail("the component's type is not registered");
    const std::unique_ptr<Component> scratch = type->clone(component);
    try {
        // Both passes name the live component as owner and resolve their own references, so an
        // error thrown by either step on the scratch copy leaves the live field alone.
        for (Component* into : {scratch.get(), &component}) {
            scene_detail::PendingReferences pending;
            scene_detail::FieldReader(pending, Ref<Component>(component)).read(*f, value, addressOf(*into, *f), {});
            pending.resolve(component.world(), component.gameObject().scene());
        }
    } catch (const scene_detail::SceneFileError& e) {
        // The read starts from an empty path, so the pointer is relative to the field: a bad third
        // array element gives "at /2: ", a bad whole value gives no place.
        return fail(fmt::format("field \"{}\": {}{}", field, e.pointer().empty() ? "" : "at " + e.pointer() + ": ", e.what()));
    }
    return true;
}

}  // namespace quarn
