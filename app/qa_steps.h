#pragma once
// The steps a QA script is made of. A step runs over one or more frames until it passes or fails;
// failures say what was expected and what was found.
#include "app/quick_start.h"
#include "engine/core/component_types.h"
#include "engine/prefs/preference_store.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quarn {
class World;
}

namespace quarn::app {

struct QaContext {
    World& world;
    std::function<bool(const std::string& path)> screenshot;  // empty when no renderer draws
};

enum class QaStatus { Running, Passed, Failed };

struct QaOutcome {
    QaStatus status = QaStatus::Running;
    std::string expected, found;  // on failure
    std::string note;             // on success, optional ("skipped: ...")
    static QaOutcome running() { return {}; }
    static QaOutcome passed(std::string note = {}) { return {QaStatus::Passed, {}, {}, std::move(note)}; }
    static QaOutcome failed(std::string expected, std::string found) {
        return {QaStatus::Failed, std::move(expected), std::move(found), {}};
    }
};

class QaStep {
public:
    virtual ~QaStep() = default;
    // frame counts the calls from 0; elapsed is the unscaled time since the step began.
    virtual QaOutcome tick(QaContext& context, int frame, double elapsed) = 0;
};

// A screen point: given in pixels (y from the bottom), or the centre of an object's rectangle.
struct QaPoint {
    std::string path;        // empty: use position
    glm::vec2 position{0};
    glm::vec2 offset{0};     // added to either
};

enum class QaObjectState { Active, Inactive };
enum class QaMatch { Equals, Contains };

std::unique_ptr<QaStep> waitStep(double seconds);
std::unique_ptr<QaStep> expectActiveStep(std::string path, QaObjectState state, double timeout);
std::unique_ptr<QaStep> clickStep(std::string path, int finger);
std::unique_ptr<QaStep> keyStep(std::string key, std::optional<bool> down);  // no value: down, then up
std::unique_ptr<QaStep> touchStep(QaPoint at, int phase, int finger);       // phase: a TouchPhase value
std::unique_ptr<QaStep> dragStep(QaPoint from, QaPoint to, double seconds, int finger);
std::unique_ptr<QaStep> typeStep(std::string text, bool submit);
std::unique_ptr<QaStep> setPreferenceStep(std::string key, PreferenceStore::Value value);
std::unique_ptr<QaStep> expectPreferenceStep(std::string key, PreferenceStore::Value value, double timeout);
std::unique_ptr<QaStep> expectTextStep(std::string path, std::string text, QaMatch match, double timeout);
std::unique_ptr<QaStep> expectLogStep(std::string fragment, double timeout);
std::unique_ptr<QaStep> screenshotStep(std::string path);
// A scene by build index, or by name when the name is not empty.
struct QaScene {
    int index = -1;
    std::string name;
};
std::unique_ptr<QaStep> loadSceneStep(QaScene scene, double timeout);
std::unique_ptr<QaStep> expectSceneStep(QaScene scene, double timeout);

// The fight's own steps (qa_fight_steps.cpp).
struct QaComponent {
    std::string path;       // the object, active or not
    std::string component;  // a registered type name; the first of that type or derived from it
};
enum class QaCompare { Equals, Below, Above, Near };
struct QaComparison {
    QaCompare kind = QaCompare::Equals;
    std::string value;  // JSON as the scene file spells it; a number for all but Equals
    float within = 0;   // Near's tolerance
};
// A world point: given, or the position of an object.
struct QaPlace {
    std::string path;  // empty: use position
    glm::vec3 position{0};
};
std::unique_ptr<QaStep> expectFieldStep(QaComponent at, std::string field, QaComparison test, double timeout);
std::unique_ptr<QaStep> expectNoComponentStep(QaComponent at, double timeout);
std::unique_ptr<QaStep> setFieldStep(QaComponent at, std::string field, std::string json);
std::unique_ptr<QaStep> callStep(QaComponent at, std::string method, MethodArg arg);
// near: within `distance` of the place; otherwise further than `distance` from it.
std::unique_ptr<QaStep> expectPositionStep(std::string path, QaPlace place, bool near, float distance, double timeout);
// height: metres above the object's origin to aim at (a barrel's middle rather than its foot).
std::unique_ptr<QaStep> lookAtStep(std::string path, float height);
std::unique_ptr<QaStep> expectTimeScaleStep(float scale, double timeout);
// An analytics event of that name in the data folder's local analytics file (qa_event_step.cpp).
std::unique_ptr<QaStep> expectEventStep(std::string name, double timeout);
std::unique_ptr<QaStep> playStep(PlayRequest request, double timeout);

}  // namespace quarn::app
