#pragma once
// The world the game runs in. The game's static facades and `Instance` accessors reach their services
// through it; the app sets it at boot and tests set it per test.
#include <string>
#include <string_view>

namespace quarn {
class World;
class PreferenceStore;
}

namespace quarn::game {

World* currentWorld();
void setCurrentWorld(World* world);
// The preference store of the current world; nullptr when there is none.
PreferenceStore* currentStore();

// A content file: below the world's content folder, or the source tree's when it has none.
std::string contentPath(const World& world, std::string_view relative);
// The same for the current world.
std::string contentPath(std::string_view relative);

// Makes a world current for a scope (tests, tools) and restores the previous one after.
class CurrentWorldScope {
public:
    explicit CurrentWorldScope(World& world);
    ~CurrentWorldScope();
    CurrentWorldScope(const CurrentWorldScope&) = delete;
    CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;

private:
    World* previous_;
};

}  // namespace quarn::game
