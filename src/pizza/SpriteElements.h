#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// What the preparation steps show, hide and play. Some fields are held for
// the scene only (bowl, flour, Roller, intigator).
struct SpriteElements {
    Ref<GameObject> bowl;
    Ref<GameObject> flour;
    Ref<GameObject> flourLayer;
    Ref<GameObject> waterJug;
    Ref<GameObject> waterLayer;
    Ref<GameObject> oilBottle;
    Ref<GameObject> oilLayer;
    Ref<GameObject> sodaBottle;
    Ref<GameObject> sodaLayer;
    Ref<GameObject> Spoon;
    Ref<GameObject> layersMixing;
    Ref<GameObject> layersMixtured;
    Ref<GameObject> nextButton;
    Ref<GameObject> rollingPanel;
    Ref<GameObject> Roller;
    Ref<GameObject> Dough;
    Ref<GameObject> DoughLayer;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> mixingPanel;
    Ref<GameObject> NextScene;
    std::vector<Sprite> doughShape;  // one per pizza kind
    std::vector<Sprite> dye;         // one per pizza kind
    Ref<Image> FillBar;
    Ref<Image> dyeImage;
    Ref<Image> CutLayerImage;
    Ref<Image> intigator;
    Ref<AudioSource> flourSfx;
    Ref<AudioSource> waterSfx;
    Ref<AudioSource> oilSfx;
    Ref<AudioSource> sodaSfx;
    Ref<AudioSource> mixingSfx;
    Ref<AudioSource> taskSfx;
};

}  // namespace pz
