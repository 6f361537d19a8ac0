#pragma once
// Something the player can use when the crosshair rests on it (a pickup, say). A component on the
// item's collider object implements it.
namespace quarn::shooter {

class FPSPlayer;

class UsableItem {
public:
    virtual ~UsableItem() = default;
    // Called when the player presses use on it; false leaves it where it is (nothing to take).
    virtual bool use(FPSPlayer& player) = 0;
};

}  // namespace quarn::shooter
