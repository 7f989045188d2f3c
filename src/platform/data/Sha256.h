#pragma once
#include <string>

namespace pz {
// SHA-256 of the bytes of `text`, as 64 lowercase hexadecimal digits.
std::string Sha256Hex(const std::string& text);
}
