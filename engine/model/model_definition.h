#pragma once
// A model as its content file describes it: a tree of rigid parts, each drawn by a few procedural
// shapes coloured from the scene's palette, named sockets where other things attach, and the boxes
// it collides with.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The meshes a shape may name.
inline constexpr std::string_view kModelMeshes[] = {"box", "sphere", "capsule", "cylinder", "cone", "wedge"};

struct ModelShape {
    std::string mesh = "box";
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 size{1};     // full extents in metres along the shape's own axes
    std::string colour;    // a palette entry, or "#rrggbb"
};

struct ModelPart {
    std::string name;
    int parent = -1;       // index into the parts; parents come before their children
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    std::vector<ModelShape> shapes;
};

struct ModelSocket {
    std::string name;
    int part = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

// A box that walkers and bullets meet, in the model's own space: it stays where the file puts it
// whatever the parts do.
// A box, or an upright capsule (radius and height end to end, in metres).
struct ModelCollider {
    enum class Shape { Box, Capsule };
    Shape shape = Shape::Box;
    glm::vec3 size{1};   // a box's full extents in metres
    glm::vec3 center{0};
    float radius = 0, height = 0;
};

struct ModelDefinition {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<ModelSocket> sockets;
    std::vector<ModelCollider> colliders;

    // -1 when there is none.
    int findPart(std::string_view part) const;
    int findSocket(std::string_view socket) const;
};

}  // namespace quarn
