// The promotion demo drawn for real while its list request hangs on a host
// that takes the connection and never answers: no frame may wait for it.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "DrawnGame.h"
#include "backends/curl/CurlHttpClient.h"
#include "platform/core/Engine.h"
#include "platform/services/Http.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GameScenes.h"

namespace {

// Listens, and leaves every connection waiting in the backlog unanswered.
struct StalledHost {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    StalledHost() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~StalledHost() { close(fd); }
};

void BM_PromotionDemoWhileTheHostStalls(benchmark::State& state) {
    StalledHost host;
    bench::DrawnGame game("promo");
    if (!game.fe) {
        state.SkipWithError("no window");
        return;
    }
    pz::Engine& engine = game.engine;
    pz::Http::SetClient(std::make_shared<pz::CurlHttpClient>());
    pz::PromotionSettings::Current().baseUrl = "http://127.0.0.1:" + std::to_string(host.port) + "/";

    double worst = 0;
    auto frame = [&] {
        auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    engine.LoadScene("PromotionDemo");
    // The first frames build the scene and rasterise its pictures; the
    // request goes out at the first of them and stays waiting from then on.
    for (int i = 0; i < 5; ++i) frame();
    state.counters["first_frames_worst_ms"] = worst;
    worst = 0;
    for (auto _ : state) frame();
    state.counters["worst_frame_ms"] = worst;
    pz::Http::SetClient(nullptr);  // cancels the waiting request
}
BENCHMARK(BM_PromotionDemoWhileTheHostStalls)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
