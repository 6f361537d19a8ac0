#include "engine/render/renderer.h"

#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_pass.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarn {

// The OpenGL half. `scene` holds the 3D views when they draw below full resolution; `capture` holds
// a frame drawn again for reading back, since the window's own buffer is gone after a swap.
struct Renderer::Gpu {
    TextureCache textures;
    ScenePass scenePass;
    UiPass uiPass;
    RenderTarget scene;
    RenderTarget capture;
    // Fences of the frames the GPU may still work on, oldest first. One frame is drawn while the
    // one before it is still being filled in; waiting for older ones keeps the software renderer
    // from queueing more, each holding its binned triangles in memory.
    std::vector<GLsync> inFlight;
    static constexpr std::size_t kFramesInFlight = 1;
    ~Gpu() {
        for (GLsync fence : inFlight) glDeleteSync(fence);
    }
    void waitForOlderFrames() {
        while (inFlight.size() > kFramesInFlight) {
            glClientWaitSync(inFlight.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1) << 32);
            glDeleteSync(inFlight.front());
            inFlight.erase(inFlight.begin());
        }
    }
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

// The automatic scale steps this far at a time, after this many frames too slow or fast in a row.
constexpr float kScaleStep = 0.1f;
constexpr int kSlowFramesToShrink = 10, kFastFramesToGrow = 90;
constexpr float kSlowFrame = 1.0f / 55, kFastFrame = 1.0f / 75;

}  // namespace

Renderer::Renderer(World& world, RenderBackend backend, glm::ivec2 screenSize)
    : world_(world),
      backend_(backend),
      screenSize_(glm::max(screenSize, glm::ivec2(1))),
      qualityLevel_(int(qualityLevels().size()) - 1) {
    scale_ = quality().resolutionScale;
    if (backend_ == RenderBackend::OpenGL) {
        world_.log().info("renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    enrolExisting(world_, scene_.meshes);
    for (MeshRenderer* mesh : scene_.meshes.members()) scene_.grid.add(*mesh, MeshLibrary::of(world_));
    staticMoves_ = world_.staticMoves().addReader();
    enrolExisting(world_, scene_.cameras);
    enrolExisting(world_, scene_.lights);
    enrolExisting(world_, scene_.settings);
    enrolExisting(world_, scene_.blobShadows);
}

Renderer::~Renderer() { world_.staticMoves().removeReader(staticMoves_); }

void Renderer::setScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

void Renderer::setQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, int(qualityLevels().size()) - 1);
    scale_ = quality().resolutionScale;
    slowFrames_ = fastFrames_ = 0;
}

const QualityLevel& Renderer::quality() const { return qualityLevels()[std::size_t(qualityLevel_)]; }

void Renderer::adaptScale() {
    const QualityLevel& level = quality();
    if (!level.automaticScale) return;
    const float frame = world_.time().unscaledDeltaTime;
    slowFrames_ = frame > kSlowFrame ? slowFrames_ + 1 : 0;
    fastFrames_ = frame < kFastFrame ? fastFrames_ + 1 : 0;
    if (slowFrames_ >= kSlowFramesToShrink) {
        scale_ = std::max(scale_ - kScaleStep, level.resolutionScale * 0.5f);
        slowFrames_ = 0;
    } else if (fastFrames_ >= kFastFramesToGrow) {
        scale_ = std::min(scale_ + kScaleStep, level.resolutionScale);
        fastFrames_ = 0;
    }
}

void Renderer::beginFrame() {
    scene_.queue.clear();
    queueFilled_ = false;
}

void Renderer::fillQueue() {
    if (queueFilled_) return;
    queueFilled_ = true;
    beforeDraw.invoke(scene_.queue);
}

// The programs compile with the GL objects, on the first frame drawn: a game's start-up shows its
// first picture sooner than if they held up the renderer's making.
Renderer::Gpu* Renderer::gpu() {
    if (!gpu_ && backend_ == RenderBackend::OpenGL) gpu_ = std::make_unique<Gpu>();
    return gpu_.get();
}

void Renderer::render() {
    fillQueue();
    stats_ = {};
    if (!gpu()) return;
    adaptScale();
    drawFrame(0);
#ifndef QUARN_GLES  // a browser paces its frames itself and lets no page wait on the GPU
    gpu_->inFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    gpu_->waitForOlderFrames();
#endif
    gpu_->textures.endFrame();
}

void Renderer::drawFrame(unsigned windowFramebuffer) {
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(screenSize_) * scale_)), glm::ivec2(1));
    const bool scaled = sceneSize != screenSize_;
    if (scaled) gpu_->scene.resize(sceneSize);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? gpu_->scene.framebuffer() : windowFramebuffer);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    if (scene_.cameras.members().empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scene_.grid.catchUp(world_, staticMoves_, MeshLibrary::of(world_));
    gpu_->scenePass.draw(scene_, MeshLibrary::of(world_), quality(), sceneSize, gpu_->textures, stats_);
    if (scaled) blit(gpu_->scene.framebuffer(), sceneSize, windowFramebuffer, screenSize_, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
    if (const UiDrawList* ui = world_.service<UiDrawList>()) gpu_->uiPass.draw(*ui, screenSize_, gpu_->textures, stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::waitForGpu() const {
    if (gpu_) glFinish();
}

PixelImage Renderer::readPixels() {
    PixelImage image;
    if (!gpu()) return image;
    const RenderStats kept = stats_;
    gpu_->capture.resize(screenSize_);
    fillQueue();
    // The software renderer can hand back the target's older pixels unless the window's frame is
    // finished before the target is drawn again.
    glFinish();
    drawFrame(gpu_->capture.framebuffer());
    stats_ = kept;
    image.width = screenSize_.x;
    image.height = screenSize_.y;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->capture.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen is opaque whatever alpha a clear colour or a blend left behind.
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) image.rgba[alpha] = 255;
    return image;
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (!gpu()) {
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
