#pragma once
// References a scene file names by path, collected while its objects are built and resolved once
// the whole file is built, so a reference may point at an object further down the file.
#include "engine/core/ref.h"
#include "engine/scene/reflection.h"

#include <string>
#include <vector>

namespace quarn::scene_detail {

struct PrefabPlacement;

class PendingReferences {
public:
    // The prefab the references collected from now on are written in (null: the top file). Their
    // paths look inside the prefab's instance first, then in the scene, and their errors name it.
    void setPlacement(const PrefabPlacement* placement) { placement_ = placement; }

    // A reference field; componentType names the wanted component type (empty: the field's own).
    void addField(Ref<Component> owner, RefBase& slot, const FieldDescriptor& field, std::string path,
                  std::string componentType, std::string pointer);
    // The target of a bound call; the call's component type must be on the target.
    void addCallTarget(Ref<Component> owner, BoundCallList& list, std::size_t index, std::string path,
                       std::string pointer);

    // Points every collected reference at its target, looking in the scene and among the objects
    // kept across loads; throws SceneFileError for the first one that does not resolve. The
    // placements must outlive this call.
    void resolve(World& world, int scene);
    void clear();

private:
    struct Field {
        Ref<Component> owner;  // the slot lives inside it: skipped if the owner is gone
        RefBase* slot;
        const FieldDescriptor* field;
        std::string path, componentType, pointer;
        const PrefabPlacement* placement;
    };
    struct CallTarget {
        Ref<Component> owner;
        BoundCallList* list;
        std::size_t index;
        std::string path, pointer;
        const PrefabPlacement* placement;
    };
    void resolve(World& world, int scene, const Field& f);
    void resolve(World& world, int scene, const CallTarget& c);

    std::vector<Field> fields_;
    std::vector<CallTarget> calls_;
    const PrefabPlacement* placement_ = nullptr;
};

}  // namespace quarn::scene_detail
