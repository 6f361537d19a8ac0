/*
 * Registers the disc's tunable fields for reflection during static initialization, and ties the
 * component to the renderer's blob shadow roster: enabling adds it, disabling removes it, and
 * without a Renderer service both do nothing.
 */
#include "engine/render/blob_shadow.h"

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<BlobShadow>("BlobShadow")
        .field("radius", &BlobShadow::radius)
        .field("darkness", &BlobShadow::darkness)
        .field("height", &BlobShadow::height);
    return true;
}();
}  // namespace

void BlobShadow::onEnable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().blobShadows.add(*this);
}

void BlobShadow::onDisable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().blobShadows.remove(*this);
}

}  // namespace quarn
