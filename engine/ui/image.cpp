/*
 * Draws a sprite by cutting it into textured pieces and then trimming those to the filled part.
 * populate() resolves the sprite, may shrink the rectangle to the sprite's proportions, and has it
 * cut into pieces. These are written whole, clipped to a bar, or clipped to wedges. Because
 * slicing comes before filling, a partial fill hides part of the borders instead of squeezing
 * them.
 */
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
    reflectComponent<Image>("Image")
        .inherits<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    return true;
}();

// The largest centred rectangle with the sprite's proportions: a 32x16 sprite in 100x100 scales by
// min(3.125, 6.25) and becomes 100x50. Sizes of zero or less leave the rectangle as it was.
UiRect fitKeepingAspect(const UiRect& rect, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    return {rect.center() - size * 0.5f, size};
}

struct Piece {
    UiRect rect;
    // Built from the upper-left corner and then the lower-right, so code that cuts it passes the
    // larger y fraction first.
    UvRect uv;
};

// The sprite cut into the pieces that cover the rectangle: one, or nine for a sliced sprite whose
// corners keep their size (shrunk together when the rectangle is too small for them).
int cutIntoPieces(const UiRect& rect, const Sprite& sprite, float multiplier, Piece (&out)[9]) {
    if (!sprite.sliced()) {
        out[0] = {rect, sprite.uv};
        return 1;
    }
    // Borders are ordered left, bottom, right, top. A multiplier of 2 draws them half as thick.
    glm::vec4 b = sprite.border / std::max(multiplier, 1e-3f);
    // Opposite borders shrink by one shared factor: 20 and 20 in a width of 30 get 0.75, so 15
    // each with no middle left. The tiny minimum avoids dividing by zero when both are absent.
    const float fitX = std::min(1.0f, rect.size.x / std::max(b.x + b.z, 1e-6f));
    const float fitY = std::min(1.0f, rect.size.y / std::max(b.y + b.w, 1e-6f));
    b *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max().x - b.z, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max().y - b.w, rect.max().y};
    // The texture is cut at the sprite's unscaled borders, so a thinned or shrunk border still
    // shows its full strip of the image.
    const float us[4] = {0, sprite.border.x / sprite.size.x, 1 - sprite.border.z / sprite.size.x, 1};
    const float vs[4] = {0, sprite.border.y / sprite.size.y, 1 - sprite.border.w / sprite.size.y, 1};
    int count = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A missing border or vanished middle leaves a column or row without extent; skipping
            // it means the count can be below nine.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out[count++] = {{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}},
                            {sprite.uv.at({us[i], vs[j + 1]}), sprite.uv.at({us[i + 1], vs[j]})}};
        }
    return count;
}

// The filled part of a bar or column: the image's rectangle shortened from its origin's side.
UiRect linearFillArea(const UiRect& r, FillMethod method, int origin, float amount) {
    const int axis = method == FillMethod::Horizontal ? 0 : 1;
    UiRect filled = r;
    filled.size[axis] = r.size[axis] * amount;
    // Origin 1 keeps the far edge in place: a width of 200 from x 0, filled to 0.25, covers 150 to
    // 200. Other origins grow from the low side.
    if (origin == 1) filled.min[axis] = r.max()[axis] - filled.size[axis];
    return filled;
}

// The part of a piece inside an axis-aligned area, its texture coordinates cut to match.
bool clipPiece(Piece& piece, const UiRect& area) {
    const glm::vec2 lo = glm::max(piece.rect.min, area.min), hi = glm::min(piece.rect.max(), area.max());
    // This must come before the divisions below: a piece without width or height ends here.
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    // The cut as fractions of the piece: keeping the first 25 of 100 units gives 0 and 0.25, and
    // so a quarter of its texture.
    const glm::vec2 f0 = (lo - piece.rect.min) / piece.rect.size, f1 = (hi - piece.rect.min) / piece.rect.size;
    piece.uv = {piece.uv.at({f0.x, f1.y}), piece.uv.at({f1.x, f0.y})};
    piece.rect = {lo, hi - lo};
    return true;
}

// The filled sweep as wedges of at most 90 degrees, each the meeting of two half-planes.
void emitRadial(UiMeshWriter& writer, const Piece* pieces, int count, const UiRect& r, const Image& image) {
    // Degrees anticlockwise from the right, indexed by fillOrigin.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    const glm::vec2 c = r.center();
    const float start = kOriginAngle[std::clamp(image.fillOrigin, 0, 3)];
    const float sweep = 360.0f * image.fillAmount;
    for (float done = 0; done < sweep; done += 90) {
        const float piece = std::min(90.0f, sweep - done);
        // lo is the wedge's smaller angle in both directions, so the normals below suit either.
        // Clockwise from the top at 0.4, the sweep of 144 degrees becomes wedges 0 to 90 and -54
        // to 0.
        float lo = image.fillClockwise ? start - done - piece : start + done;
        const glm::vec2 d0{std::cos(glm::radians(lo)), std::sin(glm::radians(lo))};
        const glm::vec2 d1{std::cos(glm::radians(lo + piece)), std::sin(glm::radians(lo + piece))};
        // Both normals point out of the wedge; for 0 to 90 degrees they are (0, -1) and (-1, 0).
        // Two half-planes cannot meet in a wedge wider than 180 degrees, so the sweep has to be
        // split.
        const glm::vec2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
        for (int i = 0; i < count; ++i) {
            UiPolygon polygon = rectPolygon(pieces[i].rect, pieces[i].uv);
            clipPolygon(polygon, n0, glm::dot(n0, c));
            clipPolygon(polygon, n1, glm::dot(n1, c));
            writer.polygon(polygon);
        }
    }
}

}  // namespace

// Repeats the lookup only when the name or the sprite set differs from last time. The kept pointer
// relies on that set leaving its sprites where they are.
const Sprite& Image::resolveSprite(const UiDrawContext& context) {
    if (resolved_ && resolvedFrom_ == &context.sprites && resolvedName_ == sprite) return *resolved_;
    if (!sprite.empty() && !context.sprites.contains(sprite) && !warnedUnknownSprite_) {
        // Never cleared, so an image warns at most once, even if it is later given another unknown
        // name.
        warnedUnknownSprite_ = true;
        world().log().warning("image '{}' asks for sprite '{}', which is not built in; drawing it white",
                              gameObject().name, sprite);
    }
    resolvedName_ = sprite;
    resolvedFrom_ = &context.sprites;
    resolved_ = &context.sprites.find(sprite);
    return *resolved_;
}

void Image::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Sprite& s = resolveSprite(context);
    // A sliced sprite ignores preserveAspect and covers the whole rectangle.
    const UiRect area = preserveAspect && !s.sliced() ? fitKeepingAspect(rect, s.size) : rect;
    Piece pieces[9];
    const int count = cutIntoPieces(area, s, pixelsPerUnitMultiplier, pieces);
    if (amount < 1 && fillMethod == FillMethod::Radial360) return emitRadial(writer, pieces, count, area, *this);
    // The fill is measured over the fitted area, so half an amount shows half the sprite, not half
    // the element.
    const UiRect filled = amount < 1 ? linearFillArea(area, fillMethod, fillOrigin, amount) : area;
    for (int i = 0; i < count; ++i)
        if (amount >= 1 || clipPiece(pieces[i], filled)) writer.rect(pieces[i].rect, pieces[i].uv);
}

}  // namespace quarn
