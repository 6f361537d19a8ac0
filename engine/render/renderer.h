#pragma once
// The renderer service: in its render stage it draws every enabled camera's view of the mesh
// renderers and the queued draws (lit by the scene's directional light, ambient light, fog and
// sky), then the UI draw list. At full resolution it draws straight into the window; a resolution
// scale below 1 draws the 3D views smaller and stretches them over the window. Without an OpenGL
// backend (headless runs) it draws nothing but keeps its state, so the quality level and the
// component rosters work the same.
#include "engine/core/event.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"
#include "engine/render/culling_grid.h"
#include "engine/render/draw_queue.h"
#include "engine/render/pixel_image.h"
#include "engine/render/quality_level.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace quarn {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshLibrary;
class MeshRenderer;
class RenderSettings;

struct RenderScene {
    Roster<MeshRenderer> meshes;
    CullingGrid grid;  // the same meshes, filed by where they are for the views
    Roster<Camera> cameras;
    Roster<DirectionalLight> lights;
    Roster<RenderSettings> settings;
    Roster<BlobShadow> blobShadows;
    DrawQueue queue;  // emptied as each frame begins; filled during it and by beforeDraw's handlers
};

struct RenderStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;  // into the sun's shadow map, on top of drawCalls
    int instances = 0;  // meshes drawn, over all cameras
    int triangles = 0;
};

enum class RenderBackend { None, OpenGL };

class Renderer : public FrameStage {
public:
    // OpenGL needs a 3.3 core context current on this thread (a Window) and fails loudly without one.
    Renderer(World& world, RenderBackend backend, glm::ivec2 screenSize = {1280, 720});
    ~Renderer() override;

    RenderBackend backend() const { return backend_; }
    void setScreenSize(glm::ivec2 size);
    glm::ivec2 screenSize() const { return screenSize_; }

    // Clamped to the levels there are; takes effect from the next frame drawn.
    void setQualityLevel(int level);
    int qualityLevel() const { return qualityLevel_; }
    const QualityLevel& quality() const;
    // The scale the 3D views draw at now: the level's, or less while the automatic scale holds the
    // frame rate.
    float resolutionScale() const { return scale_; }

    RenderScene& scene() { return scene_; }
    const RenderStats& lastFrameStats() const { return stats_; }

    // Runs as each frame's drawing starts, backend or not: systems fill the queue here.
    Event<DrawQueue&> beforeDraw;

    // The current frame, UI included, drawn again offscreen (empty without a backend).
    PixelImage readPixels();
    // Writes that frame as a PNG; false with one error line in the world's log.
    bool saveScreenshot(const std::string& path);

    // Blocks until the GPU has finished everything drawn so far (offscreen swaps do not wait, so
    // frame-time measurements call this).
    void waitForGpu() const;

    void beginFrame() override;
    Stage stage() const override { return Stage::Drawing; }
    void render() override;

private:
    struct Gpu;
    // Null without a backend; made on first use otherwise.
    Gpu* gpu();
    void drawFrame(unsigned windowFramebuffer);
    void adaptScale();
    // beforeDraw's handlers fill the queue once a frame, whether a capture or the frame's drawing
    // comes first (a capture made before the frame is drawn would otherwise miss the queued draws).
    void fillQueue();

    World& world_;
    RenderBackend backend_;
    glm::ivec2 screenSize_;
    int qualityLevel_;
    float scale_ = 1;
    int slowFrames_ = 0, fastFrames_ = 0;
    RenderScene scene_;
    StaticMoveLog::Reader staticMoves_ = 0;
    bool queueFilled_ = false;
    RenderStats stats_;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace quarn
