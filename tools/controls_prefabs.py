#!/usr/bin/env python3
"""Writes the on-screen controls: content/prefabs/controls/combat_controls.json (stick, look zone and
the on-foot buttons) and driving_controls.json (pedals, wheel, leave-vehicle button).

Both are laid out for a 1280 x 720 canvas: thumb-sized controls in the lower corners, nothing in the
middle of the view, nothing in the centred strip an ad banner takes at the top or the bottom edge.
Every control calls the action bridge on the player rig. `--check` only compares.
"""

import ui_prefabs

SCRIPT = "tools/controls_prefabs.py"
WIDTH, HEIGHT = 1280, 720
BRIDGE = "PlayerRig"  # the rig prefab's root, which carries the bridge

FACE = "#1c2130b0"      # a control's disc, the view shows through
LIT = "#f2a33ad8"       # a toggle that is on
FACE_EDGE = "#e8eaf0c0"
LABEL = "#f4f5f8"
ACCENT = "#d9483bd0"    # the trigger stands out
STICK = "#1c213080"
KNOB = "#e8eaf0a0"


def rect(anchor, position, size, pivot=(0.5, 0.5), anchor_max=None):
    """A rectangle at one anchor, or stretched from `anchor` to `anchor_max`."""
    return ui_prefabs.rect(anchor, anchor_max or anchor, position, size, pivot)


def bottom_right(centre, size):
    """A control centred at a point given in canvas pixels, kept to the bottom-right corner."""
    return rect((1, 0), (centre[0] - WIDTH, centre[1]), (size, size))


def bottom_left(centre, size):
    return rect((0, 0), centre, (size, size))


def call(method, arg=None):
    c = {"target": BRIDGE, "component": "QuarnManager", "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def label(text, size):
    return {"name": "Label", "components": [
        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
        {"type": "Text", "fields": {"text": text, "fontSize": size, "alignment": "MiddleCenter", "color": LABEL,
                                    "raycastTarget": False}}]}


def disc(name, placement, text, control, colour=FACE, font=24):
    """A round button: a ring, a translucent face and its caption."""
    return {"name": name, "components": [
        placement,
        {"type": "Image", "fields": {"sprite": "circle", "color": colour}},
        control], "children": [
        {"name": "Ring", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                                         {"type": "Image", "fields": {"sprite": "ring", "color": FACE_EDGE,
                                                                      "raycastTarget": False}}]},
        label(text, font)]}


def hold(method):
    return {"type": "HoldButton", "fields": {"onHold": [call(method)]}}


def press(method):
    return {"type": "PressButton", "fields": {"onPress": [call(method)]}}


def joystick():
    """Bottom-left, clear of the minimap above it: the stick's pad (pivot at its corner, as the stick
    reads it) with its knob first, and the sprint button the stick offers right above it."""
    pad = 260
    sprint = {"name": "Sprint", "active": False, "components": [
        rect((0, 0), (pad / 2, pad + 75), (110, 110)),
        {"type": "Image", "fields": {"sprite": "circle", "color": "#2f7d46c0"}},
        {"type": "PressButton", "fields": {"onPress": [
            {"target": "Joystick/Pad", "component": "OnScreenJoystick", "method": "EndSprint"}]}}],
        "children": [label("SPRINT", 20)]}
    return {"name": "Joystick", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))], "children": [
        {"name": "Pad", "components": [
            rect((0, 0), (180, 60), (pad, pad), pivot=(0, 0)),
            {"type": "Image", "fields": {"sprite": "circle", "color": STICK}},
            {"type": "OnScreenJoystick", "fields": {"sprintButton": "Joystick/Pad/Sprint"}}],
         "children": [
            {"name": "Knob", "components": [rect((0.5, 0.5), (0, 0), (110, 110)),
                                            {"type": "Image", "fields": {"sprite": "circle", "color": KNOB,
                                                                         "raycastTarget": False}}]},
            sprint]}]}


