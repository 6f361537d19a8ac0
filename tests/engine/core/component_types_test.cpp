/*
 * Registers an abstract component and one derived from it, then checks the descriptors that
 * Reflection keeps for them. Looking up by name, by C++ type or by instance leads to the same
 * record, which creates and copies components and also reaches the fields of the base.
 */
#include "engine/core/component_types.h"
#include "engine/scene/reflection.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct Shape : Component {
    virtual float area() const = 0;
    float thickness = 1;
};
struct Square : Shape {
    float area() const override { return side * side; }
    float side = 2;
};

// Runs while the program's globals are initialised, before gtest runs a test, so both types are
// known by then. Shape goes in ahead of Square, which refers to it.
const bool registered = [] {
    reflectComponent<Shape>("Shape").field("thickness", &Shape::thickness);
    reflectComponent<Square>("Square").inherits<Shape>().field("side", &Square::side);
    return true;
}();

TEST(ComponentTypes, OneRecordPerTypeFoundByNameOrTypeMakesCopiesAndSharesItsBasesFields) {
    const ComponentDescriptor* square = Reflection::global().find("Square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square, Reflection::global().find(std::type_index(typeid(Square))));
    // A name must match in full; a prefix finds nothing.
    EXPECT_EQ(Reflection::global().find(std::string_view("Squar")), nullptr);

    std::unique_ptr<Component> made = square->create();
    auto& original = dynamic_cast<Square&>(*made);
    original.side = 5;
    original.thickness = 3;
    EXPECT_EQ(Reflection::global().find(original), square);
    EXPECT_EQ(original.typeName(), "Square");
    const std::unique_ptr<Component> copy = square->clone(original);
    EXPECT_EQ(dynamic_cast<Square&>(*copy).side, 5);
    EXPECT_EQ(dynamic_cast<Square&>(*copy).thickness, 3);

    const ComponentDescriptor* shape = Reflection::global().find("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->create) << "an abstract base lends its fields but is never made";
    EXPECT_TRUE(square->isA(shape));
    EXPECT_FALSE(shape->isA(square));
    ASSERT_EQ(square->allFields().size(), 2u);
    // Base fields come before the type's own.
    EXPECT_EQ(square->allFields()[0]->name, "thickness");
    EXPECT_EQ(square->findField("thickness"), shape->findField("thickness")) << "a base field is registered once";
}

}  // namespace
}  // namespace quarn
