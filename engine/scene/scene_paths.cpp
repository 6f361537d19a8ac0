/*
 * Resolves a path by matching its first name against the world's roots and leaving the rest to the
 * transform search, and builds such a path by walking up the parents.
 */
#include "engine/scene/scene_paths.h"

#include "engine/core/world.h"

namespace quarn {

GameObject* findInScene(const World& world, int scene, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // The scene's own objects win over survivors of the same name.
    for (int wanted : {scene, kSurvivingScene}) {
        for (GameObject* root : world.roots()) {
            if (root->scene() != wanted || root->destroying() || root->name != head) continue;
            if (slash == std::string_view::npos) return root;
            // A miss below this root does not end the search: another root of the same name may
            // still hold the rest.
            if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

std::string scenePathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace quarn
