#pragma once
#include <string>

namespace pz {

// Upper case for UTF-8 text: ASCII, the Latin-1 and Latin Extended-A letters,
// Greek and Cyrillic ("émile" reads "ÉMILE", "мир" reads "МИР"). Letters
// without a single upper-case letter (ß) and bytes that are not valid UTF-8
// stay as they are.
std::string UpperCaseUtf8(const std::string& text);

}  // namespace pz
