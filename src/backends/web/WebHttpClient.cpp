/*
 * Sends each request to the host under a fresh number and keeps its callback in one map, shared by
 * all clients, until an answer with that number arrives. Get files the entry and then calls the
 * host; pizza_http_done takes over the host's two buffers and passes them to Answer, which removes
 * the entry, builds the response and runs the callback.
 */
#include "backends/web/WebHttpClient.h"

#include <cmath>

#include "backends/web/WebHost.h"

namespace pz {

namespace {

// Zero, negative and NaN inputs give 0, and the result stops at 2000000000 so that it fits
// int32_t: 1.5 becomes 1500, 3e6 becomes 2000000000.
int32_t Milliseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    return seconds >= 2e6 ? int32_t(2e9) : int32_t(std::lround(seconds * 1000));
}

}  // namespace

std::map<int, WebHttpClient::Pending>& WebHttpClient::Waiting() {
    static std::map<int, Pending> waiting;
    return waiting;
}

void WebHttpClient::Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) {
    static int next = 0;
    int id = ++next;
    // Filed before the host is called, because an answer given during that call must already find
    // its entry.
    Waiting()[id] = {limits.maxBodyBytes, std::move(done)};
    uint32_t cap = limits.maxBodyBytes >= 0xffffffffu ? 0xffffffffu : uint32_t(limits.maxBodyBytes);
    // The host may answer at once (Node has no network while the run goes on).
    pizza_host_http_get(id, url.data(), url.size(), Milliseconds(limits.connectTimeoutSeconds),
                        Milliseconds(limits.overallTimeoutSeconds), cap);
}

void WebHttpClient::Answer(int id, long status, std::string body, std::string error) {
    auto it = Waiting().find(id);
    if (it == Waiting().end()) return;  // answered twice: the first one counted
    // The entry leaves the map before the callback runs, so a callback may call Get again without
    // disturbing this answer.
    Pending pending = std::move(it->second);
    Waiting().erase(it);
    HttpResponse r;
    if (status <= 0 || !error.empty()) {
        r.networkError = true;
        r.error = error.empty() ? "no answer" : error;
    } else if (body.size() > pending.maxBodyBytes) {
        r.networkError = true;
        r.error = "the answer is larger than the cap of " + std::to_string(pending.maxBodyBytes) + " bytes";
    } else {
        r.status = status;
        r.body = std::move(body);
    }
    if (pending.done) pending.done(std::move(r));
}

std::shared_ptr<IHttpClient> MakeHttpClient() { return std::make_shared<WebHttpClient>(); }

}  // namespace pz

extern "C" __attribute__((export_name("pizza_http_done"))) void pizza_http_done(int32_t id, int32_t status,
                                                                                 char* body, size_t bodyLen,
                                                                                 char* error, size_t errorLen) {
    pz::WebHttpClient::Answer(id, status, pz::web::TakeHostBuffer(body, bodyLen),
                              pz::web::TakeHostBuffer(error, errorLen));
}
