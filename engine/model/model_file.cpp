/*
 * Builds models and palettes from JSON content files, throwing a ContentFileError at the first bad
 * value. readModelFile reads the parts first, because each socket looks up its part by name in the
 * model built so far. readPart recurses through the children and flattens the tree into
 * model.parts, parents ahead of children. Each model object gets its own Reader, which rejects
 * unknown keys after its last lookup. readPaletteFile walks the JSON directly, since palette and
 * colour names are free.
 */
#include "engine/model/model_file.h"

#include "engine/model/content_reader.h"
#include "engine/scene/generated_by.h"

#include <algorithm>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

namespace quarn {

namespace {

using content::json;
using content::Reader;

// Euler degrees applied z, then x, then y, as transforms take them.
glm::quat rotationFrom(Reader& r, const std::string& key) {
    const glm::vec3 e = glm::radians(r.vec3(key, glm::vec3(0)));
    // A quaternion product applies its rightmost factor first, so y * x * z turns about z, then x,
    // then y. An absent key gives zero angles and so no rotation.
    return glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(e.z, glm::vec3(0, 0, 1));
}

// The colour stays text. Only one starting with '#' can be verified here; a palette name passes as
// it is, since no palette is at hand.
std::string readColour(Reader& r) {
    std::string colour = r.text("colour");
    if (colour.empty()) r.fail("colour", "expected a palette name or \"#rrggbb\", found an empty text");
    if (colour[0] == '#' && !content::parseHexColour(colour))
        r.fail("colour", "expected \"#rrggbb\" or \"#rrggbbaa\", found \"" + colour + "\"");
    return colour;
}

ModelShape readShape(const std::string& file, const json& value, const std::string& pointer) {
    Reader r(file, value, pointer);
    ModelShape shape;
    shape.mesh = r.text("mesh");
    if (std::find(std::begin(kModelMeshes), std::end(kModelMeshes), shape.mesh) == std::end(kModelMeshes))
        r.fail("mesh", "expected box, sphere, capsule, cylinder, cone or wedge, found \"" + shape.mesh + "\"");
    shape.position = r.vec3("position", glm::vec3(0));
    shape.rotation = rotationFrom(r, "rotation");
    shape.size = r.vec3("size", glm::vec3(1));
    // vec3 has already refused infinities and values beyond a float, so only the sign is left to
    // test.
    if (shape.size.x <= 0 || shape.size.y <= 0 || shape.size.z <= 0)
        r.fail("size", "expected three sizes above zero");
    shape.colour = readColour(r);
    r.rejectUnknownKeys();
    return shape;
}

// Deeper trees than this are a broken file, not a model; the limit keeps the reader's stack small.
constexpr int kMaxPartDepth = 32;

void readPart(const std::string& file, const json& value, const std::string& pointer, int parent, ModelDefinition& model,
              int depth) {
    Reader r(file, value, pointer);
    // Tested before any child is visited. Top-level parts have depth 1, so 32 levels pass and the
    // 33rd fails.
    if (depth > kMaxPartDepth) r.fail("", "expected parts nested at most " + std::to_string(kMaxPartDepth) + " deep");
    ModelPart part;
    part.name = r.text("name");
    if (part.name.empty() || part.name.find('/') != std::string::npos)
        r.fail("name", "expected a part name without '/', found \"" + part.name + "\"");
    // Searches the parts stored so far, which do not yet include this one. Since they all share
    // one list, a name must be unique in the whole model, not just among siblings.
    if (model.findPart(part.name) >= 0) r.fail("name", "part \"" + part.name + "\" is named twice");
    part.parent = parent;
    part.position = r.vec3("position", glm::vec3(0));
    part.rotation = rotationFrom(r, "rotation");
    const json& shapes = r.list("shapes", false);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        part.shapes.push_back(readShape(file, shapes[i], content::element(r.at("shapes"), i)));
    // Looked up before rejectUnknownKeys so that the key counts as known, although the children
    // themselves are read only after this part is stored.
    const json& children = r.list("children", false);
    r.rejectUnknownKeys();
    // The position this part is about to take, handed to the children as their parent. It is an
    // index because the recursion grows the vector and may move its elements. A root A with child
    // B, followed by a root C, gives the indices 0, 1, 2 and the parents -1, 0, -1.
    const int index = static_cast<int>(model.parts.size());
    model.parts.push_back(std::move(part));
    for (std::size_t i = 0; i < children.size(); ++i)
        readPart(file, children[i], content::element(r.at("children"), i), index, model, depth + 1);
}

ModelSocket readSocket(const std::string& file, const json& value, const std::string& pointer, const ModelDefinition& model) {
    Reader r(file, value, pointer);
    ModelSocket socket;
    socket.name = r.text("name");
    if (socket.name.empty()) r.fail("name", "expected a socket name, found an empty text");
    // Parts and sockets share one set of names, so a name identifies at most one of them.
    if (model.findSocket(socket.name) >= 0 || model.findPart(socket.name) >= 0)
        r.fail("name", "\"" + socket.name + "\" already names a part or socket");
    const std::string part = r.text("part");
    // Kept as an index into model.parts, so the parts must not be reordered afterwards.
    socket.part = model.findPart(part);
    if (socket.part < 0) r.fail("part", "expected the name of a part of this model, found \"" + part + "\"");
    socket.position = r.vec3("position", glm::vec3(0));
    socket.rotation = rotationFrom(r, "rotation");
    r.rejectUnknownKeys();
    return socket;
}

ModelCollider readCollider(const std::string& file, const json& value, const std::string& pointer) {
    Reader r(file, value, pointer);
    ModelCollider collider;
    // The presence of "radius" selects the capsule. The keys of the other shape are then never
    // looked up, so "size" beside a radius, or "height" without one, ends as an unknown key.
    if (r.find("radius")) {
        collider.shape = ModelCollider::Shape::Capsule;
        collider.radius = r.number("radius");
        if (collider.radius <= 0) r.fail("radius", "expected a radius above zero");
        collider.height = r.number("height");
        // The height includes both round ends: a radius of 0.5 needs at least 1, where the capsule
        // is just a sphere.
        if (collider.height < 2 * collider.radius) r.fail("height", "expected a height of at least twice the radius");
    } else {
        collider.size = r.vec3("size", glm::vec3(1));
        if (collider.size.x <= 0 || collider.size.y <= 0 || collider.size.z <= 0)
            r.fail("size", "expected three sizes above zero");
    }
    collider.center = r.vec3("center", glm::vec3(0));
    r.rejectUnknownKeys();
    return collider;
}

}  // namespace

ModelDefinition readModelFile(const std::string& path) {
    // Must stay alive until the function ends, because the readers and the lists below refer into
    // it.
    const json root = content::parseFile(path);
    Reader r(path, root, "");
    ModelDefinition model;
    // The name comes from the path, not the content: "models/crate.json" gives "crate".
    model.name = std::filesystem::path(path).stem().string();
    const json& parts = r.list("parts", true);
    // A required list may still be empty, hence this separate test.
    if (parts.empty()) r.fail("parts", "expected at least one part");
    for (std::size_t i = 0; i < parts.size(); ++i) readPart(path, parts[i], content::element("/parts", i), -1, model, 1);
    const json& sockets = r.list("sockets", false);
    for (std::size_t i = 0; i < sockets.size(); ++i)
        model.sockets.push_back(readSocket(path, sockets[i], content::element("/sockets", i), model));
    const json& colliders = r.list("colliders", false);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        model.colliders.push_back(readCollider(path, colliders[i], content::element("/colliders", i)));
    // Called only to mark the key as known; its value may be of any type.
    r.find("note");  // a free comment for whoever edits the file
    r.skipGeneratedBy();
    r.rejectUnknownKeys();
    return model;
}

std::map<std::string, Palette, std::less<>> readPaletteFile(const std::string& path) {
    const json root = content::parseFile(path);
    if (!root.is_object()) throw ContentFileError(path, "", "expected an object of palettes, found " + content::describe(root));
    std::map<std::string, Palette, std::less<>> palettes;
    for (const auto& [name, entries] : root.items()) {
        const std::string at = "/" + name;
        // This key is reserved at the top level: it must hold a text and never becomes a palette.
        if (name == kGeneratedByKey) {
            if (!entries.is_string()) throw ContentFileError(path, at, std::string(kGeneratedByExpected));
            continue;
        }
        if (!entries.is_object()) throw ContentFileError(path, at, "expected an object of colours, found " + content::describe(entries));
        // Creates the entry before its colours are read, so an empty object still yields an empty
        // palette.
        Palette& palette = palettes[name];
        for (const auto& [colourName, value] : entries.items()) {
            // A value that is not a text and a malformed colour both end as nullopt and share the
            // error below.
            auto colour = value.is_string() ? content::parseHexColour(value.get<std::string>()) : std::nullopt;
            if (!colour) throw ContentFileError(path, at + "/" + colourName, "expected \"#rrggbb\", found " + content::describe(value));
            palette[colourName] = *colour;
        }
    }
    return palettes;
}

}  // namespace quarn
