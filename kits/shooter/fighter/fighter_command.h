#pragma once
// What a fighter wants to do this frame: hold flags, flags true only in the frame a control went
// down, and analogue values; its stance is the crouch and prone holds. Every fighter carries one; devices and the touch bridge write the
// player's (the game's input component derives from it), brains write the others'. Movement,
// weapons and vehicles only read it.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn::shooter {

class FighterCommand : public Component {
public:

    bool fireHold = false, firePress = false;
    bool reloadPress = false, fireModePress = false;
    bool jumpHold = false, jumpPress = false;
    bool crouchHold = false, proneHold = false, sprintHold = false;
    bool zoomHold = false, zoomPress = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool useHold = false, usePress = false, usePressUp = false;
    bool toggleCameraHold = false, toggleCameraDown = false;
    bool grenadeHold = false;
    bool deadzonePress = false, meleePress = false, flashlightPress = false, holsterPress = false;
    bool dropPress = false, bulletTimePress = false;
    bool moveHold = false, movePress = false, throwHold = false;
    bool helpPress = false, menuPress = false, pausePress = false;
    bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false,
         selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false,
         selectWeap9Press = false, selectWeap0Press = false;
    float mouseWheel = 0;
    // Walking: x right, y forward, each in -1..1. Looking: degrees-ish units for this frame (a
    // brain's fighter turns by lookX degrees).
    float moveX = 0, moveY = 0;
    float lookX = 0, lookY = 0;
    // A fighter led over the navigation mesh (a brain's) heads for a point instead: each new order
    // counts moveOrder up, so the same point ordered again is planned afresh; sprintHold runs, and
    // zoomHold (aiming) keeps it facing what it aims at rather than the way it walks.
    bool moveToPoint = false;
    glm::vec3 movePoint{0};
    int moveOrder = 0;
    // Driving: throttle -1 (reverse) .. 1 (forward), steering -1 (left) .. 1 (right).
    float throttle = 0, steering = 0;
    // A brain aims at a point in the world; the player aims with the view instead (aimAtPoint false).
    bool aimAtPoint = false;
    glm::vec3 aimPoint{0};
};

}  // namespace quarn::shooter
