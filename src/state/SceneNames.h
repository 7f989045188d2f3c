#pragma once

// The scenes of the game by name, written once. The game frame's scenes are
// named by their Scenes values (state/Scenes.h); these are the rest.
namespace pz::scene_names {

// Boot.
inline constexpr const char* kConsent = "Consent";
inline constexpr const char* kSplashScreen = "SplashScreen";
// The pizza chain, in playing order.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kSelection = "Selection";
inline constexpr const char* kProductSelection = "ProductSelection";
inline constexpr const char* kPrepation = "Prepation";
inline constexpr const char* kCooking = "Cooking";
inline constexpr const char* kMeetLayers = "MeetLayers";
// Scenes that show one part of the game on its own.
inline constexpr const char* kMotionDemo = "MotionDemo";
inline constexpr const char* kPromotionDemo = "PromotionDemo";

}  // namespace pz::scene_names
