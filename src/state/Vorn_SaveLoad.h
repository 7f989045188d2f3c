#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace pz {

// Reads, writes and deletes the save file SavedGame.json in the data folder.
// No autosave: every operation that changes SaveData calls SaveProgress()
// itself. Failures are logged and never thrown; the in-memory record stays.
class Vorn_SaveLoad {
public:
    // A real save is a few kilobytes; a larger file is refused unread (logged,
    // record unchanged), so a planted or runaway file cannot stall the game.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Refreshes the digest, then writes the whole record (temporary file,
    // flushed, renamed into place).
    static void SaveProgress();
    // Reads the file over SaveData::Instance(), or creates it when there is
    // none. A damaged file is logged and leaves the record as it was.
    static void LoadProgress();
    // LoadProgress the first time a scene asks in this process; later scenes
    // keep the record they were handed.
    static void LoadProgressOnce();
    static void DeleteProgress();
    // SHA-256 of the UTF-8 bytes as 64 lowercase hex digits.
    static std::string HashGenerator(const std::string& saveContent);
    // Data folder + "SavedGame.json", fixed on first use.
    static const std::string& filePath();
    // What SaveProgress does short of the disk: digest of the snapshot text
    // stored in the instance, and the instance's text returned.
    static std::string SnapshotText();

    // Called with the text of every save that reached the disk.
    static void SetSaveObserver(std::function<void(const std::string&)> observer);
};

}  // namespace pz
