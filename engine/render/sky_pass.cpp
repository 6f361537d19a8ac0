/*
 * Builds a dome of directions once and draws it around the eye in a single call. The vertex shader
 * adds the eye's position, so the dome never gets nearer, and works out the colour at the corners
 * for interpolation between them. draw() leaves the depth settings to its caller, but turns
 * culling and blending off and puts them back as it found them.
 */
#include "engine/render/sky_pass.h"

#include "engine/render/renderer.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <vector>

namespace quarn {

namespace {

// The dome's corners are directions; projected with z = w they land on the far plane.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec3 vColour;
void main() {
    vColour = mix(uHorizon, uZenith, sqrt(max(aDirection.y, 0.0)));
    vec4 position = uViewProjection * vec4(uEye + aDirection, 1.0);
    gl_Position = position.xyww;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0); }
)";

// Elevations of the dome's rings (degrees): close together near the horizon, where the colour
// changes fastest.
constexpr float kRings[] = {0, 2, 6, 12, 22, 36, 55, 90};
// 15 degrees to a segment; with seven bands between the rings this makes 7 * 24 * 6 = 1008
// corners, or 336 triangles.
constexpr int kSegments = 24;

// Gives a unit vector with y up: elevation 0 lies on the horizon and 90 points straight up.
// Segment kSegments comes round to segment 0, up to rounding, so callers can pass j + 1 without
// wrapping it.
glm::vec3 direction(float elevationDegrees, int segment) {
    const float elevation = glm::radians(elevationDegrees);
    const float around = glm::two_pi<float>() * float(segment) / kSegments;
    return {std::cos(elevation) * std::cos(around), std::sin(elevation), std::cos(elevation) * std::sin(around)};
}

}  // namespace

SkyPass::SkyPass() : program_(kVertexShader, kFragmentShader) {
    viewProjection_ = program_.uniform("uViewProjection");
    eye_ = program_.uniform("uEye");
    horizon_ = program_.uniform("uHorizon");
    zenith_ = program_.uniform("uZenith");
    std::vector<glm::vec3> corners;
    // Each step joins a ring to the next one up, so the loop stops one ring short of the end. At
    // the top ring c and d meet at the zenith, which leaves the second triangle with practically
    // no area.
    for (std::size_t ring = 0; ring + 1 < std::size(kRings); ++ring)
        for (int j = 0; j < kSegments; ++j) {
            const glm::vec3 a = direction(kRings[ring], j), b = direction(kRings[ring], j + 1);
            const glm::vec3 c = direction(kRings[ring + 1], j + 1), d = direction(kRings[ring + 1], j);
            corners.insert(corners.end(), {a, b, c, a, c, d});
        }
    vertexCount_ = GLsizei(corners.size());
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(glm::vec3)), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so draw() only has to bind the
    // vertex array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
}

void SkyPass::draw(const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 horizon, glm::vec3 zenith, RenderStats& stats) {
    // Read before the state changes, so that the end of draw() turns back on only what was on.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    // The dome is seen from inside, so neither winding may be culled.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(zenith_, 1, glm::value_ptr(zenith));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    glBindVertexArray(0);
    if (culling) glEnable(GL_CULL_FACE);
    if (blending) glEnable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += vertexCount_ / 3;
}

}  // namespace quarn
