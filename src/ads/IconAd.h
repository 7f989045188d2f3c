#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/UI.h"

namespace pz {

// An icon button that promotes one game of the downloaded list. It decides
// when it is enabled: an entry whose icon arrives later shows once the icon
// is enabled again.
class IconAd : public Component {
public:
    Ref<GameObject> adIcon;  // the container, shown or hidden as a whole
    Ref<Image> iconImage;
    Ref<Button> iconBtn;     // its click runs OpenLink() (wired with the scene)
    int iconIndex = 0;       // into GamesInfo::Instance().gamesData
    std::string appLink;     // the link of the game shown

    void OnEnable() override;
    // Opens the game's page; only http and https addresses leave the game.
    void OpenLink();
    void HandleIcon(bool isTrue);

private:
    void ManageIconAd();
};

}  // namespace pz
