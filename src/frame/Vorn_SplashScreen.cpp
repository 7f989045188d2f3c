#include "frame/Vorn_SplashScreen.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Camera.h"
#include "state/GameManager.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

void Vorn_SplashScreen::Start() {
    // A pause left over from an earlier scene ends here.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);

    Vorn_SaveLoad::LoadProgressOnce();

    if (Image* bar = splashProps.fillBar.get())
        bar->SetFillAmount(0);
    else
        Debug::LogWarning("Vorn_SplashScreen on '" + gameObject().name + "' has no fill bar");
    if (!(splashProps.waitTime > 0))
        Debug::LogWarning("Vorn_SplashScreen waitTime must be above 0; the bar is shown full");

    StartCoroutine(LoadAfterWait());
    loadNow = true;
    Screen::SetSleepTimeout(Screen::NeverSleep);
}

Routine Vorn_SplashScreen::LoadAfterWait() {
    co_await Wait::Seconds(splashProps.waitTime);
    SceneManager::LoadScene(kNextScene);
}

void Vorn_SplashScreen::Update() {
    if (!loadNow) return;
    Image* bar = splashProps.fillBar.get();
    if (!bar) return;
    // A wait time of 0 or less would divide by zero; such a bar is simply full.
    float step = splashProps.waitTime > 0 ? Time::deltaTime() / splashProps.waitTime : 1.0f;
    bar->SetFillAmount(bar->fillAmount() + step);
    if (bar->fillAmount() >= 1) loadNow = false;
}

}  // namespace pz
