/*
 * Owns a framebuffer with its colour texture and depth buffer, and replaces all three together
 * when the size changes. Sizing, releasing and destroying a filled target need a current OpenGL
 * context.
 */
#include "engine/render/render_target.h"

#include <stdexcept>

namespace quarn {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make another release do nothing and tell resize() that it has to allocate.
    framebuffer_ = colour_ = depth_ = 0;
}

void RenderTarget::resize(glm::ivec2 size) {
    // A minimised window may report a zero size, so each side is kept at one pixel or more.
    size = glm::max(size, glm::ivec2(1));
    if (size == size_ && framebuffer_) return;
    release();
    size_ = size;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has only its base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    // A reallocation leaves the new framebuffer bound, so callers bind the one they want to draw
    // into afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen framebuffer is incomplete");
}

}  // namespace quarn
