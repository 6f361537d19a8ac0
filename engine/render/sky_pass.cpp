#include "engine/render/sky_pass.h"

#include "engine/render/renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace quarn {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec3 vColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(aScreen, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uEye);
    float height = clamp(direction.y, 0.0, 1.0);
    vColour = mix(uHorizon, uZenith, sqrt(height));
    gl_Position = vec4(aScreen, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0); }
)";

// Enough rows and columns that the gradient's curve and a rolled camera both look smooth.
constexpr int kRows = 24, kColumns = 4;

}  // namespace

SkyPass::SkyPass() : program_(kVertexShader, kFragmentShader) {
    inverseViewProjection_ = program_.uniform("uInverseViewProjection");
    eye_ = program_.uniform("uEye");
    horizon_ = program_.uniform("uHorizon");
    zenith_ = program_.uniform("uZenith");
    std::vector<glm::vec2> corners;
    const auto at = [](int column, int row) {
        return glm::vec2(float(column) / kColumns * 2 - 1, float(row) / kRows * 2 - 1);
    };
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            corners.insert(corners.end(), {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row),
                                           at(column + 1, row + 1), at(column, row + 1)});
    vertexCount_ = GLsizei(corners.size());
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(glm::vec2)), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
}

void SkyPass::draw(const glm::mat4& inverseViewProjection, glm::vec3 eye, glm::vec3 horizon, glm::vec3 zenith,
                   RenderStats& stats) {
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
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
