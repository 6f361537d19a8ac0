// Interim in-memory preference store so the game layer links and its tests run until the SQLite
// store lands; removed in the same merge that brings the real one.
#include "engine/prefs/preference_store.h"

#include <map>

namespace quarn {

struct PreferenceStore::Impl {
    std::string path;
    // The transparent comparator std::less<> lets find() take a string_view without building a
    // std::string. The map also keeps its keys sorted, which gives entries() its order.
    std::map<std::string, Value, std::less<>> values;
};

PreferenceStore::PreferenceStore(const std::string& folder, Log&) : impl_(std::make_unique<Impl>()) {
    // Used solely as the answer to path(); the values live in the map and end with this object.
    impl_->path = folder + "/prefs.sqlite3";
}
PreferenceStore::~PreferenceStore() = default;

namespace {
// The pointer form of get_if yields null when the variant holds another type, so a mismatch reads
// as missing and nothing is converted: after setInt("a", 5), getFloat("a", 1.0f) returns 1.0f.
template <class T, class Map>
T read(const Map& values, std::string_view key, T missing) {
    auto it = values.find(key);
    if (it == values.end()) return missing;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : missing;
}
}  // namespace

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t missing) const {
    return read<std::int32_t>(impl_->values, key, missing);
}
float PreferenceStore::getFloat(std::string_view key, float missing) const { return read<float>(impl_->values, key, missing); }
std::string PreferenceStore::getString(std::string_view key, std::string_view missing) const {
    return read<std::string>(impl_->values, key, std::string(missing));
}
// Assignment replaces the type along with the value, so a key that held a string stops being
// readable through getString.
void PreferenceStore::setInt(std::string_view key, std::int32_t value) { impl_->values[std::string(key)] = value; }
void PreferenceStore::setFloat(std::string_view key, float value) { impl_->values[std::string(key)] = value; }
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    impl_->values[std::string(key)] = std::string(value);
}
bool PreferenceStore::hasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }
void PreferenceStore::deleteKey(std::string_view key) {
    // Looking the key up first avoids a temporary std::string and makes deleting an absent key a
    // no-op.
    if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
}
void PreferenceStore::deleteAll() { impl_->values.clear(); }
void PreferenceStore::save() {}
std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> out;
    for (const auto& [k, v] : impl_->values) out.push_back({k, v});
    return out;
}
const std::string& PreferenceStore::path() const { return impl_->path; }

}  // namespace quarn
