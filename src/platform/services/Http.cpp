#include "platform/services/Http.h"

#include <map>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Threads.h"
#include "platform/services/Pictures.h"

namespace pz {

namespace {

std::shared_ptr<IHttpClient>& Slot() {
    static ProcessState::Value<std::shared_ptr<IHttpClient>> client;
    return *client;
}

// No transport in this run: the request fails at the next frame like any other.
class NoClient : public IHttpClient {
public:
    void Get(const std::string&, const HttpLimits&, std::function<void(HttpResponse)> done) override {
        HttpResponse r;
        r.networkError = true;
        r.error = "this build has no HTTP client";
        done(std::move(r));
    }
};

// Requests waiting on one transfer. Asking again for an address still on its
// way joins the transfer under way: offline, every visit to a scene would
// otherwise leave one more transfer waiting out its host lookup.
struct Waiter {
    std::shared_ptr<HandOverQueue> queue;
    std::weak_ptr<HttpRequest> request;
    std::function<void(HttpRequest&, HttpResponse)> finish;
};
using TransferKey = std::tuple<const IHttpClient*, std::string, double, double, size_t, bool>;

struct Transfer {
    std::weak_ptr<IHttpClient> client;  // a client gone without answering leaves its transfers behind
    std::vector<Waiter> waiters;
};

struct InFlight {
    Mutex mutex;
    std::map<TransferKey, Transfer> waiting;
};

InFlight& Transfers() {
    static auto* transfers = new InFlight();  // the transport's threads may answer while the process ends
    return *transfers;
}

// On the thread the answer came in on: a picture is checked and decoded
// there, so a big one never stops the game's frames.
void DecodePicture(HttpResponse& r) {
    if (r.networkError || r.httpError()) return;
    if (!Pictures::Decode(r.body, r.picture, r.pictureWidth, r.pictureHeight, r.pictureError)) r.picture.reset();
    r.body.clear();
    r.body.shrink_to_fit();
}

std::shared_ptr<HttpRequest> Send(const std::string& url, const HttpLimits& limits, bool picture,
                                  std::function<void(HttpRequest&, HttpResponse)> finish) {
    auto request = std::make_shared<HttpRequest>(url);
    std::shared_ptr<IHttpClient> client = Http::client();
    if (!client) client = std::make_shared<NoClient>();
    TransferKey key{client.get(), url, limits.connectTimeoutSeconds, limits.overallTimeoutSeconds,
                    limits.maxBodyBytes, picture};
    InFlight& transfers = Transfers();
    {
        MutexLock lock(transfers.mutex);
        Transfer& transfer = transfers.waiting[key];
        bool joined = !transfer.waiters.empty() && transfer.client.lock() == client;
        if (!joined) transfer = {client, {}};
        transfer.waiters.push_back({Engine::Current().handOver(), request, std::move(finish)});
        if (joined) return request;
    }
    client->Get(url, limits, [key, &transfers, picture](HttpResponse r) {
        if (picture) DecodePicture(r);
        std::vector<Waiter> waiters;
        {
            MutexLock lock(transfers.mutex);
            auto it = transfers.waiting.find(key);
            if (it == transfers.waiting.end()) return;
            waiters = std::move(it->second.waiters);
            transfers.waiting.erase(it);
        }
        for (Waiter& w : waiters)
            w.queue->Post([weak = w.request, finish = std::move(w.finish), r]() mutable {
                if (auto req = weak.lock()) finish(*req, std::move(r));
            });
    });
    return request;
}

}  // namespace

std::string HttpRequest::error() const {
    if (!done_) return "";
    if (response_.networkError) return response_.error;
    if (response_.httpError()) return "the server answered HTTP " + std::to_string(response_.status);
    return decodeError_;
}

Wait HttpRequest::Done() const {
    return Wait::Until([this] { return done_; });
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpLimits& limits) {
    return Send(url, limits, false, [](HttpRequest& req, HttpResponse r) {
        req.response_ = std::move(r);
        req.done_ = true;
    });
}

std::shared_ptr<HttpRequest> Http::GetPicture(const std::string& url, const std::string& spriteName,
                                              const HttpLimits& limits) {
    return Send(url, limits, true, [spriteName](HttpRequest& req, HttpResponse r) {
        req.response_ = std::move(r);
        req.done_ = true;
        HttpResponse& got = req.response_;
        if (got.networkError || got.httpError()) return;
        std::string error = got.pictureError;
        if (error.empty() && Pictures::Register(spriteName, got.picture, got.pictureWidth, got.pictureHeight, error)) {
            req.texture_ = Texture(spriteName);
            req.width_ = got.pictureWidth;
            req.height_ = got.pictureHeight;
        } else {
            req.decodeError_ = error;
        }
        got.picture.reset();  // the store keeps its own reference
    });
}

void Http::SetClient(std::shared_ptr<IHttpClient> client) { Slot() = std::move(client); }
std::shared_ptr<IHttpClient> Http::client() { return Slot(); }

}  // namespace pz
