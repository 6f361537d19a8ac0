#pragma once
// The world's loaded animation files (content/animations/NAME.json), each read once. A file with an
// error is logged once and then reads as missing.
#include "engine/anim/animation_file.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace quarn {

class World;

class AnimationLibrary {
public:
    explicit AnimationLibrary(World& world) : world_(world) {}
    static AnimationLibrary& of(World& world);

    // The graph of a file, or null when the file has none or failed to load.
    std::shared_ptr<const AnimatorGraph> graph(std::string_view name);

private:
    const AnimationFile& load(const std::string& name);  // throws ContentFileError

    World& world_;
    std::map<std::string, std::unique_ptr<AnimationFile>, std::less<>> files_;
    std::map<std::string, std::shared_ptr<const AnimatorGraph>, std::less<>> graphs_;  // null: failed
    std::set<std::string> loading_;  // to refuse files that import each other
};

}  // namespace quarn
