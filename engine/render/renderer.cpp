#include "engine/render/renderer.h"

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_pass.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

namespace quarn {

// The OpenGL half: the 3D views go into `scene` (smaller than the screen at low quality), are
// scaled into `frame`, the UI is drawn over them there, and `frame` is copied to the window. Keeping
// `frame` means a screenshot can be taken at any time after a frame, whatever the window swapped.
struct Renderer::Gpu {
    TextureCache textures;
    ScenePass scenePass;
    UiPass uiPass;
    RenderTarget scene;
    RenderTarget frame;
};

namespace {

template <class T>
void enrolExisting(const World& world, Roster<T>& roster) {
    for (T* component : world.findObjectsOfType<T>()) roster.add(*component);
}

void blit(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize, GLenum filter) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT, filter);
}

}  // namespace

Renderer::Renderer(World& world, RenderBackend backend, glm::ivec2 screenSize)
    : world_(world),
      backend_(backend),
      screenSize_(glm::max(screenSize, glm::ivec2(1))),
      qualityLevel_(int(qualityLevels().size()) - 1) {
    if (backend_ == RenderBackend::OpenGL) {
        gpu_ = std::make_unique<Gpu>();
        world_.log().info("renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    enrolExisting(world_, scene_.meshes);
    enrolExisting(world_, scene_.cameras);
    enrolExisting(world_, scene_.lights);
    enrolExisting(world_, scene_.settings);
}

Renderer::~Renderer() = default;

void Renderer::setScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

void Renderer::setQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, int(qualityLevels().size()) - 1);
}

const QualityLevel& Renderer::quality() const { return qualityLevels()[std::size_t(qualityLevel_)]; }

void Renderer::render() {
    stats_ = {};
    if (!gpu_) return;
    const float scale = quality().resolutionScale;
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(screenSize_) * scale)), glm::ivec2(1));
    gpu_->frame.resize(screenSize_);
    RenderTarget& sceneTarget = sceneSize == screenSize_ ? gpu_->frame : gpu_->scene;
    sceneTarget.resize(sceneSize);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer());
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gpu_->scenePass.draw(scene_, quality(), sceneSize, gpu_->textures, stats_);
    if (&sceneTarget != &gpu_->frame)
        blit(sceneTarget.framebuffer(), sceneSize, gpu_->frame.framebuffer(), screenSize_, GL_LINEAR);

    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->frame.framebuffer());
    if (const UiDrawList* ui = world_.service<UiDrawList>()) gpu_->uiPass.draw(*ui, screenSize_, gpu_->textures, stats_);
    blit(gpu_->frame.framebuffer(), screenSize_, 0, screenSize_, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gpu_->textures.endFrame();
}

void Renderer::waitForGpu() const {
    if (gpu_) glFinish();
}

PixelImage Renderer::readPixels() const {
    PixelImage image;
    if (!gpu_ || gpu_->frame.framebuffer() == 0) return image;
    image.width = gpu_->frame.size().x;
    image.height = gpu_->frame.size().y;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->frame.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen is opaque whatever alpha a clear colour or a blend left behind.
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) image.rgba[alpha] = 255;
    return image;
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!gpu_) {
        world_.log().error("screenshot {}: this run draws nothing (no window)", path);
        return false;
    }
    std::string error;
    if (!readPixels().writePng(path, error)) {
        world_.log().error("screenshot {}: {}", path, error);
        return false;
    }
    world_.log().info("screenshot written to {}", path);
    return true;
}

}  // namespace quarn
