/*
 * Plays a level of tappable targets in waves. Start checks the settings and launches Play, which
 * spawns a wave, waits until live_ is empty and then counts an objective. Update animates the
 * entries of live_, while Catch counts a tap and destroys the target, which Play notices in its
 * wait. GameManager's showStats is the shared end flag: Play and Catch stop once it is set, and
 * Play sets it itself on a win.
 */
#include "frame/TapTargetsLevel.h"

#include <algorithm>
#include <cmath>

#include "frame/Vorn_GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "state/GameManager.h"

namespace pz {

void TapTargetsLevel::Start() {
    if (Text* label = waveLabel.get()) label->text = "Wave 1 of " + std::to_string(waves);
    if (spots.empty() || targetsPerWave < 1 || waves < 1) {
        Debug::LogWarning("TapTargetsLevel on '" + gameObject().name +
                          "' has no spots, waves or targets; the level cannot be played");
        return;
    }
    if (size_t(targetsPerWave) > spots.size()) {
        Debug::LogWarning("TapTargetsLevel on '" + gameObject().name + "': " + std::to_string(targetsPerWave) +
                          " targets a wave but " + std::to_string(spots.size()) + " spots; using " +
                          std::to_string(spots.size()));
        // SpawnWave takes one entry of the shuffled spots per target, so a larger number would
        // read past the end of that list.
        targetsPerWave = int32_t(spots.size());
    }
    StartCoroutine(Play());
}

Routine TapTargetsLevel::Play() {
    co_await Wait::Seconds(firstDelay);
    GameManager& run = GameManager::Instance();
    for (wave_ = 1; wave_ <= waves; ++wave_) {
        if (run.showStats) co_return;
        SpawnWave();
        co_await Wait::Until([this, &run] {
            // A target pending destruction already counts as caught, so the wave need not wait for
            // its removal.
            std::erase_if(live_, [](const Live& t) { return !t.target || t.target->destroyPending(); });
            return live_.empty() || run.showStats;
        });
        // The wait also ends when the level does, and an unfinished wave must not earn an
        // objective.
        if (run.showStats) co_return;
        run.objectivesAchieved += 1;
        if (wave_ < waves) co_await Wait::Seconds(waveGap);
    }
    // The loop leaves wave_ one above waves; this brings wave() back into range.
    wave_ = waves;
    // The level ended here, not by the clock's running out.
    run.showStats = true;
    if (auto* controller = FindObjectOfType<Vorn_GameController>())
        controller->LevelComplete();
    else
        Debug::LogWarning("TapTargetsLevel: no Vorn_GameController to tell of the win");
}

void TapTargetsLevel::SpawnWave() {
    if (Text* label = waveLabel.get())
        label->text = "Wave " + std::to_string(wave_) + " of " + std::to_string(waves);
    // Distinct spots, drawn from the seeded source so a run can be repeated.
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Shuffles from the back: with 4 spots it settles slots 3, 2 and 1. Taking entries from the
    // front then never repeats a spot within a wave.
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(Random::Range(0, int(i)))]);
    for (int32_t k = 0; k < targetsPerWave; ++k) {
        GameObject* target = GameObject::Create("Target", &gameObject());
        target->localPosition = spots[order[size_t(k)]];
        auto* img = target->AddComponent<Image>();
        // spawned_ runs on across waves: with 2 sprites and 3 targets a wave, the first wave shows
        // 0, 1, 0 and the second starts at 1.
        if (!targetSprites.empty()) img->sprite = targetSprites[size_t(spawned_) % targetSprites.size()];
        img->size = targetSize;
        img->preserveAspect = true;
        auto* button = target->AddComponent<Button>();
        Ref<GameObject> self(target);
        button->AddListener([this, self] { if (self) Catch(self.get()); });
        target->localScale = {0.2f, 0.2f, 1};
        live_.push_back({target, target->localPosition, Time::time()});
        ++spawned_;
    }
}

void TapTargetsLevel::Update() {
    constexpr double kGrow = 0.3;
    for (size_t i = 0; i < live_.size(); ++i) {
        GameObject* t = live_[i].target.get();
        if (!t) continue;
        double age = Time::time() - live_[i].bornAt;
        // Up to 1.12 and back to 1: a pop a child notices.
        float k = age >= kGrow ? 1.0f : float(age / kGrow);
        // Both branches meet at 1.12 when k is 0.7, so the size does not jump. At k 0.35 the scale
        // is 0.2 + 0.92 * 0.5 = 0.66.
        float scale = k < 0.7f ? 0.2f + (1.12f - 0.2f) * (k / 0.7f) : 1.12f - 0.12f * ((k - 0.7f) / 0.3f);
        t->localScale = {scale, scale, 1};
        // The index shifts the phase, so neighbours bob out of step. The offset is added to the
        // stored spot, not the current position, so it cannot build up.
        float bob = 6.0f * float(std::sin(age * 3.0 + double(i)));
        t->localPosition = live_[i].spot + Vector3{0, bob, 0};
    }
}

void TapTargetsLevel::Catch(GameObject* target) {
    // A second tap before the destruction takes effect would otherwise count the same target
    // twice.
    if (target->destroyPending() || GameManager::Instance().showStats) return;
    GameManager::Instance().totalKills += 1;
    if (AudioSource* s = tapSound.get(); s && s->isActiveAndEnabled()) s->PlayOneShot(AudioClip{"sounds/pop"});
    pz::Destroy(target);
}

}  // namespace pz
