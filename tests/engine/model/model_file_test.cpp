/*
 * Writes small JSON files into a temporary folder and checks what the model and palette readers
 * make of them. One test reads a well-formed model and follows its nested parts into a flat list
 * linked by parent indices. The others concentrate on faulty text, which has to end in a
 * ContentFileError. That error is examined piece by piece: the file, a JSON pointer to the
 * offending value, and a message saying what was wanted.
 */
#include "engine/model/model_file.h"

#include "engine/model/content_file_error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(ModelFile, ReadsThePartTreeShapesAndSockets) {
    testing::TempFolder folder;
    const std::string path = folder.write("models/gun.json", R"({
      "note": "a test gun",
      "parts": [{"name": "body", "position": [0, 1, 0],
                 "shapes": [{"mesh": "box", "size": [0.1, 0.2, 0.5], "colour": "metal"},
                            {"mesh": "cone", "colour": "#ff8000", "rotation": [90, 0, 0]}],
                 "children": [{"name": "barrel", "position": [0, 0, 0.4], "rotation": [0, 90, 0]}]}],
      "sockets": [{"name": "muzzle", "part": "barrel", "position": [0, 0, 0.3]}],
      "colliders": [{"size": [0.2, 0.3, 1.2], "center": [0, 1, 0.2]}, {"size": [0.1, 0.1, 0.1]},
                    {"radius": 0.2, "height": 5, "center": [0, 2.5, 0]}]
    })");
    // The JSON gives the model no name of its own, so "gun" has to come from the file name,
    // gun.json.
    const ModelDefinition model = readModelFile(path);
    EXPECT_EQ(model.name, "gun");
    // An ASSERT rather than an EXPECT, because the lines below index into parts and must not run
    // on a shorter list.
    ASSERT_EQ(model.parts.size(), 2u);
    // Nested children become one flat list with the parent ahead of its child: body sits at 0 with
    // parent -1, meaning it has none, and barrel sits at 1 pointing back to 0.
    EXPECT_EQ(model.parts[0].parent, -1);
    EXPECT_EQ(model.parts[1].parent, 0);
    EXPECT_EQ(model.parts[0].shapes[1].mesh, "cone");
    EXPECT_EQ(model.parts[0].shapes[0].size, glm::vec3(0.1f, 0.2f, 0.5f));
    // The file gives rotations in degrees, while glm::angle returns radians, hence the conversion
    // of the expected value.
    EXPECT_NEAR(glm::angle(model.parts[1].rotation), glm::radians(90.0f), 1e-5f);
    EXPECT_EQ(model.findPart("barrel"), 1);
    EXPECT_EQ(model.findSocket("muzzle"), 0);
    // The file refers to the part by name; the reader resolves it to an index, so "barrel" becomes
    // 1.
    EXPECT_EQ(model.sockets[0].part, 1);
    EXPECT_EQ(model.findPart("stock"), -1);
    ASSERT_EQ(model.colliders.size(), 3u);
    EXPECT_EQ(model.colliders[0].size, glm::vec3(0.2f, 0.3f, 1.2f));
    EXPECT_EQ(model.colliders[0].center, glm::vec3(0, 1, 0.2f));
    // The second collider gives no center, which leaves it at the origin.
    EXPECT_EQ(model.colliders[1].center, glm::vec3(0));
    // The keys present choose the shape: an entry with size is a box, one with radius and height
    // is a capsule.
    EXPECT_EQ(model.colliders[0].shape, ModelCollider::Shape::Box);
    EXPECT_EQ(model.colliders[2].shape, ModelCollider::Shape::Capsule);
    EXPECT_FLOAT_EQ(model.colliders[2].radius, 0.2f);
    EXPECT_FLOAT_EQ(model.colliders[2].height, 5);
    EXPECT_EQ(model.colliders[2].center, glm::vec3(0, 2.5f, 0));
}

