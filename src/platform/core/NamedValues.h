#pragma once
#include <cctype>
#include <cstddef>
#include <string_view>

namespace pz {

// One member of an enumeration with the name settings files and tweens use.
template <class E>
struct Named {
    E value;
    const char* name;
};

// Whether two names have the same letters, whatever their case.
inline bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// The name of `value` in `table`, or `fallback` for a value the table lacks.
template <class E, size_t N>
constexpr const char* NameIn(const Named<E> (&table)[N], E value, const char* fallback) {
    for (const auto& n : table)
        if (n.value == value) return n.name;
    return fallback;
}

// Finds `name` in `table`; false (and `out` untouched) for a name it lacks.
enum class LetterCase { exact, ignored };
template <class E, size_t N>
bool ValueIn(const Named<E> (&table)[N], std::string_view name, E& out, LetterCase letters = LetterCase::exact) {
    for (const auto& n : table)
        if (letters == LetterCase::exact ? name == n.name : SameLetters(name, n.name)) {
            out = n.value;
            return true;
        }
    return false;
}

}  // namespace pz
