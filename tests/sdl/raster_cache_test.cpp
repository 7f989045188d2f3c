#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "WindowWorld.h"
#include "backends/sdl/RasterCache.h"
#include "backends/sdl/SdlPictures.h"
#include "platform/data/Files.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i) * 2654435761u ^ seed;
    return px;
}

std::vector<fs::path> Kept(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".raster") out.push_back(e.path());
    return out;
}

TEST(RasterCache, KeepsRastersByTextRasteriserAndSize) {
    TempDir dir;
    std::string folder = dir.path + "/cache";
    std::vector<uint32_t> px = Pattern(7, 5, 1), back(7 * 5);
    {
        RasterCache cache(folder, "raster 1");
        EXPECT_FALSE(cache.Load("<svg a/>", 7, 5, back.data()));
        cache.Store("<svg a/>", 7, 5, px.data(), 7);
        cache.Flush();
        ASSERT_TRUE(cache.Load("<svg a/>", 7, 5, back.data()));
        EXPECT_EQ(back, px);
        // Other art, another size, another rasteriser: not this raster.
        EXPECT_FALSE(cache.Load("<svg b/>", 7, 5, back.data()));
        EXPECT_FALSE(cache.Load("<svg a/>", 5, 7, back.data()));
    }
    RasterCache again(folder, "raster 1"), other(folder, "raster 2");
    EXPECT_TRUE(again.Load("<svg a/>", 7, 5, back.data()));  // a later run reads it back
    EXPECT_FALSE(other.Load("<svg a/>", 7, 5, back.data()));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Rows wider than the picture are packed when kept.
    std::vector<uint32_t> wide = Pattern(10, 5, 2), packed(7 * 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) packed[size_t(y * 7 + x)] = wide[size_t(y * 10 + x)];
    again.Store("<svg c/>", 7, 5, wide.data(), 10);
    again.Flush();
    ASSERT_TRUE(again.Load("<svg c/>", 7, 5, back.data()));
    EXPECT_EQ(back, packed);
}

// Packed on a helper thread, kept on the frame's; a miss asks for no memory.
TEST(RasterCache, PackedElsewhereKeptHereAndReadOnlyWhenFound) {
    TempDir dir;
    RasterCache cache(dir.path + "/cache", "r");
    std::vector<uint32_t> px = Pattern(6, 4, 9), back(24, 0);
    int asked = 0;
    auto into = [&]() -> uint32_t* {
        asked++;
        return back.data();
    };
    EXPECT_FALSE(cache.Load("<svg p/>", 6, 4, into));
    EXPECT_EQ(asked, 0);
    RasterCache::Packed packed;
    std::thread([&] { packed = cache.Pack("<svg p/>", 6, 4, px.data(), 6); }).join();
    cache.Keep(std::move(packed));
    cache.Flush();
    EXPECT_FALSE(cache.Load("<svg p/>", 4, 6, into));  // another size
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(cache.Load("<svg p/>", 6, 4, into));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(back, px);
    EXPECT_FALSE(cache.Load("<svg p/>", 6, 4, [] { return static_cast<uint32_t*>(nullptr); }));  // not wanted after all
}

TEST(RasterCache, AFileThatDoesNotMatchIsNotUsed) {
    TempDir dir;
    RasterCache cache(dir.path, "r");
    std::vector<uint32_t> px = Pattern(4, 4, 3), back(16, 0);
    cache.Store("<svg/>", 4, 4, px.data(), 4);
    cache.Flush();
    std::vector<fs::path> files = Kept(dir.path);
    ASSERT_EQ(files.size(), 1u);
    std::string bytes, error;
    ASSERT_TRUE(Files::ReadAllText(files[0].string(), bytes, error));
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = bytes;
    flipped[20] ^= 1;  // the key in its header
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"longer", bytes + "x"},
        {"another kind of file", "PNG" + bytes.substr(3)},
        {"made from other text", flipped},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Files::WriteAllTextAtomic(files[0].string(), c.bytes, error));
        EXPECT_FALSE(cache.Load("<svg/>", 4, 4, back.data()));
    }
    ASSERT_TRUE(Files::WriteAllTextAtomic(files[0].string(), bytes, error));
    EXPECT_TRUE(cache.Load("<svg/>", 4, 4, back.data()));
}

TEST(RasterCache, KeepsToItsCapTheLeastUsedGoingFirst) {
    TempDir dir;
    const size_t one = 24 + 64 * 64 * 4;
    RasterCache cache(dir.path, "r", one * 3);
    std::vector<uint32_t> px = Pattern(64, 64, 4), back(64 * 64);
    auto at = [](int i) { return "<svg " + std::to_string(i) + "/>"; };
    for (int i = 0; i < 3; ++i) cache.Store(at(i), 64, 64, px.data(), 64);
    cache.Flush();
    // All kept an hour ago; the first read back since is the one used last.
    for (const fs::path& p : Kept(dir.path))
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(cache.Load(at(0), 64, 64, back.data()));
    cache.Store(at(3), 64, 64, px.data(), 64);
    cache.Flush();
    EXPECT_EQ(Kept(dir.path).size(), 3u);
    EXPECT_TRUE(cache.Load(at(0), 64, 64, back.data()));
    EXPECT_TRUE(cache.Load(at(3), 64, 64, back.data()));
    EXPECT_EQ(int(cache.Load(at(1), 64, 64, back.data())) + int(cache.Load(at(2), 64, 64, back.data())), 1);
}

