/*
 * Checks PNG bytes against the size caps, decodes them through an installed function and records
 * the result by name. Decode shares only the atomic decoder pointer with other threads, while
 * Register changes the store and the name table and so belongs to the game thread. The caps are
 * tested on the header, before the decoder runs. With no decoder installed Decode succeeds with an
 * empty picture; Register accepts that only when no store is installed either.
 */
#include "platform/services/Pictures.h"

#include <atomic>
#include <cstdint>

#include "platform/core/ProcessState.h"

namespace pz {

namespace {

// A raw pointer that is not deleted here: the installed store must outlive its use.
IPictureStore*& Store() {
    static IPictureStore* store = nullptr;
    return store;
}

// Read on the transport's threads: set once by the window before any download.
std::atomic<PictureDecoder>& Decoder() {
    static std::atomic<PictureDecoder> decoder{nullptr};
    return decoder;
}

std::map<std::string, Pictures::Size>& Registered() {
    static ProcessState::Value<std::map<std::string, Pictures::Size>> names;
    return *names;
}

// Each byte passes through uint8_t first, or one of 0x80 and above could sign-extend over the
// higher bits. The caller makes sure that at + 3 is in range; bytes 00 00 01 00 give 256.
uint32_t BigEndian(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

}  // namespace

bool Pictures::ReadPngSize(const std::string& b, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the 8 of the signature and the 25 of a whole IHDR chunk, so the reads below, up
    // to offset 23, stay inside the string.
    if (b.size() < 33 || b.compare(0, 8, kSignature, 8) != 0) return false;
    if (BigEndian(b, 8) != 13 || b.compare(12, 4, "IHDR") != 0) return false;
    uint32_t w = BigEndian(b, 16), h = BigEndian(b, 20);
    // Compared while still unsigned, so a value too large for int is refused before the casts.
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool Pictures::Decode(const std::string& bytes, std::shared_ptr<const DecodedPicture>& picture, int& width,
                      int& height, std::string& error) {
    picture.reset();
    int w = 0, h = 0;
    if (!ReadPngSize(bytes, w, h)) {
        // These three letters only choose the wording of the error; the bytes are refused either
        // way.
        error = bytes.size() >= 8 && bytes.compare(1, 3, "PNG") == 0
                    ? "the picture is a PNG of no usable size (at most " + std::to_string(kMaxSide) + " pixels a side)"
                    : "the answer is not a PNG picture (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Both sides can pass their own cap and still fail here: 4096 x 4096 is 16777216 pixels
    // against 1048576 allowed.
    if (int64_t(w) * h > kMaxPixels) {
        error = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than the " +
                std::to_string(kMaxPixels) + " pixels an icon may have";
        return false;
    }
    if (PictureDecoder decode = Decoder().load()) {
        auto decoded = std::make_shared<DecodedPicture>();
        if (!decode(bytes, *decoded, error)) return false;
        // The caps were tested on the header's size, so a decoder that arrives at another size
        // would escape them.
        if (decoded->width != w || decoded->height != h ||
            decoded->argb.size() != size_t(w) * size_t(h)) {
            error = "the picture does not decode to the size its header gives";
            return false;
        }
        picture = std::move(decoded);
    }
    width = w;
    height = h;
    return true;
}

bool Pictures::Register(const std::string& name, std::shared_ptr<const DecodedPicture> picture, int width,
                        int height, std::string& error) {
    if (IPictureStore* store = Store()) {
        if (!picture) {
            error = "the picture was not decoded";
            return false;
        }
        // The store goes first, so a picture it turns down is not listed as registered.
        if (!store->AddPicture(name, std::move(picture), error)) return false;
    }
    Registered()[name] = {width, height};
    return true;
}

bool Pictures::Register(const std::string& name, const std::string& bytes, std::string& error, int* width,
                        int* height) {
    std::shared_ptr<const DecodedPicture> picture;
    int w = 0, h = 0;
    if (!Decode(bytes, picture, w, h, error) || !Register(name, std::move(picture), w, h, error)) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

void Pictures::SetDecoder(PictureDecoder decoder) { Decoder().store(decoder); }
void Pictures::SetStore(IPictureStore* store) { Store() = store; }
const std::map<std::string, Pictures::Size>& Pictures::registered() { return Registered(); }

}  // namespace pz
