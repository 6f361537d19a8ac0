#pragma once
// The renderer service: in its render stage it draws every enabled camera's view of the mesh
// renderers (lit by the scene's directional light, ambient light and fog), then the UI draw list,
// and keeps the frame for screenshots. Without an OpenGL backend (headless runs) it draws nothing
// but keeps its state, so the quality level and the component rosters work the same.
#include "engine/core/world.h"
#include "engine/render/pixel_image.h"
#include "engine/render/quality_level.h"
#include "engine/core/roster.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace quarn {

class MeshRenderer;
class Camera;
class DirectionalLight;
class RenderSettings;

struct RenderScene {
    Roster<MeshRenderer> meshes;
    Roster<Camera> cameras;
    Roster<DirectionalLight> lights;
    Roster<RenderSettings> settings;
};

struct RenderStats {
    int drawCalls = 0;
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

    RenderScene& scene() { return scene_; }
    const RenderStats& lastFrameStats() const { return stats_; }

    // The last frame drawn, UI included (empty before the first frame or without a backend).
    PixelImage readPixels() const;
    // Writes the last frame as a PNG; false with one error line in the world's log.
    bool saveScreenshot(const std::string& path);

    // Blocks until the GPU has finished everything drawn so far (offscreen swaps do not wait, so
    // frame-time measurements call this).
    void waitForGpu() const;

    Stage stage() const override { return Stage::Drawing; }
    void render() override;

private:
    struct Gpu;
    World& world_;
    RenderBackend backend_;
    glm::ivec2 screenSize_;
    int qualityLevel_;
    RenderScene scene_;
    RenderStats stats_;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace quarn
