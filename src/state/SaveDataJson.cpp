#include "state/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace pz {

namespace {

Json PlayerToJson(const PlayerProps& p) {
    Json j = Json::object();
    j["playerName"] = p.playerName;
    j["playerHealth"] = p.playerHealth;
    j["playerDamage"] = p.playerDamage;
    j["playerRange"] = p.playerRange;
    j["isLocked"] = p.isLocked;
    return j;
}

Json PizzaToJson(const PizzaProps& p) {
    Json j = Json::object();
    j["isLocked"] = p.isLocked;
    return j;
}

// Each reader leaves `out` alone when the key is absent.
bool ReadBool(const Json& obj, const char* key, bool& out, std::string& reason) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) { reason = std::string("\"") + key + "\" is not true or false"; return false; }
    out = it->get<bool>();
    return true;
}

bool ReadInt(const Json& obj, const char* key, int& out, std::string& reason) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > std::uint64_t(hi)) {
            reason = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = int(it->get<std::uint64_t>());
        return true;
    }
    if (it->is_number_integer()) {
        std::int64_t v = it->get<std::int64_t>();
        if (v < lo || v > hi) { reason = std::string("\"") + key + "\" is out of range"; return false; }
        out = int(v);
        return true;
    }
    // Another writer may put a whole number as 3.0 or 1e3; take it when it fits,
    // but never round a fraction or wrap a number that does not fit.
    if (it->is_number_float()) {
        double v = it->get<double>();
        if (v != std::trunc(v)) { reason = std::string("\"") + key + "\" is not a whole number"; return false; }
        if (!(v >= double(lo) && v <= double(hi))) {
            reason = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = int(v);
        return true;
    }
    reason = std::string("\"") + key + "\" is not a whole number";
    return false;
}

// A none text (null) reads as "", the form it is written in.
bool ReadText(const Json& obj, const char* key, std::string& out, std::string& reason) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_null()) { out.clear(); return true; }
    if (!it->is_string()) { reason = std::string("\"") + key + "\" is not a text"; return false; }
    out = it->get<std::string>();
    return true;
}

bool ReadPlayer(const Json& j, PlayerProps& p, std::string& reason) {
    return ReadText(j, "playerName", p.playerName, reason) && ReadInt(j, "playerHealth", p.playerHealth, reason) &&
           ReadInt(j, "playerDamage", p.playerDamage, reason) && ReadInt(j, "playerRange", p.playerRange, reason) &&
           ReadBool(j, "isLocked", p.isLocked, reason);
}

bool ReadPizza(const Json& j, PizzaProps& p, std::string& reason) {
    return ReadBool(j, "isLocked", p.isLocked, reason);
}

// Rebuilds `out` from an array of objects, one fresh record per element.
template <class T, class ReadOne>
bool ReadList(const Json& obj, const char* key, std::vector<T>& out, ReadOne readOne, std::string& reason) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) { reason = std::string("\"") + key + "\" is not a list"; return false; }
    std::vector<T> list;
    list.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!e.is_object()) { reason = where + " is not an object"; return false; }
        T record;
        if (!readOne(e, record, reason)) { reason = where + ": " + reason; return false; }
        list.push_back(std::move(record));
    }
    out = std::move(list);
    return true;
}

}  // namespace

Json SaveDataToJson(const SaveData& d) {
    Json j = Json::object();
    j["RemoveAds"] = d.RemoveAds;
    j["LevelsUnlocked"] = d.LevelsUnlocked;
    j["EventsUnlocked"] = d.EventsUnlocked;
    j["SelectedAvatar"] = d.SelectedAvatar;
    j["ProfileName"] = d.ProfileName;
    j["ProfileCreated"] = d.ProfileCreated;
    j["isSound"] = d.isSound;
    j["isMusic"] = d.isMusic;
    j["isVibration"] = d.isVibration;
    j["isRightControls"] = d.isRightControls;
    j["Coins"] = d.Coins;
    Json players = Json::array();
    for (const auto& p : d.players()) players.push_back(PlayerToJson(p));
    j["Players"] = std::move(players);
    Json pizzas = Json::array();
    for (const auto& p : d.pizzas()) pizzas.push_back(PizzaToJson(p));
    j["pizzaProps"] = std::move(pizzas);
    j["hashOfSaveData"] = d.hashOfSaveData;
    return j;
}

namespace {

// Writes the same text as SaveDataToJson(d).dump(2) with the replace handler,
// without building the tree: a save is on the player's tap, so it stays cheap.
class TextWriter {
public:
    explicit TextWriter(std::string& out) : out_(out) {}

