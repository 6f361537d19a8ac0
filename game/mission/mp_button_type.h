#pragma once
// The kinds of action the HUD's context button can offer; each kind has its own picture.
namespace quarn::game {

enum class MpButtonType : int { Pickup, DriveBike, DriveCar, OutofCar, OutofBike, Hostage, BombPlant };

}  // namespace quarn::game
