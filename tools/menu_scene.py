#!/usr/bin/env python3
"""Writes content/scenes/menu.json, the menu scene (build index 1).

The scene is one canvas root, "MenuRoot", carrying the screen manager and the main menu's handlers.
Its children, in drawing order: the pages (one per UIScreenType), the top bar, the drawer, the
dimming panel and the dialog. Pages of other subsystems (the weapon store, the equipment screen)
come from tools/store_pages.py; each replaces the placeholder of its page type.

The buttons, labels, panels, cards, pages and the dialog are prefab files under
content/prefabs/ui/, written by this tool too; the scene places them with the fields that differ.
Run from anywhere:  python3 tools/menu_scene.py   (--check: only report files that differ)
"""
import pathlib
import sys

import campaign
import ui_prefabs
from ui_prefabs import mark

ROOT = pathlib.Path(__file__).resolve().parent.parent
PREFAB_FOLDER = "prefabs/ui"

CAMPAIGN_LEVELS = len(campaign.LEVELS)

# One palette: deep blue-grey panels, light text, one orange accent.
BACKGROUND = "#161a24"
PANEL = "#232a3a"
PANEL_LIGHT = "#303a4f"
ACCENT = "#f2a33a"
TEXT = "#e8eaf0"
MUTED = "#9aa3b5"
DARK_TEXT = "#1a1d26"
GOLD = "#ffd34d"
CASH = "#7ddc7a"

# One icon per currency wherever an amount or a price shows: a green banknote and a gold coin.
CASH_ICON = ("cash", CASH)
GOLD_ICON = ("gold", GOLD)

ROOT_PATH = "MenuRoot"
SCENE_LINE_WIDTH = 200


# --- building blocks -----------------------------------------------------------------------------

# What a RectTransform holds when the scene leaves a field out; the menu writes only what differs.
RECT_DEFAULTS = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0]}


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    made = ui_prefabs.rect(anchor_min, anchor_max, pos, size, pivot)
    made["fields"] = {k: v for k, v in made["fields"].items() if RECT_DEFAULTS.get(k) != v}
    return made


def at(x, y, w, h):
    """A rectangle of w x h whose centre sits at (x, y) from the canvas centre."""
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def node(name, components=(), children=(), active=True, template=False):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if template:
        o["template"] = True
    return o


def image(color=PANEL, sprite="panel", **extra):
    fields = {"color": color, "sprite": sprite}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text_component(value, size=28, color=TEXT, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align}}


def ui_prefab(name):
    return f"{PREFAB_FOLDER}/{name}.json"


def label(name, value, placement, size=28, color=TEXT, align="MiddleCenter"):
    return mark(node(name, [placement, text_component(value, size, color, align)]), ui_prefab("label"))


def panel(name, placement, children=(), color=PANEL):
    return mark(node(name, [placement, image(color)], children), ui_prefab("panel"))


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def click():
    return call(ROOT_PATH, "MenuClick", "Play")


def button(name, caption, placement, calls=(), color=PANEL_LIGHT, caption_color=TEXT, size=28, icon=None,
           extra_children=()):
    children = []
    if icon:
        children.append(node("Icon", [rect((0, 0.5), (0, 0.5), (38, 0), (40, 40)), image(caption_color, icon)]))
    if caption is not None:
        inset = (30, 0) if icon else (0, 0)
        children.append(node("Label", [rect((0, 0), (1, 1), inset, (-inset[0], 0)),
                                       text_component(caption, size, caption_color)]))
    children.extend(extra_children)
    made = node(name, [placement, image(color), {"type": "Button", "fields": {"onClick": list(calls)}}], children)
    if caption is None:
        return made
    return mark(made, ui_prefab("icon_caption_button" if icon else "button"))


def icon_button(name, sprite, placement, calls, color=PANEL_LIGHT, icon_color=TEXT):
    return mark(node(name, [placement, image(color), {"type": "Button", "fields": {"onClick": list(calls)}}],
                     [node("Icon", [stretch(12), image(icon_color, sprite)])]), ui_prefab("icon_button"))


def weapon_picture(name, sprite, shown=True):
    """A weapon's silhouette filling its parent, one of a set of which the screen shows one."""
    made = node(name, [stretch(), image(ACCENT, sprite, raycastTarget=False, preserveAspect=True)], active=shown)
    return mark(made, ui_prefab("weapon_picture"))


