#pragma once
// The sky behind a view: a gradient from the horizon colour up to the zenith colour, worked out per
// vertex on a band of strips across the screen and drawn at the far plane, so it only shades the
// pixels nothing else covered.
#include "engine/render/gl_program.h"

#include <glm/glm.hpp>

namespace quarn {

struct RenderStats;

class SkyPass {
public:
    SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    // Expects the depth test on with GL_LEQUAL.
    void draw(const glm::mat4& inverseViewProjection, glm::vec3 eye, glm::vec3 horizon, glm::vec3 zenith,
              RenderStats& stats);

private:
    GlProgram program_;
    GLint inverseViewProjection_, eye_, horizon_, zenith_;
    GLuint vertexArray_ = 0, vertices_ = 0;
    GLsizei vertexCount_ = 0;
};

}  // namespace quarn
