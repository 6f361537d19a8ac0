#!/usr/bin/env python3
"""Writes content/prefabs/hud/in_game_ui.json, the fight's heads-up display, from the menu's building
blocks and palette so that the fight looks like the menu.

Layout on the 1280 x 720 reference canvas: pause button and counters along the top left (the minimap
sits below them), the weapon panels in the top-right corner with the health below them, the context button right of the centre, the driving panel low in the
middle above the ad banner's band (bottom centre, 480 x 50), and the dialog in the centre. The middle of
the view stays free, and nothing covers the touch controls that climb the right edge. `--check` only compares the file with what it would write.
"""
import pathlib
import sys

import menu_scene as m
import ui_prefabs

ROOT = pathlib.Path(__file__).resolve().parent.parent
PREFAB = "prefabs/hud/in_game_ui.json"
HUD = "InGameUiManager"
BAR_BACK = "#111520"
HEALTH = "#e0463a"
SHADE = "#000000b0"


def corner(anchor, pos, size, pivot=None):
    """A rectangle of `size` anchored at a corner or edge point of the canvas; `pos` from that point."""
    return m.rect(anchor, anchor, pos, size, pivot or anchor)


def passive(component):
    """A picture or text that lets touches through to the look zone and the controls below."""
    component["fields"]["raycastTarget"] = False
    return component


def text(value, size, color=m.TEXT, align="MiddleCenter"):
    return passive(m.text_component(value, size, color, align))


def shrinking(component, smallest):
    """A figure that may outgrow its box (a player given thousands of hit points) is drawn smaller."""
    component["fields"]["minFontSize"] = smallest
    return component


def shadowed(component):
    """A text over the 3D view gets a dark drop shadow so it reads over sky and sand alike."""
    component["fields"]["shadow"] = "#000000c0"
    return component


def picture(color, sprite, **extra):
    return passive(m.image(color, sprite, **extra))


def ref(path, component):
    return {"path": path, "component": component}


def call(method, arg=None):
    return m.call(".", HUD, method, arg)


def counter(name, icon, value, x, width):
    """A top-bar box with an icon and a big number."""
    return m.node(name, [corner((0, 1), (x, -16), (width, 64)), picture(m.PANEL, "panel")], [
        m.node("Icon", [m.rect((0, 0.5), (0, 0.5), (34, 0), (40, 40)), picture(m.ACCENT, icon)]),
        m.node("Value", [m.rect((0, 0), (1, 1), (26, 0), (-52, 0)), shrinking(text(value, 36), 18)]),
    ])


def top_bar():
    return m.node("TopBar", [m.stretch()], [
        # The button's own image is its picture, which the mode swaps; the panel behind only frames it.
        m.node("PauseFrame", [corner((0, 1), (16, -16), (84, 84)), picture(m.PANEL, "panel")], [
            m.node("PauseButton", [m.stretch(10), m.image(m.TEXT, "pause"),
                                   {"type": "Button", "fields": {"onClick": [call("PauseGame")]}}]),
        ]),
        m.node("Health", [corner((1, 1), (-16, -108), (340, 54)), picture(m.PANEL, "panel")], [
            m.node("Icon", [m.rect((0, 0.5), (0, 0.5), (34, 0), (40, 40)), picture(HEALTH, "heart")]),
            m.node("Bar", [m.rect((0, 0.5), (0, 0.5), (160, 0), (190, 24)), picture(BAR_BACK, "panel")], [
                m.node("Fill", [m.stretch(), picture(HEALTH, "panel", fillAmount=1.0)]),
            ]),
            m.node("Value", [m.rect((1, 0.5), (1, 0.5), (-46, 0), (84, 50)), shrinking(text("100", 34), 16)]),
        ]),
        counter("Timer", "clock", "00:00", 306, 180),
        counter("Enemies", "crosshair", "0/0", 116, 180),
        counter("Kills", "star", "0", 496, 180),
    ])


