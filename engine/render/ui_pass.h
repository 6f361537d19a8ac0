#pragma once
// Draws the UI draw list over the 3D views: pixel coordinates with the origin bottom-left,
// alpha-blended unless a batch is plain opaque colour, one draw call per batch.
#include "engine/render/gl_program.h"

#include <glm/glm.hpp>

namespace quarn {

struct RenderStats;
struct UiDrawList;
class TextureCache;

class UiPass {
public:
    UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    ~UiPass();

    // Draws into the framebuffer bound now, which is screenSize pixels large. Batches whose index
    // range lies outside the list are skipped.
    void draw(const UiDrawList& list, glm::ivec2 screenSize, TextureCache& textures, RenderStats& stats);

private:
    GlProgram program_;
    GLint screenSize_, texture_;
    GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace quarn
