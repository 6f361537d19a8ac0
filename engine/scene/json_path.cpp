/*
 * Renders a chain of path steps as a JSON pointer and builds the full error line from it.
 */
#include "engine/scene/json_path.h"

#include <fmt/format.h>

#include <vector>

namespace quarn::scene_detail {

std::string JsonPath::pointer() const {
    std::vector<const JsonPath*> chain;
    const JsonPath* root = this;
    // Links lead from the innermost step to the root, so they are collected and then walked
    // backwards. Each step holds a raw pointer to its parent, which must still be alive here.
    for (; root->parent_; root = root->parent_) chain.push_back(root);
    std::string out(root->prefix_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        if ((*it)->index_ != kNoIndex) {
            out += std::to_string((*it)->index_);
            continue;
        }
        // A key "a/b" is written "a~1b", so its slash does not look like a new step.
        for (char c : (*it)->key_) {  // RFC 6901 escapes
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }
    return out;
}

std::string SceneFileError::describe(const std::string& file, std::string_view kind) const {
    return fmt::format("{} '{}': at {}: {}", kind, file, pointer_.empty() ? "the top level" : pointer_, message_);
}

}  // namespace quarn::scene_detail
