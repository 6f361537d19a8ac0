#!/usr/bin/env python3
"""Builds the weapon store and equipment pages of the menu scene.

tools/menu_scene.py puts each in place of its page type's placeholder; run it whenever either changes.
Layout in canvas units of a 1280 x 720 reference screen, below the menu's 90-unit top bar.
"""
import menu_scene as m

WEAPONS = ["Unarmed", "Flashlight", "Knife", "M1911", "Shotgun", "MP5", "AK47",
           "M4", "Sniper", "Katana", "Bow", "Shield", "Grenade", "Unused"]
# Icons as the catalogue names them (content/weapons.json), so models, tiles and slots agree: the
# silhouettes the game draws from each weapon's model at start (weapon_M4, ...).
ICONS = {w: "weapon_" + w for w in ["M4", "AK47", "M1911", "MP5", "Shotgun", "Sniper", "Knife", "Katana",
                                    "Shield", "Bow", "Grenade"]}
# The menu's currency icons: the manager swaps sprite and colour by a price's currency.
(CASH_SPRITE, CASH_COLOR), (GOLD_SPRITE, GOLD_COLOR) = m.CASH_ICON, m.GOLD_ICON
ACCENT_SOFT = m.ACCENT + "55"


def graphic(color, sprite, **extra):
    return m.image(color, sprite, raycastTarget=False, **extra)


def currency_icon(placement):
    return m.node("Currency", [placement, graphic(CASH_COLOR, CASH_SPRITE, preserveAspect=True)])


def price_row(name, placement):
    return m.mark(m.node(name, [placement], [
        currency_icon(m.rect((0, 0.5), (0, 0.5), (20, 0), (34, 34))),
        m.label("Price", "0", m.rect((0, 0), (1, 1), (25, 0), (-50, 0)), 28, m.TEXT, "MiddleLeft"),
    ]), m.ui_prefab("price_row"))


