#pragma once
// What an effect is made of, as its content file (content/effects/NAME.json) describes it: one or
// more emitters, each throwing out particles of one mesh and material that fly, fall, slow down,
// grow or shrink and change colour over their life.
#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace quarn {

// Particles leave in directions within `spread` degrees of the effect's normal (180: every way).
// World particles stay where they were born; local ones move with the effect (a flash on a muzzle).
enum class ParticleSpace { World, Local };

struct EmitterSettings {
    std::string mesh = "octahedron";
    bool sprite = false;        // a soft round puff that always faces the camera, in place of the mesh
    Blend blend = Blend::Alpha;
    bool unlit = false;
    ParticleSpace space = ParticleSpace::World;
    int burst = 0;              // particles at the start
    float rate = 0;             // particles per second while emitting
    float duration = 0;         // seconds of emission at `rate` (looping effects emit until stopped)
    float delay = 0;            // seconds before this emitter starts
    glm::vec2 lifetime{1, 1};   // seconds, min..max
    glm::vec2 speed{0, 0};      // metres per second, min..max
    float spread = 180;
    glm::vec3 velocity{0};      // added to every particle, in world space
    glm::vec3 volume{0};        // half extents of the box particles are born in, around the effect
    glm::vec2 size{0.2f, 0.2f}; // metres at birth, min..max
    float endSize = 1;          // size at death, as a share of the birth size
    float stretch = 0;          // lengthens along the flight by this many metres per metre per second
    float gravity = 0;          // share of the world's gravity pulling the particles down
    float drag = 0;             // speed lost per second, as a share
    glm::vec2 spin{0, 0};       // degrees per second, min..max
    std::vector<Color> colors = {Color{}};  // over the particle's life, evenly spaced
    float emissive = 0;         // share of the colour the particle glows with
};

struct EffectDefinition {
    bool loop = false;
    std::vector<EmitterSettings> emitters;
};

// Reads an effect file; false with a message naming the file and the place of the first fault.
bool loadEffectFile(const std::string& path, EffectDefinition& out, std::string& error);
bool parseEffect(std::string_view text, const std::string& fileName, EffectDefinition& out, std::string& error);

}  // namespace quarn
