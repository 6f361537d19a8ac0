#pragma once
// What both spline walkers share: the path, the end behaviour, the speed and direction, and the
// phase of the frame they move in. Each walker keeps its own measure of where it is.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kits/launcher/walked_target.h"
#include "kits/spline/spline.h"

namespace quarn::game {

enum class UpdateIn { Update, LateUpdate, FixedUpdate };

class SplineWalkerBase : public Component, public launcher::TargetWalker {
public:
    Ref<spline::Spline> Spline;
    spline::Clamping Clamping = spline::Clamping::Clamp;
    bool SetOrientation = true;
    bool FastInterpolation = false;
    float Speed = 0;
    bool Forward = true;
    game::UpdateIn UpdateIn = game::UpdateIn::Update;

    int Dir() const { return Forward ? 1 : -1; }
    void setDir(int value) { Forward = value >= 0; }

    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

    // Puts the object at its starting place on the path.
    void InitPosAndRot();

    // A launcher that downs the carried target stops the walk.
    bool walking() const override { return enabled(); }
    void stopWalking() override { setEnabled(false); }

protected:
    spline::Evaluation evaluation() const {
        return FastInterpolation ? spline::Evaluation::Fast : spline::Evaluation::Exact;
    }
    virtual void resetPlace() = 0;
    virtual float initialTF() const = 0;
    // Moves the place by the step along direction; returns the new world position and relative place.
    virtual std::pair<glm::vec3, float> advance(float step, int& direction) = 0;

private:
    Routine waitForPath();
    void doUpdate(game::UpdateIn phase);
};

}  // namespace quarn::game
