#pragma once
#include <map>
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
class SettingsStore {
public:
    explicit SettingsStore(std::string path) : path_(std::move(path)) {}
    bool HasKey(const std::string& key);
    int GetInt(const std::string& key, int def);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    bool Save();  // false (and a log line) when the file cannot be written
    const std::string& path() const { return path_; }

private:
    void EnsureLoaded();
    std::string path_;
    std::map<std::string, int> values_;
    bool loaded_ = false;
};

}  // namespace pz
