#pragma once
#include <string>
#include <type_traits>

namespace pz {

// The member names of the driver's ease and loop enumerations (all three
// records share the members), as the tween facility reads them. A value
// outside the enumeration gives its number, which the facility reports.
std::string EaseNameOf(int value);
std::string LoopNameOf(int value);

template <class E> std::string EaseNameOf(E e) { return EaseNameOf(int(static_cast<std::underlying_type_t<E>>(e))); }
template <class E> std::string LoopNameOf(E e) { return LoopNameOf(int(static_cast<std::underlying_type_t<E>>(e))); }

}  // namespace pz
