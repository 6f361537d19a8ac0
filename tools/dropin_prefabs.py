#!/usr/bin/env python3
"""Writes the drop's prefabs into content/prefabs/dropin/ and its test bed, content/scenes/skydive.json.

- lobby.json: the waiting area's figures, where they run to, and the view over them.
- diver.json: the player's body for the drop, its hidden canopy, the wind streaks and the camera's
  follow points around it (0 beside the door, 1 aside, 2 the pivot that shakes, carrying 3 free fall,
  4 canopy and 5 approach).
- plane.json: the gallery's transport plane with its propellers spun by the controller, the view
  point behind it and the diver aboard.
- skydive_camera.json: the follow-camera rig, switched off until the flight starts.
- skydive_hud.json and fader.json: the drop's display and the full-screen fade, for a 1280 x 720
  canvas each.
- drop_in.json: all of them wired together under one root, the object a match switches on: the
  flight's start and target points and the path line are its children; a scene moves them and points
  the diver's three hand-over lists at its on-foot player.

The test bed drops onto a green valley with water around it. `--check` only compares.
"""

import ui_prefabs

FOLDER = "prefabs/dropin"
WIDTH, HEIGHT = 1280, 720

WORLD_LAYER, WATER_LAYER, PLAYER_LAYER = 0, 4, 11
TRACK_HEIGHT = 75  # the path line's markers, above the test bed's hills
GROUND_BITS = (1 << WORLD_LAYER) | (1 << WATER_LAYER)
DEATH_BITS = 1 << WATER_LAYER

FACE = "#1c2130c0"
EDGE = "#e8eaf0c0"
LABEL = "#f4f5f8"
ACCENT = "#f2a33a"
GO = "#2f9d58d8"
OPEN = "#d9483bd8"

rect = ui_prefabs.rect


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def point(name, position, rotation=(0, 0, 0), children=None):
    o = {"name": name, "transform": {"position": list(position), "rotation": list(rotation)}}
    if children:
        o["children"] = children
    return o


