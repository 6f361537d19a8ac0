#pragma once
// Draws each enabled camera's 3D view: at the highest level the sun's shadow map, then opaque meshes
// front to back (meshes sharing a mesh and a
// texture share one instanced draw), blob shadows, the sky where nothing else was drawn, blended
// meshes back to front, the queued lines, then additive meshes.
#include "engine/render/draw_queue.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sky_pass.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quarn {

class Camera;
class RenderSettings;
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
    void draw(const RenderScene& scene, const MeshLibrary& library, const QualityLevel& quality, glm::ivec2 targetSize,
              TextureCache& textures, RenderStats& stats);

private:
    struct Item {
        float depth;
        MeshId mesh;
        int level;  // the mesh's detail level drawn
        const Texture* texture;
        bool sunShadowed;  // reaches into the sun's shadow map, so it may lie in a shadow
        InstanceData instance;
    };
    // Consecutive items of one mesh and texture: one instanced draw.
    struct Run {
        std::size_t first, count;
    };
    struct View {
        glm::vec3 eye, forward;
        glm::mat4 viewProjection;
        float farthest;     // draw distance, or full fog when that is nearer
        float focalPixels;  // pixels across one metre seen one metre away
        float height;       // of the viewport, pixels
        int detail;         // the quality level's mesh detail up close
    };
    // kCasters: the opaque items that reach the sun's shadow map, drawn into it.
    enum Group { kOpaque, kShadows, kAlpha, kAdditive, kCasters, kGroups };
    // An instance as the GPU reads it: the model matrix's top three rows, colours in bytes.
    struct GpuInstance {
        glm::vec4 rows[3];
        std::uint8_t colour[4], emissive[4];
        static GpuInstance of(const InstanceData& data);
    };
    struct Shading {
        Shading(bool textured, bool shadowed);
        GlProgram program;
        GLint viewProjection, cameraPosition, cameraForward, lightDirection, lightColour, ambient, fogOn, fogColour,
            fogRange, shadowMatrix;
    };

    void drawCamera(const Camera& camera, const RenderScene& scene, const QualityLevel& quality,
                    glm::ivec2 targetSize, TextureCache& textures, RenderStats& stats);
    void collect(const RenderScene& scene, const Camera& camera, const View& view, const QualityLevel& quality);
    // Adds the instance unless it is outside the view or too small to see, at a detail fitting its size.
    void consider(Group group, const View& view, const std::array<glm::vec4, 6>& planes, MeshId mesh,
                  const Texture* texture, const InstanceData& instance);
    void order();
    void upload();
    void drawGroup(Group group, TextureCache& textures, RenderStats& stats, bool shadowed);
    void drawShadowMap(RenderStats& stats);
    void bindInstances(std::size_t first);
    void drawLines(const std::vector<QueuedLine>& lines, const View& view, RenderStats& stats);
    void setUniforms(Shading& shading, const RenderSettings& settings, glm::vec3 towardsLight, glm::vec3 lightColour,
                     const View& view, glm::vec2 fogRange, const glm::mat4& shadowMatrix);

    Shading shadings_[2][2];  // [sun shadows][textured]
    std::unique_ptr<ShadowPass> shadow_;  // made when a level first asks for shadow maps
    bool castingShadows_ = false;         // this view draws a shadow map, so opaque items may be casters
    SkyPass sky_;
    MeshCache meshes_;
    const MeshLibrary* library_ = nullptr;
    GLuint instanceBuffer_ = 0;
    std::vector<Item> items_[kGroups];
    std::vector<Run> runs_[kGroups];
    std::size_t firstInstance_[kGroups] = {};
    std::vector<GpuInstance> staging_;
    MeshId blobMesh_;
    GpuMesh lineMesh_;
    MeshData lineData_;
    std::size_t lineInstance_ = 0;  // an unlit identity instance in the uploaded buffer
};

}  // namespace quarn