def bar(name, caption, y):
    """A stat bar over its full length; the next level's bar lies under the current one."""
    fill = {"fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}
    return m.mark(m.node(name, [m.at(0, y, 360, 44)], [
        m.label("Caption", caption, m.rect((0, 1), (1, 1), (0, -10), (0, 20)), 18, m.MUTED, "MiddleLeft"),
        m.node("Back", [m.rect((0, 0), (1, 0), (0, 8), (0, 14)), graphic(m.PANEL_LIGHT, "white")]),
        m.node("Next", [m.rect((0, 0), (1, 0), (0, 8), (0, 14)), graphic(ACCENT_SOFT, "white", **fill)]),
        m.node("Current", [m.rect((0, 0), (1, 0), (0, 8), (0, 14)), graphic(m.ACCENT, "white", **fill)]),
    ]), m.ui_prefab("stat_bar"))


def store_page():
    me = m.path("WeaponStore")
    templates, detail = f"{me}/Templates", f"{me}/Detail"
    store = lambda method: [m.call(me, "WeaponStoreManager", method)]

    tab = m.node("Tab", [m.rect((0.5, 1), (0.5, 1), (0, -28), (200, 56)), m.image(m.PANEL_LIGHT),
                         {"type": "CanvasGroup"}, {"type": "Button"},
                         {"type": "CategoryItem", "fields": {"btn_Category": f"{templates}/Tab",
                                                             "txt_CategoryName": f"{templates}/Tab/Label"}}],
                 [m.label("Label", "Category", m.stretch(), 24)], template=True)
    showcase = m.node("Showcase", [m.stretch()], template=True)
    tile_path = f"{templates}/Tile"
    tile = m.node("Tile", [m.rect((0, 1), (0, 1), (110, -95), (170, 140)), m.image(m.PANEL_LIGHT), {"type": "Button"},
                           {"type": "WeaponItem", "fields": {
                               "btn_Weapon": tile_path, "txt_Name": f"{tile_path}/Name",
                               "img_Weapon": f"{tile_path}/Icon", "img_Selected": f"{tile_path}/Selected",
                               "pnl_WeaponPrice": f"{tile_path}/PriceBadge",
                               "txt_WeaponPrice": f"{tile_path}/PriceBadge/Price",
                               "img_PriceIcon": f"{tile_path}/PriceBadge/Currency"}}], [
        m.node("Selected", [m.rect((0, 0), (1, 0), (0, 3), (-20, 6)), graphic(m.ACCENT, "white")], active=False),
        m.node("Icon", [m.at(0, 22, 60, 60), graphic(m.TEXT, "crosshair")]),
        m.label("Name", "Weapon", m.at(0, -22, 160, 28), 22),
        m.node("PriceBadge", [m.at(0, -50, 120, 24), graphic(m.BACKGROUND, "panel")], [
            currency_icon(m.rect((0, 0.5), (0, 0.5), (16, 0), (22, 22))),
            m.label("Price", "0", m.rect((0, 0), (1, 1), (14, 0), (-36, 0)), 18, m.TEXT, "MiddleLeft")]),
    ], template=True)

    models = m.node("Models", [m.at(0, 200, 140, 120)],
                    [m.weapon_picture(w, ICONS.get(w, "crosshair"), shown=False) for w in WEAPONS])
    detail_panel = m.node("Detail", [m.at(420, -45, 400, 590), m.image(m.PANEL)], [
        models,
        m.label("WeaponName", "", m.at(0, 110, 360, 44), 34),
        bar("Damage", "Damage", 50), bar("Magazine", "Magazine", -2), bar("Range", "Range", -54),
        m.node("Purchase", [m.at(0, -110, 360, 60)], [
            price_row("Cost", m.rect((0, 0), (0.5, 1))),
            m.button("Buy", "Buy", m.rect((0.5, 0), (1, 1)), store("BuyWeapon"), m.ACCENT, m.DARK_TEXT)]),
        m.node("Upgrade", [m.at(-90, -175, 180, 60)], [price_row("Cost", m.stretch())]),
        m.button("UpgradeButton", "Upgrade", m.at(90, -175, 180, 60), [], m.PANEL_LIGHT),
        m.button("Equip", "Equip", m.at(0, -250, 360, 60), [], m.ACCENT, m.DARK_TEXT),
    ])

    manager = {"type": "WeaponStoreManager", "fields": {
        "spr_Cash": CASH_SPRITE, "spr_Gold": GOLD_SPRITE, "clr_Cash": CASH_COLOR, "clr_Gold": GOLD_COLOR,
        "spr_unSelectedCategoryBG": "panel",
        "item_WeaponCategory": f"{templates}/Tab", "item_WeaponShowcase": f"{templates}/Showcase",
        "item_Weapon": tile_path,
        "pnl_WeaponCategory": f"{me}/Tabs", "pnl_WeaponShowcase": f"{me}/Showcases", "pnl_WeaponModels": f"{detail}/Models",
        "txt_CurrentUpgradePrice": f"{detail}/Upgrade/Cost/Price",
        "img_CurrentUpgradePriceIcon": f"{detail}/Upgrade/Cost/Currency", "pnl_UpgradeWeapon": f"{detail}/Upgrade",
        "btn_UpgradeWeapon": f"{detail}/UpgradeButton", "txt_UpgradeBtn": f"{detail}/UpgradeButton/Label",
        "btn_EquipWeapon": f"{detail}/Equip", "equipmentScreen": m.path("EquipmentScreen"),
        "img_WeaponCurrentDamageBar": f"{detail}/Damage/Current", "img_WeaponUpgradeDamageBar": f"{detail}/Damage/Next",
        "img_WeaponCurrentClipBar": f"{detail}/Magazine/Current", "img_WeaponUpgradeClipBar": f"{detail}/Magazine/Next",
        "img_WeaponCurrentRangeBar": f"{detail}/Range/Current", "img_WeaponUpgradeRangeBar": f"{detail}/Range/Next",
        "txt_WeaponPrice": f"{detail}/Purchase/Cost/Price", "img_PriceIcon": f"{detail}/Purchase/Cost/Currency",
        "txt_WeaponName": f"{detail}/WeaponName",
        "pnl_PurchaseWeapon": f"{detail}/Purchase", "btn_PurchaseWeapon": f"{detail}/Purchase/Buy",
        "tabStep": [0, -62], "tileStep": [185, 155], "tilesPerRow": 3}}

    # Leaving the store returns to the main page, not to the page before it.
    back = m.icon_button("Back", "back", m.rect((0, 0), (0, 0), (70, 70), (84, 84)), store("OnBack"))
    return m.page("WeaponSelectionScreen", "WeaponStore", [
        m.node("Tabs", [m.rect((0, 1), (0, 1), (130, -110), (200, 440), pivot=(0.5, 1))]),
        m.node("Showcases", [m.at(-100, -45, 580, 590), m.image(m.PANEL)]),
        m.node("Templates", [m.stretch()], [tab, showcase, tile]),
        detail_panel,
        back,
    ], back=False, extra_components=[manager], on_show=store("RefreshShownWeapon"))


def slot_card(name, caption, y, number):
    return m.mark(m.node(name, [m.at(-180, y, 560, 200), m.image(m.PANEL)], [
        m.label("Caption", caption, m.rect((0, 1), (1, 1), (0, -28), (-60, 30)), 20, m.MUTED, "MiddleLeft"),
        m.node("Icon", [m.rect((0, 0.5), (0, 0.5), (90, -10), (96, 96)), graphic(m.ACCENT, "crosshair", preserveAspect=True)]),
        m.label("Name", "", m.rect((0, 0.5), (0, 0.5), (300, 0), (260, 50)), 36, m.TEXT, "MiddleLeft"),
        m.button("Change", "Change", m.rect((1, 0), (1, 0), (-110, 45), (180, 56)),
                 [m.call(m.path("EquipmentScreen"), "EquipmentScreen", "openScreen", number)], m.ACCENT, m.DARK_TEXT, 26),
    ]), m.ui_prefab("slot_card"))


def equipment_page():
    me = m.path("EquipmentScreen")
    guns = m.node("Guns", [m.at(370, -60, 300, 300)],
                  [m.weapon_picture(w, ICONS.get(w, "crosshair")) for w in WEAPONS])
    screen = {"type": "EquipmentScreen", "fields": {
        "txt_PrimaryWeapon": f"{me}/Primary/Name", "txt_SecondaryWeapon": f"{me}/Secondary/Name",
        "img_PrimaryWeapon": f"{me}/Primary/Icon", "img_SecondaryWeapon": f"{me}/Secondary/Icon",
        "guns": [f"{me}/Guns/{w}" for w in WEAPONS]}}
    return m.page("EquipmentScreen", "EquipmentScreen", [
        m.title("Equipment"),
        slot_card("Primary", "PRIMARY", 20, 1),
        slot_card("Secondary", "SECONDARY", -200, 2),
        guns,
    ], extra_components=[screen], on_show=[m.call(me, "EquipmentScreen", "show")])
