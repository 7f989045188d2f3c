/*
 * Plays sounds through AudioSource components and checks what the SDL mixer does with them. Calls
 * such as Play and Stop change the source, and the tests run a frame before looking at the
 * channel, since that is when the window's audio follows the scene. The last test runs the real
 * scenes and counts mixer channels playing the music.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "WindowWorld.h"
#include "backends/sdl/SdlAudio.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"

namespace pz::test {
namespace {

class WindowAudio : public ::testing::Test {
protected:
    WindowWorld ww;
    AudioSource* src = nullptr;
    void SetUp() override {
        ASSERT_TRUE(ww.fe);
        ASSERT_TRUE(ww.fe->audio().available());
        ww.SceneWithCanvas("Sound");
        src = GameObject::Create("Stove")->AddComponent<AudioSource>();
        src->clip = AudioClip("sounds/sizzle");
        // Looping keeps the sound from ending by itself, so a halted channel can only come from
        // what the test did.
        src->loop = true;
    }
    SdlAudio& audio() { return ww.fe->audio(); }
};

TEST_F(WindowAudio, PlayStartsAChannelAndStopHaltsIt) {
    ww.Frame();
    EXPECT_EQ(audio().ChannelOf(*src), -1);
    src->Play();
    ww.Frame();
    // The channel number is kept because ChannelOf gives -1 once the source has stopped, and the
    // channel itself must still be checked.
    int ch = audio().ChannelOf(*src);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(audio().ChannelPlaying(ch));
    src->Stop();
    ww.Frame();
    EXPECT_EQ(audio().ChannelOf(*src), -1);
    EXPECT_FALSE(audio().ChannelPlaying(ch));

    src->Play();
    ww.Frame();
    ch = audio().ChannelOf(*src);
    ASSERT_GE(ch, 0);
    src->gameObject().SetActive(false);  // switched off with its object
    ww.Frame();
    EXPECT_FALSE(audio().ChannelPlaying(ch));

    src->gameObject().SetActive(true);
    src->Play();
    ww.Frame();
    ch = audio().ChannelOf(*src);
    ASSERT_GE(ch, 0);
    // Only the saved channel number is used from here on, as src goes away with its object.
    Destroy(&src->gameObject());
    ww.Frame(2);
    EXPECT_FALSE(audio().ChannelPlaying(ch));
}

TEST_F(WindowAudio, VolumePauseAndMute) {
    src->volume = 0.5f;
    AudioListener::SetVolume(0.5f);
    src->Play();
    ww.Frame();
    int ch = audio().ChannelOf(*src);
    ASSERT_GE(ch, 0);
    // Source and listener volumes multiply: 0.5 * 0.5 * 128 = 32.
    EXPECT_EQ(audio().ChannelVolume(ch), 32);  // a quarter of 128
    AudioListener::SetVolume(0);
    ww.Frame();
    EXPECT_EQ(audio().ChannelVolume(ch), 0);
    AudioListener::SetVolume(1);
    src->mute = true;
    ww.Frame();
    EXPECT_EQ(audio().ChannelVolume(ch), 0);
    src->mute = false;

    AudioListener::SetPause(true);
    ww.Frame();
    EXPECT_TRUE(audio().paused());
    // Asks SDL_mixer directly, so the pause is seen on the channel and not just in the audio
    // object's own flag.
    EXPECT_TRUE(Mix_Paused(ch));
    AudioListener::SetPause(false);
    ww.Frame();
    EXPECT_FALSE(Mix_Paused(ch));
}

TEST_F(WindowAudio, OneShotsAndUnknownSounds) {
    src->PlayOneShot(AudioClip("sounds/pop"));
    src->PlayOneShot(AudioClip("sounds/coin"));  // same frame: the later one is what the source holds
    ww.Frame();
    int busy = 0;
    for (int ch = 0; ch < SdlAudio::kChannels; ++ch) busy += audio().ChannelPlaying(ch);
    // At least one, not two: the second one-shot may replace the first before the frame picks it
    // up.
    EXPECT_GE(busy, 1);

    src->clip = AudioClip("sounds/trumpet");
    // Played three times so that a missing sound reported on every Play would fail the count
    // below.
    for (int i = 0; i < 3; ++i) {
        src->Play();
        ww.Frame();
    }
    EXPECT_EQ(audio().ChannelOf(*src), -1);
    EXPECT_EQ(ww.w.log.Count("sound 'sounds/trumpet' is missing"), 1);
    EXPECT_EQ(audio().ChunkFor("sounds/trumpet"), nullptr);
    for (const char* name : {"sounds/pop", "sounds/click", "sounds/whoosh", "sounds/pour", "sounds/sizzle",
                             "sounds/chomp", "sounds/coin", "sounds/ding", "sounds/music_loop"})
        EXPECT_NE(audio().ChunkFor(name), nullptr) << name;
}

// Through the real scenes: the consent scene's music plays on into the main
// menu, whose own music object removes itself, so there is never a second copy.
TEST(WindowAudioScenes, OneMusicFromConsentToMainMenu) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe && ww.fe->audio().available());
    RegisterGameScenes(ww.w.engine);
    ww.w.engine.LoadScene(kFirstScene);
    ww.FrameSeconds(2);
    Mix_Chunk* music = ww.fe->audio().ChunkFor("sounds/music_loop");  // waits until it is made
    ASSERT_NE(music, nullptr);
    auto copies = [&] {
        int n = 0;
        // Mix_GetChunk can still return the last chunk of a channel that has finished, so
        // Mix_Playing is needed too.
        for (int ch = 0; ch < SdlAudio::kChannels; ++ch) n += Mix_Playing(ch) && Mix_GetChunk(ch) == music;
        return n;
    };
    // It starts the frame after it is made, however long making it took.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (copies() == 0 && std::chrono::steady_clock::now() < deadline) ww.Frame();
    EXPECT_EQ(copies(), 1);
    Button* yes = nullptr;
    for (Image* img : ww.w.engine.FindObjectsOfType<Image>())
        if (img->sprite.name == "art/button_yes") yes = img->gameObject().GetComponentInParent<Button>();
    ASSERT_NE(yes, nullptr);
    yes->Click();
    int most = 0;
    // Gives the scene change at most 300 frames; the ASSERT after the loop fails if the menu has
    // not come by then.
    for (int i = 0; i < 5 * 60 && ww.w.engine.activeScene()->name != "MainMenu"; ++i) {
        ww.Frame();
        // The peak is taken after every frame, since a second copy lasting a few frames would be
        // gone by the final count.
        most = std::max(most, copies());
    }
    ASSERT_EQ(ww.w.engine.activeScene()->name, "MainMenu");
    // Ten more frames let the menu's own music object appear and remove itself while copies are
    // still being counted.
    for (int i = 0; i < 10; ++i) {
        ww.Frame();
        most = std::max(most, copies());
    }
    EXPECT_EQ(most, 1);
    // The peak alone would also be 1 if the music had stopped on the way, so this checks that it
    // still plays.
    EXPECT_EQ(copies(), 1);
}

}  // namespace
}  // namespace pz::test
