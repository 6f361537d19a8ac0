// A QA step that looks for an analytics event in the local analytics file of the data folder.
#include "app/qa_steps.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace quarn::app {

namespace {

// The local analytics writes one JSON object per line beside the preference store.
std::optional<std::string> eventsFile(World& world) {
    auto* store = world.service<PreferenceStore>();
    if (!store) return std::nullopt;
    // A store at data/prefs.sqlite3 gives data/analytics.jsonl.
    return (std::filesystem::path(store->path()).parent_path() / "analytics.jsonl").string();
}

// Rereads the whole file on each call. A file that does not exist yet yields no lines and so a
// count of 0, and last ends up as the name of the latest event of any kind, for the failure
// message.
int countEvents(const std::string& path, const std::string& name, std::string& last) {
    std::ifstream file(path);
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        // With exceptions switched off, a broken or half-written line becomes a discarded value,
        // which is not an object and is skipped; a later tick can read it whole.
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) continue;
        last = event["name"].get<std::string>();
        if (last == name) ++count;
    }
    return count;
}

class ExpectEvent : public QaStep {
public:
    ExpectEvent(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
    QaOutcome tick(QaContext& c, int, double elapsed) override {
        const auto path = eventsFile(c.world);
        if (!path) return QaOutcome::failed("the game to have a data folder", "none");
        std::string last;
        // Events from before this step count too, since the search covers the whole file.
        if (countEvents(*path, name_, last) > 0) return QaOutcome::passed();
        // With a timeout of 0 the first tick decides, as 0 + 1e-9 is not below 0. The margin also
        // keeps a rounding error in elapsed from costing one more frame.
        if (elapsed + 1e-9 < timeout_) return QaOutcome::running();
        return QaOutcome::failed(fmt::format("an analytics event \"{}\"{}", name_,
                                             timeout_ > 0 ? fmt::format(" within {} s", timeout_) : ""),
                                 last.empty() ? std::string("no events") : fmt::format("the last is \"{}\"", last));
    }

private:
    std::string name_;
    double timeout_;
};

}  // namespace

std::unique_ptr<QaStep> expectEventStep(std::string name, double timeout) {
    return std::make_unique<ExpectEvent>(std::move(name), timeout);
}

}  // namespace quarn::app
