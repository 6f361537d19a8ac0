#pragma once
// The headless renderer for tests that also use UI images: the renderer's picture type and the UI's
// image share a name, so the renderer's header stays in its own file.
namespace quarn {
class World;
}

namespace quarn::game::testing {

void addHeadlessRenderer(World& world);
int rendererQuality(World& world);
void setRendererQuality(World& world, int level);

}  // namespace quarn::game::testing
