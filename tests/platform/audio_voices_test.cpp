/*
 * Runs AudioVoices against a recording mixer to check how the state of audio sources turns into
 * started, stopped and re-levelled sounds. A test changes sources or listener settings, then calls
 * Frame, which steps the engine and only then lets Sync carry the new state to the mixer. The
 * checks read the mixer's map directly, or go from a source to its sound through SoundOf.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/HeadlessWorld.h"
#include "platform/scene/Audio.h"
#include "platform/scene/AudioVoices.h"

namespace pz::test {
namespace {

// A mixer that keeps what it was told: each sound with its clip and level.
struct FakeMixer : AudioMixer {
    struct Sound {
        std::string clip;
        bool loop = false;
        float level = 0;
    };
    // Holds only live sounds, since Stop erases the entry; its size is therefore the number of
    // sounds still running.
    std::map<int, Sound> playing;
    // Ids count up from 0 and are not reused, so an old id can't come to mean a newer sound.
    int next = 0, started = 0;
    bool paused = false;

    int Play(const std::string& clip, bool loop, float level) override {
        ++started;
        playing[next] = {clip, loop, level};
        return next++;
    }
    void Stop(int sound) override { playing.erase(sound); }
    bool Playing(int sound) const override { return playing.count(sound) > 0; }
    // at() throws for an unknown id, so setting the level of a stopped sound fails the test
    // instead of quietly adding an entry.
    void SetLevel(int sound, float level) override { playing.at(sound).level = level; }
    void SetPaused(bool on) override { paused = on; }
};

class AudioVoicesTest : public ::testing::Test {
protected:
    HeadlessWorld w;
    FakeMixer mixer;
    // Must stay declared after mixer, which it is constructed from.
    AudioVoices voices{mixer};
    AudioSource* music = nullptr;
    AudioSource* stove = nullptr;

    void SetUp() override {
        w.EmptyScene("Sound");
        music = GameObject::Create("Music")->AddComponent<AudioSource>();
        music->clip = AudioClip("music/menu");
        music->loop = true;
        music->isMusic = true;
        stove = GameObject::Create("Stove")->AddComponent<AudioSource>();
        stove->clip = AudioClip("sounds/sizzle", 2.0f);
    }
    void Frame() {
        w.Step();
        // Sync comes after the step so that it sees objects whose deferred destruction ended with
        // that step.
        voices.Sync(w.engine);
    }
    // A source without a sound gives -1, which is no key in the map, so the result is null. The
    // pointer stays good only until that sound is stopped.
    const FakeMixer::Sound* SoundOf(const AudioSource& s) const {
        auto it = mixer.playing.find(voices.SoundOf(s));
        return it == mixer.playing.end() ? nullptr : &it->second;
    }
};

TEST_F(AudioVoicesTest, PlayStartsOnceARestartReplacesItAndStopHaltsIt) {
    Frame();
    EXPECT_EQ(voices.SoundOf(*stove), -1);
    stove->Play();
    Frame();
    // A second frame with no new Play must not start the clip again; started stays at 1.
    Frame();
    ASSERT_NE(SoundOf(*stove), nullptr);
    EXPECT_EQ(SoundOf(*stove)->clip, "sounds/sizzle");
    EXPECT_EQ(mixer.started, 1);

    int first = voices.SoundOf(*stove);
    stove->Play();
    Frame();
    EXPECT_FALSE(mixer.Playing(first));
    EXPECT_NE(voices.SoundOf(*stove), -1);
    EXPECT_EQ(mixer.playing.size(), 1u);

    stove->Stop();
    Frame();
    EXPECT_TRUE(mixer.playing.empty());
}

TEST_F(AudioVoicesTest, OneShotsPlayBesideTheClipAndFollowItsLevel) {
    stove->Play();
    stove->PlayOneShot(AudioClip("sounds/pop"));
    Frame();
    ASSERT_EQ(mixer.playing.size(), 2u);
    // Changed after both sounds began, so the new level has to reach running sounds, the one-shot
    // included.
    stove->volume = 0.5f;
    Frame();
    for (auto& [id, s] : mixer.playing) EXPECT_FLOAT_EQ(s.level, 0.5f) << s.clip;
}

// A switched-off channel starts nothing new, except music, which starts
// silent so that switching it on again brings it in.
TEST_F(AudioVoicesTest, SwitchedOffSoundsDoNotStartAndMusicWaitsSilent) {
    AudioListener::SetChannels(false, false);
    music->Play();
    stove->Play();
    stove->PlayOneShot(AudioClip("sounds/pop"));
    Frame();
    EXPECT_EQ(SoundOf(*stove), nullptr);
    ASSERT_NE(SoundOf(*music), nullptr);
    EXPECT_EQ(SoundOf(*music)->level, 0.0f);
    EXPECT_EQ(mixer.playing.size(), 1u);

    AudioListener::SetChannels(true, true);
    Frame();
    EXPECT_EQ(SoundOf(*music)->level, 1.0f);
}

TEST_F(AudioVoicesTest, PauseAndVolumeFollowTheEngine) {
    music->Play();
    Frame();
    AudioListener::SetPause(true);
    // Set while paused: the level must still follow, from 1 to 0.25.
    AudioListener::SetVolume(0.25f);
    Frame();
    EXPECT_TRUE(mixer.paused);
    EXPECT_FLOAT_EQ(SoundOf(*music)->level, 0.25f);
    AudioListener::SetPause(false);
    Frame();
    EXPECT_FALSE(mixer.paused);
}

TEST_F(AudioVoicesTest, ADisabledOrDestroyedSourceFallsSilentWithItsShots) {
    music->Play();
    stove->Play();
    stove->PlayOneShot(AudioClip("sounds/pop"));
    Frame();
    ASSERT_EQ(mixer.playing.size(), 3u);
    // Takes away the stove's clip and its one-shot together, 3 sounds down to 1.
    stove->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(mixer.playing.size(), 1u);
    Destroy(&music->gameObject());
    Frame();
    EXPECT_TRUE(mixer.playing.empty());
}

// A clip that ran its length plays out to its real end: only the mixer says
// when it is over.
TEST_F(AudioVoicesTest, AClipThatRanItsLengthIsNotCutShort) {
    stove->Play();
    Frame();
    // The clip is 2 seconds long, so after 2.5 the source reports that it has ended. Sync must not
    // take that as a stop.
    w.StepSeconds(2.5);
    voices.Sync(w.engine);
    EXPECT_FALSE(stove->isPlaying());
    EXPECT_EQ(mixer.playing.size(), 1u);
}

}  // namespace
}  // namespace pz::test
