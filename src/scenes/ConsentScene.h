#pragma once
#include "scenes/GameLinks.h"

namespace pz {
class Scene;

// The addresses the consent dialog opens (scenes/GameLinks.h keeps them).
inline constexpr const char* kPrivacyPolicyUrl = links::kPrivacyPolicyUrl;
inline constexpr const char* kTermsUrl = links::kTermsUrl;

// The first scene: the consent dialog, and the music that plays on from here.
void BuildConsentScene();

}  // namespace pz
