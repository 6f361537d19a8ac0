#!/usr/bin/env python3
"""The weapon store and equipment pages of the menu scene, as scene-file objects.

    tools/store_pages.py            writes content/scenes/store_pages.json, the pages on their own
    tools/store_pages.py --into F   puts the pages among the children of F's "MenuRoot" (first, so
                                    the other pages and the dialog draw over them), replacing
                                    earlier copies; run it again whenever the menu scene is rewritten

Layout in canvas units of a 1280 x 720 reference screen.
"""
import argparse
import json
import pathlib

WEAPONS = ["Unarmed", "Flashlight", "Knife", "M1911", "Shotgun", "MP5", "AK47",
           "M4", "Sniper", "Katana", "Bow", "Shield", "Grenade", "Unused"]
# Icons as the catalogue names them (content/weapons.json), so models and tiles agree.
ICONS = {"M4": "crosshair", "AK47": "crosshair", "M1911": "crosshair", "MP5": "crosshair",
         "Shotgun": "crosshair", "Sniper": "ring", "Knife": "minus", "Katana": "minus",
         "Shield": "circle", "Bow": "next"}

ACCENT = "#ff9f1c"
ACCENT_SOFT = "#ff9f1c55"
PAGE = "#15202b"
PANEL = "#22313f"
PANEL_LIGHT = "#2f4356"
TEXT = "#f2f5f7"
MUTED = "#9fb0bf"
# Currency icons: a banknote ("panel", filling its wide box) for cash, a coin ("circle") for gold.
COIN = "#f4d35e"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    fields = {"anchorMin": [0, 0] if stretch else list(anchor), "anchorMax": [1, 1] if stretch else list(anchor),
              "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": [0, 0] if stretch else list(size)}
    return {"type": "RectTransform", "fields": fields}


def image(color=PANEL, sprite="panel", **extra):
    return {"type": "Image", "fields": {"color": color, "sprite": sprite, **extra}}


def text(value, size=20, color=TEXT, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                       "raycastTarget": False}}


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls=None, color=ACCENT):
    fields = {"normalColor": "#ffffff", "pressedColor": "#c8c8c8"}
    if calls:
        fields["onClick"] = calls
    return {"type": "Button", "fields": fields}


def obj(name, components, children=None, active=True, template=False):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if template:
        o["template"] = True
    return o


def label(name, value, pos, size, font=20, color=TEXT, align="MiddleCenter", anchor=(0.5, 0.5)):
    return obj(name, [rect(pos, size, anchor), text(value, font, color, align)])


def pressable(name, caption, pos, size, calls=None, anchor=(0.5, 0.5), color=ACCENT, font=22):
    return obj(name, [rect(pos, size, anchor), image(color), button(calls)],
               [label("Label", caption, (0, 0), size, font, PAGE if color == ACCENT else TEXT)])


