#include "engine/render/scene_pass.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_level.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

namespace quarn {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColour = iColour;
    gl_Position = uViewProjection * world;
}
)";

// Flat shading: the face normal comes from the screen-space derivatives of the world position, so
// meshes need no normals and any scale shades right. It is turned towards the viewer because only
// front faces survive culling.
const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform bool uFogOn;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(normal, uCameraPosition - vWorld) < 0.0) normal = -normal;
    vec4 base = vColour * texture(uTexture, vUv);
    vec3 lit = base.rgb * (uAmbient + uLightColour * max(dot(normal, uLightDirection), 0.0));
    if (uFogOn) {
        float distanceToCamera = distance(vWorld, uCameraPosition);
        float clear = clamp((uFogRange.y - distanceToCamera) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        lit = mix(uFogColour, lit, clear);
    }
    fragColour = vec4(lit, base.a);
}
)";

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0), from the combined matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    return std::all_of(planes.begin(), planes.end(),
                       [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), centre) + p.w >= -radius; });
}

float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The scene's settings, or the defaults for a scene that has none.
const RenderSettings& settingsOf(const RenderScene& scene) {
    static const RenderSettings defaults;
    return scene.settings.members().empty() ? defaults : *scene.settings.members().back();
}

glm::ivec4 viewportOf(const Camera& camera, glm::ivec2 target) {
    const glm::vec2 size(target);
    const glm::ivec2 from = glm::ivec2(glm::round(glm::vec2(camera.rect.x, camera.rect.y) * size));
    const glm::ivec2 to = glm::ivec2(glm::round(glm::vec2(camera.rect.x + camera.rect.z, camera.rect.y + camera.rect.w) * size));
    const glm::ivec2 low = glm::clamp(from, glm::ivec2(0), target), high = glm::clamp(to, glm::ivec2(0), target);
    return {low, high - low};
}

}  // namespace

ScenePass::ScenePass() : program_(kVertexShader, kFragmentShader) {
    viewProjection_ = program_.uniform("uViewProjection");
    cameraPosition_ = program_.uniform("uCameraPosition");
    lightDirection_ = program_.uniform("uLightDirection");
    lightColour_ = program_.uniform("uLightColour");
    ambient_ = program_.uniform("uAmbient");
    fogOn_ = program_.uniform("uFogOn");
    fogColour_ = program_.uniform("uFogColour");
    fogRange_ = program_.uniform("uFogRange");
    texture_ = program_.uniform("uTexture");
    glGenBuffers(1, &instanceBuffer_);
}

ScenePass::~ScenePass() { glDeleteBuffers(1, &instanceBuffer_); }

void ScenePass::draw(const RenderScene& scene, const QualityLevel& quality, glm::ivec2 targetSize,
                     TextureCache& textures, RenderStats& stats) {
    std::vector<Camera*> cameras = scene.cameras.members();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (Camera* camera : cameras) drawCamera(*camera, scene, quality, targetSize, textures, stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::drawCamera(const Camera& camera, const RenderScene& scene, const QualityLevel& quality,
                           glm::ivec2 targetSize, TextureCache& textures, RenderStats& stats) {
    const glm::ivec4 viewport = viewportOf(camera, targetSize);
    if (viewport.z <= 0 || viewport.w <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const RenderSettings& settings = settingsOf(scene);
    const Fog fog{settings.fog, settings.fogStartDistance * quality.fogDistanceScale,
                  settings.fogEndDistance * quality.fogDistanceScale};
    const glm::mat4 viewProjection = camera.projectionMatrix(float(viewport.z) / float(viewport.w)) * camera.viewMatrix();
    collect(scene, camera, viewProjection, fog, quality.meshDetail);
    upload();

    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    setLighting(scene, camera, fog);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(texture_, 0);
    drawBatches(false, quality.meshDetail, textures, stats);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(true, quality.meshDetail, textures, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::setLighting(const RenderScene& scene, const Camera& camera, const Fog& fog) {
    const RenderSettings& settings = settingsOf(scene);
    const glm::vec3 ambient = rgb(settings.ambientLight), fogColour = rgb(settings.fogColor);
    glm::vec3 towardsLight(0, 1, 0), lightColour(0);
    if (!scene.lights.members().empty()) {
        const DirectionalLight& light = *scene.lights.members().back();
        towardsLight = -light.transform().forward();
        lightColour = rgb(light.color) * light.intensity;
    }
    const glm::vec3 eye = camera.transform().position();
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(eye));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(towardsLight));
    glUniform3fv(lightColour_, 1, glm::value_ptr(lightColour));
    glUniform3fv(ambient_, 1, glm::value_ptr(ambient));
    glUniform1i(fogOn_, fog.on ? 1 : 0);
    glUniform3fv(fogColour_, 1, glm::value_ptr(fogColour));
    glUniform2f(fogRange_, fog.start, fog.end);
}

void ScenePass::collect(const RenderScene& scene, const Camera& camera, const glm::mat4& viewProjection,
                        const Fog& fog, int detail) {
    // Groups nothing used in the last view (a texture that went away) are forgotten.
    std::erase_if(batches_, [](const auto& entry) { return entry.second.instances.empty(); });
    for (auto& [key, batch] : batches_) batch.instances.clear();
    const auto planes = frustumPlanes(viewProjection);
    const glm::vec3 eye = camera.transform().position();
    for (const MeshRenderer* renderer : scene.meshes.members()) {
        const GameObject& object = renderer->gameObject();
        if (object.layer < 0 || object.layer > 31 || !((camera.cullingMask >> object.layer) & 1)) continue;
        const glm::mat4 model = object.transform().localToWorldMatrix();
        const glm::vec3 centre(model[3]);
        const float radius = meshes_.get(renderer->mesh, detail).boundingRadius * largestScale(model);
        if (!sphereVisible(planes, centre, radius)) continue;
        if (fog.on && glm::distance(centre, eye) - radius > fog.end) continue;
        const Color& c = renderer->color;
        const BatchKey key{c.a < 1.0f, renderer->mesh, renderer->texture ? renderer->texture->id : 0};
        Batch& batch = batches_[key];
        batch.texture = renderer->texture.get();
        batch.instances.push_back({model, {c.r, c.g, c.b, c.a}});
    }
}

void ScenePass::upload() {
    staging_.clear();
    for (auto& [key, batch] : batches_) {
        batch.first = staging_.size();
        staging_.insert(staging_.end(), batch.instances.begin(), batch.instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(Instance)), staging_.data(), GL_STREAM_DRAW);
}

void ScenePass::drawBatches(bool blended, int detail, TextureCache& textures, RenderStats& stats) {
    for (auto& [key, batch] : batches_) {
        if (key.blended != blended || batch.instances.empty()) continue;
        const GpuMesh& mesh = meshes_.get(key.mesh, detail);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t base = batch.first * sizeof(Instance);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, colour)));
        glVertexAttribDivisor(6, 1);
        glBindTexture(GL_TEXTURE_2D, batch.texture ? textures.get(*batch.texture) : textures.white());
        const auto count = static_cast<GLsizei>(batch.instances.size());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        stats.triangles += mesh.indexCount / 3 * count;
    }
    glBindVertexArray(0);
}

}  // namespace quarn
