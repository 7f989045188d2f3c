#include "state/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/data/JsonRead.h"
#include "state/SaveMembers.h"

namespace pz {

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// std::visit through a switch, so the per-member calls inline (a save walks
// a few hundred members on the player's tap).
template <class Variant, class F, size_t I = 0>
decltype(auto) VisitField(const Variant& v, F&& f) {
    if constexpr (I + 1 < std::variant_size_v<Variant>) {
        if (v.index() != I) return VisitField<Variant, F, I + 1>(v, std::forward<F>(f));
    }
    return f(*std::get_if<I>(&v));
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
    IntReading r = ReadInt32(*it, out);
    if (r != IntReading::Ok) { reason = std::string("\"") + key + "\" " + Describe(r); return false; }
    return true;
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

template <class Record>
bool ReadRecord(const Json& obj, Record& into, std::string& reason);

// Rebuilds `out` from an array of objects, one fresh record per element.
template <class T>
bool ReadList(const Json& obj, const char* key, std::vector<T>& out, std::string& reason) {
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
        if (!ReadRecord(e, record, reason)) { reason = where + ": " + reason; return false; }
        list.push_back(std::move(record));
    }
    out = std::move(list);
    return true;
}

template <class Record>
bool ReadRecord(const Json& obj, Record& into, std::string& reason) {
    for (const auto& m : MembersOf<Record>()) {
        std::string key(m.key);
        bool ok = VisitField(m.field, Overload{
            [&](bool Record::*f) { return ReadBool(obj, key.c_str(), into.*f, reason); },
            [&](int Record::*f) { return ReadInt(obj, key.c_str(), into.*f, reason); },
            [&](std::string Record::*f) { return ReadText(obj, key.c_str(), into.*f, reason); },
            [&](auto Record::*f) { return ReadList(obj, key.c_str(), into.*f, reason); },
        });
        if (!ok) return false;
    }
    return true;
}

template <class Record>
Json RecordToJson(const Record& r) {
    Json j = Json::object();
    for (const auto& m : MembersOf<Record>()) {
        Json& slot = j[std::string(m.key)];
        VisitField(m.field, Overload{
            [&](auto Record::*f) -> void {
                using T = std::decay_t<decltype(r.*f)>;
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
                    slot = r.*f;
                } else {
                    slot = Json::array();
                    for (const auto& e : r.*f) slot.push_back(RecordToJson(e));
                }
            },
        });
    }
    return j;
}

// Writes the same text as SaveDataToJson(d).dump(2) with the replace handler,
// without building the tree: a save is on the player's tap, so it stays cheap.
// Compact, it writes SaveDataToJson(d).dump(-1) instead: the same file with no
// spaces or line breaks.
class TextWriter {
public:
    TextWriter(std::string& out, bool compact) : out_(out), compact_(compact) {}

    void Open(char bracket) { out_ += bracket; depth_++; first_ = true; }
    void Close(char bracket) {
        depth_--;
        if (!first_ && !compact_) { out_ += '\n'; Indent(); }  // an empty list stays "[]"
        out_ += bracket;
        first_ = false;
    }
    // One append per key: a save is mostly keys and indents.
    void Key(std::string_view key) {
        if (compact_) {
            if (!first_) out_ += ',';
            out_ += '"';
            out_ += key;
            out_ += "\":";
            first_ = false;
            return;
        }
        char buf[128];
        size_t indent = size_t(depth_) * 2, n = 0;
        if (indent + key.size() + 6 > sizeof buf) {  // never for our own keys
            Next();
            out_ += '"';
            out_ += key;
            out_ += "\": ";
            return;
        }
        if (!first_) buf[n++] = ',';
        buf[n++] = '\n';
        std::memset(buf + n, ' ', indent);
        n += indent;
        buf[n++] = '"';
        std::memcpy(buf + n, key.data(), key.size());  // our own keys: plain ASCII
        n += key.size();
        std::memcpy(buf + n, "\": ", 3);
        n += 3;
        out_.append(buf, n);
        first_ = false;
    }
    void Element() { Next(); }
    void Value(bool b) { b ? out_.append("true", 4) : out_.append("false", 5); }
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
            out_.reserve(out_.size() + s.size() + 2);
            out_ += '"';
            out_.append(s);
            out_ += '"';
            return;
        }
        // Escapes and UTF-8 checks exactly as the JSON library does them.
        out_ += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