def page(screen, name, children, visible=False, back=True, extra_components=(), on_show=()):
    """A full-screen page: its canvas group fades it and decides whether it takes touches."""
    kids = [node("Backdrop", [stretch(), image(BACKGROUND, "white")])]
    kids.extend(children)
    fields = {"screenID": screen, "visibility": visible}
    if back:
        kids.append(icon_button("Back", "back", rect((0, 0), (0, 0), (70, 70), (84, 84)), []))
        fields["backButton"] = f"{ROOT_PATH}/{name}/Back"
    if on_show:
        fields["OnShow"] = list(on_show)
    components = [stretch(),
                  {"type": "CanvasGroup", "fields": {"alpha": 1.0 if visible else 0.0, "blocksRaycasts": visible}},
                  {"type": "UIScreen", "fields": fields}]
    components.extend(extra_components)
    return mark(node(name, components, kids), ui_prefab("page"))


def title(value):
    return label("Title", value, rect((0, 1), (1, 1), (0, -140), (0, 70)), 44, TEXT)


def path(*parts):
    return "/".join((ROOT_PATH,) + parts)


# --- pages -----------------------------------------------------------------------------------------

def main_tile(caption, method, sprite, i):
    """One of the main page's four big buttons, two by two right of the centre."""
    x = 170 + (i % 2) * 250
    y = 110 - (i // 2) * 150
    made = button(caption.replace(" ", ""), caption, at(x, y, 230, 130), [call(ROOT_PATH, "MenuManager", method)],
                  PANEL, TEXT, 28, icon=sprite)
    return mark(made, ui_prefab("main_tile"))


def main_link(name, caption, method, i):
    """One of the small buttons along the main page's bottom edge."""
    made = button(name, caption, rect((0.5, 0), (0.5, 0), (-390 + i * 260, 110), (230, 64)),
                  [call(ROOT_PATH, "MenuManager", method)], PANEL, MUTED, 24)
    return mark(made, ui_prefab("main_link"))


def main_page():
    menu = lambda method: [call(ROOT_PATH, "MenuManager", method)]
    tiles = [("Equipment", "EquipmentScreen", "crosshair"), ("Profile", "Profile", "star"),
             ("Settings", "Settings", "gear"), ("Missions", "GameTypeSelection", "menu")]
    children = [
        label("Logo", "QUARN", rect((0, 0.5), (0, 0.5), (330, 170), (520, 120)), 96, ACCENT),
        label("Tagline", "desert campaign  |  battle royale", rect((0, 0.5), (0, 0.5), (330, 95), (520, 40)), 24, MUTED),
        button("Play", "PLAY", rect((0, 0.5), (0, 0.5), (330, -40), (420, 130)), menu("ModeSelection"),
               ACCENT, DARK_TEXT, 56, icon="play"),
    ]
    for i, (caption, method, sprite) in enumerate(tiles):
        children.append(main_tile(caption, method, sprite, i))
    links = [("RateUs", "Rate us", "RateUs"), ("MoreGames", "More games", "MoreGames"),
             ("Privacy", "Privacy", "PrivacyPolicy"), ("Exit", "Exit", "Exit")]
    for i, (name, caption, method) in enumerate(links):
        children.append(main_link(name, caption, method, i))
    return page("MainScreen", "MainScreen", children, visible=True, back=False)


def card(name, heading, detail, placement, calls, accent=False, icon="play"):
    color = ACCENT if accent else PANEL
    ink = DARK_TEXT if accent else TEXT
    return mark(node(name, [placement, image(color), {"type": "Button", "fields": {"onClick": list(calls)}}], [
        node("Icon", [rect((0.5, 1), (0.5, 1), (0, -90), (96, 96)), image(ink, icon)]),
        label("Heading", heading, rect((0, 0.5), (1, 0.5), (0, -20), (0, 60)), 40, ink),
        label("Detail", detail, rect((0, 0), (1, 0), (0, 70), (-40, 80)), 22, ink),
    ]), ui_prefab("card"))


def mode_page():
    modes = path("LevelSelectionClassic")
    return page("ModeSelection", "ModeSelection", [
        title("Choose a mode"),
        card("Campaign", "CAMPAIGN", f"{CAMPAIGN_LEVELS} missions in the desert", at(-230, -40, 400, 380),
             [click(), call(modes, "GameModeManager", "SetMode", 1)], accent=True, icon="crosshair"),
        card("BattleRoyale", "BATTLE ROYALE", "Opens after 5 campaign levels", at(230, -40, 400, 380),
             [click(), call(modes, "GameModeManager", "SetMode", 2)], icon="star"),
    ])


def game_type_page():
    return page("GameTypeSelection", "GameTypeSelection", [
        title("Campaign"),
        card("Story", "STORY", "Missions with their briefings", at(-230, -40, 400, 380),
             [call(ROOT_PATH, "MenuManager", "NewGameSelection")], icon="star"),
        card("Classic", "CLASSIC", "Every level, in order", at(230, -40, 400, 380),
             [call(ROOT_PATH, "MenuManager", "LevelSelection")], accent=True, icon="crosshair"),
    ])


def level_item():
    item = path("LevelSelectionClassic", "LevelItem")
    return node("LevelItem", [
        rect(size=(150, 110)), image(PANEL_LIGHT),
        {"type": "Button", "fields": {"onClick": [click(), call(item, "LevelBtnController", "OnClickLevel")]}},
        {"type": "LevelBtnController", "fields": {
            "locked": f"{item}/Lock", "selected": f"{item}/Selected",
            "levelNoText": {"path": f"{item}/Number", "component": "Text"}}},
    ], [
        node("Selected", [stretch(), image(ACCENT)], active=False),
        label("Number", "1", stretch(), 48, TEXT),
        node("Lock", [stretch(), image("#1b2030")], [
            node("Icon", [at(0, 0, 48, 48), image(MUTED, "lock")])], active=False),
    ], template=True)


def classic_page():
    me = path("LevelSelectionClassic")
    return page("LevelSelectionClassic", "LevelSelectionClassic", [
        title("Campaign levels"),
        node("Levels", [rect((0, 0), (1, 1), (0, -40), (-160, -330)),
                        {"type": "MenuGrid", "fields": {"cellSize": [150, 110], "spacing": [28, 28], "columns": 5}}]),
        level_item(),
        button("Start", "START", rect((1, 0), (1, 0), (-190, 80), (260, 90)),
               [call(ROOT_PATH, "MenuManager", "StartGame")], ACCENT, DARK_TEXT, 40, icon="play"),
    ], on_show=[call(me, "GameModeManager", "RefreshLevels")],
        extra_components=[{"type": "GameModeManager", "fields": {
        "levelItem": f"{me}/LevelItem", "totalLevels": CAMPAIGN_LEVELS, "levelPanel": f"{me}/Levels"}}])


STORY = [(level["title"], level["description"], level["sniper"]) for level in campaign.LEVELS]


def level_chip(i):
    """The story page's numbered button for level i + 1, in a centred row."""
    me = path("LevelSelectionStory")
    x = -((len(STORY) - 1) * 84) / 2 + i * 84
    made = button(f"Level{i + 1}", str(i + 1), rect((0.5, 0), (0.5, 0), (x, 205), (70, 64)),
                  [click(), call(me, "LevelSelection", "SelectLevel", i)], PANEL_LIGHT, TEXT, 28)
    return mark(made, ui_prefab("level_chip"))


def story_page():
    me = path("LevelSelectionStory")
    chips = [level_chip(i) for i in range(len(STORY))]
    return page("LevelSelectionStory", "LevelSelectionStory", [
        title("Story missions"),
        node("Pictures", [rect((0, 1), (1, 1), (0, -250), (-120, 100)),
                          {"type": "MenuGrid", "fields": {"cellSize": [88, 88], "spacing": [16, 16], "columns": 10}}]),
        node("Picture", [rect(size=(88, 88)), image(PANEL_LIGHT, "star"), {"type": "Button", "fields": {}}],
             [node("Overlay", [stretch(), image("#16192250", "panel")], active=False)], template=True),
        panel("Briefing", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 150)), [
            label("LevelTitle", "", rect((0, 1), (1, 1), (0, -35), (-40, 50)), 36, ACCENT),
            label("LevelDescription", "", rect((0, 0), (1, 1), (0, -20), (-60, -60)), 26, TEXT),
        ]),
        node("Chips", [stretch()], chips),
        button("Start", "START", rect((1, 0), (1, 0), (-190, 80), (260, 90)),
               [call(me, "LevelSelection", "startGame")], ACCENT, DARK_TEXT, 40, icon="play"),
    ], on_show=[call(me, "LevelSelection", "SelectLevel", 0)],
        extra_components=[{"type": "LevelSelection", "fields": {
        "StoryModeSelection": True,
        "levelButton": f"{me}/Picture",
        "levelButtonsPanel": f"{me}/Pictures",
        "levelTitle": {"path": f"{me}/Briefing/LevelTitle", "component": "Text"},
        "levelDiscription": {"path": f"{me}/Briefing/LevelDescription", "component": "Text"},
        "level": [{"Title": t, "Discription": d, "levelImage": "crosshair" if sniper else "star",
                   "SniperMission": sniper} for t, d, sniper in STORY]}}])


