#pragma once
// Reads an animation file (content/animations/NAME.json): its clips, clips imported from other
// files, and optionally a state graph over them. Throws ContentFileError on anything unexpected.
#include "engine/anim/animator_graph.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quarn {

using ClipSet = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

struct AnimationFile {
    ClipSet clips;  // this file's and the imported ones
    std::optional<AnimatorGraph> graph;
};

// Gives the clips of another animation file by name, or throws ContentFileError.
using ClipImporter = std::function<const ClipSet&(const std::string& name)>;

AnimationFile readAnimationFile(const std::string& path, const ClipImporter& import);

}  // namespace quarn
