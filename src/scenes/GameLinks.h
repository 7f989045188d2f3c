#pragma once

// Where the game's outward links go, in one place: the store that lists the
// game, the game's own package and its maker, and the privacy policy. The
// privacy and terms pages are placeholders of our studio until they are
// published; change them here only.
namespace pz::links {

inline constexpr const char* kStoreHost = "play.google.com";
inline constexpr const char* kPackageId = "com.pizzachefstudio.pizzachef";
inline constexpr const char* kDeveloperId = "Pizza Chef Studio";
inline constexpr const char* kPrivacyPolicyUrl = "https://pizzachef-studio.example/privacy-policy";
// The policy ships with the game (assets/privacy/privacy_policy.txt) and is
// shown as a scrolled text; a release with the page published may open
// kPrivacyPolicyUrl instead by setting this.
inline constexpr bool kPrivacyPolicyOnTheWeb = false;
inline constexpr const char* kTermsUrl = "https://pizzachef-studio.example/terms";

}  // namespace pz::links
