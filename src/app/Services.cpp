/*
 * Decides where the assets are and sets up the ad networks, the HTTP client and the scene parts
 * that a run relies on.
 */
#include "app/Services.h"

#include <cstdlib>

#include "backends/sandbox_ads/SandboxAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/services/Http.h"
#include "scenes/DiagnosticsParts.h"
#include "scenes/LinkNotice.h"
#include "scenes/PromotionParts.h"

#ifndef PIZZA_ASSETS_DIR
#define PIZZA_ASSETS_DIR "assets"
#endif

namespace pz {

// An empty PIZZA_ASSETS counts as unset. A value that is not a folder is logged but still
// returned, so there is no silent fall back to PIZZA_ASSETS_DIR.
std::string AssetsFolder() {
    if (const char* env = std::getenv("PIZZA_ASSETS"); env && *env) {
        if (!Files::IsFolder(env))
            Debug::LogWarning(std::string("PIZZA_ASSETS is set to '") + env + "', which is not a folder");
        return env;
    }
    return PIZZA_ASSETS_DIR;
}

void InstallServices(Engine& engine) {
    // Neither network's real library exists here: the test networks stand in.
    InstallSandboxAdNetworks(engine, engine.assetsFolder);
    Http::SetClient(MakeHttpClient());
    parts::InstallGrownUpGate();
    parts::InstallLinkNotice();
    parts::PlaceFramerateCounter();
}

}  // namespace pz