def weapon_panel(name, slot, x):
    """A slot's picture, name and rounds; pressing it selects the weapon. Both sit in the top row, clear of
    the touch controls that climb the right edge."""
    return m.node(name, [corner((1, 1), (x, -16), (270, 84)), m.image(m.PANEL), {
        "type": "Button", "fields": {"onClick": [call("SwitchWeapon", slot)]}}], [
        m.node("Picture", [m.rect((0, 0.5), (0, 0.5), (66, 0), (116, 64)), picture(m.TEXT, "white", preserveAspect=True)]),
        m.node("Name", [m.rect((1, 1), (1, 1), (-70, -22), (128, 30)), text("", 22, m.MUTED, "MiddleRight")]),
        m.node("Ammo", [m.rect((1, 0), (1, 0), (-70, 28), (128, 40)), text("0 / 0", 32, m.TEXT, "MiddleRight")]),
    ], active=False)


def context_button():
    """The button's own image is the kind's picture, so that showing a kind swaps it; a ring frames it."""
    return m.node("ContextButton", [corner((0.5, 0.5), (170, -40), (120, 120), (0.5, 0.5)),
                                    m.image(m.TEXT, "plus"), {"type": "Button", "fields": {"onClick": []}}], [
        m.node("Ring", [m.rect((0, 0), (1, 1), (0, 0), (44, 44)), picture(m.ACCENT, "ring")]),
    ], active=False)


def driving_panel():
    """Speed, gear, the rev counter and the shift bar, low in the middle, clear of the banner's band."""
    return m.node("DrivingPanel", [corner((0.5, 0), (0, 80), (460, 170), (0.5, 0)), picture(m.PANEL, "panel")], [
        m.node("Dial", [m.rect((0, 0.5), (0, 0.5), (90, 0), (150, 150)), picture(BAR_BACK, "circle")], [
            m.node("Needle", [m.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (62, 8), (0, 0.5)), picture(m.ACCENT, "white")]),
            m.node("Hub", [m.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (18, 18)), picture(m.TEXT, "circle")]),
        ]),
        m.node("Speed", [m.rect((0, 0.5), (0, 0.5), (250, 22), (140, 70)), text("0", 56)]),
        m.node("Unit", [m.rect((0, 0.5), (0, 0.5), (250, -26), (140, 30)), text("km/h", 22, m.MUTED)]),
        m.node("Gear", [m.rect((0, 0.5), (0, 0.5), (356, 22), (70, 70)), text("N", 52)]),
        m.node("ShiftBar", [m.rect((0, 0), (1, 0), (100, 22), (-220, 14)), picture(BAR_BACK, "panel")], [
            m.node("Fill", [m.rect((0, 0), (1, 1), (0, 0), (0, 0), (0, 0.5)), picture(m.CASH, "panel")]),
        ]),
        m.icon_button("CameraButton", "next", m.rect((1, 0.5), (1, 0.5), (-44, 20), (64, 64)),
                      [call("CameraSwitch")]),
    ], active=False)


def reward_row(name, caption, y, accent=False):
    color = m.ACCENT if accent else m.TEXT
    return m.node(name, [m.rect((0, 1), (1, 1), (0, y), (0, 44))], [
        m.node("Caption", [m.rect((0, 0), (0.5, 1), (40, 0), (-40, 0)), text(caption, 28, m.MUTED, "MiddleLeft")]),
        m.node("Count", [m.rect((0.5, 0), (0.7, 1)), text("0", 30, color)]),
        m.node("Cash", [m.rect((0.7, 0), (1, 1), (-40, 0), (-40, 0)), text("0", 30, m.CASH if not accent else color,
                                                                           "MiddleRight")]),
    ])


