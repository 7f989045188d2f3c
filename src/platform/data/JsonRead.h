#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace pz {

// Parses a whole JSON text in time linear in its size. (The ordered Json's own
// parser checks every new member against all earlier ones, so an object with
// many members took minutes.) Members keep their order; a repeated member
// keeps its first place and takes the last value, as the library does.
// Nesting deeper than kMaxJsonDepth is refused: writing such a value back
// would recurse that deep. False with a reason on any error; `out` is then
// unchanged.
inline constexpr size_t kMaxJsonDepth = 512;
bool ParseJson(std::string_view text, Json& out, std::string& error);

// A 32-bit integer from a JSON value: integers in range, and whole numbers
// another writer put as 3.0 or 1e3. Never rounds or wraps.
enum class IntReading { Ok, NotANumber, NotWhole, OutOfRange };
IntReading ReadInt32(const Json& value, int& out);
// "is not a whole number", "is out of range"; "" for Ok.
const char* Describe(IntReading reading);

// Adds a member known not to be there yet, in constant time.
void AppendMember(Json& object, std::string key, Json value);

}  // namespace pz
