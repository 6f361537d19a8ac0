#include "engine/ui/graphic.h"

namespace quarn {

namespace {
// The fields every graphic has; images and texts inherit them.
const bool registered = [] {
    reflectComponent<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    return true;
}();
}  // namespace

}  // namespace quarn
