#pragma once
// Draws a model from content/models: builds its parts as child objects (transforms that animation
// moves and colliders follow), each drawing its shapes as one merged mesh, and finds parts and
// sockets by name.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct ModelDefinition;

// Another model carried at one of this model's sockets (a rifle in the hand).
struct ModelAttachment {
    std::string socket;
    std::string model;
};

class ModelRenderer : public Component {
public:
    std::string model;    // the file's name without folder and extension: "soldier_tan"
    std::string palette;  // empty: the scene's ScenePalette, else "desert"
    std::vector<ModelAttachment> attachments;

    void awake() override;

    // The part's or socket's object, or null when the model has none by that name (or failed to load).
    Transform* part(std::string_view name) const;
    Transform* socket(std::string_view name) const;
    const ModelDefinition* definition() const { return definition_; }

private:
    // The library's mesh name for each part (empty for parts without shapes), built when missing.
    std::vector<std::string> ensureMeshes(const ModelDefinition& model);
    void build(const ModelDefinition& model, const std::vector<std::string>& meshNames);
    void attach(const ModelAttachment& attachment);
    bool adoptExisting(const ModelDefinition& model);
    std::string paletteName() const;

    const ModelDefinition* definition_ = nullptr;
    std::vector<Ref<Transform>> parts_, sockets_;  // in the definition's order
};

}  // namespace quarn
