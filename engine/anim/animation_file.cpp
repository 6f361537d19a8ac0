/*
 * Turns the JSON of an animation file into clips and, when it has states, into a graph whose names
 * are already resolved to indices. Imported clips are gathered first, then the file's own, and
 * only then is the graph read, since its states look clips up by name. Within the graph,
 * parameters come before layers and a layer's states before its transitions, for the same reason.
 * Each object is read through a Reader that is asked for the keys it may hold and then rejects the
 * rest, so that check has to come last. An error throws, so no half-read file is returned.
 */
#include "engine/anim/animation_file.h"

#include "engine/model/content_reader.h"

#include <algorithm>

namespace quarn {

namespace {

using content::json;
using content::Reader;

// The rightmost factor acts first: the turn about z, then x, then y. For example, (0, 90, 0) is a
// quarter turn about the y axis.
glm::quat turnFrom(glm::vec3 degrees) {
    const glm::vec3 e = glm::radians(degrees);
    return glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(e.z, glm::vec3(0, 0, 1));
}

ClipTrack readTrack(const std::string& file, const std::string& part, const json& keys, const std::string& at, float length) {
    if (!keys.is_array() || keys.empty())
        throw ContentFileError(file, at, "expected a list of keys, found " + content::describe(keys));
    ClipTrack track{part, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Reader r(file, keys[i], content::element(at, i));
        PoseKey key;
        key.time = r.number("t");
        // Both ends are allowed: with a length of 2, keys at 0 and 2 pass and one at 2.1 fails.
        if (key.time < 0 || key.time > length) r.fail("t", "expected a time from 0 to the clip's length " + std::to_string(length));
        // Equal times fail too, so neighbouring keys are always some time apart: 0, 0.5, 0.5 is
        // refused at its third key.
        if (!track.keys.empty() && key.time <= track.keys.back().time) r.fail("t", "expected times in increasing order");
        // A key may leave out position or rotation; that half of the pose then stays at rest.
        key.pose.offset = r.vec3("position", glm::vec3(0));
        key.pose.turn = turnFrom(r.vec3("rotation", glm::vec3(0)));
        r.rejectUnknownKeys();
        track.keys.push_back(key);
    }
    return track;
}

std::shared_ptr<AnimationClip> readClip(const std::string& file, const std::string& name, const json& value, const std::string& at) {
    Reader r(file, value, at);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = r.number("length");
    // Checked before the tracks are read, because their key times are measured against it.
    if (clip->length <= 0) r.fail("length", "expected a length in seconds above zero");
    clip->loop = r.flag("loop", true);
    const json& tracks = r.require("tracks");
    if (!tracks.is_object()) r.fail("tracks", "expected an object of part names and their keys, found " + content::describe(tracks));
    for (const auto& [part, keys] : tracks.items())
        clip->tracks.push_back(readTrack(file, part, keys, r.at("tracks") + "/" + part, clip->length));
    r.rejectUnknownKeys();
    return clip;
}

// Good for one read: the graph is built up in a member and moved out at the end. The Reader and
// the clip set are held by reference and must outlive it.
class GraphReader {
public:
    GraphReader(Reader& root, const ClipSet& clips) : root_(root), clips_(clips) {}

    AnimatorGraph read() {
        const json& parameters = root_.list("parameters", false);
        for (std::size_t i = 0; i < parameters.size(); ++i) readParameter(parameters[i], content::element("/parameters", i));
        // The base layer has no object of its own: its states and transitions are keys of the
        // file's root. Read first, it gets index 0.
        graph_.layers.push_back(readLayer(root_, "base"));
        const json& layers = root_.list("layers", false);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            Reader r(root_.file(), layers[i], content::element("/layers", i));
            const std::string name = r.text("name");
            // The base layer is already in the graph, so "base" counts as taken here.
            if (name.empty() || graph_.findLayer(name) >= 0) r.fail("name", "expected a new layer name, found \"" + name + "\"");
            AnimatorLayer layer = readLayer(r, name);
            const json& parts = r.list("parts", true);
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (!parts[k].is_string() || parts[k].get<std::string>().empty())
                    throw ContentFileError(root_.file(), content::element(r.at("parts"), k), "expected a part name");
                // A part that no clip moves gets a channel here as well.
                layer.mask.push_back(channel(parts[k].get<std::string>()));
            }
            // An empty mask means all channels, which is meant for the base layer alone.
            if (layer.mask.empty()) r.fail("parts", "expected the parts this layer moves");
            r.rejectUnknownKeys();
            graph_.layers.push_back(std::move(layer));
        }
        return std::move(graph_);
    }

private:
    // Serves both the root and the entries of "layers". Unknown keys are left to the caller, as
    // each of the two has further keys to read.
    AnimatorLayer readLayer(Reader& r, const std::string& name) {
        AnimatorLayer layer;
        layer.name = name;
        const json& states = r.list("states", true);
        if (states.empty()) r.fail("states", "expected at least one state");
        // All states are in place before any transition is read, so a transition may name a state
        // listed later.
        for (std::size_t i = 0; i < states.size(); ++i) readState(layer, states[i], content::element(r.at("states"), i));
        // Without the key the first state starts; the check for an empty list above makes front()
        // valid.
        const std::string initial = r.text("initialState", layer.states.front().name);
        layer.initialState = layer.findState(initial);
        if (layer.initialState < 0) r.fail("initialState", "expected the name of a state, found \"" + initial + "\"");
        const json& transitions = r.list("transitions", false);
        for (std::size_t i = 0; i < transitions.size(); ++i)
            readTransition(layer, transitions[i], content::element(r.at("transitions"), i));
        return layer;
    }

