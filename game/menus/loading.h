#pragma once
// A general loading panel: loads a scene by index or name and shows the progress until it is done.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>

namespace quarn {
class Image;
class SceneLoad;
class Text;
}  // namespace quarn

namespace quarn::game {

class Loading : public Component {
public:
    Ref<Image> loadingSlider;
    Ref<Text> loadingText;

    void LoadNextLevel(int sceneIndex);
    void LoadNextLevel(const std::string& sceneName);

private:
    Routine showProgress(std::shared_ptr<SceneLoad> load);
};

// The panel's text for a load progress: "Loading..." and the whole percentage of progress / 0.9.
std::string loadingPanelText(float loadProgress);

}  // namespace quarn::game
