#pragma once

namespace pz {
class Engine;

// "PromotionDemo": the promotion pieces on their own - the downloaded icon
// buttons (first two games of the list), a banner strip and a frame strip of
// packaged catalogues, each way out behind the grown-up gate.
void RegisterPromotionDemoScene(Engine& engine);
void BuildPromotionDemoScene();

}  // namespace pz
