/*
 * Parses JSON text into an ordered tree and reads whole numbers from it with range checks. The
 * parser feeds events to a builder that keeps a stack of open containers, each object with a hash
 * index of its keys, so large objects avoid a linear search per member. The finished tree reaches
 * the caller only on success.
 */
#include "platform/JsonRead.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace pz {

namespace {

using Members = std::vector<Json::object_t::value_type>;

// The ordered map is a vector underneath; appending to it directly skips the
// linear search for an existing key.
Members& MembersOf(Json& object) { return static_cast<Members&>(object.get_ref<Json::object_t&>()); }

// Builds the tree as the library's own builder does, but finds repeated keys
// through a hash index per open object.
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

    // A repeated key reuses its first place and takes the last value: {"a":1,"b":2,"a":3} ends as
    // a=3, b=2. The index copies `k` before the member list moves it away.
    bool key(Json::string_t& k) {
        Members& members = MembersOf(*open_.back().value);
        auto [at, fresh] = open_.back().index.try_emplace(k, members.size());
        if (fresh) members.emplace_back(std::move(k), nullptr);
        // Valid until the member list grows again; the value event that follows a key uses it
        // before the next key can append.
        slot_ = &members[at->second].second;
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
        // Points into the parent's storage. This holds because a parent gains no element while its
        // child is still open.
        Json* value;
        std::unordered_map<std::string, size_t> index;  // objects only
    };

    // Puts a value where the parse stands: as the root, at the end of the open array, or in the
    // slot chosen by the last key(). Returns its final address, so Open can push a container that
    // is filled in place.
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
        // Checked before the container is placed. Returning false stops the parser, and `error`
        // keeps this reason.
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
    // A local tree, so that `out` keeps its old content when parsing fails halfway.
    Json root;
    LinearBuilder builder(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // out of memory, or a library fault
        builder.error = e.what();
        ok = false;
    }
    if (!ok) {
        error = builder.error.empty() ? "not valid JSON" : builder.error;
        return false;
    }
    out = std::move(root);
    return true;
}

IntReading ReadInt32(const Json& v, int& out) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Must come before the signed test, which is true for unsigned values too; a huge one read as
    // signed would wrap. Thus 3000000000 is OutOfRange here.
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
    // A float with a whole value is accepted: 3.0 gives 3, while 2.5 is NotWhole. Both int limits
    // are exact as doubles, so the range test has no rounding at its edges.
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

// Does not look for an existing key: the caller must know that `key` is new, or the object holds
// it twice. Anything that is not an object is first replaced by an empty one.
void AppendMember(Json& object, std::string key, Json value) {
    if (!object.is_object()) object = Json::object();
    MembersOf(object).emplace_back(std::move(key), std::move(value));
}

}  // namespace pz
