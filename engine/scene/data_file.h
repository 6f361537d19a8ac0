#pragma once
// A data file of the game (settings, the weapon catalogue, input bindings) read into registered
// records through the scene field reader, so every data file is checked the way scenes are: an
// unknown key or a value of the wrong kind names the file, the JSON pointer, the line and column.
#include "engine/scene/reflection.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class DataFile {
public:
    // Reads and parses the file; one that cannot be read, or is not JSON, has its error at once.
    static DataFile load(const std::string& path);
    // Text already in memory; `source` names it in errors.
    static DataFile parse(std::string text, std::string source);
    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    ~DataFile();

    bool parsed() const { return parsed_; }
    bool ok() const { return errors_.empty(); }
    // Every error so far, one line each; the first is the one a refused file reports.
    const std::vector<std::string>& errors() const { return errors_; }
    std::string firstError() const { return errors_.empty() ? std::string() : errors_.front(); }

    // Reads the whole document into a record; false at the first error.
    template <class R>
    bool read(R& into) {
        return readRecord(recordDescriptor<R>(), &into, false);
    }
    // Reads key by key: a key that does not read is an error, its field keeps its value, and the
    // others are still read. False when there was any error.
    template <class R>
    bool readEachKey(R& into) {
        return readRecord(recordDescriptor<R>(), &into, true);
    }

    const nlohmann::json& document() const;
    // Whether the document has a value at the JSON pointer.
    bool has(std::string_view pointer) const;
    // Adds an error at a JSON pointer, for a rule the fields' kinds do not express; returns false.
    bool fail(std::string_view pointer, std::string_view message);

private:
    DataFile(std::string text, std::string source);
    bool readRecord(const RecordDescriptor& record, void* into, bool keepGoing);

    std::string source_, text_;
    std::unique_ptr<nlohmann::json> document_;
    std::vector<std::string> errors_;
    bool parsed_ = false;
};

}  // namespace quarn
