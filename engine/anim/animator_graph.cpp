/*
 * Finds parameters, layers and states by name through indexByName, giving the indices the animator
 * uses on its parallel vectors.
 */
#include "engine/anim/animator_graph.h"

#include "engine/model/index_by_name.h"

namespace quarn {

int AnimatorGraph::findParameter(std::string_view name) const { return indexByName(parameters, name); }
int AnimatorGraph::findLayer(std::string_view name) const { return indexByName(layers, name); }
int AnimatorLayer::findState(std::string_view name) const { return indexByName(states, name); }

}  // namespace quarn
