#pragma once
// Scene paths ("MenuRoot/MainScreen"): how scene files, the dump and the QA driver name objects.
#include <string>
#include <string_view>

namespace quarn {

class GameObject;
class World;

// The object at path from the roots of a scene, or from the roots kept across loads; inactive
// objects and templates included.
GameObject* findInScene(const World& world, int scene, std::string_view path);

// The names from the root down to the object, joined by '/'.
std::string scenePathOf(const GameObject& object);

}  // namespace quarn
