#pragma once
// Draws each enabled camera's 3D view: mesh renderers grouped by mesh and texture, one instanced
// draw per group, opaque groups first, then the blended ones over them.
#include "engine/render/gl_program.h"
#include "engine/render/mesh_cache.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace quarn {

class Camera;
struct QualityLevel;
struct RenderScene;
struct RenderStats;
struct Texture;
class TextureCache;

class ScenePass {
public:
    ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    // Draws into the framebuffer bound now, which is targetSize pixels large.
    void draw(const RenderScene& scene, const QualityLevel& quality, glm::ivec2 targetSize,
              TextureCache& textures, RenderStats& stats);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
    };
    struct BatchKey {
        bool blended;
        MeshKind mesh;
        std::uint32_t texture;
        auto operator<=>(const BatchKey&) const = default;
    };
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<Instance> instances;
        std::size_t first = 0;  // in the uploaded instance buffer
    };
    struct Fog {
        bool on = false;
        float start = 0, end = 0;
    };

    void drawCamera(const Camera& camera, const RenderScene& scene, const QualityLevel& quality,
                    glm::ivec2 targetSize, TextureCache& textures, RenderStats& stats);
    void collect(const RenderScene& scene, const Camera& camera, const glm::mat4& viewProjection,
                 const Fog& fog, int detail);
    void upload();
    void drawBatches(bool blended, int detail, TextureCache& textures, RenderStats& stats);
    void setLighting(const RenderScene& scene, const Camera& camera, const Fog& fog);

    GlProgram program_;
    GLint viewProjection_, cameraPosition_, lightDirection_, lightColour_, ambient_, fogOn_, fogColour_,
        fogRange_, texture_;
    MeshCache meshes_;
    GLuint instanceBuffer_ = 0;
    std::map<BatchKey, Batch> batches_;
    std::vector<Instance> staging_;
};

}  // namespace quarn
