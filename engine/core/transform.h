#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with world-space views.
// The world pose is cached and recomputed only after the object or an ancestor moved; a change
// counter tells readers whether it moved since they last looked.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quarn {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const { return glm::vec3(worldPose().matrix[3]); }
    glm::quat rotation() const { return worldPose().rotation; }
    glm::vec3 lossyScale() const { return worldPose().scale; }
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat r);

    // Euler angles in degrees, applied z, then x, then y; read back in [0, 360).
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    void translate(glm::vec3 delta, bool inWorldSpace = false);
    void rotate(glm::vec3 eulerDegrees, bool inWorldSpace = false);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localToWorldMatrix() const { return worldPose().matrix; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
    glm::vec3 inverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
    glm::vec3 transformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

    // Counts the changes of the world pose (its own moves and its ancestors'); equal counts mean the
    // pose is the same as when the count was read.
    std::uint32_t changeCount() const {
        worldPose();
        return changes_;
    }
    // A static object is not expected to move: services that keep a copy of its pose skip it from
    // then on. It may still move; the world then notes it in its static-move log for those services.
    bool isStatic() const { return static_; }
    void setStatic(bool isStatic);

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorldPose the world position, rotation and scale stay as they were.
    void setParent(Transform* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

private:
    friend class World;
    struct WorldPose {
        glm::mat4 matrix{1};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    const WorldPose& worldPose() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // The local pose changed: this object and everything below it moved.
    void moved();
    void markStale();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    // Stale means not recomputed since the last move; a stale transform's descendants are all stale,
    // so marking a subtree stops where it meets one.
    mutable WorldPose world_;
    mutable bool stale_ = true;
    bool static_ = false;
    std::uint32_t changes_ = 0;
};

}  // namespace quarn
