/*
 * Registers a renderer service without a backend on a test world, then reads and sets its quality
 * level through that service.
 */
#include "tests/game/state/renderer_probe.h"

#include "engine/render/renderer.h"

namespace quarn::game::testing {

void addHeadlessRenderer(World& world) { world.addService<Renderer>(world, RenderBackend::None); }
int rendererQuality(World& world) { return world.service<Renderer>()->qualityLevel(); }
void setRendererQuality(World& world, int level) { world.service<Renderer>()->setQualityLevel(level); }

}  // namespace quarn::game::testing