def bar(name, y):
    """A labelled stat bar: the next level's bar lies under the current one."""
    fill = {"fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}
    return obj(name, [rect((0, y), (380, 40))], [
        label("Caption", name, (0, 12), (380, 20), 16, MUTED, "MiddleLeft"),
        obj("Back", [rect((0, -8), (380, 14)), image(PANEL_LIGHT, "white", raycastTarget=False)]),
        obj("Next", [rect((0, -8), (380, 14)), image(ACCENT_SOFT, "white", raycastTarget=False, **fill)]),
        obj("Current", [rect((0, -8), (380, 14)), image(ACCENT, "white", raycastTarget=False, **fill)]),
    ])


def price_row(name, pos, active=True):
    return obj(name, [rect(pos, (160, 36))], [
        obj("Currency", [rect((-60, 0), (34, 22)), image(COIN, "panel", raycastTarget=False, preserveAspect=True)]),
        label("Price", "0", (20, 0), (110, 36), 24, TEXT, "MiddleLeft"),
    ], active)


def store_page(root):
    page = f"{root}/WeaponStore"
    tpl = f"{page}/Templates"
    detail = f"{page}/Detail"
    store_call = lambda method: [call(page, "WeaponStoreManager", method)]

    tab = obj("Tab", [rect((0, -40), (200, 56), (0.5, 1)), image(PANEL_LIGHT), {"type": "CanvasGroup"},
                      button(), {"type": "CategoryItem", "fields": {
                          "btn_Category": f"{tpl}/Tab", "txt_CategoryName": f"{tpl}/Tab/Label"}}],
              [label("Label", "Category", (0, 0), (190, 56), 20)], template=True)
    showcase = obj("Showcase", [rect(stretch=True)], template=True)
    tile_path = f"{tpl}/Tile"
    tile = obj("Tile", [rect((-180, 200), (170, 140)), image(PANEL_LIGHT), button(),
                        {"type": "WeaponItem", "fields": {
                            "btn_Weapon": tile_path, "txt_Name": f"{tile_path}/Name", "img_Weapon": f"{tile_path}/Icon",
                            "img_Selected": f"{tile_path}/Selected", "pnl_WeaponPrice": f"{tile_path}/PriceBadge",
                            "txt_WeaponPrice": f"{tile_path}/PriceBadge/Price",
                            "img_PriceIcon": f"{tile_path}/PriceBadge/Currency"}}],
               [obj("Selected", [rect((0, -68), (150, 6)), image(ACCENT, "white", raycastTarget=False)], active=False),
                obj("Icon", [rect((0, 18), (64, 64)), image(TEXT, "crosshair", raycastTarget=False)]),
                label("Name", "Weapon", (0, -34), (160, 26), 20),
                obj("PriceBadge", [rect((0, -58), (120, 22)), image(PAGE, "panel", raycastTarget=False)], [
                    obj("Currency", [rect((-42, 0), (22, 14)), image(COIN, "panel", raycastTarget=False, preserveAspect=True)]),
                    label("Price", "0", (10, 0), (80, 22), 16, TEXT, "MiddleLeft")])],
               template=True)

    models = obj("Models", [rect((0, 215), (160, 120))],
                 [obj(w, [rect((0, 0), (120, 120)), image(ACCENT, ICONS.get(w, "crosshair"), raycastTarget=False)],
                      active=False) for w in WEAPONS])

    detail_obj = obj("Detail", [rect((420, 0), (420, 680)), image(PANEL)], [
        models,
        label("WeaponName", "", (0, 130), (380, 40), 30),
        bar("Damage", 70), bar("Magazine", 20), bar("Range", -30),
        obj("Purchase", [rect((0, -110), (380, 60))], [
            price_row("Cost", (-100, 0)),
            pressable("Buy", "Buy", (100, 0), (160, 52), store_call("BuyWeapon"))]),
        obj("Upgrade", [rect((-100, -180), (160, 60))], [price_row("Cost", (0, 0))]),
        pressable("UpgradeButton", "Upgrade", (100, -180), (160, 52), None, color=PANEL_LIGHT),
        pressable("Equip", "Equip", (0, -260), (380, 60)),
    ])

    manager = {"type": "WeaponStoreManager", "fields": {
        "spr_Cash": "panel", "spr_Gold": "circle", "spr_unSelectedCategoryBG": "panel",
        "item_WeaponCategory": f"{tpl}/Tab", "item_WeaponShowcase": f"{tpl}/Showcase", "item_Weapon": tile_path,
        "pnl_WeaponCategory": f"{page}/Tabs", "pnl_WeaponShowcase": f"{page}/Showcases",
        "pnl_WeaponModels": f"{detail}/Models",
        "txt_CurrentUpgradePrice": f"{detail}/Upgrade/Cost/Price",
        "img_CurrentUpgradePriceIcon": f"{detail}/Upgrade/Cost/Currency",
        "pnl_UpgradeWeapon": f"{detail}/Upgrade",
        "btn_UpgradeWeapon": f"{detail}/UpgradeButton", "txt_UpgradeBtn": f"{detail}/UpgradeButton/Label",
        "btn_EquipWeapon": f"{detail}/Equip",
        "equipmentScreen": f"{root}/EquipmentScreen",
        "img_WeaponCurrentDamageBar": f"{detail}/Damage/Current", "img_WeaponCurrentClipBar": f"{detail}/Magazine/Current",
        "img_WeaponCurrentRangeBar": f"{detail}/Range/Current", "img_WeaponUpgradeDamageBar": f"{detail}/Damage/Next",
        "img_WeaponUpgradeClipBar": f"{detail}/Magazine/Next", "img_WeaponUpgradeRangeBar": f"{detail}/Range/Next",
        "txt_WeaponPrice": f"{detail}/Purchase/Cost/Price", "img_PriceIcon": f"{detail}/Purchase/Cost/Currency",
        "txt_WeaponName": f"{detail}/WeaponName",
        "pnl_PurchaseWeapon": f"{detail}/Purchase", "btn_PurchaseWeapon": f"{detail}/Purchase/Buy",
        "tabStep": [0, -64], "tileStep": [180, 150], "tilesPerRow": 3}}

    return obj("WeaponStore", [rect(stretch=True), image(PAGE, "white"), {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}},
                               {"type": "UIScreen", "fields": {"screenID": "WeaponSelectionScreen", "visibility": False}},
                               manager], [
        label("Title", "Weapon Store", (0, -40), (600, 50), 34, TEXT, "MiddleCenter", (0.5, 1)),
        pressable("Back", "Back", (90, -40), (140, 52), store_call("OnBack"), (0, 1), PANEL_LIGHT),
        obj("Tabs", [rect((130, -90), (220, 560), (0, 1), (0.5, 1))]),
        obj("Showcases", [rect((-100, -20), (580, 600)), image(PANEL)]),
        obj("Templates", [rect(stretch=True)], [tab, showcase, tile]),
        detail_obj,
    ])