    void Open(char bracket) { out_ += bracket; depth_++; first_ = true; }
    void Close(char bracket) {
        depth_--;
        if (!first_) { out_ += '\n'; Indent(); }  // an empty list stays "[]"
        out_ += bracket;
        first_ = false;
    }
    void Key(std::string_view key) {
        Next();
        out_ += '"';
        out_ += key;  // our own keys: plain ASCII
        out_ += "\": ";
    }
    void Element() { Next(); }
    void Value(bool b) { out_ += b ? "true" : "false"; }
    void Value(int v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Value(const std::string& s) {
        bool plain = true;
        for (unsigned char c : s)
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') { plain = false; break; }
        if (plain) {
            out_ += '"';
            out_ += s;
            out_ += '"';
            return;
        }
        // Escapes and UTF-8 checks exactly as the JSON library does them.
        out_ += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

private:
    void Next() {
        if (!first_) out_ += ',';
        out_ += '\n';
        Indent();
        first_ = false;
    }
    void Indent() { out_.append(size_t(depth_) * 2, ' '); }

    std::string& out_;
    int depth_ = 0;
    bool first_ = true;
};

void WritePlayer(TextWriter& w, const PlayerProps& p) {
    w.Open('{');
    w.Key("playerName"); w.Value(p.playerName);
    w.Key("playerHealth"); w.Value(p.playerHealth);
    w.Key("playerDamage"); w.Value(p.playerDamage);
    w.Key("playerRange"); w.Value(p.playerRange);
    w.Key("isLocked"); w.Value(p.isLocked);
    w.Close('}');
}

void WritePizza(TextWriter& w, const PizzaProps& p) {
    w.Open('{');
    w.Key("isLocked"); w.Value(p.isLocked);
    w.Close('}');
}

}  // namespace

std::string SaveDataToText(const SaveData& d) {
    std::string out;
    out.reserve(512 + 160 * d.players().size() + 40 * d.pizzas().size());
    TextWriter w(out);
    w.Open('{');
    w.Key("RemoveAds"); w.Value(d.RemoveAds);
    w.Key("LevelsUnlocked"); w.Value(d.LevelsUnlocked);
    w.Key("EventsUnlocked"); w.Value(d.EventsUnlocked);
    w.Key("SelectedAvatar"); w.Value(d.SelectedAvatar);
    w.Key("ProfileName"); w.Value(d.ProfileName);
    w.Key("ProfileCreated"); w.Value(d.ProfileCreated);
    w.Key("isSound"); w.Value(d.isSound);
    w.Key("isMusic"); w.Value(d.isMusic);
    w.Key("isVibration"); w.Value(d.isVibration);
    w.Key("isRightControls"); w.Value(d.isRightControls);
    w.Key("Coins"); w.Value(d.Coins);
    w.Key("Players");
    w.Open('[');
    for (const auto& p : d.players()) { w.Element(); WritePlayer(w, p); }
    w.Close(']');
    w.Key("pizzaProps");
    w.Open('[');
    for (const auto& p : d.pizzas()) { w.Element(); WritePizza(w, p); }
    w.Close(']');
    w.Key("hashOfSaveData"); w.Value(d.hashOfSaveData);
    w.Close('}');
    return out;
}

bool ReadSaveData(const Json& j, SaveData& d, std::string& reason) {
    if (!j.is_object()) { reason = "not a JSON object"; return false; }
    return ReadBool(j, "RemoveAds", d.RemoveAds, reason) && ReadInt(j, "LevelsUnlocked", d.LevelsUnlocked, reason) &&
           ReadInt(j, "EventsUnlocked", d.EventsUnlocked, reason) &&
           ReadInt(j, "SelectedAvatar", d.SelectedAvatar, reason) &&
           ReadText(j, "ProfileName", d.ProfileName, reason) &&
           ReadBool(j, "ProfileCreated", d.ProfileCreated, reason) && ReadBool(j, "isSound", d.isSound, reason) &&
           ReadBool(j, "isMusic", d.isMusic, reason) && ReadBool(j, "isVibration", d.isVibration, reason) &&
           ReadBool(j, "isRightControls", d.isRightControls, reason) && ReadInt(j, "Coins", d.Coins, reason) &&
           ReadList(j, "Players", d.Players, ReadPlayer, reason) &&
           ReadList(j, "pizzaProps", d.pizzaProps, ReadPizza, reason) &&
           ReadText(j, "hashOfSaveData", d.hashOfSaveData, reason);
}

}  // namespace pz
