/*
 * Turns a scene into instanced draws, one camera after another, in the framebuffer bound by the
 * caller. For each camera the visible meshes are gathered into groups of items, sorted and cut
 * into runs, then copied into one instance buffer that every draw of that camera reads. The item
 * lists, the runs and the buffer must agree on order, so gathering, sorting and uploading come
 * before any drawing, and nothing may reorder the items afterwards. The shadow volume is fitted
 * before gathering, because gathering asks which meshes reach it, and its map is drawn before the
 * opaque meshes that sample it.
 */
#include "engine/render/scene_pass.h"

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_level.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace quarn {

namespace {

// Lighting is worked out once per vertex and held flat across each face, so a pixel costs little
// more than its fog; the normal matrix is the model matrix's cofactor matrix, right for any scale.
// Instances carry three rows of their model matrix and bytes for colour and glow (glow's alpha byte
// set: unlit). The textured variant adds texture coordinates; the plain one saves interpolating them.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform bool uFogOn;
uniform vec2 uFogRange;  // start, 1 / (end - start)
flat out vec4 vColour;
out float vFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
flat out vec3 vSunlit;
out vec3 vShadow;
#endif
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    vec3 normal = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    vec4 base = aColour * iColour;
    bool unlit = iEmissive.w > 0.5;
    vec3 sunlight = unlit ? vec3(0.0) : uLightColour * max(dot(normal, uLightDirection), 0.0);
    vec3 ambient = unlit ? vec3(1.0) : uAmbient;
#ifdef SHADOWED
    vColour = vec4(base.rgb * ambient + iEmissive.rgb, base.a);
    vSunlit = base.rgb * sunlight;
    vShadow = (uShadowMatrix * world).xyz;
#else
    vColour = vec4(base.rgb * (ambient + sunlight) + iEmissive.rgb, base.a);
#endif
    // The fog's share grows in step with the depth along the view, so worked out here it
    // interpolates to what each pixel would find; only the clamp is left to the pixels.
    float depth = dot(world.xyz - uCameraPosition, uCameraForward);
    vFog = uFogOn ? (depth - uFogRange.x) * uFogRange.y : 0.0;
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The glow is already in vColour, so a texture tints it too, and fog is mixed in last so it covers
// both. The shadow map stores float depths, for which GL does not clamp the reference: min() keeps
// a point past the map's far plane, say at 1.2, from failing against the cleared depth 1.0 and
// turning dark.
const char* kFragmentShader = R"(
flat in vec4 vColour;
in float vFog;
uniform vec3 uFogColour;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
flat in vec3 vSunlit;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
out vec4 fragColour;
void main() {
    vec4 colour = vColour;
#ifdef SHADOWED
    colour.rgb += vSunlit * texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
#endif
#ifdef TEXTURED
    colour *= texture(uTexture, vUv);
#endif
    colour.rgb = mix(colour.rgb, uFogColour, clamp(vFog, 0.0, 1.0));
    fragColour = colour;
}
)";

// GLSL wants #version before anything else, so it is added here ahead of the defines and the
// sources above must not carry their own.
std::string variant(bool textured, bool shadowed, const char* source) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + (shadowed ? "#define SHADOWED\n" : "") + source;
}

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Planes of the view volume (inside: dot(plane.xyz, p) + plane.w >= 0), from the combined matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm indexes by column first, so a row is picked across the four columns. A clip-space point
    // is inside when -w <= x <= w, which is row 3 plus or minus row 0 dotted with the point;
    // likewise for y and z.
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make the dot product a distance in world units, which sphereVisible compares
    // with a radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// Rejects only spheres wholly behind one plane, so one near a corner of the volume may pass while
// out of view; that costs a draw but loses nothing visible.
bool sphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    return std::all_of(planes.begin(), planes.end(),
                       [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), centre) + p.w >= -radius; });
}

