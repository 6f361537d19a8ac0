/*
 * Renders depth as seen from the sun into a square texture that the scene's shaders compare
 * against. fit() chooses the volume for a view and keeps its matrix, which reaches() and begin()
 * then use, so it must come first. Casters are drawn by the caller between begin() and end(), with
 * the vertex arrays and instance attributes of the main pass.
 */
#include "engine/render/shadow_pass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <stdexcept>

namespace quarn {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uViewProjection;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser writes the depth by itself and there is no colour to output.
const char* kFragmentShader = R"(#version 330 core
void main() {}
)";

// How far behind the fitted square the sun's view starts, so tall casters outside it still count.
constexpr float kDepthReach = 150;

}  // namespace

ShadowPass::ShadowPass() : program_(kVertexShader, kFragmentShader) {
    viewProjection_ = program_.uniform("uViewProjection");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map nothing is shadowed: its outermost ring of texels is never drawn into, so it
    // stays at the farthest depth and a lookup clamped to the edge finds it lit. (A border colour
    // would do the same, but costs the software renderer more per lookup than clamping.)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes lookups return the result of a comparison, as sampler2DShadow needs: 1, meaning lit,
    // where the point is no farther from the sun than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // The framebuffer has only a depth attachment, so drawing and reading of colour are both
    // switched off.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) throw std::runtime_error("the shadow map's framebuffer is incomplete");
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowPass::fit(glm::vec3 towardsLight, glm::vec3 eye, glm::vec3 forward, float range) {
    const glm::vec3 sun = glm::normalize(towardsLight);
    // lookAt cannot build a view whose up runs along its direction, so a sun within about 8
    // degrees of the vertical uses z instead.
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking straight up or down leaves no direction along the ground to normalise, so a fixed
    // one stands in.
    const glm::vec3 flatForward = glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f
                                      ? glm::normalize(glm::vec3(forward.x, 0, forward.z)) : glm::vec3(0, 0, 1);
    // The centre is put 0.8 of this ahead of the eye: a range of 70 gives 35 and 28, so most of
    // the square lies in front and a little behind.
    const float half = range * 0.5f;
    halfRange_ = half;
    // Looks from the origin, not the eye, so for a fixed sun the texel grid stays still in the
    // world.
    glm::mat4 view = glm::lookAt(glm::vec3(0), -sun, up);
    // The square's centre moves in whole texels of the map, seen from the sun.
    glm::vec3 centre = glm::vec3(view * glm::vec4(eye + flatForward * half * 0.8f, 1));
    const float texel = range / kSize;
    // Without the snapping, shadow edges would crawl as the camera moves. With texels of 0.05, a
    // centre at 1.27 moves to 1.25.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const glm::mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                            -centre.z - kDepthReach, -centre.z + kDepthReach);
    lightViewProjection_ = projection * view;
    // Maps clip space's -1 to 1 onto the texture's 0 to 1, scaling before shifting. Only the
    // returned matrix has this; the stored one stays in clip space for drawing and testing.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return toTexture * lightViewProjection_;
}

bool ShadowPass::reaches(glm::vec3 centre, float radius) const {
    if (halfRange_ <= 0) return false;
    const glm::vec4 clip = lightViewProjection_ * glm::vec4(centre, 1);
    // The projection is orthographic, so radii scale evenly and no divide by w is needed: with a
    // half range of 35, a radius of 7 widens the limit from 1 to 1.2.
    const float across = 1 + radius / halfRange_, deep = 1 + radius / kDepthReach;
    return std::abs(clip.x) <= across && std::abs(clip.y) <= across && std::abs(clip.z) <= deep;
}

void ShadowPass::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    // Clears before the scissor is set, so the outermost ring of texels gets the farthest depth
    // too; the scissor then keeps casters out of it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kSize - 2, kSize - 2);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, so lit surfaces do not shadow themselves in stripes.
    glPolygonOffset(2, 4);
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
}

// Undoes what begin() switched on, and must follow it before anything is drawn to the caller's
// framebuffer.
void ShadowPass::end(GLint framebuffer, const GLint viewport[4]) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace quarn
