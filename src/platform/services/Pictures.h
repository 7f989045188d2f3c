#pragma once
#include <map>
#include <string>

namespace pz {

// Where pictures that did not come with the game (downloaded icons) become
// drawable. The window's backend decodes them into textures; without one
// they are only recorded, so the game runs the same headless.
class IPictureStore {
public:
    virtual ~IPictureStore() = default;
    // Makes `pngBytes` drawable as the sprite `name`, replacing an earlier
    // picture of that name; false with a reason when the bytes do not decode.
    virtual bool AddPicture(const std::string& name, const std::string& pngBytes, std::string& error) = 0;
};

class Pictures {
public:
    // Game thread. Checks the bytes are a PNG of sane size, then hands them to
    // the store. False with a reason (for the log) otherwise; nothing changes then.
    static bool Register(const std::string& name, const std::string& pngBytes, std::string& error,
                         int* width = nullptr, int* height = nullptr);
    // The PNG header's size; false when the bytes are not a PNG.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);
    static constexpr int kMaxSide = 4096;

    // The window's store, or none (headless: recorded only).
    static void SetStore(IPictureStore* store);
    // Pictures registered in this process, with their sizes.
    struct Size { int width = 0, height = 0; };
    static const std::map<std::string, Size>& registered();
    static void ResetForTests();
};

}  // namespace pz
