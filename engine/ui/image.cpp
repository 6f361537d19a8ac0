#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

const bool registered = [] {
    reflectEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                           {"Vertical", FillMethod::Vertical},
                                           {"Radial360", FillMethod::Radial360}});
    reflectGraphic<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    return true;
}();

UiRect fitKeepingAspect(const UiRect& rect, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    return {rect.center() - size * 0.5f, size};
}

// The sprite cut into the pieces that cover the rectangle: one, or nine for a sliced sprite whose
// corners keep their size (shrunk together when the rectangle is too small for them).
std::vector<UiPolygon> pieces(const UiRect& rect, const Sprite& sprite, float multiplier) {
    if (!sprite.sliced()) return {rectPolygon(rect, sprite.uv)};
    glm::vec4 b = sprite.border / std::max(multiplier, 1e-3f);
    const float fitX = std::min(1.0f, rect.size.x / std::max(b.x + b.z, 1e-6f));
    const float fitY = std::min(1.0f, rect.size.y / std::max(b.y + b.w, 1e-6f));
    b *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max().x - b.z, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max().y - b.w, rect.max().y};
    const float us[4] = {0, sprite.border.x / sprite.size.x, 1 - sprite.border.z / sprite.size.x, 1};
    const float vs[4] = {0, sprite.border.y / sprite.size.y, 1 - sprite.border.w / sprite.size.y, 1};
    std::vector<UiPolygon> out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const UvRect uv{sprite.uv.at({us[i], vs[j + 1]}), sprite.uv.at({us[i + 1], vs[j]})};
            out.push_back(rectPolygon({{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}}, uv));
        }
    return out;
}

// A half-plane "dot(normal, p) <= offset" that keeps the filled part of a bar or column.
std::pair<glm::vec2, float> linearFillPlane(const UiRect& r, FillMethod method, int origin, float amount) {
    if (method == FillMethod::Horizontal)
        return origin == 1 ? std::pair{glm::vec2(-1, 0), -(r.max().x - r.size.x * amount)}
                           : std::pair{glm::vec2(1, 0), r.min.x + r.size.x * amount};
    return origin == 1 ? std::pair{glm::vec2(0, -1), -(r.max().y - r.size.y * amount)}
                       : std::pair{glm::vec2(0, 1), r.min.y + r.size.y * amount};
}

// The filled sweep as wedges of at most 90 degrees, each the meeting of two half-planes.
void emitRadial(UiMeshWriter& writer, const std::vector<UiPolygon>& shape, const UiRect& r, const Image& image) {
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    const glm::vec2 c = r.center();
    const float start = kOriginAngle[std::clamp(image.fillOrigin, 0, 3)];
    const float sweep = 360.0f * image.fillAmount;
    for (float done = 0; done < sweep; done += 90) {
        const float piece = std::min(90.0f, sweep - done);
        float lo = image.fillClockwise ? start - done - piece : start + done;
        const glm::vec2 d0{std::cos(glm::radians(lo)), std::sin(glm::radians(lo))};
        const glm::vec2 d1{std::cos(glm::radians(lo + piece)), std::sin(glm::radians(lo + piece))};
        const glm::vec2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
        for (UiPolygon polygon : shape) {
            clipPolygon(polygon, n0, glm::dot(n0, c));
            clipPolygon(polygon, n1, glm::dot(n1, c));
            writer.polygon(polygon);
        }
    }
}

}  // namespace

const Sprite& Image::resolveSprite(const UiDrawContext& context) {
    if (!sprite.empty() && !context.sprites.contains(sprite) && !warnedUnknownSprite_) {
        warnedUnknownSprite_ = true;
        world().log().warning("image '{}' asks for sprite '{}', which is not built in; drawing it white",
                              gameObject().name, sprite);
    }
    return context.sprites.find(sprite);
}

void Image::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Sprite& s = resolveSprite(context);
    const UiRect area = preserveAspect && !s.sliced() ? fitKeepingAspect(rect, s.size) : rect;
    if (amount >= 1 && !s.sliced()) return writer.rect(area, s.uv);
    std::vector<UiPolygon> shape = pieces(area, s, pixelsPerUnitMultiplier);
    if (amount < 1 && fillMethod == FillMethod::Radial360) return emitRadial(writer, shape, area, *this);
    for (UiPolygon& polygon : shape) {
        if (amount < 1) {
            const auto [normal, offset] = linearFillPlane(area, fillMethod, fillOrigin, amount);
            clipPolygon(polygon, normal, offset);
        }
        writer.polygon(polygon);
    }
}

}  // namespace quarn