def look_zone():
    """The right part of the view, below the HUD's top bar, behind every button."""
    return {"name": "LookZone", "components": [
        rect((0.42, 0), (0, 0), (0, 0), anchor_max=(1, 0.84)),
        {"type": "Image", "fields": {"sprite": "white", "color": "#ffffff00"}},
        {"type": "LookZone"}]}


def combat_buttons():
    lights = {"type": "ToggleLights", "fields": {
        "aim": "Buttons/Aim", "crouch": "Buttons/Crouch", "prone": "Buttons/Prone", "offColor": FACE, "onColor": LIT}}
    return {"name": "Buttons", "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), lights], "children": [
        # The right thumb's cluster stays low: the HUD's weapon panels and context button sit above it.
        disc("Fire", bottom_right((1170, 140), 180), "FIRE", hold("Shoot"), colour=ACCENT, font=30),
        disc("Reload", bottom_right((1000, 75), 88), "RELOAD", hold("Reload"), font=16),
        disc("Crouch", bottom_right((975, 180), 88), "CROUCH", press("Crouch"), font=16),
        disc("Prone", bottom_right((1000, 280), 88), "PRONE", press("Prone"), font=17),
        disc("Jump", bottom_right((1110, 280), 88), "JUMP", press("Jump"), font=20),
        disc("Aim", bottom_right((1220, 280), 88), "AIM", press("Zoom"), font=20),
        # Occasional actions for the left thumb, beside the stick.
        disc("Grenade", bottom_left((85, 120), 84), "NADE", hold("GernadeFire"), font=17),
        disc("WeaponChange", bottom_left((85, 230), 84), "SWAP", hold("WeaponChange"), font=17)]}


def combat_controls():
    # Hidden until the bridge knows the player plays by touch.
    return {"name": "CombatControls", "active": False,
            "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))],
            "children": [look_zone(), joystick(), combat_buttons()]}


def pedal(name, centre, size, text, method):
    return {"name": name, "components": [
        rect((1, 0), (centre[0] - WIDTH, centre[1]), size),
        {"type": "Image", "fields": {"sprite": "panel", "color": FACE}},
        {"type": "Pedal", "fields": {"onValue": [call(method)]}}], "children": [label(text, 24)]}


def driving_controls():
    wheel = {"name": "SteeringWheel", "components": [
        bottom_left((200, 200), 300),
        {"type": "Image", "fields": {"sprite": "ring", "color": FACE_EDGE}},
        {"type": "SteeringWheel", "fields": {"onValue": [call("Steering")]}}], "children": [
        {"name": "Hub", "components": [rect((0.5, 0.5), (0, 0), (110, 110)),
                                       {"type": "Image", "fields": {"sprite": "circle", "color": FACE,
                                                                    "raycastTarget": False}}]},
        {"name": "Top", "components": [rect((0.5, 1), (0, -24), (36, 36)),
                                       {"type": "Image", "fields": {"sprite": "circle", "color": ACCENT,
                                                                    "raycastTarget": False}}]}]}
    # Above the wheel, clear of the minimap and of the HUD's driving panel in the middle.
    leave = disc("LeaveVehicle", bottom_left((400, 330), 100), "EXIT", press("getOutOfCar"))
    return {"name": "DrivingControls", "active": False,
            "components": [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))],
            "children": [wheel,
                         pedal("Race", (1170, 170), (150, 240), "GAS", "Race"),
                         pedal("Break", (990, 140), (150, 180), "BRAKE", "Break"),
                         leave]}


def main():
    files = {"combat_controls.json": combat_controls(), "driving_controls.json": driving_controls()}
    ui_prefabs.write_or_check({f"prefabs/controls/{name}": ui_prefabs.dumps({"generatedBy": SCRIPT, **prefab})
                               for name, prefab in files.items()}, SCRIPT)



if __name__ == "__main__":
    main()
