#include "scenes/SplashScreenScene.h"

#include "frame/Vorn_SplashScreen.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"

namespace pz {

using namespace parts;

// splash_background.svg keeps the middle (x 300-980) and the bottom middle
// (x 270-1010, y 590-720) clear for the logo, the title and the bar.
void BuildSplashScreenScene() {
    MainCamera();

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/splash_background", Screen::size, {0, 0});
    // Logo, title and bar sit high enough that a banner ad along the bottom
    // (90 px) never covers the bar.
    Image* logo = MakeImage("Logo", canvas, "art/splash_logo", {420, 420}, ScreenPoint(640, 236));
    Text* title = MakeText("Title", canvas, "Pizza Chef", 64, {680, 72}, ScreenPoint(640, 496), kDarkText, true);
    // The pizza pops in and turns slowly while the bar fills.
    motion::AddPopIn(canvas, {&logo->gameObject(), &title->gameObject()});
    motion::AddSpin(&logo->gameObject(), 12);

    // The fill sits 6 px inside the trough.
    Image* back = MakeImage("BarBack", canvas, "art/bar_back", {720, 64}, ScreenPoint(640, 574));
    Image* fill = MakeImage("BarFill", &back->gameObject(), "art/bar_fill", {708, 52},
                            PictureOffset({720, 64}, 6 + 354, 6 + 26));
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0);

    auto* splash = GameObject::Create("SplashScreen")->AddComponent<Vorn_SplashScreen>();
    splash->splashProps.fillBar = fill;
    splash->splashProps.waitTime = 3;
}

}  // namespace pz
