/*
 * Registers the fields of the PlayerInput record with the reflection system under their own names,
 * and holds no input logic itself. Within the player's code, FPSPlayer reads the use flags,
 * LeanCollider the two lean holds and SmoothLook the look values, each fetching the component
 * afresh in its update. The values are plain members that those readers never clear, so whatever
 * fills the record must also reset the press flags.
 */
#include "kits/shooter/player/player_input.h"

#include "engine/scene/reflection.h"

namespace quarn::shooter {

namespace {
// The lambda runs once, while the program's static objects are initialised. The order between
// source files is not fixed at that stage, so nothing here may count on another component being
// registered already.
const bool registered = [] {
    // Each string is written separately from its member pointer, and the compiler checks only the
    // pointer. Renaming a member therefore leaves the old string in place, and a new control has
    // to be added both to the class and to this list.
    reflectComponent<PlayerInput>("PlayerInput")
        .field("fireHold", &PlayerInput::fireHold)
        .field("firePress", &PlayerInput::firePress)
        .field("reloadPress", &PlayerInput::reloadPress)
        .field("fireModePress", &PlayerInput::fireModePress)
        .field("jumpHold", &PlayerInput::jumpHold)
        .field("jumpPress", &PlayerInput::jumpPress)
        .field("crouchHold", &PlayerInput::crouchHold)
        .field("proneHold", &PlayerInput::proneHold)
        .field("sprintHold", &PlayerInput::sprintHold)
        .field("zoomHold", &PlayerInput::zoomHold)
        .field("zoomPress", &PlayerInput::zoomPress)
        .field("leanLeftHold", &PlayerInput::leanLeftHold)
        .field("leanRightHold", &PlayerInput::leanRightHold)
        .field("useHold", &PlayerInput::useHold)
        .field("usePress", &PlayerInput::usePress)
        .field("usePressUp", &PlayerInput::usePressUp)
        .field("toggleCameraHold", &PlayerInput::toggleCameraHold)
        .field("toggleCameraDown", &PlayerInput::toggleCameraDown)
        .field("grenadeHold", &PlayerInput::grenadeHold)
        .field("deadzonePress", &PlayerInput::deadzonePress)
        .field("meleePress", &PlayerInput::meleePress)
        .field("flashlightPress", &PlayerInput::flashlightPress)
        .field("holsterPress", &PlayerInput::holsterPress)
        .field("dropPress", &PlayerInput::dropPress)
        .field("bulletTimePress", &PlayerInput::bulletTimePress)
        .field("moveHold", &PlayerInput::moveHold)
        .field("movePress", &PlayerInput::movePress)
        .field("throwHold", &PlayerInput::throwHold)
        .field("helpPress", &PlayerInput::helpPress)
        .field("menuPress", &PlayerInput::menuPress)
        .field("pausePress", &PlayerInput::pausePress)
        .field("selectNextPress", &PlayerInput::selectNextPress)
        .field("selectPrevPress", &PlayerInput::selectPrevPress)
        .field("selectGrenPress", &PlayerInput::selectGrenPress)
        .field("selectWeap1Press", &PlayerInput::selectWeap1Press)
        .field("selectWeap2Press", &PlayerInput::selectWeap2Press)
        .field("selectWeap3Press", &PlayerInput::selectWeap3Press)
        .field("selectWeap4Press", &PlayerInput::selectWeap4Press)
        .field("selectWeap5Press", &PlayerInput::selectWeap5Press)
        .field("selectWeap6Press", &PlayerInput::selectWeap6Press)
        .field("selectWeap7Press", &PlayerInput::selectWeap7Press)
        .field("selectWeap8Press", &PlayerInput::selectWeap8Press)
        .field("selectWeap9Press", &PlayerInput::selectWeap9Press)
        .field("selectWeap0Press", &PlayerInput::selectWeap0Press)
        .field("mouseWheel", &PlayerInput::mouseWheel)
        .field("moveX", &PlayerInput::moveX)
        .field("moveY", &PlayerInput::moveY)
        .field("lookX", &PlayerInput::lookX)
        .field("lookY", &PlayerInput::lookY);
    // The value only gives the constant something to be initialised with; the registration is the
    // side effect that matters.
    return true;
}();
}  // namespace

}  // namespace quarn::shooter