private:
    void Next() {
        if (!first_) out_ += ',';
        first_ = false;
        if (compact_) return;
        out_ += '\n';
        Indent();
        first_ = false;
    }
    void Indent() { out_.append(size_t(depth_) * 2, ' '); }

    std::string& out_;
    bool compact_;
    int depth_ = 0;
    bool first_ = true;
};

// The snapshot's stand-ins for the members the digest leaves out.
const SaveData& Defaults() {
    static const SaveData defaults;
    return defaults;
}

template <class Record>
void WriteRecord(TextWriter& w, const Record& r, SaveTextForm form) {
    w.Open('{');
    for (const auto& m : MembersOf<Record>()) {
        w.Key(m.key);
        VisitField(m.field, [&](auto Record::*f) {
            const auto& value = [&]() -> const auto& {
                if constexpr (std::is_same_v<Record, SaveData>)
                    if (form == SaveTextForm::Digest && !m.inDigest) return Defaults().*f;
                return r.*f;
            }();
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
                w.Value(value);
            } else {
                w.Open('[');
                for (const auto& e : value) { w.Element(); WriteRecord(w, e, form); }
                w.Close(']');
            }
        });
    }
    w.Close('}');
}

}  // namespace

Json SaveDataToJson(const SaveData& d) { return RecordToJson(d); }

std::string SaveDataToText(const SaveData& d, SaveTextForm form) {
    std::string out;
    out.reserve(512 + 160 * d.Players.size() + 40 * d.pizzaProps.size());
    TextWriter w(out, form == SaveTextForm::Compact);
    WriteRecord(w, d, form);
    return out;
}

namespace {

// What one list entry adds to the compact text, its comma included.
template <class Record>
std::vector<size_t> EntrySizes(const std::vector<Record>& list) {
    std::vector<size_t> sizes;
    sizes.reserve(list.size());
    std::string text;
    for (const Record& r : list) {
        text.clear();
        TextWriter w(text, true);
        WriteRecord(w, r, SaveTextForm::Compact);
        sizes.push_back(text.size() + 1);
    }
    return sizes;
}

size_t TrimWritten(SaveData& d, size_t maxBytes) {
    size_t size = SaveDataToText(d, SaveTextForm::Compact).size();
    if (size <= maxBytes) return 0;
    std::vector<size_t> players = EntrySizes(d.Players), pizzas = EntrySizes(d.pizzaProps);
    size_t dropped = 0;
    while (size > maxBytes && (!players.empty() || !pizzas.empty())) {
        auto& sizes = players.size() >= pizzas.size() ? players : pizzas;
        size -= std::min(size, sizes.back());
        sizes.pop_back();
        dropped++;
    }
    d.Players.resize(players.size());
    d.pizzaProps.resize(pizzas.size());
    // The sizes above count a comma for every entry; check the real text.
    while (SaveDataToText(d, SaveTextForm::Compact).size() > maxBytes && (!d.Players.empty() || !d.pizzaProps.empty())) {
        if (d.Players.size() >= d.pizzaProps.size()) d.Players.pop_back();
        else d.pizzaProps.pop_back();
        dropped++;
    }
    return dropped;
}

}  // namespace

size_t TrimToFit(SaveData& d, size_t maxBytes) {
    // Measured as it will be written: with a whole digest, whatever was read.
    std::string digest = std::move(d.hashOfSaveData);
    d.hashOfSaveData.assign(64, '0');
    size_t dropped = TrimWritten(d, maxBytes);
    d.hashOfSaveData = std::move(digest);
    return dropped;
}

bool ReadSaveData(const Json& j, SaveData& d, std::string& reason) {
    if (!j.is_object()) { reason = "not a JSON object"; return false; }
    return ReadRecord(j, d, reason);
}

}  // namespace pz
