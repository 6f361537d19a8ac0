/*
 * Takes the store page through buying, upgrading and selecting weapons, and checks the stored
 * keys, labels, panels and popups after each action. The tests build the page with the StorePage
 * fixture, write balances straight into prefs, pick a weapon with show() and then call the shop or
 * invoke one of its buttons. An upgrade level the page should start from is stored before build().
 * The balances are chosen to sit at or just under a price, or high enough that a charge that
 * should not happen would be seen.
 */
#include "tests/game/store/store_page.h"

#include "game/menus/profile_manager.h"
#include "game/store/weapon_keys.h"

namespace quarn::game {
namespace {

using quarn::testing::StorePage;

// One fresh store per balance: the AK47 costs 500 cash.
class CashPurchase : public StorePage, public ::testing::WithParamInterface<int> {};

TEST_P(CashPurchase, ABalanceEqualToThePriceBuysAndOneLessDoesNot) {
    const int dollars = GetParam();
    // The price itself is enough: 500 leaves 0 and 501 leaves 1, while 499 is refused and stays
    // 499.
    const bool enough = dollars >= 500;
    build();
    prefs->setInt("Dollars", dollars);
    show(WeaponName::AK47);
    // Taken after show(), so keys written while building and showing the page do not count as
    // changes made by the purchase.
    const auto before = prefs->entries();
    // Invokes the button's own event instead of calling the shop, so the link from button to
    // purchase is tested as well.
    shop->btn_PurchaseWeapon->onClick.invoke();
    EXPECT_EQ(cash(), enough ? dollars - 500 : dollars);
    EXPECT_EQ(isWeaponOwned("AK47"), enough);
    EXPECT_EQ(popupShown("Message", "You don't have enough cash to buy this weapon."), !enough);
    EXPECT_EQ(purchaseShown(), !enough);
    EXPECT_EQ(tile(WeaponName::AK47).pnl_WeaponPrice->activeSelf(), !enough);
    if (!enough) {
        EXPECT_GT(popupComponent->uiCom->startPos.y, 0) << "slides in from the top";
        EXPECT_EQ(prefs->entries().size(), before.size());
        pressPopupOk();
        EXPECT_FALSE(popupComponent->visibility);
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, CashPurchase, ::testing::Values(500, 499, 501));

TEST_F(StorePage, ABoughtWeaponGoesIntoTheEditedSlotAndShowsEquippedAtOnce) {
    build();
    // With the secondary slot edited, the purchase must replace that slot's weapon and leave M4 in
    // the primary one.
    editSlot(1);
    prefs->setInt("Dollars", 800);
    show(WeaponName::AK47);
    shop->BuyWeapon();
    EXPECT_EQ(slotKey(GameKey::secondryWeapon), "AK47");
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
    // Compares addresses: the slot reference has to be the very tile in the showcase, not another
    // object for the same weapon.
    EXPECT_EQ(shop->SecondryWeaponRef.get(), &tile(WeaponName::AK47));
    EXPECT_TRUE(equipShown());
    EXPECT_EQ(equipLabel(), "Equipped");
    EXPECT_TRUE(upgradeShown());  // owned now: its first step is offered
    EXPECT_EQ(shop->txt_CurrentUpgradePrice->text, "150");
}

TEST_F(StorePage, SpendingRefreshesTheTopBar) {
    build();
    // Created inactive so that txt_cash is already set when the profile component is activated.
    GameObject& bar = world.createObject("TopBar", nullptr, false);
    auto& profile = bar.addComponent<ProfileManager>();
    profile.txt_cash = &bar.addComponent<Text>();
    bar.setActive(true);
    prefs->setInt("Dollars", 800);
    show(WeaponName::AK47);
    // Nothing here touches the bar again, so its text can only change as a result of the spending:
    // 800 - 500 = 300, then the first AK47 step costs 150 and leaves 150.
    shop->BuyWeapon();
    EXPECT_EQ(profile.txt_cash->text, "300");
    shop->OnUpgradeWeapon();
    EXPECT_EQ(profile.txt_cash->text, "150");
}

TEST_F(StorePage, GoldPricesArePaidInGold) {
    build();
    // One short of the Sniper's price of 30 gold.
    prefs->setInt("Gold", 29);
    show(WeaponName::Sniper);
    shop->BuyWeapon();
    EXPECT_TRUE(popupShown("Message", "You don't have enough gold to buy this weapon."));
    EXPECT_FALSE(isWeaponOwned("Sniper"));
    prefs->setInt("Gold", 30);
    // Plenty of cash is added so that a charge to the wrong currency would show: gold must drop
    // from 30 to 0 while cash stays at 1000.
    prefs->setInt("Dollars", 1000);
    shop->BuyWeapon();
    EXPECT_TRUE(isWeaponOwned("Sniper"));
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(cash(), 1000);
    EXPECT_TRUE(shop->CheckSniper());  // bought into the primary slot
}

TEST_F(StorePage, AnOwnedWeaponIsNeverPaidForTwice) {
    build();
    prefs->setInt("Dollars", 1000);
    show(WeaponName::AK47);
    shop->BuyWeapon();
    // Three purchase calls in a row may charge only once. 1000 - 500 leaves 500, which would still
    // cover a second payment, so the balance would fall to 0 if either later call charged again.
    shop->PurchaseWeaponByCash();
    shop->BuyWeapon();
    EXPECT_EQ(cash(), 500);
}

TEST_F(StorePage, UpgradesWalkTheStepsToMax) {
    build();
    // The purse covers the three M4 steps exactly: 100 and 200 in cash, then 25 in gold.
    prefs->setInt("Dollars", 300);
    prefs->setInt("Gold", 25);
    show(WeaponName::M4);
    // The state expected after one press. The label and nextPrice describe what the page offers
    // next; nextPrice is null once no step is left, and the price text is then not compared.
    struct Expect {
        int level;
        WeaponStats stats;
        int cash, gold;
        const char* label;
        bool panel;
        const char* nextPrice;
    };
    // The rows build on each other and must stay in order. The first press pays 100 of 300 cash
    // and offers the next step at 200, the second pays that 200 and offers 25 gold, the third pays
    // the gold and reaches "Max".
    const Expect after[] = {
        {1, {35, 35, 170}, 200, 25, "Upgrade", true, "200"},
        {2, {40, 40, 190}, 0, 25, "Upgrade", true, "25"},
        {3, {50, 45, 220}, 0, 0, "Max", false, nullptr},
        {3, {50, 45, 220}, 0, 0, "Max", false, nullptr},  // a press at the last step changes nothing
    };
    EXPECT_EQ(shop->txt_CurrentUpgradePrice->text, "100");
    EXPECT_EQ(shop->img_CurrentUpgradePriceIcon->sprite, shop->spr_Cash);
    for (const Expect& e : after) {
        // The event is invoked directly, so the fourth pass runs the handler although the button
        // is no longer interactable. The handler itself has to stop at the last step.
        shop->btn_UpgradeWeapon->onClick.invoke();
        EXPECT_EQ(prefs->getInt("M4upgradeLevel"), e.level);
        EXPECT_EQ(storedWeaponStats("M4"), e.stats) << e.level;
        // The record held by the page must follow the stored stats, otherwise the bars and the
        // keys would disagree.
        EXPECT_EQ(shop->currentWeaponAttributes->weaponDamage, e.stats.damage);
        EXPECT_EQ(cash(), e.cash);
        EXPECT_EQ(gold(), e.gold);
        EXPECT_EQ(shop->txt_UpgradeBtn->text, e.label);
        EXPECT_EQ(upgradeShown(), e.panel);
        EXPECT_EQ(shop->btn_UpgradeWeapon->interactable, e.panel);
        if (e.nextPrice) {
            EXPECT_EQ(shop->txt_CurrentUpgradePrice->text, e.nextPrice);
        }
        // The category's damage maximum is 100, so 35 damage fills 0.35 of the bar.
        EXPECT_FLOAT_EQ(shop->img_WeaponCurrentDamageBar->fillAmount, e.stats.damage / 100.0f);
    }
    EXPECT_EQ(shop->img_CurrentUpgradePriceIcon->sprite, shop->spr_Gold);
}

TEST_F(StorePage, AShortGoldUpgradeFailsAndChangesNoKey) {
    // Stored before build(), so the page opens with two steps bought and the third, at 25 gold, on
    // offer.
    prefs->setInt("M4upgradeLevel", 2);
    build();
    prefs->setInt("Gold", 20);
    show(WeaponName::M4);
    const auto before = prefs->entries();
    const float bar = shop->img_WeaponCurrentDamageBar->fillAmount;
    const float nextBar = shop->img_WeaponUpgradeDamageBar->fillAmount;
    shop->OnUpgradeWeapon();
    EXPECT_TRUE(popupShown("Failed", "You don't have enough gold to upgrade this weapon."));
    EXPECT_LT(popupComponent->uiCom->startPos.x, 0) << "slides in from the left";
    const auto after = prefs->entries();
    // Has to be fatal, because the loop below reads both lists with the same index.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
    EXPECT_FLOAT_EQ(shop->img_WeaponCurrentDamageBar->fillAmount, bar);
    EXPECT_FLOAT_EQ(shop->img_WeaponUpgradeDamageBar->fillAmount, nextBar);
    EXPECT_EQ(shop->txt_UpgradeBtn->text, "Upgrade");
}

TEST_F(StorePage, AShortCashUpgradeNamesCash) {
    build();
    prefs->setInt("Dollars", 99);
    // No show() is needed: the page opens on M4, whose first step costs 100, one more than the
    // balance.
    shop->OnUpgradeWeapon();
    EXPECT_TRUE(popupShown("Failed", "You don't have enough cash to upgrade this weapon."));
    EXPECT_EQ(prefs->getInt("M4upgradeLevel"), 0);
    EXPECT_EQ(cash(), 99);
}

TEST_F(StorePage, AnUnownedWeaponIsNotUpgraded) {
    build();
    prefs->setInt("Dollars", 1000);
    show(WeaponName::AK47);
    EXPECT_FALSE(shop->btn_UpgradeWeapon->interactable);
    // Called past the disabled button, so the method has to refuse by itself. The missing key
    // shows that not even a level of 0 was written.
    shop->OnUpgradeWeapon();
    EXPECT_EQ(cash(), 1000);
    EXPECT_FALSE(prefs->hasKey("AK47upgradeLevel"));
}

TEST_F(StorePage, AWeaponWithoutStepsIsNotUpgraded) {
    build();
    // Cash is ample, so the refusal can only come from M1911 having no upgrade steps.
    prefs->setInt("Dollars", 1000);
    show(WeaponName::M1911);
    EXPECT_FALSE(upgradeShown());
    shop->OnUpgradeWeapon();
    EXPECT_EQ(cash(), 1000);
    EXPECT_FALSE(prefs->hasKey("M1911upgradeLevel"));
}

// Whatever was shown before, the upgrade button shows only for an owned weapon with steps.
TEST_F(StorePage, TheUpgradeButtonShowsOnlyForAnOwnedUpgradeableWeapon) {
    prefs->setInt("M4upgradeLevel", 3);
    build();
    struct Case {
        WeaponName weapon;
        bool shown;
        const char* label;
    };
    // The order matters: M4 comes back after AK47, so a button hidden for one weapon must reappear
    // for the next, and a label left by an earlier weapon would be caught.
    const Case cases[] = {
        {WeaponName::M4, true, "Max"},       // owned, every step bought
        {WeaponName::AK47, false, nullptr},  // not owned: only its price and "Buy"
        {WeaponName::M4, true, "Max"},
        {WeaponName::M1911, false, nullptr},  // owned, no steps
        {WeaponName::Sniper, false, nullptr},
    };
    for (const Case& c : cases) {
        show(c.weapon);
        SCOPED_TRACE(std::string(shop->currentWeaponAttributes->name()));
        EXPECT_EQ(shop->btn_UpgradeWeapon->gameObject().activeSelf(), c.shown);
        // False in every row for different reasons: the button is either hidden or at "Max".
        EXPECT_FALSE(shop->btn_UpgradeWeapon->interactable);
        if (c.label) {
            EXPECT_EQ(shop->txt_UpgradeBtn->text, c.label);
        }
    }
}

TEST_F(StorePage, EachCurrencyHasItsOwnIconAndColour) {
    build();
    show(WeaponName::Sniper);
    EXPECT_EQ(shop->img_PriceIcon->sprite, shop->spr_Gold);
    EXPECT_EQ(shop->img_PriceIcon->color, shop->clr_Gold);
    EXPECT_EQ(tile(WeaponName::Sniper).img_PriceIcon->color, shop->clr_Gold);
    show(WeaponName::AK47);
    EXPECT_EQ(shop->img_PriceIcon->sprite, shop->spr_Cash);
    EXPECT_EQ(shop->img_PriceIcon->color, shop->clr_Cash);
    EXPECT_EQ(tile(WeaponName::AK47).img_PriceIcon->color, shop->clr_Cash);
    // Without these two checks the ones above would also pass if both currencies looked the same.
    EXPECT_NE(shop->clr_Cash, shop->clr_Gold);
    EXPECT_NE(shop->spr_Cash, shop->spr_Gold);
}

TEST_F(StorePage, SelectWeaponBuysAnUnownedWeaponAndEquipsAnOwnedOne) {
    build();
    prefs->setInt("Dollars", 500);
    show(WeaponName::AK47);
    // Exactly the price is held. The primary slot is being edited, so the purchase also puts AK47
    // there in place of M4.
    shop->SelectWeapon();
    EXPECT_TRUE(isWeaponOwned("AK47"));
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "AK47");
    show(WeaponName::M4);
    // M4 is still owned but no longer in a slot, so the same call now equips it and needs no cash.
    shop->SelectWeapon();
    EXPECT_EQ(slotKey(GameKey::primaryWeapon), "M4");
    EXPECT_EQ(shop->PrimaryWeaponRef.get(), &tile(WeaponName::M4));
}

}  // namespace
}  // namespace quarn::game