def dialog():
    me = "Popup/Dialog"
    slider = f"{me}/PausePanel/Volume/Slider"
    # It fades in and takes touches only once it is fully there.
    opening = [{"type": "CanvasGroup", "fields": {"alpha": 0.0, "interactable": False}}, {"type": "DialogOpening"}]
    return m.node("Dialog", [m.at(0, -40, 660, 440), m.image(m.PANEL)] + opening, [
        m.node("Accent", [m.rect((0, 1), (1, 1), (0, -16), (-48, 6)), picture(m.ACCENT, "white")]),
        m.node("Title", [m.rect((0, 1), (1, 1), (0, -58), (-60, 56)), text("", 44, m.ACCENT)]),
        m.node("Placement", [m.rect((0, 1), (1, 1), (0, -99), (-60, 28)), text("", 26, m.MUTED)], active=False),
        m.node("Description", [m.rect((0, 0), (1, 1), (0, 5), (-90, -230)), text("", 30)]),
        m.node("RewardPanel", [m.rect((0, 0), (1, 1), (0, 5), (-60, -230))], [
            reward_row("Kills", "Kills", -24),
            reward_row("HeadShots", "Head shots", -70),
            reward_row("Health", "Health bonus", -116),
            m.node("Line", [m.rect((0, 1), (1, 1), (0, -146), (-60, 3)), picture(m.PANEL_LIGHT, "white")]),
            m.node("Total", [m.rect((0, 1), (1, 1), (0, -178), (0, 48))], [
                m.node("Caption", [m.rect((0, 0), (0.5, 1), (40, 0), (-40, 0)), text("Total", 32, m.TEXT, "MiddleLeft")]),
                m.node("Icon", [m.rect((0.7, 0.5), (0.7, 0.5), (0, 0), (40, 40)), picture(m.CASH, "cash")]),
                m.node("Cash", [m.rect((0.7, 0), (1, 1), (-40, 0), (-40, 0)), text("0", 36, m.CASH, "MiddleRight")]),
            ]),
        ], active=False),
        m.node("PausePanel", [m.rect((0, 0), (1, 1), (0, 5), (-60, -230))], [
            m.node("Volume", [m.rect((0, 0.5), (1, 0.5), (0, 0), (0, 60))], [
                m.node("Caption", [m.rect((0, 0), (0, 1), (110, 0), (180, 0)), text("Volume", 30, m.MUTED, "MiddleLeft")]),
                m.node("Slider", [m.rect((0, 0.5), (1, 0.5), (90, 0), (-260, 44)), {"type": "Slider", "fields": {
                    "value": 1.0, "fillRect": f"{slider}/Track/Fill", "handleRect": f"{slider}/Handle",
                    "onValueChanged": [call("Sound")]}}], [
                    m.node("Track", [m.rect((0, 0.5), (1, 0.5), (0, 0), (0, 16)), m.image(m.PANEL_LIGHT)], [
                        m.node("Fill", [m.stretch(), m.image(m.ACCENT)])]),
                    m.node("Handle", [m.rect(size=(44, 0)), m.image(m.TEXT, "circle")]),
                ]),
            ]),
        ], active=False),
        # The grid centres whichever buttons a popup shows.
        m.node("Buttons", [m.rect((0, 0), (1, 0), (0, 70), (0, 76)),
                           {"type": "MenuGrid", "fields": {"cellSize": [196, 76], "spacing": [16, 0], "columns": 3}}], [
            m.button("Button1", "", m.rect(size=(196, 76)), color=m.ACCENT, caption_color=m.DARK_TEXT, size=32),
            m.button("Button2", "", m.rect(size=(196, 76)), size=32),
            m.button("Button3", "", m.rect(size=(196, 76)), size=32),
        ]),
    ], active=False)


def popup():
    """The shade dims the fight and takes the touches meant for the controls under it while a dialog is up;
    the banner comes last so that the ticker is never dimmed."""
    return m.node("Popup", [m.stretch()], [
        m.node("Dim", [m.stretch(), m.image(SHADE, "white")], active=False),
        dialog(),
        m.node("Banner", [corner((0.5, 1), (0, -100), (560, 60), (0.5, 1)), picture(m.ACCENT, "panel")], [
            m.node("Text", [m.stretch(), text("", 34, m.DARK_TEXT)]),
        ], active=False),
    ])


def kill_feed():
    """The match's deaths, right-aligned under the weapon panels and the health."""
    return m.node("KillFeed", [corner((1, 1), (-16, -236), (520, 120), (1, 1)),
                               {"type": "KillFeed", "fields": {"lines": ref("KillFeed/Lines", "Text")}}], [
        m.node("Lines", [m.stretch(), shadowed(text("", 22, m.TEXT, "UpperRight"))])])


def fader():
    return m.node("Fader", [m.stretch(), picture("#000000", "white"),
                            {"type": "CanvasGroup", "fields": {"alpha": 0.0, "blocksRaycasts": False}}])


