/*
 * Keeps integer settings as raw JSON values in a map, read from disk on first use and written back
 * by Save(). The store's key methods and Save() start with EnsureLoaded(), so a late read cannot
 * overwrite an earlier edit. The static PlayerPrefs calls forward to the current engine's store.
 */
#include "platform/data/PlayerPrefs.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRead.h"

namespace pz {

namespace {

// A key as a log shows it: quoted, escaped, and cut when long.
std::string Shown(const std::string& key) {
    constexpr size_t kLongest = 60;
    // The cut counts bytes and may split a UTF-8 character; the replace handler then puts in a
    // substitute character where the default one would throw.
    std::string shown = Json(key.substr(0, kLongest)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return key.size() > kLongest ? shown + "..." : shown;
}

bool AsInt(const Json& value, int& out) { return ReadInt32(value, out) == IntReading::Ok; }

std::string WhyNotAnInt(const Json& value) {
    // Meant for values AsInt() has refused: the text "1" gives "is string, not a whole number",
    // while 3.5 gives "is not a whole number".
    int ignored = 0;
    IntReading r = ReadInt32(value, ignored);
    if (r == IntReading::NotANumber) return std::string("is ") + value.type_name() + ", not a whole number";
    return Describe(r);
}

}  // namespace

struct SettingsStore::Members : std::map<std::string, Json> {};  // written in key order

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), members_(std::make_unique<Members>()) {}
// Defined here because destroying the unique_ptr needs the complete Members type, which the header
// only declares.
SettingsStore::~SettingsStore() = default;

void SettingsStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a file that fails is tried and logged once, not on every call.
    loaded_ = true;
    if (!Files::IsPresent(path_)) return;
    std::string text, error;
    if (!Files::ReadAllText(path_, text, error, kMaxFileBytes)) {
        Debug::LogWarning("Settings could not be read: " + path_ + ": " + error + "; starting afresh");
        return;
    }
    Json j;
    // A text such as [1] parses without an error yet is no object, hence the second test and the
    // fallback wording.
    if (!ParseJson(text, j, error) || !j.is_object()) {
        Debug::LogWarning("Settings file is not valid, starting afresh: " + path_ + ": " +
                          (error.empty() ? "not a JSON object" : error));
        return;
    }
    int wrong = 0;
    for (auto& [key, value] : j.items()) {
        int n = 0;
        // The count goes up only for a refused value and runs on past the limit: 13 wrong members
        // give 10 lines, then "3 more".
        if (!AsInt(value, n) && ++wrong <= kMaxMemberLines)
            Debug::LogWarning("Settings member " + Shown(key) + " in " + path_ + " " + WhyNotAnInt(value) +
                              "; it reads as not set and is kept as it is");
        (*members_)[key] = std::move(value);
    }
    if (wrong > kMaxMemberLines)
        Debug::LogWarning(std::to_string(wrong - kMaxMemberLines) + " more settings members in " + path_ +
                          " are not whole numbers; they read as not set and are kept as they are");
}

bool SettingsStore::HasKey(const std::string& key) {
    EnsureLoaded();
    auto it = members_->find(key);
    int n = 0;
    return it != members_->end() && AsInt(it->second, n);
}

int SettingsStore::GetInt(const std::string& key, int def) {
    EnsureLoaded();
    auto it = members_->find(key);
    int n = def;
    // A stored 3.0 gives 3; a missing key or a stored 3.5 gives `def`.
    return it != members_->end() && AsInt(it->second, n) ? n : def;
}

void SettingsStore::SetInt(const std::string& key, int value) { EnsureLoaded(); (*members_)[key] = value; }
void SettingsStore::DeleteKey(const std::string& key) { EnsureLoaded(); members_->erase(key); }

bool SettingsStore::Save() {
    // Without this, a Save() before any other call would replace the file with an empty object.
    EnsureLoaded();
    Json j = Json::object();
    // Map keys are unique, which AppendMember() relies on, as it does not look for repeats.
    for (auto& [k, v] : *members_) AppendMember(j, k, v);
    std::string error;
    auto folder = Files::ParentFolder(path_);
    // The folder part is empty for a bare file name, and then there is no folder to create.
    if ((!folder.empty() && !Files::EnsurePrivateFolder(folder, error)) ||
        !Files::WriteAllTextAtomic(path_, j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", error)) {
        Debug::LogWarning("Settings could not be saved: " + path_ + ": " + error);
        return false;
    }
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().settings().HasKey(key); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Engine::Current().settings().GetInt(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Engine::Current().settings().SetInt(key, v); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().settings().DeleteKey(key); }
// The result is dropped here; the store has already logged a failure.
void PlayerPrefs::Save() { Engine::Current().settings().Save(); }

}  // namespace pz