# A settings row: its caption on the left, its controls in the area right of the caption, which
# ends a margin inside the row.
ROW_WIDTH, ROW_HEIGHT, ROW_MARGIN = 900, 96, 20
CONTROLS_LEFT = 360  # from the row's left edge
CHOICE_WIDTH, CHOICE_GAP = 160, 20


def setting_row(name, caption, y, children):
    made = panel(name, rect((0.5, 0.5), (0.5, 0.5), (0, y), (ROW_WIDTH, ROW_HEIGHT)),
                 [label("Caption", caption, rect((0, 0), (0, 1), ((30 + CONTROLS_LEFT - ROW_MARGIN) / 2, 0),
                                                (CONTROLS_LEFT - ROW_MARGIN - 30, 0)), 30, TEXT, "MiddleLeft")] + children)
    return mark(made, ui_prefab("setting_row"))


def in_controls(left, width, height):
    """A rectangle width x height starting at `left` inside a row's control area."""
    return rect((0, 0.5), (0, 0.5), (CONTROLS_LEFT + left + width / 2, 0), (width, height))


def choice(caption, i, method):
    """One of a settings row's buttons, the i-th from the left, calling the page's `method` with i."""
    made = button(caption, caption, in_controls(i * (CHOICE_WIDTH + CHOICE_GAP), CHOICE_WIDTH, 64),
                  [click(), call(path("SettingScreen"), "GameSettings", method, i)], PANEL_LIGHT, TEXT, 26)
    return mark(made, ui_prefab("setting_choice"))


