#include "platform/services/Pictures.h"

#include <cstdint>

namespace pz {

namespace {

IPictureStore*& Store() {
    static IPictureStore* store = nullptr;
    return store;
}

std::map<std::string, Pictures::Size>& Registered() {
    static std::map<std::string, Pictures::Size> names;
    return names;
}

uint32_t BigEndian(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

}  // namespace

bool Pictures::ReadPngSize(const std::string& b, int& width, int& height) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 33 || b.compare(0, 8, kSignature, 8) != 0) return false;
    if (BigEndian(b, 8) != 13 || b.compare(12, 4, "IHDR") != 0) return false;
    uint32_t w = BigEndian(b, 16), h = BigEndian(b, 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool Pictures::Register(const std::string& name, const std::string& bytes, std::string& error, int* width,
                        int* height) {
    int w = 0, h = 0;
    if (!ReadPngSize(bytes, w, h)) {
        error = bytes.size() >= 8 && bytes.compare(1, 3, "PNG") == 0
                    ? "the picture is a PNG of no usable size (at most " + std::to_string(kMaxSide) + " pixels a side)"
                    : "the answer is not a PNG picture (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (IPictureStore* store = Store())
        if (!store->AddPicture(name, bytes, error)) return false;
    Registered()[name] = {w, h};
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

void Pictures::SetStore(IPictureStore* store) { Store() = store; }
const std::map<std::string, Pictures::Size>& Pictures::registered() { return Registered(); }
void Pictures::ResetForTests() { Registered().clear(); }

}  // namespace pz
