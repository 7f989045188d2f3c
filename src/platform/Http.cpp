/*
 * Starts web requests and hands their results back through the engine's queue. The transport's
 * callback only posts; the posted job later fills in the request object that the caller received
 * and marks it done. Callers poll or wait on that object, and dropping it discards the result.
 */
#include "platform/Http.h"

#include "platform/Engine.h"
#include "platform/Pictures.h"

namespace pz {

namespace {

std::shared_ptr<IHttpClient>& Slot() {
    static std::shared_ptr<IHttpClient> client;
    return client;
}

// No transport in this run: the request fails at the next frame like any other.
class NoClient : public IHttpClient {
public:
    // Calls `done` before returning, which is fine because Send's callback only queues the
    // outcome.
    void Get(const std::string&, const HttpLimits&, std::function<void(HttpResponse)> done) override {
        HttpResponse r;
        r.networkError = true;
        r.error = "this build has no HTTP client";
        done(std::move(r));
    }
};

std::shared_ptr<HttpRequest> Send(const std::string& url, const HttpLimits& limits,
                                  std::function<void(HttpRequest&, HttpResponse)> finish) {
    auto request = std::make_shared<HttpRequest>(url);
    // Only a weak reference travels with the transfer, so the caller's pointer decides whether
    // anyone still wants the answer. The queue is held strongly, so it outlives a late reply.
    std::weak_ptr<HttpRequest> weak = request;
    std::shared_ptr<HandOverQueue> queue = Engine::Current().handOver();
    std::shared_ptr<IHttpClient> client = Http::client();
    if (!client) client = std::make_shared<NoClient>();
    client->Get(url, limits, [queue, weak, finish](HttpResponse r) {
        queue->Post([weak, finish, r = std::move(r)]() mutable {
            // The lock also keeps the request alive while `finish` fills it in.
            if (auto req = weak.lock()) finish(*req, std::move(r));
        });
    });
    return request;
}

}  // namespace

// Empty means either still running or succeeded, so check for completion first. A network failure
// comes before an HTTP status, and a decoding fault is reported only when both are absent.
std::string HttpRequest::error() const {
    if (!done_) return "";
    if (response_.networkError) return response_.error;
    if (response_.httpError()) return "the server answered HTTP " + std::to_string(response_.status);
    return decodeError_;
}

Wait HttpRequest::Done() const {
    // The condition holds a plain `this`: the request must stay alive for as long as something
    // waits on it.
    return Wait::Until([this] { return done_; });
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpLimits& limits) {
    return Send(url, limits, [](HttpRequest& req, HttpResponse r) {
        req.response_ = std::move(r);
        req.done_ = true;
    });
}

std::shared_ptr<HttpRequest> Http::GetPicture(const std::string& url, const std::string& spriteName,
                                              const HttpLimits& limits) {
    return Send(url, limits, [spriteName](HttpRequest& req, HttpResponse r) {
        req.response_ = std::move(r);
        req.done_ = true;
        // A failed transfer has no picture to decode; its response stays intact for error().
        if (req.response_.networkError || req.response_.httpError()) return;
        std::string error;
        if (Pictures::Register(spriteName, req.response_.body, error, &req.width_, &req.height_))
            req.texture_ = Texture(spriteName);
        else
            req.decodeError_ = error;
        req.response_.body.clear();  // the picture keeps its own copy
    });
}

void Http::SetClient(std::shared_ptr<IHttpClient> client) { Slot() = std::move(client); }
std::shared_ptr<IHttpClient> Http::client() { return Slot(); }

}  // namespace pz
