#include "platform/data/JsonRead.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <algorithm>
#include <functional>
#include <vector>

namespace pz {

namespace {

using Members = std::vector<Json::object_t::value_type>;

// The ordered map is a vector underneath; appending to it directly skips the
// linear search for an existing key.
Members& MembersOf(Json& object) { return static_cast<Members&>(object.get_ref<Json::object_t&>()); }

// Finds a key among an object's members: a plain scan while the object is
// small, then an open-addressing table of member positions. It holds no copy
// of the keys, so a big object costs one small slot per member.
class KeyIndex {
public:
    // The member's position, or members.size() when the key is new.
    size_t Find(const Members& members, const std::string& key) const {
        if (slots_.empty()) {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i].first == key) return i;
            return members.size();
        }
        for (size_t s = Hash(key) & mask(); slots_[s] != 0; s = (s + 1) & mask())
            if (members[slots_[s] - 1].first == key) return slots_[s] - 1;
        return members.size();
    }
    // Call after appending a member.
    void Added(const Members& members) {
        if (slots_.empty() && members.size() <= kScanned) return;
        if (members.size() * 2 > slots_.size()) {
            slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
            for (size_t i = 0; i < members.size(); ++i) Place(members, i);
        } else {
            Place(members, members.size() - 1);
        }
    }

private:
    static constexpr size_t kScanned = 8;
    static size_t Hash(const std::string& key) { return std::hash<std::string>{}(key); }
    size_t mask() const { return slots_.size() - 1; }
    void Place(const Members& members, size_t i) {
        size_t s = Hash(members[i].first) & mask();
        while (slots_[s] != 0) s = (s + 1) & mask();
        slots_[s] = uint32_t(i + 1);
    }
    std::vector<uint32_t> slots_;  // member position + 1; 0 is empty
};

// Builds the tree as the library's own builder does, but finds repeated keys
// through a KeyIndex per open object.
class LinearBuilder {
public:
    explicit LinearBuilder(Json& root) : root_(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(Json::number_integer_t v) { return Add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
    bool string(Json::string_t& v) { return Add(std::move(v)); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }

    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Open_& open = open_.back();
        Members& members = MembersOf(*open.value);
        size_t at = open.index.Find(members, k);
        if (at == members.size()) {
            members.emplace_back(std::move(k), nullptr);
            open.index.Added(members);
        }
        slot_ = &members[at].second;
        return true;
    }

    // The position only: the library's message quotes the text it read, and
    // a file's bytes have no place in a log line.
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
        error = "not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    std::string error;

private:
    struct Open_ {
        Json* value;
        KeyIndex index;  // objects only
    };

    Json* Place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.get_ref<Json::array_t&>().push_back(std::move(v));
            return &parent.get_ref<Json::array_t&>().back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool Add(Json&& v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Json&& v) {
        if (open_.size() >= kMaxJsonDepth) {
            error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        open_.push_back({Place(std::move(v)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Open_> open_;
    Json* slot_ = nullptr;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    Json root;
    LinearBuilder builder(root);
    // The builder answers every parse error itself, so nothing here throws:
    // the same reading in builds without exceptions.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.error.empty() ? "not valid JSON" : builder.error;
        return false;
    }
    out = std::move(root);
    return true;
}

IntReading ReadInt32(const Json& v, int& out) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > std::uint64_t(hi)) return IntReading::OutOfRange;
        out = int(v.get<std::uint64_t>());
        return IntReading::Ok;
    }
    if (v.is_number_integer()) {
        std::int64_t n = v.get<std::int64_t>();
        if (n < lo || n > hi) return IntReading::OutOfRange;
        out = int(n);
        return IntReading::Ok;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::trunc(d)) return IntReading::NotWhole;  // also NaN and infinities
        if (!(d >= double(lo) && d <= double(hi))) return IntReading::OutOfRange;
        out = int(d);
        return IntReading::Ok;
    }
    return IntReading::NotANumber;
}

const char* Describe(IntReading reading) {
    switch (reading) {
        case IntReading::Ok: return "";
        case IntReading::OutOfRange: return "is out of range";
        case IntReading::NotWhole:
        case IntReading::NotANumber: break;
    }
    return "is not a whole number";
}

void AppendMember(Json& object, std::string key, Json value) {
    if (!object.is_object()) object = Json::object();
    MembersOf(object).emplace_back(std::move(key), std::move(value));
}

}  // namespace pz