def choices(method, names):
    return [choice(caption, i, method) for i, caption in enumerate(names)]


def settings_page():
    me = path("SettingScreen")
    slider = f"{me}/Sensitivity/Slider"
    difficulty = ["Easy", "Normal", "Hard"]
    quality = ["Low", "Medium", "High"]
    slider_width = ROW_WIDTH - CONTROLS_LEFT - 2 * ROW_MARGIN
    # The rows sit below the title, each a small gap from the next.
    return page("SettingScreen", "SettingScreen", [
        title("Settings"),
        setting_row("Sound", "Sound", 110, [
            node("Toggle", [in_controls(0, CHOICE_WIDTH, 64), image(PANEL_LIGHT),
                            {"type": "Button", "fields": {"onClick": [click(), call(me, "GameSettings", "soundsBtnOnClick")]}}],
                 [node("Icon", [at(0, 0, 44, 44), image(ACCENT, "close")])])]),
        setting_row("Difficulty", "Difficulty", 0, choices("onClickDifficultyButton", difficulty)),
        setting_row("Quality", "Graphics", -110, choices("onClickQualityButton", quality)),
        setting_row("Sensitivity", "Look sensitivity", -220, [
            node("Slider", [in_controls(ROW_MARGIN, slider_width, 40),
                            {"type": "Slider", "fields": {
                                "value": 0.5, "fillRect": f"{slider}/Track/Fill", "handleRect": f"{slider}/Handle",
                                "onValueChanged": [call(me, "GameSettings", "OnSensitivityValueChanged")]}},
                            {"type": "SelectSensitivity", "fields": {"sensitivityslider": slider}}], [
                node("Track", [rect((0, 0.5), (1, 0.5), (0, 0), (0, 14)), image(PANEL_LIGHT)], [
                    node("Fill", [stretch(), image(ACCENT)])]),
                node("Handle", [rect(size=(40, 40)), image(TEXT, "circle")]),
            ])]),
    ], extra_components=[{"type": "GameSettings", "fields": {
        "soundsImg": {"path": f"{me}/Sound/Toggle/Icon", "component": "Image"},
        "soundsOn": "check", "soundsOff": "close",
        "selected": ACCENT, "nonSelected": PANEL_LIGHT,
        "difficultyButtonImage": [{"path": f"{me}/Difficulty/{n}", "component": "Image"} for n in difficulty],
        "QualitybuttonImage": [{"path": f"{me}/Quality/{n}", "component": "Image"} for n in quality]}}])


