#pragma once

namespace pz {
class Scene;

// The addresses the consent dialog opens. Placeholders of our studio until
// the pages are published; change them here only.
inline constexpr const char* kPrivacyPolicyUrl = "https://pizzachef-studio.example/privacy-policy";
inline constexpr const char* kTermsUrl = "https://pizzachef-studio.example/terms";

// The first scene: the consent dialog, and the music that plays on from here.
void BuildConsentScene();

}  // namespace pz
