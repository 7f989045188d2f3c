/*
 * Plays a tap on a button in one world and the same frames without it in a second, then compares
 * the two. Each frame is turned into one text of scenes, objects, opened addresses and files, so
 * that comparing frames is comparing strings and the first differing line can be reported. Sounds
 * leave no trace in that text and are tallied separately. The worlds run one after the other and
 * are lined up by Time::frameCount().
 */
#include "support/ButtonEffect.h"

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/data/Files.h"
#include "platform/scene/Audio.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz::test {

namespace {

// Half a pixel is as close as an eye sees.
long Px(float v) { return std::lround(v * 2); }

// An inactive object still gets its own line, so hiding it shows as a difference, but its
// components and children are left out.
void Describe(const GameObject& go, std::ostream& out) {
    Vector3 p = go.position();
    out << PathOf(go) << (go.activeInHierarchy() ? " on " : " off ") << Px(p.x) << "," << Px(p.y) << " "
        << Px(go.localScale.x) << "," << Px(go.localScale.y) << "\n";
    if (!go.activeInHierarchy()) return;
    for (auto* g : go.GetComponents<Graphic>()) {
        // Colours are scaled by 100 before rounding, so 0.5 is written as 100 and one step stands
        // for 0.005.
        out << "  graphic " << g->enabled() << " " << Px(g->size.x) << "x" << Px(g->size.y) << " " << Px(g->color.r * 100)
            << "," << Px(g->color.g * 100) << "," << Px(g->color.b * 100) << "," << Px(g->color.a * 100) << "\n";
        if (auto* t = dynamic_cast<Text*>(g)) out << "  text " << t->text << "\n";
        if (auto* i = dynamic_cast<Image*>(g)) out << "  image " << i->sprite.name << " " << Px(i->fillAmount() * 100) << "\n";
    }
    for (auto* b : go.GetComponents<Button>()) out << "  button " << b->interactable << "\n";
    for (auto* s : go.GetComponents<SpriteRenderer>()) out << "  sprite " << s->enabled() << " " << s->sprite.name << "\n";
    for (auto& c : go.children()) Describe(*c, out);
}

// Sounds started since it began watching, counted at every frame's drawing:
// a tap that leaves the scene plays its sound on a source the scene change
// then frees.
class SoundTally {
public:
    explicit SoundTally(HeadlessWorld& w) : w_(w) {
        w_.engine.render = [this] { Count(); };
    }
    // The callback holds this tally's address, so it must go before the tally does. The world has
    // to outlive the tally and is therefore declared first.
    ~SoundTally() { w_.engine.render = nullptr; }
    unsigned started() {
        // Catches sounds started since the last drawing.
        Count();
        unsigned n = 0;
        for (auto& [token, serials] : seen_) n += serials;
        return n;
    }

private:
    void Count() {
        for (auto* s : w_.engine.FindObjectsOfType<AudioSource>(true)) {
            unsigned& kept = seen_[s->token()];  // the token outlives the source: no key is used twice
            kept = std::max(kept, s->playSerial() + s->oneShotSerial());
        }
    }
    HeadlessWorld& w_;
    std::map<std::shared_ptr<Object*>, unsigned> seen_;
};

void DescribeFiles(const std::string& folder, std::ostream& out) {
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string text, error;
        Files::ReadAllText(e.path().string(), text, error);
        out << "file " << e.path().filename().string() << "\n" << text << "\n";
    }
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    while (true) {
        bool ha = bool(std::getline(x, la)), hb = bool(std::getline(y, lb));
        if (!ha && !hb) return "";
        // The ha != hb test is needed because getline leaves the string untouched on a stream
        // already at its end. For "a\na" against "a", the second round finds "a" in both la and
        // lb, though only the first text still has a line.
        if (la != lb || ha != hb) return "without the tap: '" + (ha ? la : "") + "', with it: '" + (hb ? lb : "") + "'";
    }
}

}  // namespace

std::string WhatThePlayerSees(HeadlessWorld& w) {
    std::ostringstream out;
    Scene* active = w.engine.activeScene();
    out << "scene " << (active ? active->name : "none") << "\n";
    out << "time scale " << Time::timeScale() << "\n";
    for (Scene* s : w.engine.loadedScenes())
        for (auto& r : s->roots()) Describe(*r, out);
    const RecordingSystem& system = w.engine.recordingSystem();
    for (const std::string& url : system.openedUrls) out << "opened " << url << "\n";
    out << "quit " << system.quitCalls << "\n";
    DescribeFiles(w.engine.dataFolder(), out);
    return out.str();
}

ButtonEffect TapAndCompare(const WorldMaker& make, const std::string& path,
                           const std::function<void(HeadlessWorld&)>& beforeTap, double afterSeconds) {
    ButtonEffect effect;
    std::vector<std::string> tapped;  // frame by frame from the tap on: an effect may pass
    unsigned tappedSounds = 0;
    long long to = 0;
    {
        auto w = make();
        SoundTally sounds(*w);
        w->StepSeconds(kSettleSeconds);
        if (beforeTap) beforeTap(*w);
        GameObject* go = ResolvePath(w->engine, path);
        Button* button = go ? go->GetComponent<Button>() : nullptr;
        if (!button) return effect;
        effect.found = true;
        // Asked before the click, which may move, hide or remove the object.
        effect.onTop = OnTop(*w, *go);
        w->Click(path);
        tapped.push_back(WhatThePlayerSees(*w));
        for (long long n = std::llround(afterSeconds / HeadlessWorld::kFrame); n > 0; --n) {
            w->Step();
            tapped.push_back(WhatThePlayerSees(*w));
        }
        tappedSounds = sounds.started();
        to = Time::frameCount();
    }
    // The same frames without the tap.
    auto w = make();
    SoundTally sounds(*w);
    // Counted back from the last shot, so the frames Click itself took need not be known. With 91
    // shots ending at frame 200, the first belongs to frame 200 - 91 + 1 = 110.
    const long long firstShot = to - static_cast<long long>(tapped.size()) + 1;  // the frame the tap ended in
    w->StepSeconds(kSettleSeconds);
    if (beforeTap) beforeTap(*w);
    while (Time::frameCount() < firstShot) w->Step();
    for (std::size_t frame = 0; frame < tapped.size(); ++frame) {
        if (frame > 0) w->Step();
        std::string idle = WhatThePlayerSees(*w);
        // Only the first difference is kept, but the loop runs on so that the sound tally covers
        // the same frames as in the first world.
        if (!effect.changed && idle != tapped[frame]) {
            effect.changed = true;
            effect.seen = FirstDifference(idle, tapped[frame]);
        }
    }
    // Sounds that start in both worlds cancel out: 2 against 1 means the tap added one.
    effect.sound = tappedSounds > sounds.started();
    return effect;
}

bool OnTop(HeadlessWorld& w, const GameObject& go) {
    // The hit may be a label or picture inside the button, so the search goes up from it to the
    // button it belongs to.
    Graphic* top = w.engine.GraphicAt(ScreenPointOf(go));
    return top && top->gameObject().GetComponentInParent<Button>() == go.GetComponent<Button>();
}

}  // namespace pz::test