PROFILE_STATS = [
    # (field, caption, tab)
    ("txt_kills", "Kills", 0), ("txt_deaths", "Deaths", 0), ("txt_Headshots", "Head shots", 0),
    ("txt_Longshots", "Long shots", 0), ("txt_DoubleKills", "Double kills", 0), ("txt_TripleKills", "Triple kills", 0),
    ("txt_Explosionkills", "Explosion kills", 0), ("txt_KilledWithKnife", "Knife kills", 0),
    ("txt_wins", "Wins", 1), ("txt_gameplayed", "Games played", 1), ("txt_Suicides", "Suicides", 1),
    ("txt_KillAssit", "Assists", 1), ("txt_Playtime", "Play time", 1),
]


def stat_cell(field, caption, index, columns):
    width = 880 / columns - 20
    x = -440 + width / 2 + (index % columns) * (width + 20)
    y = 70 - (index // columns) * 135
    return mark(panel(field, rect((0.5, 0.5), (0.5, 0.5), (x, y), (width, 115)), [
        label("Value", "0", rect((0, 0.4), (1, 1), (0, 0), (0, 0)), 40, TEXT),
        label("Caption", caption, rect((0, 0), (1, 0.4), (0, 0), (0, 0)), 20, MUTED),
    ], PANEL_LIGHT), ui_prefab("stat_cell"))


def gauge(name, caption, x):
    """A ring that fills clockwise from the top, its percentage inside and its caption beside it."""
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (x, -65), (115, 115))], [
        node("Ring", [stretch(), image(PANEL_LIGHT, "circle")]),
        node("Fill", [stretch(), image(ACCENT, "circle", fillAmount=0.0, fillMethod="Radial360", fillOrigin=2)]),
        node("Hole", [stretch(16), image(BACKGROUND, "circle")]),
        label("Percent", "0", stretch(), 30, TEXT),
        label("Caption", caption, rect((1, 0.5), (1, 0.5), (115, 0), (200, 60)), 20, MUTED, "MiddleLeft"),
    ])


def profile_tab(name, index, placement, me):
    """A tab button. The chosen tab takes no press; its tint goes to a strip under the caption, which
    shows only then, so the chosen tab reads as chosen rather than as disabled."""
    strip = f"{me}/Tabs/{name}/Chosen"
    return mark(node(name, [placement, image(PANEL_LIGHT), {"type": "Button", "fields": {
        "onClick": [click(), call(me, "ProfileManager", "ShowScreen", index)],
        "targetGraphic": {"path": strip, "component": "Image"},
        "normalColor": "#ffffff00", "pressedColor": "#ffffff80", "disabledColor": "#ffffffff"}}], [
        node("Chosen", [rect((0, 0), (1, 0), (0, 3), (-24, 6)), image(ACCENT, "white")]),
        node("Label", [stretch(), text_component(name, 26, TEXT)]),
    ]), ui_prefab("profile_tab"))