    void readParameter(const json& value, const std::string& at) {
        Reader r(root_.file(), value, at);
        AnimatorParameter p;
        p.name = r.text("name");
        if (p.name.empty() || graph_.findParameter(p.name) >= 0) r.fail("name", "expected a new parameter name, found \"" + p.name + "\"");
        const std::string type = r.text("type");
        if (type == "bool") p.type = ParameterType::Bool;
        else if (type == "float") p.type = ParameterType::Float;
        else if (type == "trigger") p.type = ParameterType::Trigger;
        else r.fail("type", "expected \"bool\", \"float\" or \"trigger\", found \"" + type + "\"");
        // Every type is stored as a float: a bool or trigger given as true becomes 1, false or
        // absent becomes 0.
        p.initial = p.type == ParameterType::Float ? r.number("initial", 0.0f) : (r.flag("initial", false) ? 1.0f : 0.0f);
        r.rejectUnknownKeys();
        graph_.parameters.push_back(p);
    }

    BlendPoint clipPoint(Reader& r, const std::string& key, float at) {
        const std::string name = r.text(key);
        auto it = clips_.find(name);
        if (it == clips_.end()) r.fail(key, "expected the name of a clip in this file or an imported one, found \"" + name + "\"");
        BlendPoint point{it->second, at, {}};
        // One channel per track, in track order, so the two lists can be walked with the same
        // index.
        for (const ClipTrack& track : point.clip->tracks) point.channels.push_back(channel(track.part));
        return point;
    }

    // Gives a part's index, adding the part on first use. Channels are only appended, so indices
    // handed out earlier stay valid: "legs", "arm", "legs" give 0, 1, 0.
    int channel(const std::string& part) {
        auto it = std::find(graph_.channels.begin(), graph_.channels.end(), part);
        if (it != graph_.channels.end()) return static_cast<int>(it - graph_.channels.begin());
        graph_.channels.push_back(part);
        return static_cast<int>(graph_.channels.size()) - 1;
    }

    // Without a type any parameter will do. The error text can say "float" because that is the
    // only type callers ask for.
    int parameter(Reader& r, const std::string& key, std::optional<ParameterType> type) {
        const std::string name = r.text(key);
        const int i = graph_.findParameter(name);
        if (i < 0) r.fail(key, "expected the name of a parameter, found \"" + name + "\"");
        if (type && graph_.parameters[i].type != *type) r.fail(key, "expected a float parameter, found \"" + name + "\"");
        return i;
    }

    // A state plays one clip, blends several along a float, or (without either) leaves its parts
    // to the layers below (at rest in the base layer).
    void readState(AnimatorLayer& layer, const json& value, const std::string& at) {
        Reader r(root_.file(), value, at);
        AnimatorState s;
        s.name = r.text("name");
        // "any" is reserved because a transition's "from" uses it for every state.
        if (s.name.empty() || s.name == "any" || layer.findState(s.name) >= 0)
            r.fail("name", "expected a new state name other than \"any\", found \"" + s.name + "\"");
        s.speed = r.number("speed", 1.0f);
        // "clip" goes first; if "blend" is there too, it is never asked for and is rejected below
        // as unknown. The same happens to "clips" without "blend".
        if (r.find("clip")) {
            s.clips.push_back(clipPoint(r, "clip", 0));
        } else if (r.find("blend")) {
            s.blendParameter = parameter(r, "blend", ParameterType::Float);
            const json& points = r.list("clips", true);
            if (points.empty()) r.fail("clips", "expected at least one clip");
            for (std::size_t i = 0; i < points.size(); ++i) {
                Reader p(root_.file(), points[i], content::element(r.at("clips"), i));
                const float place = p.number("at");
                // Strictly increasing places keep the points sorted and never coincident: 0, 2, 5
                // passes, 0, 2, 2 does not.
                if (!s.clips.empty() && place <= s.clips.back().at) p.fail("at", "expected places in increasing order");
                s.clips.push_back(clipPoint(p, "clip", place));
                p.rejectUnknownKeys();
            }
        }
        r.rejectUnknownKeys();
        layer.states.push_back(std::move(s));
    }

