/*
 * Ties each public field of the command record to a text name for the reflection system, once,
 * while the program's statics are initialised. No per-frame logic lives here: writers fill the
 * fields directly and readers such as the agent movement and the aim lookup take them from the
 * component. The record keeps no rules between its fields, so a point only counts while its flag
 * is set: movePoint needs moveToPoint, and aimPoint needs aimAtPoint.
 */
#include "kits/shooter/fighter/fighter_command.h"

#include "engine/scene/reflection.h"

namespace quarn::shooter {

namespace {
// The bool exists only so that its initialiser runs the lambda; its value is not read in this
// file. Being in an unnamed namespace, it can share its name with the same constant in other
// components' files.
const bool registered = [] {
    // The member pointers are checked by the compiler but the strings are not: renaming a member
    // breaks the build here, while a mistyped string still compiles. A field added to the class
    // without an entry here also compiles, and is simply unknown under its name to reflection. The
    // entries mix bool, float, int and vector members, each typed by its pointer.
    reflectComponent<FighterCommand>("FighterCommand")
        .field("fireHold", &FighterCommand::fireHold)
        .field("firePress", &FighterCommand::firePress)
        .field("reloadPress", &FighterCommand::reloadPress)
        .field("fireModePress", &FighterCommand::fireModePress)
        .field("jumpHold", &FighterCommand::jumpHold)
        .field("jumpPress", &FighterCommand::jumpPress)
        .field("crouchHold", &FighterCommand::crouchHold)
        .field("proneHold", &FighterCommand::proneHold)
        .field("sprintHold", &FighterCommand::sprintHold)
        .field("zoomHold", &FighterCommand::zoomHold)
        .field("zoomPress", &FighterCommand::zoomPress)
        .field("leanLeftHold", &FighterCommand::leanLeftHold)
        .field("leanRightHold", &FighterCommand::leanRightHold)
        .field("useHold", &FighterCommand::useHold)
        .field("usePress", &FighterCommand::usePress)
        .field("usePressUp", &FighterCommand::usePressUp)
        .field("toggleCameraHold", &FighterCommand::toggleCameraHold)
        .field("toggleCameraDown", &FighterCommand::toggleCameraDown)
        .field("grenadeHold", &FighterCommand::grenadeHold)
        .field("deadzonePress", &FighterCommand::deadzonePress)
        .field("meleePress", &FighterCommand::meleePress)
        .field("flashlightPress", &FighterCommand::flashlightPress)
        .field("holsterPress", &FighterCommand::holsterPress)
        .field("dropPress", &FighterCommand::dropPress)
        .field("bulletTimePress", &FighterCommand::bulletTimePress)
        .field("moveHold", &FighterCommand::moveHold)
        .field("movePress", &FighterCommand::movePress)
        .field("throwHold", &FighterCommand::throwHold)
        .field("helpPress", &FighterCommand::helpPress)
        .field("menuPress", &FighterCommand::menuPress)
        .field("pausePress", &FighterCommand::pausePress)
        .field("selectNextPress", &FighterCommand::selectNextPress)
        .field("selectPrevPress", &FighterCommand::selectPrevPress)
        .field("selectGrenPress", &FighterCommand::selectGrenPress)
        .field("selectWeap1Press", &FighterCommand::selectWeap1Press)
        .field("selectWeap2Press", &FighterCommand::selectWeap2Press)
        .field("selectWeap3Press", &FighterCommand::selectWeap3Press)
        .field("selectWeap4Press", &FighterCommand::selectWeap4Press)
        .field("selectWeap5Press", &FighterCommand::selectWeap5Press)
        .field("selectWeap6Press", &FighterCommand::selectWeap6Press)
        .field("selectWeap7Press", &FighterCommand::selectWeap7Press)
        .field("selectWeap8Press", &FighterCommand::selectWeap8Press)
        .field("selectWeap9Press", &FighterCommand::selectWeap9Press)
        .field("selectWeap0Press", &FighterCommand::selectWeap0Press)
        .field("mouseWheel", &FighterCommand::mouseWheel)
        .field("moveX", &FighterCommand::moveX)
        .field("moveY", &FighterCommand::moveY)
        .field("lookX", &FighterCommand::lookX)
        .field("lookY", &FighterCommand::lookY)
        .field("moveToPoint", &FighterCommand::moveToPoint)
        .field("movePoint", &FighterCommand::movePoint)
        .field("moveOrder", &FighterCommand::moveOrder)
        .field("throttle", &FighterCommand::throttle)
        .field("steering", &FighterCommand::steering)
        .field("aimAtPoint", &FighterCommand::aimAtPoint)
        .field("aimPoint", &FighterCommand::aimPoint);
    return true;
}();
}  // namespace

}  // namespace quarn::shooter
