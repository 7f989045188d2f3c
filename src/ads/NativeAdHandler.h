#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// The slot of a native ad. No native ad is ever loaded in this game, so it
// only keeps its panel hidden; the part slots are there for the layout.
class NativeAdHandler : public Component {
public:
    Ref<GameObject> adNativePanel;
    Ref<Image> adIcon, adChoices, adBodyImage;
    Ref<Text> adHeadline, adBody, adCallToAction, adAdvertiser;
    std::string headline, cta, advertiser, bodyText;
    Texture iconTexture, adChoicesTexture, bodyTexture;
    bool onButton = false;

    void OnEnable() override { HideNativeAd(); }
    void HideNativeAd() {
        if (adNativePanel) adNativePanel->SetActive(false);
    }
    void ShowNativeAd() {}
};

}  // namespace pz
