/*
 * Opens a window over a temporary assets folder and checks which picture or sound is used when a
 * file is good, broken or absent. A test first writes its files, then calls Open, then draws
 * through Show or asks the audio for a chunk. The captured log shows that a fallback is reported,
 * and that repeated use does not repeat the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WindowWorld.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/draw/SoundSynth.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

// A window over an assets folder of the test's own making.
class OwnAssets : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the window goes before the engine, and the folder
    // goes last.
    TempDir assets;
    LogCapture log;
    Engine engine;
    std::unique_ptr<SdlWindow> fe;

    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create missing folders, so the parent is made first. Binary mode
        // keeps WAV bytes unchanged.
        std::filesystem::create_directories(std::filesystem::path(assets.path + "/" + rel).parent_path());
        std::ofstream(assets.path + "/" + rel, std::ios::binary) << text;
    }
    void Open() {
        // Set before the window is created, because SDL picks its drivers when it starts up; the
        // tests then need no display or sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FrontendOptions o;
        o.assetsDir = assets.path;
        std::string error;
        fe = SdlWindow::Create(o, error);
        ASSERT_TRUE(fe) << error;
        engine.render = [this] { fe->Render(engine); };
    }
    void TearDown() override {
        // The render hook calls through fe, so it is cleared before the window is destroyed.
        engine.render = nullptr;
        fe.reset();
    }
    // One picture filling the screen, drawn for a few frames.
    Pixels Show(const char* sprite) {
        // The same scene name is registered on each call, so a later picture relies on the new
        // builder replacing the earlier one. The builder keeps only the pointer, and the text must
        // outlive LoadScene.
        engine.RegisterScene("Show", [sprite]() {
            GameObject* c = GameObject::Create("Canvas");
            c->AddComponent<Canvas>();
            Image* img = GameObject::Create("Picture", c)->AddComponent<Image>();
            img->sprite = sprite;
            img->size = {1280, 720};
        });
        engine.LoadScene("Show");
        for (int i = 0; i < 4; ++i) engine.Step(1.0 / 60);
        Pixels p;
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(fe->ReadCanvas(p));
        return p;
    }
};

TEST_F(OwnAssets, BrokenPicturesFallBackToThePlaceholderThenToACheckerAndSayWhyOnce) {
    Write("art/placeholder.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#00ff00"/></svg>)");
    Write("art/no_size.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)");
    Write("art/garbage.svg", "this is not a picture at all");
    Open();
    for (const char* name : {"art/no_size", "art/garbage", "art/absent"}) {
        SCOPED_TRACE(name);
        Pixels p = Show(name);
        EXPECT_TRUE(Near(PixelAt(p, {640, 360}), {0, 255, 0}));  // the placeholder, stretched over it
        // Show steps four frames with the same picture, so a message logged per draw would count
        // more than once.
        EXPECT_EQ(log.Count(std::string("picture '") + name + "'"), 1);
    }
    EXPECT_TRUE(log.Contains("'art/no_size'") && log.Contains("has no size"));
    EXPECT_TRUE(log.Contains("'art/absent' is missing"));
}

TEST_F(OwnAssets, WithoutEvenAPlaceholderAMagentaCheckerShows) {
    Open();
    Pixels p = Show("art/absent");
    int magenta = 0;
    for (uint32_t c : p.argb) magenta += Near(c, {255, 0, 255}, 4);
    // A checker is only partly magenta, so more than a third of the pixels is enough.
    EXPECT_GT(magenta, int(p.argb.size() / 3));
    EXPECT_TRUE(log.Contains("the placeholder picture is missing"));
}

TEST_F(OwnAssets, SoundFilesWinOverTheGamesOwnAndBrokenOnesFallBack) {
    Pcm half;  // half a second of quiet hum, longer than the game's pop
    half.sampleRate = 22050;
    // A ramp from 0 to 4900, well under the 16-bit peak of 32767; 11025 samples at 22050 a second
    // last 0.5 seconds.
    for (int i = 0; i < 11025; ++i) half.samples.push_back(int16_t((i % 50) * 100));
    Write("sounds/pop.wav", EncodeWav(half));
    Write("sounds/coin.wav", "not a sound");
    Write("sounds/kazoo.wav", "not a sound either");
    Open();
    ASSERT_TRUE(fe->audio().available());
    Mix_Chunk* pop = fe->audio().ChunkFor("sounds/pop");
    ASSERT_NE(pop, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The chunk holds samples converted to the mixer's format, so its length is worked out from
    // the opened rate and channels, at 2 bytes a sample. At 44100 stereo, 88200 bytes would be 0.5
    // seconds.
    EXPECT_NEAR(double(pop->alen) / (rate * channels * 2), 0.5, 0.01);  // the file's length, not the recipe's

    EXPECT_NE(fe->audio().ChunkFor("sounds/coin"), nullptr);  // the recipe stands in
    EXPECT_TRUE(log.Contains("sound 'sounds/coin'") && log.Contains("using the game's own"));
    EXPECT_EQ(fe->audio().ChunkFor("sounds/kazoo"), nullptr);
    // Asked a second time to show that the failure gives null again without a second log line.
    EXPECT_EQ(fe->audio().ChunkFor("sounds/kazoo"), nullptr);
    EXPECT_EQ(log.Count("sound 'sounds/kazoo'"), 1);
}

}  // namespace
}  // namespace pz::test
