/*
 * Generates a surface when the component wakes, gives its grid to a heightfield collider and hangs
 * one child object per mesh chunk under the terrain. The height and normal queries read the same
 * stored surface, so they need a rebuild to have run. The names of the meshes put into the world's
 * library are remembered, because both the next rebuild and the component's end have to empty
 * them.
 */
#include "engine/terrain/terrain.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain_mesh.h"
#include "engine/scene/reflection.h"

#include <fmt/format.h>

namespace quarn {

// Only the settings are copied. With the mesh names copied too, destroying one terrain would empty
// the other's meshes; with usedSeed_ left at 0, a copy whose seed is 0 draws its own.
Terrain::Terrain(const Terrain& other)
    : Component(other), shape(other.shape), palette(other.palette), seed(other.seed), chunkCells(other.chunkCells) {}

void Terrain::awake() { rebuild(); }

void Terrain::rebuild() {
    // The seed is settled once, so a rebuild with seed 0 keeps its hills instead of drawing new
    // ones. The draw starts at 1 because 0 means not settled yet.
    if (usedSeed_ == 0) usedSeed_ = seed != 0 ? seed : world().random().range(1, 1 << 30);
    std::string error;
    surface_ = generateTerrain(shape, usedSeed_, error);
    if (!error.empty()) world().log().error("terrain '{}': {}; generated hills instead", gameObject().name, error);
    // A collider already on the object is reused, so rebuilding does not pile up colliders.
    auto* collider = gameObject().getComponent<HeightfieldCollider>();
    if (!collider) collider = &gameObject().addComponent<HeightfieldCollider>();
    collider->setGrid(surface_.grid);
    drawChunks();
}

// Undoes position and scale only: with the object at x 10 and scale 2, world x 30 is grid x 10.
// Rotation is ignored, and a scale of 0 on x or z would divide by zero.
glm::vec2 Terrain::toGrid(float x, float z) const {
    const glm::vec3 at = transform().position(), scale = transform().lossyScale();
    return {(x - at.x) / scale.x, (z - at.z) / scale.z};
}

float Terrain::heightAt(float x, float z) const {
    const glm::vec2 p = toGrid(x, z);
    return transform().position().y + transform().lossyScale().y * surface_.grid.heightAt(p.x, p.y);
}

glm::vec3 Terrain::normalAt(float x, float z) const {
    const glm::vec2 p = toGrid(x, z);
    const glm::vec3 n = surface_.grid.normalAt(p.x, p.y), scale = transform().lossyScale();
    // Normals go by the inverse of the scale. Stretching y by 2 turns the direction (-1, 1, 0)
    // into (-1, 0.5, 0), which leans further over, as the steeper slope requires.
    return glm::normalize(n / scale);
}

std::string Terrain::chunkName(int column, int row) const {
    // Named after this component's slot, so two terrains never share a mesh.
    return fmt::format("terrain {}.{} chunk {} {}", handle().index, handle().generation, column, row);
}

// Each chunk is a child object drawing its own mesh, so the renderer can leave out what is off
// screen. Chunks from an earlier build, or copied with the object, give way to the new ones.
void Terrain::drawChunks() {
    // Runs over a copy of the child list, so destroying children cannot disturb the loop.
    for (Transform* child : std::vector<Transform*>(transform().children()))
        if (child->gameObject().name.starts_with("terrain chunk ")) world().destroy(child->gameObject());
    // Empties the last build's meshes before new ones are added. A chunk at the same column and
    // row gets the same mesh name again, so doing this afterwards would wipe the new mesh.
    onDestroy();
    MeshLibrary& library = MeshLibrary::of(world());
    for (TerrainChunkMesh& chunk : buildTerrainChunks(surface_, palette, chunkCells)) {
        const std::string mesh = chunkName(chunk.column, chunk.row);
        library.add(mesh, std::move(chunk.mesh));
        chunkMeshes_.push_back(mesh);
        // The mesh is in the terrain's space, so the chunk is parented to the terrain to take on
        // its position and scale.
        GameObject& o = world().createObject(fmt::format("terrain chunk {} {}", chunk.column, chunk.row), &transform());
        o.layer = gameObject().layer;
        o.addComponent<MeshRenderer>().mesh = mesh;
    }
}

void Terrain::onDestroy() {
    if (chunkMeshes_.empty()) return;
    MeshLibrary& library = MeshLibrary::of(world());
    // A mesh is freed by putting empty data under its name.
    for (const std::string& mesh : chunkMeshes_) library.add(mesh, MeshData{});
    chunkMeshes_.clear();
}

namespace {
const bool registered = [] {
    reflectRecord<TerrainPad>("TerrainPad")
        .field("center", &TerrainPad::center)
        .field("radius", &TerrainPad::radius)
        .field("height", &TerrainPad::height)
        .field("falloff", &TerrainPad::falloff);
    reflectRecord<TerrainRoad>("TerrainRoad")
        .field("points", &TerrainRoad::points)
        .field("width", &TerrainRoad::width)
        .field("falloff", &TerrainRoad::falloff);
    reflectRecord<TerrainShape>("TerrainShape")
        .field("size", &TerrainShape::size)
        .field("cellSize", &TerrainShape::cellSize)
        .field("hillHeight", &TerrainShape::hillHeight)
        .field("featureSize", &TerrainShape::featureSize)
        .field("octaves", &TerrainShape::octaves)
        .field("shoreWidth", &TerrainShape::shoreWidth)
        .field("shoreDepth", &TerrainShape::shoreDepth)
        .field("heightmap", &TerrainShape::heightmap)
        .field("heightmapColumns", &TerrainShape::heightmapColumns)
        .field("pads", &TerrainShape::pads)
        .field("roads", &TerrainShape::roads);
    reflectRecord<TerrainPalette>("TerrainPalette")
        .field("low", &TerrainPalette::low)
        .field("middle", &TerrainPalette::middle)
        .field("high", &TerrainPalette::high)
        .field("rock", &TerrainPalette::rock)
        .field("road", &TerrainPalette::road)
        .field("pad", &TerrainPalette::pad)
        .field("lowBand", &TerrainPalette::lowBand)
        .field("highBand", &TerrainPalette::highBand)
        .field("steepness", &TerrainPalette::steepness)
        .field("variation", &TerrainPalette::variation);
    // The scene writer uses these names as keys, so renaming one changes the file format.
    reflectComponent<Terrain>("Terrain")
        .field("shape", &Terrain::shape)
        .field("palette", &Terrain::palette)
        .field("seed", &Terrain::seed)
        .field("chunkCells", &Terrain::chunkCells);
    return true;
}();
}  // namespace

}  // namespace quarn
