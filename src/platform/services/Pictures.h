#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pz {

// A picture decoded from PNG bytes: rows of 0xAARRGGBB pixels, top row first.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// Turns PNG bytes into pixels. Called on any thread: it must keep no state.
using PictureDecoder = bool (*)(const std::string& pngBytes, DecodedPicture& out, std::string& error);

// Where pictures that did not come with the game (downloaded icons) become
// drawable. The window's backend makes textures of them; without one they
// are only recorded, so the game runs the same headless.
class IPictureStore {
public:
    virtual ~IPictureStore() = default;
    // Game thread. Makes `picture` drawable as the sprite `name`, replacing an
    // earlier picture of that name; the store keeps this one decoded copy.
    virtual bool AddPicture(const std::string& name, std::shared_ptr<const DecodedPicture> picture,
                            std::string& error) = 0;
};

class Pictures {
public:
    // Any thread. Checks the bytes are a PNG within the caps (read from its
    // header, before any decoding), then decodes them when a decoder is
    // installed (`picture` stays empty otherwise). False with a reason (for
    // the log) when the bytes are refused or do not decode.
    static bool Decode(const std::string& pngBytes, std::shared_ptr<const DecodedPicture>& picture, int& width,
                       int& height, std::string& error);
    // Game thread. Hands a picture from Decode to the store.
    static bool Register(const std::string& name, std::shared_ptr<const DecodedPicture> picture, int width,
                         int height, std::string& error);
    // Both at once, on the game thread (tests, pictures already at hand).
    static bool Register(const std::string& name, const std::string& pngBytes, std::string& error,
                         int* width = nullptr, int* height = nullptr);
    // The PNG header's size; false when the bytes are not a PNG.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);
    // Icons are drawn at 128 px; a picture past these is refused undecoded,
    // however few bytes it takes (one colour compresses to almost nothing).
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxPixels = 1024 * 1024;

    // The window's decoder and store, or none (headless: recorded only).
    static void SetDecoder(PictureDecoder decoder);
    static void SetStore(IPictureStore* store);
    // Pictures registered in this process, with their sizes.
    struct Size { int width = 0, height = 0; };
    static const std::map<std::string, Size>& registered();
};

}  // namespace pz
