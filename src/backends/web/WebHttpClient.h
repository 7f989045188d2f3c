#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/services/Http.h"

namespace pz {

// HTTP through the host's fetch: a request goes out with http_get and its
// answer comes back through the export pizza_http_done, on the game thread
// (there is no other), from where the platform hands it over to a later frame
// as it does the native transport's. The limits travel with the request and
// the host keeps to them; the body cap is checked here again.
class WebHttpClient : public IHttpClient, public std::enable_shared_from_this<WebHttpClient> {
public:
    void Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) override;

    // The host's answer to request `id`; status 0 with an error is a network error.
    static void Answer(int id, long status, std::string body, std::string error);

private:
    struct Pending {
        size_t maxBodyBytes;
        std::function<void(HttpResponse)> done;
    };
    static std::map<int, Pending>& Waiting();
};

}  // namespace pz
