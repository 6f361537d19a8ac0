/*
 * Holds one scene text shared by the field access and loader tests, which compare against its
 * literal values, so a change here must be matched there.
 */
#pragma once
// A small scene with every kind of field and reference the scene format knows.
#include <string>

namespace quarn::testing {

// Root refers to Child and Spawn before either is described, so loading it needs references
// resolved after the objects exist. A reference is a bare path, or a path with a component name as
// in "target". Spawn is a template and Keeper is kept across loads, which makes them leave the
// ordinary path of a scene object. An event entry without "arg" receives the event's value, if it
// has one.
inline const std::string kKitchenScene = R"({
  "objects": [
    {
      "name": "Root", "tag": "Player", "layer": 11,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "components": [
        {"type": "Kitchen", "fields": {
          "flag": true, "count": -7, "speed": 0.1, "precise": 0.125, "label": "hello",
          "size": [1, 2], "offset": [1, 2, 3], "margins": [1, 2, 3, 4], "turn": [0, 0, 0.6, 0.8],
          "tint": "#ff800040", "mood": "Angry",
          "other": "Root/Child", "anchor": "Spawn",
          "target": {"path": "Root/Child", "component": "SpecialTarget"}, "special": "Root/Child",
          "loot": {"item": "gold", "count": 3, "spot": "Spawn"},
          "numbers": [1, 2, 3],
          "loots": [{"item": "a", "count": 1}, {"item": "b", "spot": "Root"}],
          "spots": ["Spawn", null, "Root/Child"],
          "onClick": [{"target": "Root/Child", "component": "Target", "method": "Hit"},
                      {"target": "Root/Child", "component": "Target", "method": "Say", "arg": "clicked"}],
          "onValue": [{"target": "Root/Child", "component": "Target", "method": "SetFloat"},
                      {"target": "Root/Child", "component": "SpecialTarget", "method": "SetInt", "arg": 4}]
        }}
      ],
      "children": [
        {"name": "Child", "active": false, "components": [{"type": "SpecialTarget", "fields": {"armour": 9}}]}
      ]
    },
    {"name": "Spawn", "template": true, "components": [{"type": "Target"}]},
    {"name": "Keeper", "keepAcrossLoads": true, "components": [{"type": "Target", "enabled": false}]}
  ]
})";

}  // namespace quarn::testing
