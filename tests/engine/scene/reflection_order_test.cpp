#include "engine/scene/reflection.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct LaterBase : Component {
    int armour = 0;
};
struct EarlyDerived : LaterBase {
    float speed = 0;
};

// The derived type registers first, as happens when its file's registrar runs before its base's.
const bool registered = [] {
    reflectComponent<EarlyDerived>("EarlyDerived").inherits<LaterBase>().field("speed", &EarlyDerived::speed);
    reflectComponent<LaterBase>("LaterBase").field("armour", &LaterBase::armour);
    return true;
}();

TEST(Reflection, ABaseRegisteredAfterItsDerivedTypeStillLendsItsFields) {
    const ComponentDescriptor* derived = Reflection::global().find("EarlyDerived");
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(derived->findField("armour"), nullptr);
    EXPECT_EQ(derived->allFields().front()->name, "armour");
    EXPECT_EQ(derived->base, Reflection::global().find("LaterBase"));
}

}  // namespace
}  // namespace quarn
