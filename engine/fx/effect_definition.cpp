/*
 * Turns the JSON text of an effect into an EffectDefinition and refuses values the simulation
 * could not run with. A static initialiser registers the fields by name; loadEffectFile reads the
 * bytes and hands them to parseEffect, which parses the text, fills a local definition through the
 * scene field reader and checks it with firstFault. Each of these steps can fail, and the caller
 * then gets false and a message while its own definition stays as it was.
 */
#include "engine/fx/effect_definition.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/json_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace quarn {

namespace {
// Runs once, during static initialisation. A setting added to either struct needs a line here too,
// since C++ gives the reader no other way to find a member by name.
const bool registered = [] {
    reflectEnum<ParticleSpace>("ParticleSpace", {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});
    reflectRecord<EmitterSettings>("EmitterSettings")
        .field("mesh", &EmitterSettings::mesh)
        .field("sprite", &EmitterSettings::sprite)
        .field("blend", &EmitterSettings::blend)
        .field("unlit", &EmitterSettings::unlit)
        .field("space", &EmitterSettings::space)
        .field("burst", &EmitterSettings::burst)
        .field("rate", &EmitterSettings::rate)
        .field("duration", &EmitterSettings::duration)
        .field("delay", &EmitterSettings::delay)
        .field("lifetime", &EmitterSettings::lifetime)
        .field("speed", &EmitterSettings::speed)
        .field("spread", &EmitterSettings::spread)
        .field("velocity", &EmitterSettings::velocity)
        .field("volume", &EmitterSettings::volume)
        .field("size", &EmitterSettings::size)
        .field("endSize", &EmitterSettings::endSize)
        .field("stretch", &EmitterSettings::stretch)
        .field("gravity", &EmitterSettings::gravity)
        .field("drag", &EmitterSettings::drag)
        .field("spin", &EmitterSettings::spin)
        .field("colors", &EmitterSettings::colors)
        .field("emissive", &EmitterSettings::emissive);
    reflectRecord<EffectDefinition>("EffectDefinition")
        .field("loop", &EffectDefinition::loop)
        .field("emitters", &EffectDefinition::emitters);
    return true;
}();

// Bounds on what one emitter may ask for: beyond them an effect would hold memory and frame time
// without limit (particles living for ages, born by the thousand, a one-shot that never ends).
constexpr int kMostBurst = 1000;
constexpr float kMostRate = 1000;       // particles per second
constexpr float kLongestLifetime = 20;  // seconds
constexpr float kLongestTiming = 60;    // seconds of delay, and of emission for a one-shot

// Values that would make the simulation misbehave rather than merely look odd.
std::string firstFault(const EffectDefinition& effect) {
    if (effect.emitters.empty()) return "at /emitters: expected at least one emitter";
    for (std::size_t i = 0; i < effect.emitters.size(); ++i) {
        const EmitterSettings& e = effect.emitters[i];
        // The place has the form of a JSON pointer and counts emitters from 0: a bad burst in the
        // third gives "at /emitters/2/burst: expected 0 to 1000 particles".
        const auto at = [&](const char* field) { return fmt::format("at /emitters/{}/{}: ", i, field); };
        if (e.burst < 0 || e.burst > kMostBurst) return at("burst") + fmt::format("expected 0 to {} particles", kMostBurst);
        // The float checks negate the wanted range instead of testing for the unwanted one: every
        // ordered comparison with NaN is false, so NaN is refused too.
        if (!(e.rate >= 0 && e.rate <= kMostRate)) return at("rate") + fmt::format("expected 0 to {} particles per second", kMostRate);
        // The minimum must be above 0 because Effects::submit divides a particle's age by its
        // lifetime. [0.5, 2] passes; [0, 1] and [2, 0.5] do not.
        if (!(e.lifetime.x > 0 && e.lifetime.y >= e.lifetime.x && e.lifetime.y <= kLongestLifetime))
            return at("lifetime") + fmt::format("expected [min, max] seconds with 0 < min <= max <= {}", kLongestLifetime);
        if (!(e.delay >= 0 && e.delay <= kLongestTiming)) return at("delay") + fmt::format("expected 0 to {} seconds", kLongestTiming);
        // Applies to looping effects as well, although Effects::emit ignores their duration.
        if (!(e.duration >= 0 && e.duration <= kLongestTiming))
            return at("duration") + fmt::format("expected 0 to {} seconds", kLongestTiming);
        // colourAt in effects.cpp indexes the list without checking for an empty one.
        if (e.colors.empty()) return at("colors") + "expected at least one colour";
        // With duration 0 the emission window of a one-shot is empty, so its rate would never
        // birth anything. A burst alone needs no duration.
        if (!effect.loop && e.rate > 0 && !(e.duration > 0)) return at("duration") + "expected a duration above 0 for a rate in an effect that does not loop";
    }
    return {};
}

}  // namespace

bool parseEffect(std::string_view text, const std::string& fileName, EffectDefinition& out, std::string& error) {
    nlohmann::json document;
    if (std::string reason; !parseJsonText(text, document, &reason)) {
        error = fmt::format("effect file '{}': {}", fileName, reason);
        return false;
    }
    // Filled and checked apart from the caller's object, so a failure halfway leaves no mixture of
    // old and new settings in out.
    EffectDefinition effect;
    try {
        // The reader asks for a place to note references; an effect's fields are numbers, flags,
        // names and colours, so nothing here needs resolving afterwards.
        scene_detail::PendingReferences unused;
        scene_detail::FieldReader reader(unused, {});
        // Describes the whole document as if it were a single field of type EffectDefinition,
        // which lets the reader start at the root with an empty path.
        FieldDescriptor whole;
        reflection_detail::describe<EffectDefinition>(whole);
        reader.read(whole, document, &effect, scene_detail::JsonPath());
    } catch (const scene_detail::SceneFileError& e) {
        error = fmt::format("effect file '{}': at {}: {}", fileName, e.pointer().empty() ? "the top level" : e.pointer(), e.what());
        return false;
    }
    if (const std::string fault = firstFault(effect); !fault.empty()) {
        error = fmt::format("effect file '{}': {}", fileName, fault);
        return false;
    }
    out = std::move(effect);
    return true;
}

bool loadEffectFile(const std::string& path, EffectDefinition& out, std::string& error) {
    // Binary mode keeps the bytes as they are in the file, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("effect file '{}': cannot be read", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseEffect(text.str(), path, out, error);
}

}  // namespace quarn
