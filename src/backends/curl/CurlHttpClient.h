#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/Http.h"

namespace pz {

// HTTP through libcurl's multi interface on one worker thread, so no request
// ever blocks a frame. Only http and https are spoken, redirects included;
// answers are capped while they arrive. Closing the client cancels what is
// still in flight: those requests end with a "cancelled" error.
class CurlHttpClient : public IHttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) override;

    struct Transfer;

private:
    void Run();

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::atomic<bool> stop_{false};
    bool abandonedAny_ = false;  // the worker left running transfers behind
    std::thread worker_;
};

}  // namespace pz