TEST(RasterCache, AFolderThatCannotBeWrittenIsLoggedOnceAndTheGameDrawsOn) {
    HeadlessWorld w;
    std::string blocker = w.data.path + "/file";
    std::string error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(blocker, "not a folder", error));
    RasterCache cache(blocker + "/cache", "r");
    std::vector<uint32_t> px = Pattern(4, 4, 5), back(16);
    for (int i = 0; i < 3; ++i) cache.Store("<svg/>", 4, 4, px.data(), 4);
    cache.Flush();
    EXPECT_FALSE(cache.Load("<svg/>", 4, 4, back.data()));
    EXPECT_EQ(w.log.Count("no picture cache"), 1);
}

// In the window: a picture drawn once is read back by the next window, and it
// draws the very same pixels.
TEST(RasterCache, ANewWindowDrawsKeptPicturesAsBefore) {
    TempDir dir;
    std::string folder = dir.path + "/pictures";
    Pixels first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        WindowWorld ww;
        ASSERT_TRUE(ww.fe);
        ww.fe->KeepPicturesIn(folder);
        GameObject* canvas = ww.SceneWithCanvas("Kept");
        GameObject* g = GameObject::Create("Logo", canvas);
        auto* img = g->AddComponent<Image>();
        img->sprite = "art/splash_logo";
        img->size = {400, 400};
        ww.Frame(2);
        RasterCache* cache = ww.fe->pictures().rasterCache();
        ASSERT_NE(cache, nullptr);
        cache->Flush();
        if (run == 0) {
            first = ww.Shot();
            EXPECT_EQ(cache->loaded(), 0);
            EXPECT_FALSE(Kept(folder).empty());
        } else {
            EXPECT_GE(cache->loaded(), 1);
            EXPECT_EQ(ww.Shot().argb, first.argb);
        }
    }
}

// A scene's first frame has its new pictures made side by side on helper
// threads: the frame is the same as one whose pictures were made one by one.
TEST(RasterCache, PicturesMadeSideBySideDrawTheSameFrame) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: nothing is made side by side";
    Pixels shots[2];
    int madeTogether[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        WindowWorld ww;
        ASSERT_TRUE(ww.fe);
        ww.fe->pictures().SetSideBySide(run == 0);
        GameObject* canvas = ww.SceneWithCanvas("New pictures");
        // Behind them a background the size of the canvas, made in bands.
        auto* back = GameObject::Create("Back", canvas)->AddComponent<Image>();
        back->sprite = "art/menu_background";
        back->size = {1280, 720};
        const char* pictures[] = {"art/consent_background", "art/consent_panel", "art/button_yes", "art/splash_logo"};
        float x = -300;
        for (const char* name : pictures) {
            GameObject* g = GameObject::Create(name, canvas);
            g->localPosition = {x, 0, 0};
            auto* img = g->AddComponent<Image>();
            img->sprite = name;
            img->size = {300, 200};
            img->preserveAspect = std::string(name) == "art/splash_logo";
            x += 200;
        }
        ww.Frame(2);
        shots[run] = ww.Shot();
        madeTogether[run] = ww.fe->pictures().madeSideBySide();
    }
    EXPECT_GE(madeTogether[0], 5);
    EXPECT_EQ(madeTogether[1], 0);
    EXPECT_TRUE(shots[0].argb == shots[1].argb) << "the frames differ";
}

// A dashed ring rasterised again and again, whatever the memory held before:
// the same pixels each time, and no stray line across its middle.
TEST(RasterCache, ADashedPictureComesOutTheSameEveryTime) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    std::vector<uint32_t> first;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Memory left dirty, as a game that has run a while leaves it.
        std::vector<std::vector<uint8_t>> junk;
        for (int k = 0; k < 64; ++k) junk.emplace_back(size_t(512 + k * 97), uint8_t(0x5a + i * 13 + k));
        junk.clear();
        SDL_Surface* s = ww.fe->pictures().Rasterised("art/choice_off", 150, 150);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->pitch, 150 * 4);
        std::vector<uint32_t> px(static_cast<uint32_t*>(s->pixels), static_cast<uint32_t*>(s->pixels) + 150 * 150);
        SDL_FreeSurface(s);
        int across = 0;  // the ring's inside, along its middle row
        for (int x = 20; x < 130; ++x) across += (px[75 * 150 + x] >> 24) != 0;
        EXPECT_EQ(across, 0);
        if (first.empty()) first = px;
        EXPECT_EQ(px, first);
    }
}

}  // namespace
}  // namespace pz::test
