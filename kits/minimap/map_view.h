#pragma once
// How a map panel shows the ground: which world point sits at which panel point, which way on the
// ground points up and how many panel units a metre takes. Panel space has x right and y up.
#include "engine/core/transform.h"

#include <glm/glm.hpp>

namespace quarn::minimap {

inline glm::vec2 onGround(glm::vec3 p) { return {p.x, p.z}; }

// A transform's heading on the ground: its forward direction with the height taken out.
inline glm::vec2 groundHeading(const Transform& t) {
    const glm::vec2 flat = onGround(t.forward());
    const float length = glm::length(flat);
    return length > 1e-5f ? flat / length : glm::vec2(0, 1);
}

struct MapView {
    glm::vec2 worldCentre{0};  // world x, z shown at panelCentre
    glm::vec2 panelCentre{0};
    glm::vec2 up{0, 1};        // unit direction on the ground that points up on the panel
    float scale = 1;           // panel units per metre

    glm::vec2 right() const { return {up.y, -up.x}; }
    glm::vec2 toPanel(glm::vec2 world) const {
        const glm::vec2 offset = world - worldCentre;
        return panelCentre + glm::vec2(glm::dot(offset, right()), glm::dot(offset, up)) * scale;
    }
    glm::vec2 toWorld(glm::vec2 panel) const {
        const glm::vec2 q = (panel - panelCentre) / scale;
        return worldCentre + right() * q.x + up * q.y;
    }
    glm::vec2 toPanelDirection(glm::vec2 worldDirection) const {
        return {glm::dot(worldDirection, right()), glm::dot(worldDirection, up)};
    }
};

}  // namespace quarn::minimap