def slot_card(name, caption, y, root, number):
    page = f"{root}/EquipmentScreen"
    return obj(name, [rect((-200, y), (520, 200)), image(PANEL)], [
        label("Caption", caption, (0, 70), (480, 30), 18, MUTED, "MiddleLeft"),
        obj("Icon", [rect((-170, -10), (96, 96)), image(ACCENT, "crosshair", raycastTarget=False)]),
        label("Name", "", (40, 10), (260, 50), 32, TEXT, "MiddleLeft"),
        pressable("Change", "Change", (140, -60), (180, 52), [call(page, "EquipmentScreen", "openScreen", number)]),
    ])


def equipment_page(root):
    page = f"{root}/EquipmentScreen"
    guns = obj("Guns", [rect((330, 0), (300, 300))],
               [obj(w, [rect((0, 0), (220, 220)), image(ACCENT, ICONS.get(w, "crosshair"), raycastTarget=False)])
                for w in WEAPONS])
    screen = {"type": "EquipmentScreen", "fields": {
        "txt_PrimaryWeapon": f"{page}/Primary/Name", "txt_SecondaryWeapon": f"{page}/Secondary/Name",
        "img_PrimaryWeapon": f"{page}/Primary/Icon", "img_SecondaryWeapon": f"{page}/Secondary/Icon",
        "guns": [f"{page}/Guns/{w}" for w in WEAPONS]}}
    return obj("EquipmentScreen", [rect(stretch=True), image(PAGE, "white"), {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}},
                                   {"type": "UIScreen", "fields": {
                                       "screenID": "EquipmentScreen", "visibility": False,
                                       "backButton": f"{page}/Back",
                                       "OnShow": [call(page, "EquipmentScreen", "show")]}},
                                   screen], [
        label("Title", "Equipment", (0, -40), (600, 50), 34, TEXT, "MiddleCenter", (0.5, 1)),
        pressable("Back", "Back", (90, -40), (140, 52), None, (0, 1), PANEL_LIGHT),
        slot_card("Primary", "PRIMARY", 110, root, 1),
        slot_card("Secondary", "SECONDARY", -130, root, 2),
        guns,
    ])


def pages(root="MenuRoot"):
    """The equipment page first: the store hands it every tile while it builds itself."""
    return [equipment_page(root), store_page(root)]


def put_into(scene_file, root="MenuRoot"):
    path = pathlib.Path(scene_file)
    scene = json.loads(path.read_text())
    menu = next((o for o in scene["objects"] if o["name"] == root), None)
    if menu is None:
        raise SystemExit(f"{scene_file}: no root object named {root}")
    new = pages(root)
    names = {p["name"] for p in new}
    menu["children"] = new + [c for c in menu.get("children", []) if c["name"] not in names]
    path.write_text(json.dumps(scene, indent=1) + "\n")
    print(f"placed the store pages into {path}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--into", help="a menu scene file to place the pages into")
    args = parser.parse_args()
    if args.into:
        put_into(args.into)
    else:
        out = pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes" / "store_pages.json"
        out.write_text(json.dumps({"objects": pages()}, indent=1) + "\n")
        print(f"wrote {out}")
