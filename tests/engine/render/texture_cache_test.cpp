// A UI texture whose pixels change between frames reaches the screen as it is now, whether its
// rows keep the versions that changed them (only those rows are sent) or not (the whole image is).
#include "engine/ui/draw_list.h"
#include "tests/engine/render/offscreen_fixture.h"

#include <memory>

namespace quarn::testing {
namespace {

constexpr int kRows = 8;

class ChangingUiTexture : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        camera->gameObject().setActive(false);
        texture->id = newUiTextureId();
        texture->width = 1;
        texture->height = kRows;
        texture->rgba.assign(std::size_t(kRows) * 4, 255);
        // One quad over the whole screen, the texture's rows from the bottom up.
        UiDrawList& list = world.addService<UiDrawList>();
        const float w = float(kScreen.x), h = float(kScreen.y);
        list.vertices = {{0, 0, 0, 0, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                         {w, h, 1, 1, 255, 255, 255, 255}, {0, h, 0, 1, 255, 255, 255, 255}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.batches = {{texture, 0, 6}};
    }

    // Rows [first, end) turn this grey.
    void paint(int first, int end, std::uint8_t grey, bool markRows) {
        for (int row = first; row < end; ++row)
            for (int channel = 0; channel < 3; ++channel) texture->rgba[std::size_t(row * 4 + channel)] = grey;
        if (markRows) texture->markRowsChanged(first, end);
        else ++texture->version;
    }

    // The grey seen at the middle of each row's band of the screen.
    std::vector<int> seenRows() {
        const PixelImage image = drawFrame();
        std::vector<int> greys;
        for (int row = 0; row < kRows; ++row) greys.push_back(image.pixel(kScreen.x / 2, (2 * row + 1) * kScreen.y / (2 * kRows)).x);
        return greys;
    }

    std::vector<int> expectedRows() const {
        std::vector<int> greys;
        for (int row = 0; row < kRows; ++row) greys.push_back(texture->rgba[std::size_t(row * 4)]);
        return greys;
    }

    std::shared_ptr<UiTexture> texture = std::make_shared<UiTexture>();
};

// Changes a frame apart and changes several frames apart, in rows anywhere, each shown whole.
TEST_F(ChangingUiTexture, EveryChangeReachesTheScreen) {
    struct Step {
        int first, end;
        std::uint8_t grey;
        int framesAfter;  // drawn again before the next change
    };
    const Step steps[] = {{0, 8, 10, 0}, {2, 4, 200, 0}, {6, 8, 90, 3}, {0, 1, 250, 0}, {3, 7, 40, 1}, {5, 6, 120, 0}};
    for (const bool markRows : {true, false}) {
        texture->rowVersions.assign(markRows ? kRows : 0, texture->version);
        for (const Step& step : steps) {
            paint(step.first, step.end, step.grey, markRows);
            ASSERT_EQ(seenRows(), expectedRows()) << "rows " << step.first << " to " << step.end << ", rows marked " << markRows;
            for (int i = 0; i < step.framesAfter; ++i) world.frame(1.0 / 60);
        }
    }
}

}  // namespace
}  // namespace quarn::testing