def profile_page():
    me = path("ProfileScreen")
    top = path("TopBar")
    tabs = [("Combat", 0), ("Record", 1)]
    panels = {0: [], 1: []}
    columns = {0: 4, 1: 5}
    for field, caption, tab in PROFILE_STATS:
        panels[tab].append(stat_cell(field, caption, len(panels[tab]), columns[tab]))
    panels[1].append(gauge("KillRatio", "kills per\n100 deaths", -380))
    panels[1].append(gauge("WinRatio", "wins per\n100 games", -50))
    panels[1].append(label("BestWeapon", "Best weapon  -", rect((0.5, 0.5), (0.5, 0.5), (300, -65), (300, 50)), 26, MUTED))

    def text_ref(p):
        return {"path": p, "component": "Text"}

    fields = {
        "txt_playerName": text_ref(f"{me}/Header/Name"),
        "txt_playerNameTopNar": text_ref(f"{top}/Name"),
        "txt_playerRank": text_ref(f"{me}/Header/Rank/Value"),
        "txt_playerRankTopNar": text_ref(f"{top}/Rank/Value"),
        "img_playerXp": {"path": f"{top}/Xp/Fill", "component": "Image"},
        "txt_cash": text_ref(f"{top}/Cash/Value"),
        "txt_gold": text_ref(f"{top}/Gold/Value"),
        "txt_chestbox": text_ref(f"{top}/Chests/Value"),
        "img_killratio": {"path": f"{me}/Record/KillRatio/Fill", "component": "Image"},
        "txt_killdeathRatio": text_ref(f"{me}/Record/KillRatio/Percent"),
        "img_winratio": {"path": f"{me}/Record/WinRatio/Fill", "component": "Image"},
        "txt_winslossRatio": text_ref(f"{me}/Record/WinRatio/Percent"),
        "txt_bestWeapon": text_ref(f"{me}/Record/BestWeapon"),
        "nameField": {"path": f"{me}/Header/NameField", "component": "InputField"},
        "screens": [{"Name": n, "HeaderButton": {"path": f"{me}/Tabs/{n}", "component": "Button"},
                     "MainPanel": f"{me}/{n}"} for n, _ in tabs],
    }
    for field, _, tab in PROFILE_STATS:
        fields[field] = text_ref(f"{me}/{tabs[tab][0]}/{field}/Value")
    field_path = f"{me}/Header/NameField"
    children = [
        title("Profile"),
        panel("Header", rect((0.5, 1), (0.5, 1), (0, -235), (900, 90)), [
            label("Name", "", rect((0, 0.5), (0, 0.5), (180, 0), (320, 64)), 34, TEXT, "MiddleLeft"),
            node("NameField", [rect((0, 0.5), (0, 0.5), (520, 0), (340, 60)), image(PANEL_LIGHT),
                               {"type": "InputField", "fields": {
                                   "characterLimit": 20,
                                   "textComponent": {"path": f"{field_path}/Text", "component": "Text"},
                                   "placeholder": {"path": f"{field_path}/Placeholder", "component": "Text"},
                                   "onEndEdit": [call(me, "ProfileManager", "SetName")]}}],
                 [label("Text", "", stretch(14), 28, TEXT, "MiddleLeft"),
                  label("Placeholder", "tap to rename", stretch(14), 24, MUTED, "MiddleLeft")]),
            node("Rank", [rect((1, 0.5), (1, 0.5), (-90, 0), (140, 64)), image(ACCENT)], [
                label("Caption", "RANK", rect((0, 0), (0.5, 1)), 20, DARK_TEXT),
                label("Value", "1", rect((0.5, 0), (1, 1)), 34, DARK_TEXT)]),
        ]),
        node("Tabs", [rect((0.5, 1), (0.5, 1), (0, -320), (420, 56))], [
            profile_tab(n, i, rect((0.5, 0.5), (0.5, 0.5), (-105 + i * 210, 0), (200, 56)), me) for n, i in tabs]),
    ]
    for name, i in tabs:
        children.append(node(name, [rect((0.5, 0.5), (0.5, 0.5), (0, -150), (900, 260))], panels[i]))
    return page("ProfileScreen", "ProfileScreen", children,
                extra_components=[{"type": "ProfileManager", "fields": fields}])


def placeholder_page(screen, name, heading):
    return page(screen, name, [
        title(heading),
        label("Note", "Coming soon", at(0, 0, 800, 60), 30, MUTED),
    ])


def loading_page():
    me = path("LoadingScreen")
    # The loader draws at full opacity over its page and starts loading the fight once switched on:
    # when this page shows, or when the main menu starts a fight.
    return page("LoadingScreen", "LoadingScreen", [
        node("Loader", [stretch(),
                        {"type": "CanvasGroup", "fields": {"ignoreParentGroups": True}},
                        image(BACKGROUND, "white"),
                        {"type": "ObjectActivator"},
                        {"type": "uiLoading"}], [
            label("Label", "Loading...", at(0, 40, 800, 80), 56, TEXT),
            node("Bar", [at(0, -50, 600, 14), image(PANEL_LIGHT)], [
                node("Fill", [stretch(), image(ACCENT, "panel", fillAmount=0.35)])]),
        ], active=False),
    ], back=False, on_show=[call(f"{me}/Loader", "ObjectActivator", "SetActive", True)])


# --- the parts over the pages ------------------------------------------------------------------

def counter(name, x, icon, width=150):
    sprite, color = icon
    return mark(panel(name, rect((1, 0.5), (1, 0.5), (x, 0), (width, 56)), [
        node("Icon", [rect((0, 0.5), (0, 0.5), (30, 0), (34, 34)), image(color, sprite)]),
        label("Value", "0", rect((0, 0), (1, 1), (22, 0), (-44, 0)), 28, TEXT, "MiddleRight"),
    ], PANEL_LIGHT), ui_prefab("counter"))


