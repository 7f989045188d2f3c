#pragma once
#include <string>

#include "platform/data/Json.h"
#include "state/SaveData.h"

namespace pz {

// The save file's form of a SaveData: one object, members in declaration
// order, lists as arrays of objects.
Json SaveDataToJson(const SaveData& data);
enum class SaveTextForm {
    File,    // every member as it is
    Digest,  // the snapshot the digest is taken of: profile members and the digest at their defaults
    Compact, // every member as it is, with no spaces or line breaks (dump(-1)): for a record too big indented
};
// The one fixed text both the file and the digest use: exactly
// SaveDataToJson(data).dump(2), broken UTF-8 written as U+FFFD, built
// directly for speed.
std::string SaveDataToText(const SaveData& data, SaveTextForm form = SaveTextForm::File);

// Writes every member present in `json` over `into`; missing members keep
// their value, unknown keys are ignored, each present list is rebuilt.
// False with a reason when the value is not an object or a present member has
// the wrong type or range; `into` may then be half written, so read into a
// copy and apply it only on success.
bool ReadSaveData(const Json& json, SaveData& into, std::string& reason);

// Drops entries from the end of the longer list (Players, pizzaProps) until
// the compact text fits in `maxBytes`, so a record read from a file the reader
// took is never written back too big to read. The number dropped; 0 when it
// fits as it is.
size_t TrimToFit(SaveData& data, size_t maxBytes);

}  // namespace pz
