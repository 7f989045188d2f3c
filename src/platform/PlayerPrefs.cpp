/*
 * Keeps integer settings in memory, loading the JSON file at the first access and writing it back
 * only on Save. The static PlayerPrefs calls forward to the current engine's store.
 */
#include "platform/PlayerPrefs.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace pz {

void SettingsStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is tried, and warned about, only once.
    loaded_ = true;
    if (!Files::Exists(path_)) return;
    std::string text, error;
    if (!Files::ReadAllText(path_, text, error)) {
        Debug::LogWarning("Settings could not be read: " + path_ + ": " + error);
        return;
    }
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Settings file is not valid, starting afresh: " + path_);
        return;
    }
    // Entries that are not integers are skipped, so the next Save leaves them out.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_number_integer()) values_[it.key()] = it.value().get<int>();
}

bool SettingsStore::HasKey(const std::string& key) { EnsureLoaded(); return values_.count(key) != 0; }

int SettingsStore::GetInt(const std::string& key, int def) {
    EnsureLoaded();
    auto it = values_.find(key);
    // The default is not stored; HasKey stays false for a missing key.
    return it == values_.end() ? def : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) { EnsureLoaded(); values_[key] = value; }
void SettingsStore::DeleteKey(const std::string& key) { EnsureLoaded(); values_.erase(key); }

bool SettingsStore::Save() {
    // Without this, a Save before any other access would replace the file with an empty object.
    EnsureLoaded();
    Json j = Json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string error;
    auto folder = std::filesystem::path(path_).parent_path().string();
    // The folder must exist before the temporary file can be created in it. A bare file name has
    // no parent, so that step is skipped.
    if ((!folder.empty() && !Files::EnsurePrivateFolder(folder, error)) ||
        !Files::WriteAllTextAtomic(path_, j.dump(2) + "\n", error)) {
        Debug::LogWarning("Settings could not be saved: " + path_ + ": " + error);
        return false;
    }
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().settings().HasKey(key); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Engine::Current().settings().GetInt(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Engine::Current().settings().SetInt(key, v); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().settings().DeleteKey(key); }
void PlayerPrefs::Save() { Engine::Current().settings().Save(); }

}  // namespace pz