// The columns' lengths are the scales along the mesh's axes: a scale of (1, 3, 2) gives 3, so a
// bounding radius multiplied by it still covers the longest axis.
float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The scene's settings, or the defaults for a scene that has none.
const RenderSettings& settingsOf(const RenderScene& scene) {
    // Static, so the reference handed out stays valid. Where a scene has several settings the last
    // in the list wins.
    static const RenderSettings defaults;
    return scene.settings.members().empty() ? defaults : *scene.settings.members().back();
}

// The default stands for a scene with no light: black colour adds no sunlight, shines keeps the
// shadow map off, and the direction is still a unit vector for the shader.
struct Sun {
    glm::vec3 towards{0, 1, 0};
    glm::vec3 colour{0};
    bool shines = false;
};

// The last light in the list is the sun. Its forward is negated because the shader's dot product
// wants the direction towards the light, not the way its rays travel.
Sun sunOf(const RenderScene& scene) {
    if (scene.lights.members().empty()) return {};
    const DirectionalLight& light = *scene.lights.members().back();
    return {-light.transform().forward(), rgb(light.color) * light.intensity, true};
}

// Metres of ground in front of the camera the sun's shadow map covers.
constexpr float kShadowRange = 70;

// Rounds both edges rather than the size, so cameras side by side meet without gap or overlap: on
// a target 101 wide, the halves meet at pixel 51 and are 51 and 50 wide. Clamping leaves a
// rectangle wholly off the target with no size, which drawCamera skips.
glm::ivec4 viewportOf(const Camera& camera, glm::ivec2 target) {
    const glm::vec2 size(target);
    const glm::ivec2 from = glm::ivec2(glm::round(glm::vec2(camera.rect.x, camera.rect.y) * size));
    const glm::ivec2 to = glm::ivec2(glm::round(glm::vec2(camera.rect.x + camera.rect.z, camera.rect.y + camera.rect.w) * size));
    const glm::ivec2 low = glm::clamp(from, glm::ivec2(0), target), high = glm::clamp(to, glm::ivec2(0), target);
    return {low, high - low};
}

// Everything that must be equal for two items to share one instanced draw: the geometry, the bound
// texture and the shader variant. A new field that changes how an item is drawn belongs here and
// in the sort of order().
bool sameDraw(const auto& a, const auto& b) {
    return a.mesh == b.mesh && a.level == b.level && a.texture == b.texture && a.sunShadowed == b.sunShadowed;
}

// Shares of the view's height a mesh's bounds must cover to keep each step of detail, finest first.
constexpr float kDetailSteps[] = {0.15f, 0.05f, 0.015f};
// Meshes whose bounds cover less than this many pixels across are not drawn at all.
constexpr float kSmallestPixels = 2.5f;

