/*
 * Tells the reflection registry about the test components, so that scene and prefab text can name
 * their types, fields and methods. A namespace-scope constant does this in its initializer, so no
 * test has to call anything first. The strings given here are the spellings the tests' JSON must
 * use.
 */
#include "tests/engine/scene/fixture_components.h"

namespace quarn::testing {
namespace {

const bool registered = [] {
    reflectEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    reflectRecord<Loot>("Loot").field("item", &Loot::item).field("count", &Loot::count).field("spot", &Loot::spot);
    reflectComponent<Target>("Target")
        .field("hits", &Target::hits)
        .method("Hit", &Target::hit)
        .method("SetInt", &Target::setInt)
        .method("SetFloat", &Target::setFloat)
        .method("SetBool", &Target::setBool)
        .method("Say", &Target::say);
    // Naming the base is what lets an override for "Target" reach a SpecialTarget and set its
    // hits.
    reflectComponent<SpecialTarget>("SpecialTarget").inherits<Target>().field("armour", &SpecialTarget::armour);
    reflectComponent<Kitchen>("Kitchen")
        .field("flag", &Kitchen::flag)
        .field("count", &Kitchen::count)
        .field("speed", &Kitchen::speed)
        .field("precise", &Kitchen::precise)
        .field("label", &Kitchen::label)
        .field("size", &Kitchen::size)
        .field("offset", &Kitchen::offset)
        .field("margins", &Kitchen::margins)
        .field("turn", &Kitchen::turn)
        .field("tint", &Kitchen::tint)
        .field("mood", &Kitchen::mood)
        .field("other", &Kitchen::other)
        .field("anchor", &Kitchen::anchor)
        .field("target", &Kitchen::target)
        .field("special", &Kitchen::special)
        .field("loot", &Kitchen::loot)
        .field("numbers", &Kitchen::numbers)
        .field("loots", &Kitchen::loots)
        .field("spots", &Kitchen::spots)
        .field("onClick", &Kitchen::onClick)
        .field("onValue", &Kitchen::onValue);
    reflectComponent<HookLogger>("HookLogger");
    // No fields are listed: tests read stepFrames in C++, and scene text can only place the
    // component.
    reflectComponent<StepRecorder>("StepRecorder");
    return true;
}();

}  // namespace
}  // namespace quarn::testing
