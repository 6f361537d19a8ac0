#include "tests/game/store/store_page.h"

#include "game/store/weapon_keys.h"

namespace quarn::game {
namespace {

using testing::StorePage;

TEST_F(StorePage, ABalanceEqualToThePriceBuysAndOneLessDoesNot) {
    struct Case {
        int dollars;
        bool bought;
        int left;
    };
    for (const Case c : {Case{500, true, 0}, Case{499, false, 499}}) {
        prefs->deleteAll();
        build();
        prefs->setInt("Dollars", c.dollars);
        show(WeaponName::AK47);
        store->btn_PurchaseWeapon->onClick.invoke();
        EXPECT_EQ(cash(), c.left) << c.dollars;
        EXPECT_EQ(isWeaponOwned("AK47"), c.bought) << c.dollars;
        EXPECT_EQ(popupShown("Message", "You don't have enough cash to buy this weapon."), !c.bought) << c.dollars;
        EXPECT_EQ(purchaseShown(), !c.bought);
        EXPECT_EQ(tile(WeaponName::AK47).pnl_WeaponPrice->activeSelf(), !c.bought);
    }
}

TEST_F(StorePage, ABoughtWeaponGoesIntoTheEditedSlotAndShowsEquippedAtOnce) {
    build();
    editSlot(1);
    prefs->setInt("Dollars", 800);
    show(WeaponName::AK47);
    store->BuyWeapon();
    EXPECT_EQ(slotKey(GameKey::secondryWeapon), "AK47");
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
    EXPECT_EQ(store->SecondryWeaponRef.get(), &tile(WeaponName::AK47));
    EXPECT_TRUE(equipShown());
    EXPECT_EQ(equipLabel(), "Equipped");
    EXPECT_TRUE(upgradeShown());  // owned now: its first step is offered
    EXPECT_EQ(store->txt_CurrentUpgradePrice->text, "150");
}

TEST_F(StorePage, GoldPricesArePaidInGold) {
    build();
    prefs->setInt("Gold", 29);
    show(WeaponName::Sniper);
    store->BuyWeapon();
    EXPECT_TRUE(popupShown("Message", "You don't have enough gold to buy this weapon."));
    EXPECT_FALSE(isWeaponOwned("Sniper"));
    prefs->setInt("Gold", 30);
    prefs->setInt("Dollars", 1000);
    store->BuyWeapon();
    EXPECT_TRUE(isWeaponOwned("Sniper"));
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(cash(), 1000);
    EXPECT_TRUE(store->CheckSniper());  // bought into the primary slot
}

TEST_F(StorePage, AnOwnedWeaponIsNeverPaidForTwice) {
    build();
    prefs->setInt("Dollars", 1000);
    show(WeaponName::AK47);
    store->BuyWeapon();
    store->PurchaseWeaponByCash();
    store->BuyWeapon();
    EXPECT_EQ(cash(), 500);
}

TEST_F(StorePage, UpgradesWalkTheStepsToMax) {
    build();
    prefs->setInt("Dollars", 300);
    prefs->setInt("Gold", 25);
    show(WeaponName::M4);
    struct Expect {
        int level;
        WeaponStats stats;
        int cash, gold;
        const char* label;
        bool panel;
        const char* nextPrice;
    };
    const Expect after[] = {
        {1, {35, 35, 170}, 200, 25, "Upgrade", true, "200"},
        {2, {40, 40, 190}, 0, 25, "Upgrade", true, "25"},
        {3, {50, 45, 220}, 0, 0, "Max", false, nullptr},
        {3, {50, 45, 220}, 0, 0, "Max", false, nullptr},  // a press at the last step changes nothing
    };
    EXPECT_EQ(store->txt_CurrentUpgradePrice->text, "100");
    EXPECT_EQ(store->img_CurrentUpgradePriceIcon->sprite, store->spr_Cash);
    for (const Expect& e : after) {
        store->btn_UpgradeWeapon->onClick.invoke();
        EXPECT_EQ(prefs->getInt("M4upgradeLevel"), e.level);
        EXPECT_EQ(storedWeaponStats("M4"), e.stats) << e.level;
        EXPECT_EQ(store->currentWeaponAttributes->weaponDamage, e.stats.damage);
        EXPECT_EQ(cash(), e.cash);
        EXPECT_EQ(gold(), e.gold);
        EXPECT_EQ(store->txt_UpgradeBtn->text, e.label);
        EXPECT_EQ(upgradeShown(), e.panel);
        if (e.nextPrice) {
            EXPECT_EQ(store->txt_CurrentUpgradePrice->text, e.nextPrice);
        }
        EXPECT_FLOAT_EQ(store->img_WeaponCurrentDamageBar->fillAmount, e.stats.damage / 100.0f);
    }
    EXPECT_EQ(store->img_CurrentUpgradePriceIcon->sprite, store->spr_Gold);
}

TEST_F(StorePage, AShortGoldUpgradeFailsAndChangesNoKey) {
    prefs->setInt("M4upgradeLevel", 2);
    build();
    prefs->setInt("Gold", 20);
    show(WeaponName::M4);
    const auto before = prefs->entries();
    const float bar = store->img_WeaponCurrentDamageBar->fillAmount;
    const float nextBar = store->img_WeaponUpgradeDamageBar->fillAmount;
    store->OnUpgradeWeapon();
    EXPECT_TRUE(popupShown("Failed", "You don't have enough gold to upgrade this weapon."));
    const auto after = prefs->entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
    EXPECT_FLOAT_EQ(store->img_WeaponCurrentDamageBar->fillAmount, bar);
    EXPECT_FLOAT_EQ(store->img_WeaponUpgradeDamageBar->fillAmount, nextBar);
    EXPECT_EQ(store->txt_UpgradeBtn->text, "Upgrade");
}

TEST_F(StorePage, AShortCashUpgradeNamesCash) {
    build();
    prefs->setInt("Dollars", 99);
    store->OnUpgradeWeapon();
    EXPECT_TRUE(popupShown("Failed", "You don't have enough cash to upgrade this weapon."));
    EXPECT_EQ(prefs->getInt("M4upgradeLevel"), 0);
    EXPECT_EQ(cash(), 99);
}

TEST_F(StorePage, AWeaponWithoutStepsIsNotUpgraded) {
    build();
    prefs->setInt("Dollars", 1000);
    show(WeaponName::M1911);
    EXPECT_FALSE(upgradeShown());
    store->OnUpgradeWeapon();
    EXPECT_EQ(cash(), 1000);
    EXPECT_FALSE(prefs->hasKey("M1911upgradeLevel"));
}

TEST_F(StorePage, SelectWeaponBuysAnUnownedWeaponAndEquipsAnOwnedOne) {
    build();
    prefs->setInt("Dollars", 500);
    show(WeaponName::AK47);
    store->SelectWeapon();
    EXPECT_TRUE(isWeaponOwned("AK47"));
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "AK47");
    show(WeaponName::M4);
    store->SelectWeapon();
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
    EXPECT_EQ(store->PrimaryWeaponRef.get(), &tile(WeaponName::M4));
}

}  // namespace
}  // namespace quarn::game
