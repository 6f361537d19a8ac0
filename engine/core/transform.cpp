/*
 * Turns local position, rotation and scale into a cached world pose and answers questions about
 * the tree. The local setters end in moved(), which marks the subtree stale and counts the change;
 * the next read of a world value runs refresh(). World-space setters convert through the parent
 * and then use the local ones. A change of parent goes through the World, which also keeps the
 * root list and activation in step.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace quarn {

void Transform::refresh() const {
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1);
    if (parent_) {
        // Reading the parent's pose refreshes it first, so no fresh transform sits below a stale
        // one; markStale relies on this to stop early.
        const WorldPose& above = parent_->worldPose();
        world_.matrix = above.matrix * local;
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        // A product per axis: under a rotated parent with uneven scale the matrix also shears,
        // which this value can't express.
        world_.scale = above.scale * localScale_;
    } else {
        world_ = {local, localRotation_, localScale_};
    }
    stale_ = false;
}

// A second move before the pose is read again still counts in changes_, but makes no second note.
void Transform::moved() {
    ++changes_;
    if (!stale_) {
        stale_ = true;
        if (static_) owner_->world().staticMoves().note(owner_->handle());
    }
    for (Transform* child : children_) child->markStale();
}

void Transform::markStale() {
    if (stale_) return;
    stale_ = true;
    ++changes_;
    if (static_) owner_->world().staticMoves().note(owner_->handle());
    for (Transform* child : children_) child->markStale();
}

void Transform::setStatic(bool isStatic) {
    if (static_ == isStatic) return;
    static_ = isStatic;
    owner_->world().staticMoves().note(owner_->handle());
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    moved();
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    moved();
}

void Transform::setPosition(glm::vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(glm::quat r) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }

glm::vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(math::euler(degrees)); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(math::euler(degrees)); }

void Transform::translate(glm::vec3 delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, bool inWorldSpace) {
    glm::quat delta = math::euler(eulerDegrees);
    if (inWorldSpace)
        setRotation(delta * rotation());
    else
        setLocalRotation(localRotation_ * delta);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays.
    if (glm::dot(direction, direction) > 1e-12f) setRotation(math::lookRotation(direction, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    // Taking itself or a descendant as parent would close a loop and the walks up the tree would
    // not end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    owner_->world().reparent(*this, parent);
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // Solves for the local scale: world 2 under parent -4 gives 2 / 4 * -1 = -0.5, and -4 *
        // -0.5 is 2 again. A parent scale of 0 gives 0, not a division by zero.
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss goes on to the next sibling of the same name, so "a/b" finds b under the second a
        // when the first has none.
        if (Transform* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the size is the last valid place: among three siblings, index
    // 9 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace quarn
