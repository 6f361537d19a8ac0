#pragma once
// An offscreen framebuffer with a colour texture and a depth buffer, resized on demand.
#include "engine/render/gl.h"

#include <glm/glm.hpp>

namespace quarn {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Reallocates only when the size changes.
    void resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    GLuint framebuffer() const { return framebuffer_; }

private:
    void release();
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace quarn
