/*
 * Connects a category tab's button press to the tab's own event. The button is hooked up in
 * awake(), InitCategory() fills in the picture, label and category, and a press then runs
 * OnCategoryClick(), which hands the tab itself to the subscribers of onCategory.
 */
#include "game/store/category_item.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<CategoryItem>("CategoryItem")
        .field("btn_Category", &CategoryItem::btn_Category)
        .field("canvasGroup", &CategoryItem::canvasGroup)
        .field("txt_CategoryName", &CategoryItem::txt_CategoryName)
        .field("category", &CategoryItem::category)
        .method("OnCategoryClick", &CategoryItem::OnCategoryClick);
    return true;
}();
}  // namespace

void CategoryItem::awake() {
    // A group found on the object replaces one set through reflection; when there is none, the
    // earlier value stays.
    if (auto* group = gameObject().getComponent<CanvasGroup>()) canvasGroup = group;
    // The listener tests its Ref before the call, so a press with an empty Ref does nothing.
    if (btn_Category) btn_Category->onClick.addListener([self = Ref<CategoryItem>(this)] {
            if (self) self->OnCategoryClick();
        });
}

void CategoryItem::InitCategory(const std::string& sprite, const std::string& name) {
    if (btn_Category)
        if (auto* image = btn_Category->gameObject().getComponent<Image>()) image->sprite = sprite;
    if (txt_CategoryName) txt_CategoryName->text = name;
    // Stored even when the button or label is unset, so GetCategory() still answers.
    category = name;
}

void CategoryItem::OnCategoryClick() { onCategory.invoke(*this); }

}  // namespace quarn::game
