#pragma once
// How the bot's aim moves: the angles a look needs, the mouse turning the view part of the way toward
// a direction (at most some degrees a frame), and where its aim strays on a target at some distance.
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::app::autoplay {

class BotDice;
class BotHands;
struct BotSkill;
struct OwnView;

inline float yawOf(glm::vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }
inline float pitchOf(glm::vec3 d) { return glm::degrees(std::asin(std::clamp(glm::normalize(d).y, -1.0f, 1.0f))); }
inline float wrapDegrees(float a) { return std::remainder(a, 360.0f); }

void turnViewToward(BotHands& hands, const OwnView& own, glm::vec3 direction, float maxDegrees);
// An offset from the point aimed at, up to the skill's aim error seen from this far.
glm::vec3 aimStray(BotDice& dice, const BotSkill& skill, float distance);

}  // namespace quarn::app::autoplay
