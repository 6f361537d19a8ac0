/*
 * Uploads the whole draw list into one vertex and one index buffer, then draws its batches in list
 * order, so later ones cover earlier ones. The vertex array set up in the constructor holds the
 * layout and the index buffer. Each batch picks its own blending and texture, with white standing
 * in where it has none so that one shader serves both kinds. Depth testing and culling are left
 * off afterwards, so a pass that needs them must turn them on.
 */
#include "engine/render/ui_pass.h"

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/draw_list.h"

#include <cstddef>

namespace quarn {

namespace {

// Pixels 0 to uScreenSize become -1 to 1: x = 480 on a screen 1920 wide gives 0.25 * 2 - 1 = -0.5.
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

// A batch of plain, fully opaque colour covers what is below it outright, so it skips blending (the
// software renderer then writes its pixels without reading them back).
bool opaque(const UiDrawList& list, const UiBatch& batch) {
    // Texels may be see-through whatever the vertex colours are, so a textured batch always
    // blends.
    if (batch.texture) return false;
    // Reads list.indices unchecked, so draw() tests the batch's range before calling this.
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const std::uint32_t v = list.indices[i];
        // The bounds test comes first to keep the look-up inside the vertices; one corner below
        // alpha 255 is enough to need blending.
        if (v >= list.vertices.size() || list.vertices[v].a != 255) return false;
    }
    return true;
}

}  // namespace

UiPass::UiPass() : program_(kVertexShader, kFragmentShader) {
    screenSize_ = program_.uniform("uScreenSize");
    texture_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glGenBuffers(1, &indices_);
    // This binding is stored in the vertex array, which must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void UiPass::draw(const UiDrawList& list, glm::ivec2 screenSize, TextureCache& textures, RenderStats& stats) {
    // Returns before touching any GL state, so an empty list leaves the earlier pass's settings in
    // place.
    if (list.batches.empty() || list.vertices.empty()) return;
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own source factor so that the target's coverage holds: 0.5 over 1.0 gives 0.5
    // + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenSize_, float(screenSize.x), float(screenSize.y));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    // The vertex array does not remember the GL_ARRAY_BUFFER binding, so it is bound again for the
    // upload; the index buffer came with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    for (const UiBatch& batch : list.batches) {
        // The sum is taken in std::size_t so that it cannot wrap at 32 bits. With 6 indices, a
        // batch of 6 starting at 3 would end at 9 and is skipped.
        if (batch.indexCount == 0 || std::size_t(batch.firstIndex) + batch.indexCount > list.indices.size()) continue;
        if (opaque(list, batch)) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        // get() may bind another texture while uploading; as an argument it finishes before this
        // bind.
        glBindTexture(GL_TEXTURE_2D, batch.texture ? textures.get(*batch.texture) : textures.white());
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(batch.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(batch.indexCount / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace quarn
