/*
 * Gathers the scene objects, sprites and sounds of the cooking steps in one plain struct without
 * methods, so what shows when is up to the code that holds it.
 */
#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

// What the cooking steps show, hide and play.
struct SpritesElements {
    Ref<GameObject> stoveButton;
    Ref<GameObject> stoveFire;
    Ref<GameObject> rotatedButtion;
    Ref<GameObject> oilBottle;
    Ref<GameObject> oilLayer;
    Ref<GameObject> onionBowl;
    Ref<GameObject> onionLayer;
    Ref<GameObject> tomatoBowl;
    Ref<GameObject> tomatLayer;
    Ref<GameObject> chilliBowl;
    Ref<GameObject> chilliLayer;
    Ref<GameObject> SodaBottle;
    Ref<GameObject> SodaLayer;
    Ref<GameObject> mixingLayer;
    Ref<GameObject> mixedLayer;
    Ref<GameObject> cookingPanel;
    Ref<GameObject> layeringSreeen;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> spoon;
    Ref<GameObject> next;
    Ref<GameObject> NextScene;
    // Order matters: a layer inserted among the first three pushes one of them out of the stirring
    // set.
    std::vector<Ref<GameObject>> mixtureLayers;  // the first three show while stirring
    // This list and sauseLayer both go by pizza kind, so a new kind needs an entry in each, at the
    // same position.
    std::vector<Sprite> cutLayer;                // one per pizza kind
    std::vector<Sprite> sauseLayer;              // one per pizza kind
    Ref<Image> FillBar;
    Ref<Image> cutLayerImage;
    Ref<Image> sauseLayerImage;
    Ref<AudioSource> oilSfx;
    Ref<AudioSource> sodaSfx;
    Ref<AudioSource> mixingLayersSfx;
};

}  // namespace pz
