#pragma once
#include <functional>
#include <string>

namespace pz::parts {

// Every purchase and unlock offer the same way: the grown-up gate first
// (`what` is its line, "Buy: no more ads"), then `act`, then a notice with
// `picture` and `doneLine` saying what it did.
void AskGrownUpToBuy(const std::string& what, const std::string& picture, const std::string& doneLine,
                     std::function<void()> act);
// The notice alone: "DoneNotice" over the scene for a moment.
void ShowDoneNotice(const std::string& picture, const std::string& line);

}  // namespace pz::parts
