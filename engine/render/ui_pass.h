#pragma once
// Draws the UI draw list over the 3D views: pixel coordinates with the origin bottom-left, one draw
// call per run of the list (see ui_runs.h): sampled or plain colour, blended or not.
#include "engine/render/gl_program.h"
#include "engine/render/ui_runs.h"

#include <glm/glm.hpp>

#include <vector>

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
    GlProgram program_;  // vertex colour times the texture
    GlProgram plain_;    // vertex colour alone
    GLint screenSize_, texture_, plainScreenSize_;
    std::vector<UiRun> runs_;
    GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace quarn
