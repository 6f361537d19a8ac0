#pragma once
// The game's sounds, made from oscillators and noise (the game ships no recorded audio). Each
// generator is deterministic; looping clips end where they begin, so they loop without a click.
#include "engine/audio/audio_clip.h"

#include <string_view>
#include <vector>

namespace quarn {

// The names of every clip synthesiseClip can make: "click", "shot_pistol", "shot_rifle", "shot_smg",
// "shot_shotgun", "shot_sniper", "shot_launcher", "explosion", "engine_hum", "tyre_skid", "crash", "wind",
// "music_menu", "music_mission", "music_royale".
const std::vector<std::string_view>& synthesisedClipNames();

// The clip of that name, or an empty clip (no samples) for a name not in the list.
AudioClip synthesiseClip(std::string_view name);

}  // namespace quarn
