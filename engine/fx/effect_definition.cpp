/*
 * Turns the JSON text of an effect into an EffectDefinition in three steps: parse the JSON, read
 * it through the field descriptions registered here, then check the values for faults that would
 * upset the simulation. loadEffectFile only fetches the bytes and hands them to parseEffect, so
 * both report faults in the same form. The caller's definition is written only after the last
 * check has passed.
 */
#include "engine/fx/effect_definition.h"

#include "engine/scene/field_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace quarn {

namespace {
// Nothing here reads the value; its initialiser is what runs the registrations, during static
// initialisation.
const bool registered = [] {
    reflectEnum<ParticleSpace>("ParticleSpace", {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});
    reflectRecord<EmitterSettings>("EmitterSettings")
        .field("mesh", &EmitterSettings::mesh)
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

// Values that would make the simulation misbehave rather than merely look odd.
std::string firstFault(const EffectDefinition& effect) {
    if (effect.emitters.empty()) return "at /emitters: expected at least one emitter";
    for (std::size_t i = 0; i < effect.emitters.size(); ++i) {
        const EmitterSettings& e = effect.emitters[i];
        // Builds the place of the fault from the loop index, so a bad rate in the third emitter
        // reads "at /emitters/2/rate: ".
        const auto at = [&](const char* field) { return fmt::format("at /emitters/{}/{}: ", i, field); };
        if (e.burst < 0 || e.burst > 10000) return at("burst") + "expected 0 to 10000 particles";
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (!(e.rate >= 0 && e.rate <= 10000)) return at("rate") + "expected 0 to 10000 particles per second";
        // Equal bounds pass, so [1, 1] gives a fixed lifetime, while [0, 1] and [2, 1] are
        // refused.
        if (!(e.lifetime.x > 0 && e.lifetime.y >= e.lifetime.x)) return at("lifetime") + "expected [min, max] with 0 < min <= max";
        if (e.colors.empty()) return at("colors") + "expected at least one colour";
        // A burst alone may keep duration 0, and a looping effect emits until stopped; only a rate
        // without a loop needs an end.
        if (!effect.loop && e.rate > 0 && !(e.duration > 0)) return at("duration") + "expected a duration above 0 for a rate in an effect that does not loop";
    }
    return {};
}

}  // namespace

// On success error keeps its old text, so go by the return value.
bool parseEffect(std::string_view text, const std::string& fileName, EffectDefinition& out, std::string& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("effect file '{}': not valid JSON: {}", fileName, e.what());
        return false;
    }
    // Filled apart from out, so a fault halfway through reading leaves the caller's definition as
    // it was.
    EffectDefinition effect;
    try {
        scene_detail::PendingReferences unused;
        scene_detail::FieldReader reader(unused, {});
        FieldDescriptor whole;
        reflection_detail::describe<EffectDefinition>(whole);
        reader.read(whole, document, &effect, scene_detail::JsonPath());
    } catch (const scene_detail::SceneFileError& e) {
        // An empty pointer means the document's root, which would otherwise leave a gap in the
        // message.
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("effect file '{}': cannot be read", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the file name in messages.
    return parseEffect(text.str(), path, out, error);
}

}  // namespace quarn
