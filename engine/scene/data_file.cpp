/*
 * Holds a JSON document with its source text and collects errors as readable lines. load() reads a
 * file and hands it to parse(); readRecord() then fills a described record from the document.
 * Errors are gathered in the object, so a caller checks it after loading instead of catching
 * exceptions.
 */
#include "engine/scene/data_file.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace quarn {

using nlohmann::json;

DataFile::DataFile(std::string text, std::string source)
    : source_(std::move(source)), text_(std::move(text)), document_(std::make_unique<json>()) {}

// Defaulted here because deleting the json behind the unique_ptr needs its full type.
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;
DataFile::~DataFile() = default;

DataFile DataFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataFile missing({}, path);
        missing.errors_.push_back(fmt::format("{}: cannot be read", path));
        return missing;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

DataFile DataFile::parse(std::string text, std::string source) {
    DataFile file(std::move(text), std::move(source));
    std::string error;
    // Parses the stored copy, since text has been moved from; fail() later needs that same copy to
    // find a line and column.
    file.parsed_ = parseJsonText(file.text_, *file.document_, &error);
    if (!file.parsed_) file.errors_.push_back(fmt::format("{}: {}", file.source_, error));
    return file;
}

const json& DataFile::document() const { return *document_; }

bool DataFile::has(std::string_view pointer) const {
    try {
        // A malformed pointer, such as one without a leading slash, throws and counts as not
        // present.
        return document_->contains(json::json_pointer(std::string(pointer)));
    } catch (const json::exception&) {
        return false;
    }
}

// Returns false so that a caller can report and leave in one statement.
bool DataFile::fail(std::string_view pointer, std::string_view message) {
    errors_.push_back(fmt::format("{}: at {}: {}{}", source_, pointer.empty() ? "the top level" : pointer, message,
                                  lineAndColumn(text_, pointer)));
    return false;
}

bool DataFile::readRecord(const RecordDescriptor& record, void* into, bool keepGoing) {
    if (!parsed()) return false;
    // The reader works on fields, so the whole document is presented as one field of kind Record,
    // at the empty pointer.
    FieldDescriptor whole;
    whole.kind = FieldKind::Record;
    whole.record = &record;
    scene_detail::PendingReferences none;
    scene_detail::FieldReader reader(none, nullptr);
    // With keepGoing, errors go through fail() as they are found; otherwise the first one thrown
    // ends the read below.
    if (keepGoing) reader.reportAndContinue([&](const scene_detail::SceneFileError& e) { fail(e.pointer(), e.what()); });
    try {
        reader.read(whole, *document_, into, {});
    } catch (const scene_detail::SceneFileError& e) {
        return fail(e.pointer(), e.what());
    }
    return ok();
}

}  // namespace quarn
