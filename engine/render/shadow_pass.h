#pragma once
// The sun's shadow map: the depth of the opaque meshes seen from the sun over a square of ground
// around where the camera looks, which the scene shader compares against to darken what the sun
// does not reach.
#include "engine/render/gl_program.h"

#include <glm/glm.hpp>

namespace quarn {

class ShadowPass {
public:
    static constexpr int kSize = 512;  // texels along a side

    ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass();

    // Aims the map at the `range` metres in front of the eye; returns the matrix from world space
    // to map coordinates (0..1 across, depth 0..1). Whole texels steps keep edges from crawling.
    glm::mat4 fit(glm::vec3 towardsLight, glm::vec3 eye, glm::vec3 forward, float range);
    // Whether a sphere reaches into the volume the map last fitted covers, so it may cast into it.
    bool reaches(glm::vec3 centre, float radius) const;
    // Binds the map's framebuffer and depth program for the casters' draws (instance attributes as
    // the scene pass binds them); end() returns to the framebuffer and viewport given.
    void begin();
    void end(GLint framebuffer, const GLint viewport[4]);
    GLuint depthTexture() const { return texture_; }

private:
    GlProgram program_;
    GLint viewProjection_;
    GLuint framebuffer_ = 0, texture_ = 0;
    glm::mat4 lightViewProjection_{1};
    float halfRange_ = 0;
};

}  // namespace quarn