def text(name, value, size, placement, colour=LABEL, active=True):
    o = {"name": name, "components": [placement, {"type": "Text", "fields": {
        "text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour, "raycastTarget": False}}]}
    if not active:
        o["active"] = False
    return o


def image(name, sprite, colour, placement, children=(), components=(), active=True, touches=True):
    fields = {"sprite": sprite, "color": colour}
    if not touches:
        fields["raycastTarget"] = False
    o = {"name": name, "components": [placement, {"type": "Image", "fields": fields}, *components]}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def hud_call(method, arg=None):
    c = {"target": ".", "component": "SkyDiverUI", "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def round_button(name, centre, size, caption, colour, method, font=28):
    """A thumb-sized disc in the lower right that acts the moment it is pressed."""
    return image(name, "circle", colour, rect((1, 0), (1, 0), (centre[0] - WIDTH, centre[1]), (size, size)),
                 children=[image("Ring", "ring", EDGE, stretch(), touches=False), text("Label", caption, font, stretch())],
                 components=[{"type": "PressButton", "fields": {"onPress": [hud_call(method)]}}], active=False)


# --- the display ---

def timer():
    return image("Timer", "panel", FACE, rect((0.5, 1), (0.5, 1), (0, -70), (300, 84)), children=[
        text("Caption", "PLANE LEAVES IN", 16, rect((0, 0.55), (1, 1), (0, 0), (0, 0)), colour=ACCENT),
        text("Label", "00 : 20", 34, rect((0, 0), (1, 0.62), (0, 0), (0, 0)))], touches=False)


def count_down():
    label = text("CountDown", "3", 120, rect((0.5, 0.5), (0.5, 0.5), (0, 40), (400, 200)), colour=ACCENT, active=False)
    label["components"].append({"type": "CountDown"})
    return label


def descent_slider():
    """Up the right edge: drag up to come down faster."""
    fill = image("Fill", "panel", ACCENT, rect((0, 0), (1, 0.5), (0, 0), (0, 0)), touches=False)
    handle = image("Handle", "circle", LABEL, rect((0.5, 0.5), (0.5, 0.5), (0, 0), (64, 64)), touches=False)
    slider = image("Slider", "panel", "#0c0f18a0", rect((0.5, 0), (0.5, 1), (0, 0), (34, -80)),
                   children=[{"name": "FillArea", "components": [stretch()], "children": [fill]},
                             {"name": "HandleArea", "components": [stretch()], "children": [handle]}],
                   components=[{"type": "Slider", "fields": {
                       "direction": "BottomToTop", "minValue": 0, "maxValue": 6, "value": 1.4,
                       "fillRect": "DescentSlider/Slider/FillArea/Fill",
                       "handleRect": "DescentSlider/Slider/HandleArea/Handle",
                       "onValueChanged": [hud_call("OnSliderValueChange")]}}])
    return image("DescentSlider", "panel", FACE, rect((1, 0.5), (1, 0.5), (-70, 20), (96, 380)), children=[
        text("Faster", "FAST", 16, rect((0, 1), (1, 1), (0, -18), (0, 30))),
        slider,
        text("Slower", "SLOW", 16, rect((0, 0), (1, 0), (0, 18), (0, 30)))], active=False, touches=False)


def control_choice():
    """Three small buttons on a panel in the lower left, above the advertisement's strip along the
    bottom: the steering control to use under the canopy."""
    def choice(index, caption):
        return image(caption.title(), "panel", FACE, rect((0, 0), (0, 0), (20 + index * 130, 14), (120, 56), pivot=(0, 0)),
                     children=[text("Label", caption, 18, stretch())], components=[
                         {"type": "PressButton", "fields": {"onPress": [hud_call("ChangeInputControls", index)]}}])
    return {"name": "ControlsButton", "active": False,
            "components": [rect((0, 0), (0, 0), (24, 64), (420, 122), pivot=(0, 0)),
                           {"type": "Image", "fields": {"sprite": "panel", "color": "#0c0f18a0", "raycastTarget": False}}],
            "children": [
                text("Caption", "STEER WITH", 18, rect((0, 1), (1, 1), (0, -20), (0, 32)), colour=ACCENT),
                choice(0, "STICK"), choice(1, "TILT"), choice(2, "TOUCH")]}


def stick():
    knob = image("Knob", "circle", "#e8eaf0b0", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)), touches=False)
    return image("Stick", "circle", "#1c213088", rect((0, 0), (0, 0), (200, 200), (240, 240)), children=[knob],
                 components=[{"type": "SteeringPad", "fields": {"knob": "Controls/Stick/Knob"}}], active=False)


def tilt():
    knob = image("Knob", "circle", ACCENT, rect((0.5, 0.5), (0.5, 0.5), (0, 0), (40, 40)), touches=False)
    return image("Tilt", "ring", EDGE, rect((0, 0), (0, 0), (200, 200), (160, 160)), children=[
        text("Label", "TILT", 18, rect((0, 0), (1, 0), (0, -22), (0, 30))), knob],
        components=[{"type": "TiltSteering", "fields": {"knob": "Controls/Tilt/Knob", "knobTravel": 60}}],
        active=False, touches=False)


def touch():
    """The left half of the view: slide from where the finger came down."""
    return image("Touch", "white", "#ffffff08", rect((0, 0), (0.5, 0.85), (0, 0), (0, 0)), children=[
        text("Hint", "SLIDE TO STEER", 20, rect((0.5, 0), (0.5, 0), (0, 60), (400, 40)), colour="#f4f5f8a0")],
        components=[{"type": "SteeringPad", "fields": {"fromTouchPoint": True, "reach": 140}}], active=False)


def skydive_hud():
    elements = {"updownSlider": "DescentSlider", "jumpButton": "JumpButton", "parachuteButton": "ParachuteButton",
                "perfectLanding": "PerfectLanding", "ControlsButton": "ControlsButton",
                "inputControls": ["Controls/Stick", "Controls/Tilt", "Controls/Touch"],
                "gravitySlider": "DescentSlider/Slider"}
    return {"name": "SkydiveHud", "components": [stretch(), {"type": "SkyDiverUI", "fields": {
        "uiElements": elements, "TimerObject": "Timer", "countDownAnimation": "CountDown", "timerText": "Timer/Label"}}],
        "children": [
            {"name": "Controls", "components": [stretch()], "children": [touch(), stick(), tilt()]},
            timer(), count_down(), descent_slider(), control_choice(),
            round_button("JumpButton", (1130, 150), 200, "JUMP", GO, "OnJumpButtonClick", font=40),
            round_button("ParachuteButton", (1130, 150), 200, "OPEN", OPEN, "OnParachuteButtonClick", font=40),
            text("PerfectLanding", "PERFECT LANDING", 48, rect((0.5, 0.5), (0.5, 0.5), (0, 120), (700, 80)),
                 colour=ACCENT, active=False)]}


def fader():
    """The overlay stays hidden between fades, so it costs nothing to draw then."""
    overlay = image("Overlay", "white", "#00000000", stretch(), active=False, touches=False)
    return {"name": "Fader", "components": [stretch(), {"type": "ScreenFader", "fields": {
        "fadeSpeed": 1, "fadeColor": "#05070c"}}], "children": [overlay]}


# --- the bodies ---

def follow_points():
    """The camera's places around the diver: from the side of the door, aside, and behind it on the
    pivot: high over the back in free fall looking down past the diver at the ground rushing up, far
    behind and below the canopy under it, and close behind on the approach."""
    return [
        point("DoorView", (3, 1.6, -5), (12, -25, 0)),
        point("SideView", (8, 2, 0), (10, -90, 0)),
        point("CameraPivot", (0, 0, 0), children=[
            point("FreeFallView", (0, 5.5, -4.5), (58, 0, 0)),
            point("ParachuteView", (0, 4.5, -11), (12, 0, 0)),
            point("FocusView", (0, 2.6, -6.5), (14, 0, 0))])]


def diver():
    names = ["DoorView", "SideView", "CameraPivot", "CameraPivot/FreeFallView", "CameraPivot/ParachuteView",
             "CameraPivot/FocusView"]
    wind = {"name": "WindStreaks", "active": False, "transform": {"position": [0, 1, 0]}, "components": [
        {"type": "ParticleEmitter", "fields": {"effect": "wind_streaks"}},
        {"type": "AudioSource", "fields": {"clip": "wind", "loop": True, "playOnAwake": True, "volume": 0.8}}]}
    canopy = {"name": "Parachute", "active": False, "transform": {"position": [0, 1.45, 0]},
              "components": [{"type": "ModelRenderer", "fields": {"model": "parachute"}}]}
    return {"name": "Diver", "layer": PLAYER_LAYER, "components": [
        {"type": "Rigidbody", "fields": {"mass": 80, "drag": 1, "angularDrag": 4, "isKinematic": True}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.7, "center": [0, 0.9, 0]}},
        {"type": "SkyDiver", "fields": {
            "verticalSpeed": 4, "verticalSpeedMin": 0, "verticalSpeedMax": 10, "horizontalSpeed": 4,
            "focusHitDistance": 6, "hitLayer": GROUND_BITS, "deathLayer": DEATH_BITS,
            "flayerEffect": "WindStreaks", "parachuteTransform": "Parachute",
            "cameraFollowTransform": names, "shakeAmount": 0.25, "shakeDuration": 0.6}}],
        "children": [
            {"name": "Body", "components": [{"type": "ModelRenderer", "fields": {"model": "player_body"}},
                                            {"type": "Animator", "fields": {"graph": "diver"}}]},
            canopy, wind, *follow_points()]}


def plane():
    wings = [{"name": f"prop{i}", "rotation": [0, 0, -1500]} for i in range(4)]
    d = ui_prefabs.mark(diver(), f"{FOLDER}/diver.json")
    d["transform"] = {"position": [0, -0.9, -5]}
    return {"name": "Plane", "components": [{"type": "AirplaneController", "fields": {
        "speed": 32, "cameraPoint": "CameraPoint", "wings": wings, "hasWings": True}}],
        "children": [
            {"name": "Model", "components": [{"type": "ModelRenderer", "fields": {"model": "transport_plane"}}]},
            point("CameraPoint", (14, 16, -38), (24, -18, 0)),
            d,
            {"name": "Engines", "components": [{"type": "AudioSource", "fields": {
                "clip": "engine_hum", "loop": True, "playOnAwake": True, "volume": 0.7, "pitch": 0.6,
                "spatialBlend": 1, "minDistance": 30, "maxDistance": 500}}]}]}


def skydive_camera():
    return {"name": "SkydiveCamera", "children": [
        {"name": "Rig", "components": [
            {"type": "FollowCameraRig", "enabled": False},
            {"type": "Camera", "fields": {"fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 1400,
                                          "clearFlags": "Sky", "depth": 1}},
            {"type": "AudioListener"}]}]}


def lobby():
    """Eight figures on a pad, in two loose rows facing the way to the plane, the view behind them."""
    spots = [(-4.5, 0, 1), (-1.5, 0, 1.5), (1.5, 0, 1.2), (4.5, 0, 0.8),
             (-3, 0, -1.5), (0, 0, -1.2), (3, 0, -1.8), (6, 0, -1)]
    figures = []
    for i, spot in enumerate(spots):
        figures.append({"name": f"Figure{i}", "active": False, "transform": {"position": list(spot), "rotation": [0, (i * 37) % 40 - 20, 0]},
                        "components": [
                            {"type": "ModelRenderer", "fields": {"model": "soldier_olive" if i % 2 else "soldier_tan"}},
                            {"type": "Animator", "fields": {"graph": "lobby"}},
                            {"type": "NavMeshAgent", "fields": {"speed": 6, "radius": 0.4}}]})
    players = [{"name": f"Player {i + 1}", "player": f"Figures/Figure{i}"} for i in range(len(spots))]
    return {"name": "Lobby", "components": [{"type": "PlayerLobby", "fields": {
        "players": players, "destination": "Destination"}}], "children": [
        {"name": "Figures", "children": figures},
        point("Destination", (0, 0, 40)),
        {"name": "LobbyCamera", "transform": {"position": [0, 3.2, -11], "rotation": [9, 0, 0]}, "components": [
            {"type": "Camera", "fields": {"fieldOfView": 55, "farClipPlane": 900, "clearFlags": "Sky", "depth": 2}},
            {"type": "AudioListener"}]}]}


def marker(name, colour, height):
    """A flat disc over the ground; the plane moves it under a point and keeps its height, which a
    scene sets just above its highest hills so the track reads as drawn on the map."""
    return {"name": name, "transform": {"position": [0, height, 0], "scale": [10, 0.3, 10]}, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": colour, "unlit": True}}]}


def drop_in():
    """The flight runs from StartPoint to TargetPoint at the plane's height; the path line's markers
    are drawn on the ground under both."""
    hud_canvas = {"name": "DropCanvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [WIDTH, HEIGHT], "sortOrder": 20}}],
        "children": [ui_prefabs.mark(skydive_hud(), f"{FOLDER}/skydive_hud.json")]}
    fade_canvas = {"name": "FadeCanvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [WIDTH, HEIGHT], "sortOrder": 90}}],
        "children": [ui_prefabs.mark(fader(), f"{FOLDER}/fader.json")]}
    plane_instance = ui_prefabs.mark(plane(), f"{FOLDER}/plane.json")
    plane_instance["components"][0]["fields"].update({"startPoint": "Flight/StartPoint", "targetPoint": "Flight/TargetPoint",
                                                      "lineRenderer": "Flight/PathLine"})
    plane_instance["transform"] = {"position": [0, 180, -300]}
    diver_fields = plane_instance["children"][2]
    diver_fields.setdefault("components", [])
    diver_fields["components"][2]["fields"]["autoCam"] = "SkydiveCamera/Rig"
    line = {"name": "PathLine", "active": False, "components": [
        {"type": "LineRenderer", "fields": {"width": 4, "color": "#f2a33ad0"}}],
        "children": [marker("StartMarker", "#f4f5f8", TRACK_HEIGHT), marker("TargetMarker", "#f2a33a", TRACK_HEIGHT)]}
    flight = {"name": "Flight", "children": [point("StartPoint", (-40, 180, -300)), point("TargetPoint", (60, 180, 260)),
                                             plane_instance, line]}
    lobby_instance = ui_prefabs.mark(lobby(), f"{FOLDER}/lobby.json")
    lobby_instance["transform"] = {"position": [0, 4, -200]}
    return {"name": "DropIn", "children": [
        lobby_instance, flight,
        ui_prefabs.mark(skydive_camera(), f"{FOLDER}/skydive_camera.json"), hud_canvas, fade_canvas]}


# --- the test bed ---

def test_bed():
    """A green valley ringed by sea: the lobby on a pad near the south shore, the flight from south
    to north across it, and a plain view the hand-over switches on where an on-foot player would be."""
    palette = {"low": "#5f8f3e", "middle": "#4f7d34", "high": "#7b8c52", "rock": "#8a8578", "road": "#b8a57a",
               "pad": "#a9b36a", "lowBand": 6, "highBand": 30}
    shape = {"size": [720, 720], "cellSize": 4, "hillHeight": 26, "featureSize": 150, "shoreWidth": 70, "shoreDepth": 9,
             "pads": [{"center": [0, -200], "radius": 26, "height": 4, "falloff": 18},
                      {"center": [40, 60], "radius": 40, "height": 6, "falloff": 30}],
             "roads": [{"points": [[0, -200], [20, -80], [40, 60], [10, 200]], "width": 7, "falloff": 6}]}
    drop = {"prefab": f"{FOLDER}/drop_in.json", "name": "DropIn", "overrides": [
        {"path": "Lobby", "component": "PlayerLobby", "fields": {"gameStartTime": 12}},
        {"path": "Flight/Plane/Diver", "component": "SkyDiver", "fields": {
            "ActiveOrDeactiveObjs": ["OnFootView"], "PostionObjects": ["OnFootView"], "RotationObjects": ["OnFootView"]}}]}
    drop["transform"] = {"position": [0, 0, 0]}
    return {"objects": [
        {"name": "Palette", "components": [{"type": "ScenePalette", "fields": {"palette": "island"}}]},
        {"name": "Sun", "transform": {"rotation": [48, -30, 0]},
         "components": [{"type": "DirectionalLight", "fields": {"color": "#fff4e0", "intensity": 1.0}}]},
        {"name": "Settings", "components": [{"type": "RenderSettings", "fields": {
            "ambientLight": "#5a6a70", "fog": False, "fogColor": "#c9dbe6", "fogStartDistance": 200,
            "fogEndDistance": 900, "skyColor": "#4f8cd0", "horizonColor": "#cfe1ec"}}]},
        {"name": "Valley", "components": [{"type": "Terrain", "fields": {
            "seed": 11, "chunkCells": 30, "shape": shape, "palette": palette}}]},
        {"name": "Sea", "transform": {"position": [0, 0.4, 0]},
         "components": [{"type": "Water", "fields": {"size": [1800, 1800]}}]},
        {"name": "SeaSurface", "layer": WATER_LAYER, "transform": {"position": [0, -0.1, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1800, 1, 1800]}}]},
        {"name": "Navigation", "components": [{"type": "NavMeshBuilder"}]},
        {"name": "OnFootView", "active": False, "components": [
            {"type": "Camera", "fields": {"fieldOfView": 65, "farClipPlane": 900, "clearFlags": "Sky"}}]},
        drop]}


def prefab_files():
    prefabs = ui_prefabs.Prefabs()
    for name, builder in [("diver", diver), ("lobby", lobby), ("plane", plane), ("skydive_camera", skydive_camera),
                          ("skydive_hud", skydive_hud), ("fader", fader)]:
        prefabs.add(f"{FOLDER}/{name}.json", builder())
    files = prefabs.files()
    files[f"{FOLDER}/drop_in.json"] = prefabs.compact(drop_in())
    return files


GENERATED_BY = {"generatedBy": "tools/dropin_prefabs.py"}


def main():
    files = {path: ui_prefabs.dumps({**GENERATED_BY, **obj}) for path, obj in prefab_files().items()}
    files["scenes/skydive.json"] = ui_prefabs.dumps({**GENERATED_BY, **test_bed()})
    ui_prefabs.write_or_check(files, "tools/dropin_prefabs.py")



if __name__ == "__main__":
    main()