// Clamps first, since a value above 255 would wrap when narrowed: 0.5 becomes 128 and 1.7 becomes
// 255.
std::uint8_t toByte(float channel) { return std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

// glm stores columns, so the transpose makes each vec4 a row. The fourth row of a model matrix is
// (0, 0, 0, 1), which the shaders put back themselves.
ScenePass::GpuInstance ScenePass::GpuInstance::of(const InstanceData& data) {
    GpuInstance out;
    const glm::mat4 rows = glm::transpose(data.model);
    for (int i = 0; i < 3; ++i) out.rows[i] = rows[i];
    for (int i = 0; i < 4; ++i) out.colour[i] = toByte(data.colour[i]), out.emissive[i] = toByte(data.emissive[i]);
    return out;
}

// Compiles one variant and keeps its uniform locations. The plain variants have no shadow matrix,
// so setUniforms checks that location before using it.
ScenePass::Shading::Shading(bool textured, bool shadowed)
    : program(variant(textured, shadowed, kVertexShader).c_str(), variant(textured, shadowed, kFragmentShader).c_str()) {
    viewProjection = program.uniform("uViewProjection");
    cameraPosition = program.uniform("uCameraPosition");
    cameraForward = program.uniform("uCameraForward");
    lightDirection = program.uniform("uLightDirection");
    lightColour = program.uniform("uLightColour");
    ambient = program.uniform("uAmbient");
    fogOn = program.uniform("uFogOn");
    fogColour = program.uniform("uFogColour");
    fogRange = program.uniform("uFogRange");
    shadowMatrix = program.uniform("uShadowMatrix");
    program.use();
    // Sampler units stay with the program, so once is enough, but the program must be in use. The
    // units must match where drawGroup (0) and drawShadowMap (1) bind, and differ from each other
    // because GL refuses a draw whose samplers of different types share a unit.
    glUniform1i(program.uniform("uTexture"), 0);
    glUniform1i(program.uniform("uShadowMap"), 1);
}

// The nesting is [shadowed][textured], the order drawGroup indexes by. Compiling needs a current
// GL context.
ScenePass::ScenePass()
    : shadings_{{Shading(false, false), Shading(true, false)}, {Shading(false, true), Shading(true, true)}} {
    glGenBuffers(1, &instanceBuffer_);
}

ScenePass::~ScenePass() {
    glDeleteBuffers(1, &instanceBuffer_);
    releaseMesh(lineMesh_);
}

void ScenePass::draw(const RenderScene& scene, const MeshLibrary& library, const QualityLevel& quality,
                     glm::ivec2 targetSize, TextureCache& textures, RenderStats& stats) {
    // Borrowed, not owned: collect and the drawing methods read it, so the library must outlive
    // this call.
    library_ = &library;
    // When the id tests false, collect leaves out the blob shadows.
    blobMesh_ = library.find("disc");
    std::vector<Camera*> cameras = scene.cameras.members();
    // Lower depths are drawn first, so higher ones land on top; the stable sort keeps cameras of
    // equal depth in list order. Sorting a local vector leaves the scene's own list alone.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise, against GL's default; a mesh wound the other way would show only
    // its inner side.
    glFrontFace(GL_CW);
    for (Camera* camera : cameras) drawCamera(*camera, scene, quality, targetSize, textures, stats);
    // Returns this state to GL's defaults, so whatever draws next does not inherit depth tests,
    // culling or blending.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::drawCamera(const Camera& camera, const RenderScene& scene, const QualityLevel& quality,
                           glm::ivec2 targetSize, TextureCache& textures, RenderStats& stats) {
    const glm::ivec4 viewport = viewportOf(camera, targetSize);
    // An empty viewport would draw nothing, and a height of zero would divide by zero in the
    // aspect ratio below.
    if (viewport.z <= 0 || viewport.w <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear ignores the viewport but obeys the scissor, which therefore keeps the clear from
    // wiping other cameras' parts of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    const RenderSettings& settings = settingsOf(scene);
    // With fog on, the sky's horizon takes the fog's colour, so fully fogged meshes melt into it.
    const Color horizon = settings.fog ? settings.fogColor : settings.horizonColor;
    // Depth keeps the colours of earlier cameras and draws over them; a flag matching neither
    // branch keeps their depths as well.
    if (camera.clearFlags == CameraClear::SolidColor || camera.clearFlags == CameraClear::Sky) {
        const Color& c = camera.clearFlags == CameraClear::Sky ? horizon : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const float fogStart = settings.fogStartDistance * quality.fogDistanceScale;
    // Keeps the end past the start even when the settings make them equal or swap them, because
    // the reciprocal of their difference is taken below.
    const float fogEnd = std::max(settings.fogEndDistance * quality.fogDistanceScale, fogStart + 1e-3f);
    const float aspect = float(viewport.z) / float(viewport.w);
    // The values follow the order of View's fields. Focal pixels come from the vertical field of
    // view: a viewport 1080 high at 90 degrees gives 1080 / (2 * tan 45) = 540 pixels for one
    // metre seen from one metre away.
    View view{camera.transform().position(),
              camera.transform().forward(),
              camera.projectionMatrix(aspect) * camera.viewMatrix(),
              settings.fog ? std::min(quality.drawDistance, fogEnd) : quality.drawDistance,
              float(viewport.w) / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
              float(viewport.w),
              quality.meshDetail};
    const Sun sun = sunOf(scene);
    const bool shadowed = quality.shadows == ShadowQuality::Map && sun.shines;
    glm::mat4 shadowMatrix(1);
    if (shadowed) {
        if (!shadow_) shadow_ = std::make_unique<ShadowPass>();
        // Must run before collect, since consider asks reaches() about the volume fitted here, and
        // drawShadowMap draws with the same fit.
        shadowMatrix = shadow_->fit(sun.towards, view.eye, view.forward, kShadowRange);
    }
    castingShadows_ = shadowed;
    collect(scene, camera, view, quality);
    order();
    upload();
    if (shadowed) drawShadowMap(stats);
    // With fog from 20 to 120 this is (20, 0.01), so a depth of 70 gets (70 - 20) * 0.01 = 0.5 of
    // the fog's colour.
    const glm::vec2 fogRange(fogStart, 1.0f / (fogEnd - fogStart));
    // All four programs are set for every camera: uniforms belong to a program, and the additive
    // step below leaves a black fog colour in two of them that the next camera must not inherit.
    for (auto& pair : shadings_)
        for (Shading& shading : pair) setUniforms(shading, settings, sun.towards, sun.colour, view, fogRange, shadowMatrix);
    glActiveTexture(GL_TEXTURE0);
    drawGroup(kOpaque, textures, stats, shadowed);

    // Blended surfaces test depth but do not write it, otherwise a near one would hide those drawn
    // after it instead of mixing with them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour's factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blob shadows slightly towards the eye, so a disc lying on the ground does not
    // flicker against it.
    glPolygonOffset(-1, -4);
    drawGroup(kShadows, textures, stats, false);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Comes after the opaque meshes and before the alpha ones: those leave no depth behind, so a
    // sky drawn later would paint over them.
    if (camera.clearFlags == CameraClear::Sky) {
        sky_.draw(view.viewProjection, view.eye, rgb(horizon), rgb(settings.skyColor), stats);
    }

    drawGroup(kAlpha, textures, stats, false);
    drawLines(scene.queue.lines, view, stats);
    // Light added in the fog fades to nothing rather than to the fog colour.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Row 0 holds the two variants without shadows, the only ones drawGroup picks when its last
    // argument is false.
    for (Shading& shading : shadings_[0]) {
        shading.program.use();
        glUniform3f(shading.fogColour, 0, 0, 0);
    }
    drawGroup(kAdditive, textures, stats, false);
    // The next camera's depth clear obeys the mask, so writing has to be on again.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::setUniforms(Shading& shading, const RenderSettings& settings, glm::vec3 towardsLight, glm::vec3 lightColour,
                            const View& view, glm::vec2 fogRange, const glm::mat4& shadowMatrix) {
    // glUniform calls act on the program in use, so this must come first.
    shading.program.use();
    glUniformMatrix4fv(shading.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(shading.cameraPosition, 1, glm::value_ptr(view.eye));
    glUniform3fv(shading.cameraForward, 1, glm::value_ptr(view.forward));
    glUniform3fv(shading.lightDirection, 1, glm::value_ptr(towardsLight));
    glUniform3fv(shading.lightColour, 1, glm::value_ptr(lightColour));
    // The temporary from rgb() lives until the end of the full statement, so the pointer into it
    // holds for the call.
    glUniform3fv(shading.ambient, 1, glm::value_ptr(rgb(settings.ambientLight)));
    glUniform1i(shading.fogOn, settings.fog ? 1 : 0);
    glUniform3fv(shading.fogColour, 1, glm::value_ptr(rgb(settings.fogColor)));
    glUniform2fv(shading.fogRange, 1, glm::value_ptr(fogRange));
    if (shading.shadowMatrix >= 0) glUniformMatrix4fv(shading.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
}

// The opaque meshes in the view that reach the map's volume cast the shadows (what lies outside the
// view rarely throws a shadow into it; what lies beyond the map's square cannot).
void ScenePass::drawShadowMap(RenderStats& stats) {
    // begin() changes both the framebuffer and the viewport, so they are read back from GL here
    // and handed to end() to restore.
    GLint framebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    shadow_->begin();
    // Casters were cut into runs by the same rule as the rest, so one mesh with two textures takes
    // two draws even though no texture is read.
    for (const Run& run : runs_[kCasters]) {
        const Item& item = items_[kCasters][run.first];
        const GpuMesh& mesh = meshes_.get(*library_, item.mesh, item.level);
        glBindVertexArray(mesh.vertexArray);
        bindInstances(firstInstance_[kCasters] + run.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(run.count));
        ++stats.shadowDrawCalls;
    }
    glBindVertexArray(0);
    shadow_->end(framebuffer, viewport);
    // The map stays on unit 1 for the opaque draws. Unit 0 is made active again because drawGroup
    // binds its textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_->depthTexture());
    glActiveTexture(GL_TEXTURE0);
}

void ScenePass::collect(const RenderScene& scene, const Camera& camera, const View& view, const QualityLevel& quality) {
    // Clearing keeps the vectors' storage, so later cameras and frames seldom allocate.
    for (auto& items : items_) items.clear();
    const auto planes = frustumPlanes(view.viewProjection);
    const auto seenByCamera = [&](const GameObject& object) {
        // Layer n is bit n of the mask, so layer 3 needs the bit of value 8. The range check comes
        // first because shifting by a negative or too large amount is undefined.
        return object.layer >= 0 && object.layer <= 31 && ((camera.cullingMask >> object.layer) & 1);
    };
    const auto groupOf = [](Blend blend) { return blend == Blend::Opaque ? kOpaque : blend == Blend::Alpha ? kAlpha : kAdditive; };
    scene.grid.visit(planes, view.eye, view.farthest, [&](MeshRenderer& renderer) {
        if (!seenByCamera(renderer.gameObject())) return;
        const MeshId mesh = renderer.meshId(*library_);
        if (!mesh) return;
        consider(groupOf(renderer.effectiveBlend()), view, planes, mesh, renderer.texture.get(),
                 InstanceData::of(renderer.transform().localToWorldMatrix(), renderer.material()));
    });
    const glm::mat3 cameraTurn = glm::mat3_cast(camera.transform().rotation());
    // Queued instances have no layer, so the culling mask does not apply and every camera
    // considers them.
    for (const QueuedInstance& queued : scene.queue.instances) {
        if (!queued.mesh) continue;
        InstanceData instance = queued.instance;
        if (queued.facesCamera) {
            // Widening a mat3 to a mat4 zeroes the translation, so it is saved and put back. The
            // instance's own turn and scale apply before the camera's, so a spin set on it
            // survives.
            const glm::vec4 place = instance.model[3];
            instance.model = glm::mat4(cameraTurn * glm::mat3(instance.model));
            instance.model[3] = place;
        }
        consider(groupOf(queued.blend), view, planes, queued.mesh, queued.texture, instance);
    }
    if (quality.shadows == ShadowQuality::Blob && blobMesh_) {
        for (BlobShadow* shadow : scene.blobShadows.members()) {
            if (!seenByCamera(shadow->gameObject())) continue;
            glm::mat4 model(1);
            // Scaled by the diameter in x and z, so a radius of 1.5 gives 3. The object's rotation
            // is not used, which keeps the shadow level when the object tilts.
            model[0][0] = model[2][2] = shadow->radius * 2;
            model[3] = glm::vec4(shadow->transform().position() + glm::vec3(0, shadow->height, 0), 1);
            // Black with the darkness as its alpha, so blending can only darken what lies beneath.
            const Material dark{{0, 0, 0, shadow->darkness}, Blend::Alpha, true, {0, 0, 0, 1}};
            consider(kShadows, view, planes, blobMesh_, nullptr, InstanceData::of(model, dark));
        }
    }
}

void ScenePass::consider(Group group, const View& view, const std::array<glm::vec4, 6>& planes, MeshId mesh,
                         const Texture* texture, const InstanceData& instance) {
    const MeshBounds& bounds = library_->bounds(mesh);
    // Bounds are tested as a world-space sphere; distance minus radius measures to its nearest
    // point, so a large mesh stays until all of it is past the limit.
    const glm::vec3 centre(instance.model * glm::vec4(bounds.centre, 1));
    const float scale = largestScale(instance.model);
    const float radius = bounds.radius * scale;
    if (!sphereVisible(planes, centre, radius) || glm::distance(centre, view.eye) - radius > view.farthest) return;
    const float depth = glm::dot(centre - view.eye, view.forward);
    // The sphere's diameter in pixels: radius 0.5 at depth 10 with 540 focal pixels covers 2 * 0.5
    // * 540 / 10 = 54. Once the depth is within the radius the division would blow up or turn
    // negative, so the mesh counts as filling the view.
    const float pixels = depth > radius ? 2 * radius * view.focalPixels / depth : view.height;
    if (pixels < kSmallestPixels) return;
    // The detail follows how large the mesh's round shapes can appear, at the nearest a shape of
    // theirs may lie, not the size of the whole mesh.
    const float roundRadius = library_->detailRadius(mesh) * scale;
    // A round shape inside the bounds can sit at most radius - roundRadius nearer than the centre.
    // With radius 2, round radius 0.25 and depth 10 that is 8.25, or about 33 pixels at 540 focal
    // pixels.
    const float nearest = depth - (radius - roundRadius);
    const float roundPixels = nearest > roundRadius ? 2 * roundRadius * view.focalPixels / nearest : view.height;
    int level = view.detail;
    // Each threshold missed costs one level. In a view 1080 high they are 162, 54 and 16.2 pixels,
    // so 33 pixels misses two and a detail of 3 falls to 1.
    for (float step : kDetailSteps) level -= roundPixels < step * view.height ? 1 : 0;
    // What lies wholly outside the map's volume is in full sun: it draws with the cheaper shading.
    const bool inMap = group == kOpaque && castingShadows_ && shadow_->reaches(centre, radius);
    // Coarse quality can lose more steps than it has, so the level is held at 0 or above.
    items_[group].push_back({depth, mesh, library_->level(mesh, std::max(level, 0)), texture, inMap, instance});
    // The caster copies the level chosen for the camera, so a shadow has the same outline as the
    // mesh that throws it.
    if (inMap) items_[kCasters].push_back(items_[group].back());
}

// Opaque draws go nearest first so hidden pixels fail the depth test before they are shaded; alpha
// ones farthest first so each mixes over what lies behind it. Additive light needs no order.
void ScenePass::order() {
    // Compares what splits a draw first and depth last, which puts items that can share a draw
    // side by side and makes the first of each run its nearest.
    const auto byDraw = [](const Item& a, const Item& b) {
        if (a.mesh.index != b.mesh.index) return a.mesh.index < b.mesh.index;
        if (a.level != b.level) return a.level < b.level;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.sunShadowed != b.sunShadowed) return a.sunShadowed < b.sunShadowed;
        return a.depth < b.depth;
    };
    for (Group group : {kOpaque, kShadows, kAdditive, kCasters}) std::sort(items_[group].begin(), items_[group].end(), byDraw);
    // Here depth outranks sharing, so only neighbours merge: meshes A, A, B, A from far to near
    // make three runs. The stable sort keeps equal depths in the order collected.
    std::stable_sort(items_[kAlpha].begin(), items_[kAlpha].end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (int group = 0; group < kGroups; ++group) {
        std::vector<Run>& runs = runs_[group];
        const std::vector<Item>& items = items_[group];
        runs.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (runs.empty() || !sameDraw(items[runs.back().first], items[i])) runs.push_back({i, 0});
            ++runs.back().count;
        }
    }
    // Whole opaque draws go nearest first too, by their nearest member.
    std::sort(runs_[kOpaque].begin(), runs_[kOpaque].end(), [&](const Run& a, const Run& b) {
        return items_[kOpaque][a.first].depth < items_[kOpaque][b.first].depth;
    });
}

// Lays the groups end to end in their sorted order, so an item's place in the buffer is its
// group's start plus its index: after 10 opaque items and 2 shadows, the alpha group starts at 12.
void ScenePass::upload() {
    staging_.clear();
    for (int group = 0; group < kGroups; ++group) {
        firstInstance_[group] = staging_.size();
        for (const Item& item : items_[group]) staging_.push_back(GpuInstance::of(item.instance));
    }
    lineInstance_ = staging_.size();
    // White, without glow and marked unlit, for drawLines, whose vertices already hold world
    // positions and final colours.
    staging_.push_back(GpuInstance::of({glm::mat4(1), glm::vec4(1), glm::vec4(0, 0, 0, 1)}));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Gives the buffer new storage each time, so draws already issued for an earlier camera keep
    // the data they were given.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(GpuInstance)), staging_.data(), GL_STREAM_DRAW);
}

void ScenePass::drawGroup(Group group, TextureCache& textures, RenderStats& stats, bool shadowed) {
    for (const Run& run : runs_[group]) {
        const Item& item = items_[group][run.first];
        const GpuMesh& mesh = meshes_.get(*library_, item.mesh, item.level);
        glBindVertexArray(mesh.vertexArray);
        bindInstances(firstInstance_[group] + run.first);
        // A false `shadowed` forces row 0, as the blended groups need; when it is true, items
        // outside the map's volume still take the cheaper row.
        shadings_[shadowed && item.sunShadowed][item.texture != nullptr].program.use();
        if (item.texture) glBindTexture(GL_TEXTURE_2D, textures.get(*item.texture));
        const auto count = static_cast<GLsizei>(run.count);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        // Counts triangles over all instances: 36 indices drawn 10 times add 12 * 10 = 120.
        stats.triangles += mesh.indexCount / 3 * count;
    }
    glBindVertexArray(0);
}

// Points the bound vertex array's per-instance attributes at the uploaded instances from `first`.
void ScenePass::bindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = first * sizeof(GpuInstance);
    const auto attribute = [&](GLuint location, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so 255 reads as 1.0 in the shader and undoes toByte; the float
        // rows pass through unchanged.
        glVertexAttribPointer(location, 4, type, type == GL_UNSIGNED_BYTE, sizeof(GpuInstance), reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    // Locations 4 to 8 must match the layout in kVertexShader, and 4 to 6 also the shadow pass's
    // shader.
    for (GLuint row = 0; row < 3; ++row) attribute(4 + row, GL_FLOAT, offsetof(GpuInstance, rows) + row * sizeof(glm::vec4));
    attribute(7, GL_UNSIGNED_BYTE, offsetof(GpuInstance, colour));
    attribute(8, GL_UNSIGNED_BYTE, offsetof(GpuInstance, emissive));
}

// Every line becomes a ribbon of quads, each turned about its segment to face the eye, all in one draw.
void ScenePass::drawLines(const std::vector<QueuedLine>& lines, const View& view, RenderStats& stats) {
    if (lines.empty()) return;
    lineData_.vertices.clear();
    lineData_.indices.clear();
    for (const QueuedLine& line : lines) {
        // Written as i + 1 < size because size() - 1 would wrap round for an empty line; a single
        // point draws nothing.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const glm::vec3 a = line.points[i], b = line.points[i + 1];
            const glm::vec3 across = glm::cross(b - a, view.eye - (a + b) * 0.5f);
            const float length = glm::length(across);
            // The cross product vanishes when the two points coincide or the segment points
            // straight at the eye. The negated test also skips NaN, which would fail any
            // comparison.
            if (!(length > 1e-9f)) continue;
            const glm::vec3 side = across / length * (line.width * 0.5f);
            // Indices count from this segment's first corner: the second quad starts at 4 and adds
            // 4, 5, 6 and 4, 6, 7.
            const auto base = std::uint32_t(lineData_.vertices.size());
            for (const glm::vec3 p : {a - side, a + side, b + side, b - side})
                lineData_.vertices.push_back({p, glm::vec3(0, 1, 0), line.colour, {}});
            lineData_.indices.insert(lineData_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (lineData_.indices.empty()) return;
    uploadMesh(lineMesh_, lineData_);
    // The ribbon has no back to hide, so it is drawn whichever way its quads wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(lineMesh_.vertexArray);
    bindInstances(lineInstance_);
    shadings_[0][0].program.use();
    glDrawElementsInstanced(GL_TRIANGLES, lineMesh_.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += lineMesh_.indexCount / 3;
}

}  // namespace quarn
