#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace pz {

// The platform's key-value store of integers, kept as a small JSON file in the
// data folder. Values live in memory until Save().
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void Save();
};

// The store behind PlayerPrefs; one per engine.
//
// The file is one JSON object. A member whose value is not a whole number in
// the 32-bit range (another version's member, "1" for 1, 2147483648) is
// logged once when the file is read, reads as not set, and is written back
// exactly as it was until the game sets that key. Nothing is wrapped or
// rounded. A file over kMaxFileBytes, or one that is not a JSON object, is
// logged and the store starts empty; the next Save() replaces it.
class SettingsStore {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Wrong members logged one by one before the rest are counted in one line.
    static constexpr int kMaxMemberLines = 10;

    explicit SettingsStore(std::string path);
    ~SettingsStore();
    bool HasKey(const std::string& key);
    int GetInt(const std::string& key, int def);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    bool Save();  // false (and a log line) when the file cannot be written
    const std::string& path() const { return path_; }

private:
    void EnsureLoaded();
    std::string path_;
    // Kept out of this header: nearly every file sees it through the engine,
    // and the JSON library costs seconds to compile in each.
    struct Members;
    std::unique_ptr<Members> members_;
    bool loaded_ = false;
};

}  // namespace pz
