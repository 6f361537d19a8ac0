/*
 * Keeps one set of subjects per world as a service; its size is the fault count, so repeats add
 * nothing.
 */
#include "engine/scene/content_errors.h"

#include "engine/core/world.h"

namespace quarn {

ContentErrors& ContentErrors::of(World& world) {
    if (auto* errors = world.service<ContentErrors>()) return *errors;
    return world.addService<ContentErrors>(world);
}

std::size_t ContentErrors::countIn(const World& world) {
    const auto* errors = world.service<ContentErrors>();
    return errors ? errors->count() : 0;
}

void ContentErrors::report(std::string_view subject, std::string_view line) {
    // The line is passed as an argument, so braces in it are not read as a format.
    if (subjects_.emplace(subject).second) world_.log().error("{}", line);
}

}  // namespace quarn
