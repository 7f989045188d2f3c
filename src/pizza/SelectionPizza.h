#pragma once
#include <cstdint>
#include <vector>

#include "pizza/ItemInfo.h"
#include "platform/ads/AdEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

class MyAdsManager;

// The pizza kind choice ("Selection"): an open kind is chosen and previewed,
// a coin kind is bought, a video kind asks for a rewarded video. Every
// completed video adds 1000 coins; one watched for a video kind also unlocks
// that kind. The locks live in SaveData.pizzaProps.
class SelectionPizza : public Component {
public:
    enum class RewardType : int32_t { none = 0, Coins = 1, SelectionItem = 2 };
    static constexpr int32_t kVideoCoins = 1000;

    // The live controller of the current scene, or none.
    static SelectionPizza* Instance();

    Ref<AudioSource> purchaseSFX;    // optional
    Ref<AudioSource> itemSelectSFX;  // optional
    Ref<AudioSource> taskSFX;        // optional
    Ref<Image> fillBar;
    Ref<Image> pizzaImage;
    Ref<GameObject> nextButton;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> notEnoughPanel;
    Ref<GameObject> noVideoPanel;
    Ref<Text> totalCoins;
    std::vector<Ref<ItemInfo>> itemInfo;  // index = pizza kind
    std::vector<Sprite> pizzaArray;       // preview per kind
    Ref<ParticleSystem> taskParticles;    // optional
    // Buying asks first, the same way for coins and for a video: the kind's
    // picture with its price (coin tag) or the video badge, then Buy or close.
    // Without a panel a locked kind is bought at the tap.
    Ref<GameObject> buyPanel;       // optional
    Ref<Image> buyPicture;          // the kind to buy
    Ref<GameObject> buyCoinTag;     // shown for a coin price
    Ref<Text> buyPrice;
    Ref<GameObject> buyVideoBadge;  // shown for a video
    Ref<Text> buyTitle;             // optional: "Buy this pizza?", or "Get this pizza?" for a video
    Ref<Text> buyWord;              // optional: the button's "Buy", or "Watch" for a video
    // Said, with a picture, when a video was closed before its end.
    Ref<GameObject> watchToEndPanel;  // optional
    float watchToEndSeconds = 3;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void GetRewardedCoins();
    void Next();
    void SelectItem(int32_t index);
    void OnRewardedVideoComplete();
    void ConfirmBuy();  // the panel's Buy
    void OnRewardedVideoClosedEarly();

    int32_t selected() const { return selectedIndex; }
    RewardType pendingReward() const { return rewardType; }

private:
    void SetInitialProps();
    void GetItemsInfo();
    void CheckVideoStatus();
    void ShowCoins();
    void UnlockWatchedKind();
    void BuyLocked(int32_t index, ItemInfo& info);
    void AskToBuy(int32_t index, ItemInfo& info);
    ItemInfo* KindAt(int32_t index, const char* what);

    int32_t selectedIndex = 0;
    RewardType rewardType = RewardType::none;
    Ref<MyAdsManager> rewardSource_;
    AdEvent<>::Token rewardToken_ = 0, closedEarlyToken_ = 0;
    int32_t askedIndex_ = -1;
};

}  // namespace pz
