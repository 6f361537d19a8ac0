/*
 * Draws a UI list by uploading its vertices and indices whole, letting cutUiRuns() split it into
 * runs, and issuing one indexed draw per run with the program and blend state that run needs. Both
 * programs share a vertex shader and one vertex array, so switching between them changes no vertex
 * state. The runs point into the list's batches, so they are used only within the draw() that cut
 * them.
 */
#include "engine/render/ui_pass.h"

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_runs.h"
#include "engine/ui/draw_list.h"

#include <cstddef>

namespace quarn {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. GL's y
// also grows upwards, so no flip is needed.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

const char* kPlainFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

}  // namespace

UiPass::UiPass() : program_(kVertexShader, kFragmentShader), plain_(kVertexShader, kPlainFragmentShader) {
    screenSize_ = program_.uniform("uScreenSize");
    texture_ = program_.uniform("uTexture");
    plainScreenSize_ = plain_.uniform("uScreenSize");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, which is why draw() can fill the index buffer after
    // binding only the vertex array. GL_ARRAY_BUFFER is not recorded, so draw() binds that one
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void UiPass::draw(const UiDrawList& list, glm::ivec2 screenSize, TextureCache& textures, RenderStats& stats) {
    // Returns before any GL call, so an empty list leaves the state as it was. Otherwise depth
    // test and culling are still off on return.
    if (list.batches.empty() || list.vertices.empty()) return;
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenSize_, float(screenSize.x), float(screenSize.y));
    glUniform1i(texture_, 0);
    plain_.use();
    // Uniforms belong to a program, so the screen size is set in each.
    glUniform2f(plainScreenSize_, float(screenSize.x), float(screenSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    cutUiRuns(list, runs_);
    for (const UiRun& run : runs_) {
        if (run.blended) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        if (run.sampled) {
            program_.use();
            // cutUiRuns() marks a run sampled only when its batch has a texture, so the pointer is
            // not null here.
            glBindTexture(GL_TEXTURE_2D, textures.get(*run.batch->texture));
        } else {
            plain_.use();
        }
        // The offset is in bytes: a run starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(run.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(run.indexCount / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace quarn
