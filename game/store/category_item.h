#pragma once
// One category tab of the weapon store: shows the category's name and tells its subscribers when
// it is pressed.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <string>

namespace quarn {
class Button;
class CanvasGroup;
class Text;
}  // namespace quarn

namespace quarn::game {

class CategoryItem : public Component {
public:
    Event<CategoryItem&> onCategory;
    Ref<Button> btn_Category;
    Ref<CanvasGroup> canvasGroup;  // its own, taken at creation when present
    Ref<Text> txt_CategoryName;
    std::string category;

    void awake() override;
    // The button's picture, the label and the category this tab stands for.
    void InitCategory(const std::string& sprite, const std::string& name);
    void OnCategoryClick();
    const std::string& GetCategory() const { return category; }
};

}  // namespace quarn::game
