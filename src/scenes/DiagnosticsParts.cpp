/*
 * Puts a frame-rate counter on a canvas that outlives scene loads and sets it from an optional
 * JSON file. PlaceFramerateCounter leaves if a counter exists and puts itself off while no scene
 * is active; past both checks it takes visibility and key from ReadSettings and builds the
 * widgets. From then on CounterBacking matches the pale picture to the label, hiding it while the
 * text is empty.
 */
#include "scenes/DiagnosticsParts.h"

#include "diagnostics/EasyFramerateCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/scene/KeyNames.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

namespace {

struct CounterSettings {
    bool show = false;
    std::string key = "f3";
};

CounterSettings ReadSettings() {
    // Starts out as the defaults, so an early return means hidden and F3. One bad value leaves the
    // other setting still read.
    CounterSettings s;
    std::string path = Files::Join(Engine::Current().assetsFolder, "diagnostics/diagnostics.json");
    std::string text, error;
    if (!Files::Exists(path)) return s;
    if (!Files::ReadAllText(path, text, error, 16384)) {
        Debug::LogWarning("Diagnostics settings " + path + " could not be read; the counter stays hidden");
        return s;
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception,
    // and the object test below catches it.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Debug::LogWarning("Diagnostics settings " + path + " is not a JSON object; the counter stays hidden");
        return s;
    }
    if (auto it = j.find("showFramerateCounter"); it != j.end()) {
        if (it->is_boolean()) s.show = it->get<bool>();
        else Debug::LogWarning("Diagnostics settings: 'showFramerateCounter' is not true or false; the counter stays hidden");
    }
    if (auto it = j.find("toggleKey"); it != j.end()) {
        if (it->is_string() && IsKeyName(it->get<std::string>())) s.key = it->get<std::string>();
        else Debug::LogWarning("Diagnostics settings: 'toggleKey' is not a key name; F3 it is");
    }
    return s;
}

// The backing shows only while the counter has something to say.
class CounterBacking : public Component {
public:
    Ref<Text> label;
    Ref<Image> backing;
    void LateUpdate() override {
        if (backing && label) backing->SetEnabled(!label->text.empty());
    }
};

}  // namespace

void PlaceFramerateCounter() {
    Engine& engine = Engine::Current();
    if (engine.FindObjectOfType<EasyFramerateCounter>(true)) return;
    if (!engine.activeScene()) {
        // Posts itself again for as long as no scene is active.
        engine.handOver()->Post([] { PlaceFramerateCounter(); });
        return;
    }
    CounterSettings settings = ReadSettings();
    GameObject* root = GameObject::Create("FramerateCounter");
    root->AddComponent<Canvas>()->sortingOrder = 2000;
    DontDestroyOnLoad(root);
    // Centred at 474, 174, so the 900 by 300 picture starts 24 from the left and top edges.
    Image* backing = MakeImage("Backing", root, "art/ui_white", {900, 300}, ScreenPoint(24 + 450, 24 + 150));
    backing->color = Hex("#fff6e5");
    backing->color.a = 0.85f;
    Text* label = MakeText("Label", root, "", 24, {870, 290}, ScreenPoint(24 + 450, 24 + 150), kDarkText, true);
    label->alignment = Text::Align::Left;
    auto* counter = root->AddComponent<EasyFramerateCounter>();
    counter->FramerateCounterText = label;
    counter->visible = settings.show;
    counter->keyCode = settings.key;
    auto* b = root->AddComponent<CounterBacking>();
    b->label = label;
    b->backing = backing;
    backing->SetEnabled(settings.show);
}

}  // namespace pz::parts