// Every mistake names the file, the place and what was wanted there.
TEST(ModelFile, RefusesBadFilesNamingThePlaceAndWhatWasExpected) {
    // The pointer must match exactly, while says need only occur somewhere in the message. An
    // empty pointer stands for the document as a whole, both when the text does not parse and when
    // its root is the wrong kind of value.
    struct Case {
        const char* text;
        const char* pointer;
        const char* says;
    };
    // A capsule's height includes its round ends, so radius 0.5 needs at least 1.0 and 0.6 is
    // refused. Once radius is given, size counts as an unknown key. The size holding -1e300
    // expects "three numbers", not "above zero", so the float range has to be checked before the
    // sign.
    const Case cases[] = {
        {R"({"parts": [)", "", "is not valid JSON"},
        {R"([])", "", "expected an object"},
        {R"({})", "/parts", "is missing"},
        {R"({"parts": []})", "/parts", "at least one part"},
        {R"({"parts": [{"name": "a", "shapes": [{"mesh": "torus", "colour": "x"}]}]})", "/parts/0/shapes/0/mesh",
         "expected box, sphere, capsule, cylinder, cone or wedge"},
        {R"({"parts": [{"name": "a", "shapes": [{"mesh": "box"}]}]})", "/parts/0/shapes/0/colour", "is missing"},
        {R"({"parts": [{"name": "a", "shapes": [{"mesh": "box", "colour": "#12345"}]}]})", "/parts/0/shapes/0/colour",
         "#rrggbb"},
        {R"({"parts": [{"name": "a", "shapes": [{"mesh": "box", "colour": "x", "size": [1, 0, 1]}]}]})",
         "/parts/0/shapes/0/size", "above zero"},
        {R"({"parts": [{"name": "a", "position": [1, 2]}]})", "/parts/0/position", "three numbers"},
        {R"({"parts": [{"name": "a", "children": [{"name": "a"}]}]})", "/parts/0/children/0/name", "named twice"},
        {R"({"parts": [{"name": "a/b"}]})", "/parts/0/name", "without '/'"},
        {R"({"parts": [{"name": "a", "colour": "red"}]})", "/parts/0/colour", "not a known key"},
        {R"({"parts": [{"name": "a"}], "sockets": [{"name": "s", "part": "b"}]})", "/sockets/0/part",
         "expected the name of a part"},
        {R"({"parts": [{"name": "a"}], "sockets": [{"name": "a", "part": "a"}]})", "/sockets/0/name",
         "already names a part or socket"},
        // Beyond a double the JSON reader itself gives up; beyond a float the value would be infinity.
        {R"({"parts": [{"name": "a"}], "colliders": [{"size": [1, 0, 1]}]})", "/colliders/0/size", "above zero"},
        {R"({"parts": [{"name": "a"}], "colliders": [{"centre": [0, 0, 0]}]})", "/colliders/0/centre", "not a known key"},
        {R"({"parts": [{"name": "a"}], "colliders": {"size": [1, 1, 1]}})", "/colliders", "list"},
        {R"({"parts": [{"name": "a"}], "colliders": [{"radius": 0, "height": 2}]})", "/colliders/0/radius", "above zero"},
        {R"({"parts": [{"name": "a"}], "colliders": [{"radius": 0.5}]})", "/colliders/0/height", "is missing"},
        {R"({"parts": [{"name": "a"}], "colliders": [{"radius": 0.5, "height": 0.6}]})", "/colliders/0/height",
         "twice the radius"},
        {R"({"parts": [{"name": "a"}], "colliders": [{"radius": 0.5, "height": 2, "size": [1, 1, 1]}]})",
         "/colliders/0/size", "not a known key"},
        {R"({"parts": [{"name": "a", "position": [1e999, 0, 0]}]})", "", "is not valid JSON"},
        {R"({"parts": [{"name": "a", "position": [1e300, 0, 0]}]})", "/parts/0/position", "three numbers"},
        {R"({"parts": [{"name": "a", "shapes": [{"mesh": "box", "colour": "x", "size": [1, -1e300, 1]}]}]})",
         "/parts/0/shapes/0/size", "three numbers"},
    };
    // Forty wrappings around one part give a tree 41 deep. The running number keeps the names
    // distinct, p0 to p39 around the inner p, so the check for repeated names cannot fire instead
    // of the depth check.
    std::string deep = R"({"name": "p"})";
    for (int i = 0; i < 40; ++i) deep = R"({"name": "p)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
    const std::string tooDeep = R"({"parts": [)" + deep + "]}";
    std::string deepPointer = "/parts/0";
    // /parts/0 is depth 1, so 32 steps down name the part at depth 33, the first one past the
    // limit.
    for (int i = 0; i < 32; ++i) deepPointer += "/children/0";
    testing::TempFolder folder;
    {
        const std::string path = folder.write("deep.json", tooDeep);
        try {
            readModelFile(path);
            // ADD_FAILURE records the failure without leaving the test, so the table of cases
            // below still runs.
            ADD_FAILURE() << "accepted a tree 41 parts deep";
        } catch (const ContentFileError& e) {
            EXPECT_EQ(e.pointer(), deepPointer);
            EXPECT_NE(e.message().find("at most 32 deep"), std::string::npos) << e.what();
        }
    }
    for (const Case& c : cases) {
        const std::string path = folder.write("bad.json", c.text);
        try {
            readModelFile(path);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentFileError& e) {
            EXPECT_EQ(e.file(), path) << c.text;
            EXPECT_EQ(e.pointer(), c.pointer) << c.text;
            EXPECT_NE(e.message().find(c.says), std::string::npos) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
    // A file that cannot be read raises the same type as bad content, so one catch covers both.
    EXPECT_THROW(readModelFile(folder.file("absent.json")), ContentFileError);
}

TEST(ModelFile, PalettesGiveColoursByNameAndRefuseBadEntries) {
    testing::TempFolder folder;
    const auto palettes = readPaletteFile(folder.write("p.json", R"({"desert": {"sand": "#ff0000"}, "island": {}})"));
    ASSERT_EQ(palettes.size(), 2u);
    // The pair ff is 255 of 255, giving 1, and alpha is filled in as 1. The extra parentheses stop
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(palettes.at("desert").at("sand"), (Color{1, 0, 0, 1}));
    try {
        readPaletteFile(folder.write("p.json", R"({"desert": {"sand": "red"}})"));
        ADD_FAILURE() << "accepted a colour name";
    } catch (const ContentFileError& e) {
        EXPECT_EQ(e.pointer(), "/desert/sand");
    }
    // Here the number is too large for the JSON parser itself, and that failure too must arrive as
    // a ContentFileError.
    EXPECT_THROW(readPaletteFile(folder.write("p.json", R"({"desert": {"sand": 1e999}})")), ContentFileError);
}

}  // namespace
}  // namespace quarn
