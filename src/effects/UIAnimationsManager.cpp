#include "effects/UIAnimationsManager.h"

#include <iterator>

#include "platform/core/Time.h"
#include "platform/scene/Ease.h"
#include "platform/scene/Tween.h"
#include "platform/scene/UI.h"

namespace pz {

const char* ToString(UIAnimationsManager::ScaleType type) {
    // The facility's eases in the order of ScaleType (which has no spring).
    constexpr EaseType kScaleEases[] = {EaseType::linear,        EaseType::easeOutBack,    EaseType::easeInBack,
                                        EaseType::easeInBounce,  EaseType::easeOutBounce,  EaseType::easeOutElastic,
                                        EaseType::easeInElastic};
    int i = int(type);
    return EaseName(i >= 0 && i < int(std::size(kScaleEases)) ? kScaleEases[i] : EaseType::linear);
}

void UIAnimationsManager::OnEnable() {
    // Missing entries count: the loop length follows the list as authored.
    loopDelay = initialDelay + (nextScaleDelay + scaleTime) * float(scaleAbleItems.size());
    AnimEffect();
}

void UIAnimationsManager::AnimEffect() {
    for (const Ref<GameObject>& entry : scaleAbleItems) {
        GameObject* item = entry.get();
        if (!item) continue;
        // Every motion on it: a spin runs beside the scaling.
        Tween::RemoveAll(*item);
        item->localScale = fromTo ? scaleFrom : Vector3::zero();
        if (alphaChange)
            if (auto* image = item->GetComponent<Image>()) image->color = Color(0, 0, 0, 0);
        item->SetActive(false);
    }
    // The sequence runs at once up to its first wait, before the hiding below.
    if (!scaleAbleItems.empty()) StartCoroutine(AppearSequence());
    for (const Ref<GameObject>& entry : nonScaleAbleItems)
        if (GameObject* item = entry.get()) item->SetActive(false);
}

Routine UIAnimationsManager::AppearSequence() {
    if (isInitialDelay) co_await WaitFor(initialDelay);
    for (size_t i = 0; i < scaleAbleItems.size(); ++i) {
        GameObject* item = scaleAbleItems[i].get();
        if (!item) continue;  // no pause for a missing entry
        item->SetActive(true);
        Vector3 target = fromTo ? scaleTo : Vector3::one();
        Tween::ScaleTo(item, TweenArgs{{xAxis, target.x},
                                       {yAxis, target.y},
                                       {zAxis, target.z},
                                       {timeHash, scaleTime},
                                       {ignoreTimeScale, ignoreTime},
                                       {easeType, ToString(scaleType)}});
        if (animationType != AnimationType::firstAnimType) {
            const std::string& axis = animationType == AnimationType::secondAnimType  ? xAxis
                                      : animationType == AnimationType::thirdAnimType ? yAxis
                                                                                       : zAxis;
            // No real-time switch: the spin follows game time.
            Tween::RotateTo(item, TweenArgs{{axis, noOfRotations}, {timeHash, scaleTime}, {easeType, EaseType::linear}});
        }
        if (alphaChange) StartCoroutine(FadeIn(item));
        co_await WaitFor(nextScaleDelay);
    }
    for (const Ref<GameObject>& entry : nonScaleAbleItems)
        if (GameObject* item = entry.get()) item->SetActive(true);
}

Routine UIAnimationsManager::FadeIn(Ref<GameObject> item) {
    const float steps = appearTime * 60;
    const float delta = 1 / steps;
    const float stepTime = appearTime / 60;
    if (!(steps > 0)) {
        // No fade time: show the item at once rather than leave it transparent for good.
        if (item)
            if (auto* image = item->GetComponent<Image>()) image->color = Color::white();
        co_return;
    }
    for (float k = 0; k < steps; ++k) {
        co_await WaitFor(stepTime);
        if (!item) co_return;
        if (auto* image = item->GetComponent<Image>())
            image->color = Color(1, 1, 1, Clamp01(image->color.a + delta));
    }
}

void UIAnimationsManager::Update() {
    if (reFresh) {
        reFresh = false;
        AnimEffect();
    }
    if (inLoop) {
        timeCount += Time::deltaTime();
        if (timeCount >= loopDelay) {
            timeCount = 0;
            reFresh = !reFresh;
        }
    }
}

}  // namespace pz
