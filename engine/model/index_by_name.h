#pragma once
// The position of the item with a name in a list of named items, or -1.
#include <algorithm>
#include <string_view>
#include <vector>

namespace quarn {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace quarn
