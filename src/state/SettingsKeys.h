#pragma once

// The settings store's keys, written once: the component that writes one and
// those that read it stand in different folders.
namespace pz::settings_keys {

// The consent dialog's answer: absent or 0 = not accepted yet, 1 = accepted.
// The ad manager asks for personalised ads only once it is 1.
inline constexpr const char* kIsFirstTime = "IsFirstTime";
// The kitchen's pointing hand: 1 on (the default when never set), 0 off.
inline constexpr const char* kHintHand = "HintHand";
// Every prize claimed from the timed rewards, counted.
inline constexpr const char* kReward = "MY_REWARD_KEY";

}  // namespace pz::settings_keys
