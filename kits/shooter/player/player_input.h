#pragma once
// The player's controls as the kit reads them each frame: hold flags, flags true only in the frame a
// control went down, and analogue values. A component on the player's object carries this record
// (the game's input component derives from it) and fills it however it likes; the kit only reads.
#include "engine/core/component.h"

namespace quarn::shooter {

class PlayerInput : public Component {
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
    // Walking: x right, y forward, each in -1..1. Looking: degrees-ish units for this frame.
    float moveX = 0, moveY = 0;
    float lookX = 0, lookY = 0;
};

}  // namespace quarn::shooter
