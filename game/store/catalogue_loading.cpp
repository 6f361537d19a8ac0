/*
 * Loads the weapon catalogue afresh on each call and logs a failure only the first time its
 * message appears in a given world. The messages seen are kept as a service of that world, so
 * another world reports them again.
 */
#include "game/store/catalogue_loading.h"

#include "engine/core/world.h"

#include <set>

namespace quarn::game {

namespace {

// The catalogue errors this world has logged.
struct ReportedCatalogueErrors {
    std::set<std::string> messages;
};

}  // namespace

WeaponCatalogue readCatalogueReportingOnce(World& world, const std::string& catalogueFile) {
    WeaponCatalogue catalogue = loadWeaponCatalogue(catalogueFile.empty() ? defaultCatalogueFile() : catalogueFile);
    if (catalogue.ok()) return catalogue;
    auto* reported = world.service<ReportedCatalogueErrors>();
    if (!reported) reported = &world.addService<ReportedCatalogueErrors>();
    // insert() reports true only for a new message. The text is the key, so a different error from
    // the same file is still logged.
    if (reported->messages.insert(catalogue.error).second) world.log().error("{}", catalogue.error);
    // The failed catalogue is returned as well, so callers must check ok() themselves.
    return catalogue;
}

}  // namespace quarn::game
