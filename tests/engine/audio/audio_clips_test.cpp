#include "engine/audio/audio_clips.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Clips made on the worker are the clips made on demand; one added by hand before it is asked for
// wins over the worker's.
TEST(AudioClips, BackgroundSynthesisGivesTheSameClipsAndYieldsToAddedOnes) {
    Log log;
    AudioClips clips(log);
    clips.synthesiseInBackground();
    AudioClip own;
    own.name = "click";
    own.samples = {0.5f};
    clips.add(own);
    for (std::string_view name : {"music_menu", "shot_rifle", "wind"}) {
        auto clip = clips.find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->samples, synthesiseClip(name).samples) << name;
        EXPECT_EQ(clips.find(name), clip) << name << " is made once";
    }
    EXPECT_EQ(clips.find("click")->samples, std::vector<float>{0.5f});
    EXPECT_EQ(clips.find("no_such_clip"), nullptr);
}

}  // namespace
}  // namespace quarn
