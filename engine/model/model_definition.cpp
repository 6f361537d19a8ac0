/*
 * Looks names up by a linear scan, so of two equal names the first would win.
 */
#include "engine/model/model_definition.h"

#include "engine/model/index_by_name.h"

namespace quarn {

int ModelDefinition::findPart(std::string_view part) const { return indexByName(parts, part); }
int ModelDefinition::findSocket(std::string_view socket) const { return indexByName(sockets, socket); }

}  // namespace quarn