def top_bar():
    return node("TopBar", [rect((0, 1), (1, 1), (0, -45), (0, 90)), image(PANEL, "white")], [
        icon_button("DrawerToggle", "menu", rect((0, 0.5), (0, 0.5), (55, 0), (70, 70)),
                    [click(), call(ROOT_PATH, "UIManager", "OpenDrawer")]),
        node("Rank", [rect((0, 0.5), (0, 0.5), (135, 0), (64, 64)), image(ACCENT, "circle")], [
            label("Value", "1", stretch(), 30, DARK_TEXT)]),
        label("Name", "", rect((0, 0.5), (0, 0.5), (310, 14), (260, 40)), 28, TEXT, "MiddleLeft"),
        node("Xp", [rect((0, 0.5), (0, 0.5), (310, -20), (260, 12)), image(PANEL_LIGHT)], [
            node("Fill", [stretch(), image(ACCENT, "panel", fillAmount=0.5)])]),
        button("FreeCash", "+100 free", rect((1, 0.5), (1, 0.5), (-640, 0), (190, 56)),
               [call(ROOT_PATH, "MenuManager", "FreeCash")], ACCENT, DARK_TEXT, 24, icon="play"),
        counter("Cash", -450, CASH_ICON, 170),
        counter("Gold", -275, GOLD_ICON),
        counter("Chests", -110, ("lock", MUTED), 140),
    ])


DRAWER_ITEMS = [
    ("Home", "MainScreen"), ("Modes", "ModeSelection"), ("Game types", "GameTypeSelection"),
    ("Story", "LevelSelectionStory"), ("Levels", "LevelSelectionClassic"), ("Equipment", "EquipmentScreen"),
    ("Weapons", "WeaponSelectionScreen"), ("Profile", "ProfileScreen"), ("Settings", "SettingScreen"),
]


def drawer_item(name, caption, x, y):
    return mark(button(name, caption, rect((0.5, 1), (0.5, 1), (x, y), (200, 70)), [], PANEL_LIGHT, TEXT, 26),
                ui_prefab("drawer_item"))


def drawer():
    me = path("Drawer")
    buttons, pairs = [], []
    for i, (caption, screen) in enumerate(DRAWER_ITEMS):
        name = caption.replace(" ", "")
        x = -440 + (i % 5) * 220
        y = -70 - (i // 5) * 90
        buttons.append(drawer_item(name, caption, x, y))
        pairs.append({"button": f"{me}/{name}", "screen": screen})
    buttons.append(icon_button("Close", "close", rect((1, 1), (1, 1), (-55, -55), (70, 70)),
                               [click(), call(ROOT_PATH, "UIManager", "DismissDrawer")]))
    # Closed it sits just above the top edge; opening moves it down by its height.
    return node("Drawer", [rect((0, 1), (1, 1), (0, 0), (0, 250), pivot=(0.5, 0)), image(PANEL, "white"),
                           {"type": "UIDrawer", "fields": {"ButtonToScreenList": pairs}}], buttons)


def dim():
    return node("Dim", [stretch(), {"type": "CanvasGroup", "fields": {"alpha": 0.0, "blocksRaycasts": False}},
                        image("#05070ccc", "white"), {"type": "FadeInOut"}])


def popup():
    """The one dialog: a title, a text and up to three buttons, scaled to nothing while hidden."""
    buttons = [button(f"Button{i}", "", rect(size=(200, 70)), [], ACCENT if i == 1 else PANEL_LIGHT,
                      DARK_TEXT if i == 1 else TEXT, 30) for i in (1, 2, 3)]
    return mark({
        "name": "Popup",
        "transform": {"scale": [0, 0, 0]},
        "components": [
            at(0, 0, 760, 400),
            {"type": "CanvasGroup", "fields": {"alpha": 0.0}},
            {"type": "UIElementAnimationController", "enabled": False,
             "fields": {"moveToPos": [0, 0, 0], "speed": 0.35, "type": "EaseOutBack"}},
            {"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": False}},
            {"type": "UIPopup"},
        ],
        "children": [
            node("Panel", [stretch(), image(PANEL)], [
                node("Accent", [rect((0, 1), (1, 1), (0, -16), (-48, 6)), image(ACCENT, "white")]),
                label("Title", "", rect((0, 1), (1, 1), (0, -60), (-60, 60)), 40, ACCENT),
                label("Description", "", rect((0, 0), (1, 1), (0, 20), (-80, -220)), 28, TEXT),
            ]),
            node("Buttons", [rect((0, 0), (1, 0), (0, 90), (0, 70)),
                             {"type": "MenuGrid", "fields": {"cellSize": [200, 70], "spacing": [30, 0], "columns": 3}}],
                 buttons),
        ],
    }, ui_prefab("dialog"))


# --- the scene ---------------------------------------------------------------------------------