    int state(const AnimatorLayer& layer, Reader& r, const std::string& key, bool allowAny) {
        const std::string name = r.text(key);
        // -1 stands for any state. Only "from" allows it, so a destination is always a real index.
        if (allowAny && name == "any") return -1;
        const int i = layer.findState(name);
        if (i < 0) r.fail(key, std::string("expected the name of a state") + (allowAny ? " or \"any\"" : "") + ", found \"" + name + "\"");
        return i;
    }

    TransitionCondition readCondition(const json& value, const std::string& at) {
        Reader r(root_.file(), value, at);
        TransitionCondition c;
        c.parameter = parameter(r, "parameter", std::nullopt);
        // The parameter's type decides which keys are read: "above" or "below" for a float, "is"
        // for the others.
        const ParameterType type = graph_.parameters[c.parameter].type;
        if (type == ParameterType::Float) {
            // Without "above", "below" is required. With both, "below" stays unread and is
            // rejected as unknown.
            const bool above = r.find("above") != nullptr;
            c.test = above ? ConditionTest::Above : ConditionTest::Below;
            c.threshold = r.number(above ? "above" : "below");
        } else {
            c.test = r.flag("is", true) ? ConditionTest::IsTrue : ConditionTest::IsFalse;
            if (type == ParameterType::Trigger && c.test == ConditionTest::IsFalse) r.fail("is", "a trigger can only be waited for");
        }
        r.rejectUnknownKeys();
        return c;
    }

    void readTransition(AnimatorLayer& layer, const json& value, const std::string& at) {
        Reader r(root_.file(), value, at);
        AnimatorTransition t;
        t.from = state(layer, r, "from", true);
        t.to = state(layer, r, "to", false);
        // Absent, it stays empty, which differs from 0. Values above 1 are accepted: 2 means two
        // lengths of the state's clips.
        if (r.find("exitTime")) {
            t.exitTime = r.number("exitTime");
            if (*t.exitTime < 0) r.fail("exitTime", "expected a normalised time from 0");
        }
        t.blend = r.number("blend", 0.2f);
        if (t.blend < 0) r.fail("blend", "expected a blend time in seconds from 0");
        const json& when = r.list("when", false);
        for (std::size_t i = 0; i < when.size(); ++i) t.conditions.push_back(readCondition(when[i], content::element(r.at("when"), i)));
        // An exit time of 0 is enough to pass, since only its presence is tested.
        if (t.conditions.empty() && !t.exitTime) r.fail("", "expected conditions (\"when\") or an exit time, or it would fire at once");
        r.rejectUnknownKeys();
        layer.transitions.push_back(std::move(t));
    }

    Reader& root_;
    const ClipSet& clips_;
    AnimatorGraph graph_;
};

}  // namespace

AnimationFile readAnimationFile(const std::string& path, const ClipImporter& import) {
    const json root = content::parseFile(path);
    Reader r(path, root, "");
    AnimationFile file;
    const json& imports = r.list("import", false);
    for (std::size_t i = 0; i < imports.size(); ++i) {
        if (!imports[i].is_string()) throw ContentFileError(path, content::element("/import", i), "expected the name of an animation file");
        // On equal names the later import wins. Clips are shared with the file they came from, not
        // copied.
        for (const auto& [name, clip] : import(imports[i].get<std::string>())) file.clips[name] = clip;
    }
    if (const json* clips = r.find("clips")) {
        if (!clips->is_object()) r.fail("clips", "expected an object of clips by name, found " + content::describe(*clips));
        // Comes after the imports, so a clip of this file replaces an imported one of the same
        // name.
        for (const auto& [name, value] : clips->items()) file.clips[name] = readClip(path, name, value, "/clips/" + name);
    }
    // Uses the same Reader as the rest of the root, so the graph's keys count as known in the
    // final check.
    if (r.find("states")) file.graph = GraphReader(r, file.clips).read();
    // Asked for only to make the key known; its value is ignored.
    r.find("note");
    r.skipGeneratedBy();
    r.rejectUnknownKeys();
    return file;
}

}  // namespace quarn
