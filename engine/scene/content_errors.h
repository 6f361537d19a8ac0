#pragma once
// The content faults a world has met (a model, animation, palette or effect file that does not read,
// a mesh or colour no file provides), each logged once however many objects meet it. A headless
// run that met any ends with a failure status, so a broken file cannot pass unnoticed.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace quarn {

class World;

class ContentErrors {
public:
    explicit ContentErrors(World& world) : world_(world) {}
    // The world's record, added on first use.
    static ContentErrors& of(World& world);
    // A world that has met no fault yet; nothing when it has no record.
    static std::size_t countIn(const World& world);

    // Logs the line as an error the first time this subject (a file, a mesh name) is reported;
    // later reports of the same subject are counted as met but not logged again.
    void report(std::string_view subject, std::string_view line);
    std::size_t count() const { return subjects_.size(); }

private:
    World& world_;
    std::set<std::string, std::less<>> subjects_;
};

}  // namespace quarn
