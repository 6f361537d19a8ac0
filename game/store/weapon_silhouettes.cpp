/*
 * Turns each weapon below Unused that has a model file into a silhouette sprite for the UI.
 * Weapons without a usable model are left out, so an entry's position in the result is not its
 * enum value and sprites have to be found by name.
 */
#include "game/store/weapon_silhouettes.h"

#include "engine/core/world.h"
#include "engine/model/content_path.h"
#include "engine/model/model_library.h"
#include "engine/model/model_silhouette.h"
#include "game/store/weapon_types.h"

#include <cctype>
#include <filesystem>

namespace quarn::game {

namespace {
constexpr int kIconSize = 128;
}

std::vector<sprite_shapes::ShapeSpec> weaponSilhouetteSprites(World& world) {
    std::vector<sprite_shapes::ShapeSpec> sprites;
    ModelLibrary& models = ModelLibrary::of(world);
    for (int i = 0; i < static_cast<int>(WeaponName::Unused); ++i) {
        const std::string name(weaponText(static_cast<WeaponName>(i)));
        std::string file = "weapon_";
        // The file name is lower case while the sprite keeps the weapon's own spelling: M4 reads
        // weapon_m4.json and yields weapon_M4.
        for (char c : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!std::filesystem::exists(contentFilePath(world, "models/" + file + ".json"))) continue;
        const ModelDefinition* model = models.model(file);
        if (!model) continue;  // logged by the library
        // A shield shows its face; everything else its side, muzzle or blade to the right.
        const SilhouetteView view = name == "Shield" ? SilhouetteView::Front : SilhouetteView::Side;
        sprites.push_back({"weapon_" + name, kIconSize, 0, modelSilhouette(*model, kIconSize, view)});
    }
    return sprites;
}

}  // namespace quarn::game
