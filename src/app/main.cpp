#include <cstdio>

#include "platform/Engine.h"
#include "scenes/GameScenes.h"

int main() {
    pz::Engine engine;
    pz::RegisterGameScenes(engine);
    std::puts("running headless: no window yet");
    return 0;
}
