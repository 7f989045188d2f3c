// The cross-promotion's packaged catalogue (XML) as a strip reads it: any
// bytes read without a crash into at most one game per element.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "promotion/Vorn_CrossPromotion.h"

namespace {
// Never freed: the process ends with it, after the engine registry is gone.
pz::Engine* engine = nullptr;
std::string file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = fuzzing::QuietFolder("catalogue");
    engine = new pz::Engine();
    engine->assetsFolder = folder;
    engine->RegisterScene("Fuzz", [] {});
    engine->LoadScene("Fuzz");
    engine->Step(1.0 / 60);
    file = folder + "/" + pz::Vorn_CrossPromotion::CatalogueAddress(pz::Developers::Velmora) + ".xml";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteInput(file, data, size);
    pz::ProcessState::ResetAll();  // each input is read as a fresh process reads it
    pz::GameObject* strip = pz::GameObject::Create("Strip");
    auto* promotion = strip->AddComponent<pz::Vorn_CrossPromotion>();
    promotion->EnabePromotion = false;  // read only; no repeating call to run
    promotion->Start();
    size_t elements = size_t(std::count(data, data + size, uint8_t('<')));
    if (pz::Vorn_CrossPromotion::PromoGames().size() > elements) __builtin_trap();
    pz::Destroy(strip);
    engine->Step(1.0 / 60);
    return 0;
}