def hud_fields():
    d, r = "Popup/Dialog", "Popup/Dialog/RewardPanel"
    popup_fields = {
        "topbarPanel": "Popup/Banner", "mainPopup": d, "dimPanel": "Popup/Dim", "rewardPopup": r, "pausePopup": f"{d}/PausePanel",
        "button1": f"{d}/Buttons/Button1", "button2": f"{d}/Buttons/Button2", "button3": f"{d}/Buttons/Button3",
        "topbarHeader": ref("Popup/Banner/Text", "Text"), "dialogHeader": ref(f"{d}/Title", "Text"),
        "discription": ref(f"{d}/Description", "Text"),
        "enemiesKilled": ref(f"{r}/Kills/Count", "Text"), "enemiesKilledCash": ref(f"{r}/Kills/Cash", "Text"),
        "headShots": ref(f"{r}/HeadShots/Count", "Text"), "headShotsCash": ref(f"{r}/HeadShots/Cash", "Text"),
        "healthBonus": ref(f"{r}/Health/Count", "Text"), "healthBonusCash": ref(f"{r}/Health/Cash", "Text"),
        "totalReward": ref(f"{r}/Total/Cash", "Text"),
    }
    kinds = [("Pickup", "hand"), ("DriveBike", "play"), ("DriveCar", "car"), ("OutofCar", "back"),
             ("OutofBike", "back"), ("Hostage", "person"), ("BombPlant", "bomb")]
    return {
        "timerDisplay": "TopBar/Timer", "enemiesKilledDisplay": "TopBar/Kills", "enemiesRemainingDisplay": "TopBar/Enemies",
        "timeText": ref("TopBar/Timer/Value", "Text"), "enemiesKilledText": ref("TopBar/Kills/Value", "Text"),
        "enemiesRemainingText": ref("TopBar/Enemies/Value", "Text"), "healthText": ref("TopBar/Health/Value", "Text"),
        "exitButton": ref("TopBar/PauseFrame/PauseButton", "Button"), "exitSprite": "close", "pauseSprite": "pause",
        "healthFiller": ref("TopBar/Health/Bar/Fill", "Image"),
        "inGamePopup": popup_fields,
        "tachometerNeedle": ref("DrivingPanel/Dial/Needle", "Image"),
        "barShiftGUI": ref("DrivingPanel/ShiftBar/Fill", "Image"),
        "speedText": ref("DrivingPanel/Speed", "Text"), "gearText": ref("DrivingPanel/Gear", "Text"),
        "drivingPanel": "DrivingPanel",
        "mpButton": ref("ContextButton", "Button"),
        "buttons": [{"Name": kind, "Image": sprite} for kind, sprite in kinds],
        "volumeSlider": ref("Popup/Dialog/PausePanel/Volume/Slider", "Slider"),
        "placementText": ref("Popup/Dialog/Placement", "Text"),
        "Fader": ref("Fader", "Image"), "Speed": 0.25,
        "PrimaryWeaponDialog": "Weapons/Primary", "SecondryWeaponDialog": "Weapons/Secondary",
        "PrimaryWeaponImage": ref("Weapons/Primary/Picture", "Image"),
        "SecondryWeaponImage": ref("Weapons/Secondary/Picture", "Image"),
        "PrimaryWeaponName": ref("Weapons/Primary/Name", "Text"), "SecondryWeaponName": ref("Weapons/Secondary/Name", "Text"),
        "PrimaryAmmo": ref("Weapons/Primary/Ammo", "Text"), "SecondryAmmo": ref("Weapons/Secondary/Ammo", "Text"),
    }


def hud():
    return m.node("InGameUi", [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 3}},
        {"type": HUD, "fields": hud_fields()},
    ], [
        top_bar(),
        m.node("Weapons", [m.stretch()], [weapon_panel("Secondary", 1, -296), weapon_panel("Primary", 0, -16)]),
        context_button(),
        driving_panel(),
        kill_feed(),
        popup(),
        fader(),
    ])


def written():
    return ui_prefabs.dumps({"generatedBy": "tools/hud_prefab.py", **m.prefabs().compact(hud())})


def main():
    target = ROOT / "content" / PREFAB
    text_out = written()
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_text() != text_out:
            print(f"content/{PREFAB} differs from what tools/hud_prefab.py writes; run it and commit the result")
            sys.exit(1)
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text_out)
    print(f"wrote content/{PREFAB}")


if __name__ == "__main__":
    main()
