#pragma once
// Reads a scene file's value into a registered field, by the field's kind; references and bound
// calls are collected for resolution after the whole file is built.
#include "engine/scene/json_path.h"
#include "engine/scene/pending_references.h"
#include "engine/scene/reflection.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <span>
#include <string_view>

namespace quarn::scene_detail {

class FieldReader {
public:
    FieldReader(PendingReferences& pending, Ref<Component> owner) : pending_(pending), owner_(owner) {}

    // Throws SceneFileError when the value is not what the field's kind expects.
    void read(const FieldDescriptor& field, const nlohmann::json& value, void* address, const JsonPath& at);
    // From now on a record's key that does not read goes to `report` and the record's other keys
    // are still read; the field it names keeps its value.
    void reportAndContinue(std::function<void(const SceneFileError&)> report) { report_ = std::move(report); }

private:
    void readRecord(const RecordDescriptor& record, const nlohmann::json& value, void* address, const JsonPath& at);
    void readArray(const FieldDescriptor& field, const nlohmann::json& value, void* address, const JsonPath& at);
    void readReference(const FieldDescriptor& field, const nlohmann::json& value, void* address, const JsonPath& at);
    void readCalls(const FieldDescriptor& field, const nlohmann::json& value, void* address, const JsonPath& at);
    BoundCall readCall(const FieldDescriptor& field, const nlohmann::json& value, const JsonPath& at);

    PendingReferences& pending_;
    Ref<Component> owner_;
    std::function<void(const SceneFileError&)> report_;
};

// "the string \"abc\"", "3.5", "an object": what a value is, for error messages.
std::string describeJson(const nlohmann::json& value);

// Throws SceneFileError at the first key of the object that is not one of `allowed`, listing them.
void checkKeys(const nlohmann::json& object, std::span<const std::string_view> allowed, const JsonPath& at);

}  // namespace quarn::scene_detail
