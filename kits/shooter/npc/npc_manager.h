#pragma once
// The registry of live characters, on the scene object "NPC Manager": brains join when they come
// alive and leave when they die or are switched off. It also keeps the player's parts for them.
#include "engine/core/game_object.h"
#include "kits/shooter/npc/player_lookup.h"

#include <string_view>
#include <vector>

namespace quarn::shooter {

class NpcBrain;

class NpcManager : public Component {
public:
    static constexpr std::string_view kObjectName = "NPC Manager";
    // The registry of a world, or null when the scene has none.
    static NpcManager* of(World& world);

    // Live brains, in the order they joined.
    std::vector<NpcBrain*> brains() const;
    void add(NpcBrain& brain);
    void remove(NpcBrain& brain);

    // The player's body and lean collider, looked up again once they are gone.
    PlayerParts player();

private:
    std::vector<Ref<NpcBrain>> brains_;
    Ref<Transform> body_, lean_;
};

}  // namespace quarn::shooter
