#include "kits/ads/local_ad_overlay.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kits/ads/local_ad_provider.h"

#include <cmath>
#include <functional>

namespace quarn::ads {

namespace {

const bool registered = [] {
    reflectComponent<LocalAdOverlay>("LocalAdOverlay");
    return true;
}();

constexpr Color kPaper{0.95f, 0.95f, 0.97f, 1}, kInk{0.1f, 0.11f, 0.15f, 1}, kBadge{1.0f, 0.82f, 0.2f, 1};

GameObject& element(World& world, const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
    GameObject& object = world.createObject(name, &parent.transform());
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchorMin, rect.anchorMax = anchorMax;
    rect.anchoredPosition = position, rect.sizeDelta = size;
    return object;
}

Text& text(World& world, const char* name, GameObject& parent, const std::string& value, int size, Color color,
           glm::vec2 position = {0, 0}, glm::vec2 boxSize = {900, 80}) {
    auto& t = element(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, boxSize).addComponent<Text>();
    t.text = value, t.fontSize = size, t.color = color, t.alignment = TextAnchor::MiddleCenter;
    return t;
}

GameObject& page(World& world, const char* name, GameObject& canvas, const char* heading) {
    GameObject& object = element(world, name, canvas, {0, 0}, {1, 1});
    auto& backdrop = object.addComponent<Image>();
    backdrop.color = kPaper;
    backdrop.sprite = "white";
    text(world, "Badge", object, "AD", 28, kInk, {-560, 300}, {90, 50});
    text(world, "Heading", object, heading, 56, kInk, {0, 120});
    object.setActive(false);
    return object;
}

void button(World& world, const char* name, GameObject& parent, const char* label, glm::vec2 position,
            std::function<void()> press) {
    GameObject& object = element(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {260, 80});
    auto& background = object.addComponent<Image>();
    background.color = kInk;
    background.sprite = "panel";
    object.addComponent<Button>().onClick.addListener(std::move(press));
    text(world, "Label", object, label, 32, kPaper, {0, 0}, {260, 80});
}

}  // namespace

void LocalAdOverlay::awake() { build(); }

void LocalAdOverlay::build() {
    World& w = world();
    GameObject& canvasObject = w.createObject("Canvas", &transform());
    canvasObject.addComponent<Canvas>().sortOrder = kSortOrder;

    GameObject& strip = element(w, "Banner", canvasObject, {0.5f, 0}, {0.5f, 0}, {0, 25}, {480, 50});
    auto& stripImage = strip.addComponent<Image>();
    stripImage.color = kBadge;
    stripImage.sprite = "white";
    text(w, "Label", strip, "AD  |  quarn local banner", 22, kInk, {0, 0}, {480, 50});
    strip.setActive(false);
    banner_ = &strip;

    GameObject& full = page(w, "Interstitial", canvasObject, "Advertisement");
    text(w, "Body", full, "A local interstitial: no network, no tracking.", 30, kInk, {0, 30});
    button(w, "Close", full, "Close", {0, -150}, [this] {
        if (provider) provider->closeInterstitial();
    });
    interstitial_ = &full;

    GameObject& clip = page(w, "Video", canvasObject, "Rewarded video");
    countdown_ = &text(w, "Countdown", clip, "", 40, kInk, {0, 20});
    button(w, "Skip", clip, "Skip", {0, -150}, [this] {
        if (provider) provider->skipVideo();
    });
    video_ = &clip;
}

void LocalAdOverlay::update() {
    if (!provider) return;
    provider->advance(time().unscaledDeltaTime);
    show();
}

void LocalAdOverlay::show() {
    const auto rect = [](const Ref<GameObject>& o) { return o->getComponent<RectTransform>(); };
    banner_->setActive(provider->bannerVisible());
    const float edge = provider->bannerPosition() == BannerPosition::TOP ? 1.0f : 0.0f;
    rect(banner_)->anchorMin = rect(banner_)->anchorMax = {0.5f, edge};
    rect(banner_)->anchoredPosition = {0, edge == 1.0f ? -25.0f : 25.0f};
    interstitial_->setActive(provider->page() == LocalAdProvider::Page::Interstitial);
    const bool playing = provider->page() == LocalAdProvider::Page::RewardedVideo;
    video_->setActive(playing);
    if (playing)
        countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(provider->videoSecondsLeft()))) +
                           " s  -  skipping gives nothing";
}

}  // namespace quarn::ads
