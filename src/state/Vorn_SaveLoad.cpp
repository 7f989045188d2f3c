/*
 * Moves the one SaveData record between memory and disk. Saving stamps a digest into the record,
 * renders it as text, checks its size, writes it and then tells the observer. Loading parses and
 * validates into a copy, and replaces the live record only when every step has passed; with no
 * file present it saves the current record instead. The path and the observer sit in per-process
 * storage that the static functions share.
 */
#include "state/Vorn_SaveLoad.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRead.h"
#include "platform/data/Sha256.h"
#include "platform/services/System.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/SaveDataJson.h"

namespace pz {

namespace {

std::string& PathStorage() {
    static ProcessState::Value<std::string> path;
    return *path;
}

std::function<void(const std::string&)>& Observer() {
    static ProcessState::Value<std::function<void(const std::string&)>> observer;
    return *observer;
}

void LoadFailed(const std::string& path, const std::string& reason) {
    Debug::LogWarning("Could not load the saved game from " + path + ": " + reason +
                      "; keeping the current progress, the next save replaces the file");
}

}  // namespace

const std::string& Vorn_SaveLoad::filePath() {
    std::string& path = PathStorage();
    if (path.empty()) path = Files::Join(Application::persistentDataPath(), "SavedGame.json");
    return path;
}

std::string Vorn_SaveLoad::HashGenerator(const std::string& saveContent) {
    // std::string already holds UTF-8 bytes; hash them as they are.
    return Sha256Hex(saveContent);
}

std::string Vorn_SaveLoad::SnapshotText() {
    SaveData& data = SaveData::Instance();
    // The digest must be stored before the next rendering, which includes it. The Digest form
    // writes the hash member at its default, so an older digest in the record does not affect the
    // new one.
    data.hashOfSaveData = HashGenerator(SaveDataToText(data, SaveTextForm::Digest));
    std::string text = SaveDataToText(data);
    // Indented, a record the loader took can outgrow the loader's limit; the
    // same file without spaces does not.
    if (text.size() > kMaxFileBytes) text = SaveDataToText(data, SaveTextForm::Compact);
    return text;
}

void Vorn_SaveLoad::SaveProgress() {
    const std::string& path = filePath();
    std::string text = SnapshotText();
    std::string error;
    // Checked before the folder or the file is touched, so a refused save keeps the previous file.
    // LoadProgress reads with the same limit; a text of exactly kMaxFileBytes still passes.
    if (text.size() > kMaxFileBytes) {
        Debug::LogWarning("Could not save the game to " + path + ": the record is " + std::to_string(text.size()) +
                          " bytes, more than the " + std::to_string(kMaxFileBytes) +
                          " a saved game may have; the file is left as it was");
        return;
    }
    std::string folder = Files::ParentFolder(path);
    if (!folder.empty() && !Files::EnsurePrivateFolder(folder, error)) {
        Debug::LogWarning("Could not save the game to " + path + ": " + error);
        return;
    }
    if (!Files::WriteAllTextAtomic(path, text, error)) {
        Debug::LogWarning("Could not save the game to " + path + ": " + error);
        return;
    }
    // Reached only after the write succeeded, since each failure above returns first. An empty
    // std::function tests false and is skipped.
    if (auto& observer = Observer()) observer(text);
}

void Vorn_SaveLoad::LoadProgressOnce() {
    GameManager& run = GameManager::Instance();
    if (run.Initialized) return;
    // Set before the load and whatever its outcome, so a failed load is not tried again by later
    // scenes.
    run.Initialized = true;
    LoadProgress();
}

void Vorn_SaveLoad::LoadProgress() {
    const std::string& path = filePath();
    std::string error;
    Files::PathKind kind = Files::KindOf(path, &error);
    if (kind == Files::PathKind::Missing) {
        Debug::Log("New Game Creation Successful --> " + path);
        SaveProgress();
        return;
    }
    // Kept apart from Missing, because that branch saves, which would replace a file that is there
    // but could not be examined.
    if (kind == Files::PathKind::Unknown) {
        LoadFailed(path, error);
        return;
    }
    if (kind != Files::PathKind::Regular) {
        LoadFailed(path, "not a regular file");
        return;
    }

    std::string text;
    if (!Files::ReadAllText(path, text, error, kMaxFileBytes)) {
        LoadFailed(path, error);
        return;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        LoadFailed(path, "the file is empty");
        return;
    }
    // Validate the whole file into a copy before touching the live record.
    Json json;
    if (!ParseJson(text, json, error)) {
        LoadFailed(path, error);
        return;
    }
    // Starts as a copy of the live record because ReadSaveData leaves absent members alone, so
    // they keep their current values.
    SaveData loaded = SaveData::Instance();
    std::string reason;
    if (!ReadSaveData(json, loaded, reason)) {
        LoadFailed(path, reason);
        return;
    }
    if (size_t dropped = TrimToFit(loaded, kMaxFileBytes))
        Debug::LogWarning("The saved game " + path + " holds more list entries than a saved game may have room for; the last " +
                          std::to_string(dropped) + " are left out so that it can be saved again");
    bool hasPlayers = json.contains("Players");
    bool hasPizzas = json.contains("pizzaProps");
    // A list the file leaves out stays the very list in memory, so records
    // that scene components point at stay valid.
    SaveData& live = SaveData::Instance();
    // The swap hands the live vector's own buffer to `loaded`, and the move below brings it back,
    // so element addresses survive. Without it, the move would put the copied buffer in its place.
    if (!hasPlayers) loaded.Players.swap(live.Players);
    if (!hasPizzas) loaded.pizzaProps.swap(live.pizzaProps);
    live = std::move(loaded);
    Debug::Log("Game Load Successful --> " + path);
}

void Vorn_SaveLoad::DeleteProgress() {
    const std::string& path = filePath();
    // A file that is already absent counts as deleted and logs nothing. The record in memory is
    // not reset.
    if (Files::Exists(path) && !Files::Delete(path))
        Debug::LogWarning("Could not delete the saved game " + path);
}

void Vorn_SaveLoad::SetSaveObserver(std::function<void(const std::string&)> observer) {
    // Replaces the earlier observer; passing an empty function turns the notifications off.
    Observer() = std::move(observer);
}

}  // namespace pz
