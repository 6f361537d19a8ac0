#pragma once
// What the vehicle kit asks of the game's action bridge: whether the player means to drive, and to
// offer or withdraw the drive button. The game implements it and hands it to the world's PlayerSeat.
namespace quarn::vehicle {

class DrivingBridge {
public:
    virtual ~DrivingBridge() = default;
    // True once the player has chosen to get in, until the player chooses to get out.
    virtual bool wantsToDrive() const = 0;
    // Shows (true) or hides (false) the button that gets the player in.
    virtual void GetInCar(bool status) = 0;
};

}  // namespace quarn::vehicle