def subsystem_pages():
    """The pages other subsystems build (tools/store_pages.py), by their page type."""
    import store_pages
    pages = {}
    for page_object in (store_pages.equipment_page(), store_pages.store_page()):
        screen = next(c["fields"]["screenID"] for c in page_object["components"] if c["type"] == "UIScreen")
        pages[screen] = page_object
    return pages


def scene():
    # The story page comes before the level list: its start selects its first record, and the level
    # buttons, made later, then make the next level to play the current one.
    pages = [main_page(), mode_page(), game_type_page(), story_page(), classic_page(), settings_page(),
             profile_page(), placeholder_page("EquipmentScreen", "EquipmentScreen", "Equipment"),
             placeholder_page("WeaponSelectionScreen", "WeaponSelectionScreen", "Weapon store"), loading_page()]
    extra = subsystem_pages()
    pages = [extra.pop(p["components"][2]["fields"]["screenID"], p) for p in pages] + list(extra.values())
    root = node(ROOT_PATH, [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}},
        {"type": "UIManager", "fields": {"fade": path("Dim")}},
        {"type": "MenuManager", "fields": {"loadingScreen": path("LoadingScreen", "Loader"),
                                           "btn_freeCash": path("TopBar", "FreeCash")}},
        {"type": "MenuClick"},
    ], pages + [top_bar(), drawer(), dim(), popup()])
    camera = node("MenuCamera", [{"type": "Camera", "fields": {"backgroundColor": BACKGROUND}}])
    return {"objects": [camera, root]}


def prefabs():
    """The building blocks, each as its builder makes it with its defaults; instances name what differs."""
    import store_pages
    library = ui_prefabs.Prefabs()
    # Placed at the canvas centre, a template's rectangle holds only its size: an instance then names
    # just the anchors, pivot and position it moves away from the defaults.
    somewhere = at(0, 0, 100, 100)
    blocks = {
        "label": label("Label", "", somewhere),
        "panel": panel("Panel", somewhere),
        "button": button("Button", "", somewhere),
        "icon_caption_button": button("Button", "", somewhere, icon="play"),
        "icon_button": icon_button("IconButton", "menu", somewhere, []),
        "card": card("Card", "", "", somewhere, []),
        "page": page("MainScreen", "Page", [], back=False),
        "dialog": popup(),
        "level_chip": level_chip(0),
        "setting_row": setting_row("Row", "", 0, []),
        "setting_choice": choice("", 0, "onClickDifficultyButton"),
        "stat_cell": stat_cell("Stat", "", 0, 4),
        "drawer_item": drawer_item("Item", "", 0, 0),
        "weapon_picture": weapon_picture("Weapon", "crosshair"),
        "main_tile": main_tile("", "Settings", "gear", 0),
        "main_link": main_link("Link", "", "Exit", 0),
        # Named as the first tab, so that the template's own reference to its strip finds an object.
        "profile_tab": profile_tab("Combat", 0, at(0, 0, 200, 56), path("ProfileScreen")),
        "counter": counter("Counter", 0, CASH_ICON),
        "stat_bar": store_pages.bar("Bar", "", 0),
        "slot_card": store_pages.slot_card("Slot", "", 0, 1),
        "price_row": store_pages.price_row("Cost", stretch()),
    }
    for name, block in blocks.items():
        library.add(ui_prefab(name), block)
    return library


GENERATED_BY = {"generatedBy": "tools/menu_scene.py"}


def written_files():
    """Every file this generator owns, by its path under the content folder, with its text."""
    library = prefabs()
    files = {prefab: ui_prefabs.dumps({**GENERATED_BY, **content}) for prefab, content in library.files().items()}
    built = scene()
    # Wider lines than the prefabs': most instances then read on one line each.
    files["scenes/menu.json"] = ui_prefabs.dumps({**GENERATED_BY, "objects": [library.compact(o) for o in built["objects"]]},
                                                 width=SCENE_LINE_WIDTH)
    return files


def main():
    content = ROOT / "content"
    files = written_files()
    if "--check" in sys.argv[1:]:
        stale = [p for p, text in files.items() if not (content / p).exists() or (content / p).read_text() != text]
        for p in stale:
            print(f"content/{p} differs from what tools/menu_scene.py writes; run it and commit the result")
        sys.exit(1 if stale else 0)
    for p, text in files.items():
        (content / p).parent.mkdir(parents=True, exist_ok=True)
        (content / p).write_text(text)
        print(f"wrote content/{p}")


if __name__ == "__main__":
    main()
