#pragma once
// The store's few calls into the menu scene (dialogs, page changes, the top bar's balances), in one
// place, each skipped when the menu scene lacks the manager it needs.
#include <functional>
#include <string>

namespace quarn::game::store_menu {

// Where a one-button dialog comes from: scaled in at the centre, or slid in from a side.
enum class Entry { Scale, Left, Top };
enum class Page { Main, WeaponStore };

void showOneButtonPopup(Entry entry, const std::string& title, const std::string& text, const std::string& button,
                        std::function<void()> action);
void dismissPopup();
void goToPage(Page page);
void refreshTopBar();

}  // namespace quarn::game::store_menu
