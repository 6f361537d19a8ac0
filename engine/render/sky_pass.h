#pragma once
// The sky behind a view: a low dome around the eye whose colour fades from the horizon colour up
// to the zenith colour, drawn at the far plane after the opaque meshes, so it shades only the sky
// pixels nothing covers. Below the horizon the view's clear colour (the horizon's) shows.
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
    void draw(const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 horizon, glm::vec3 zenith, RenderStats& stats);

private:
    GlProgram program_;
    GLint viewProjection_, eye_, horizon_, zenith_;
    GLuint vertexArray_ = 0, vertices_ = 0;
    GLsizei vertexCount_ = 0;
};

}  // namespace quarn
