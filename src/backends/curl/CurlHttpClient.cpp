#include "backends/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace pz {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url;
    size_t cap = 0;
    bool overCap = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    std::function<void(HttpResponse)> done;
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // curl stops the transfer
    }
    t->body.append(data, n);
    return n;
}

// Transfers still running when a client closes: never freed, never waited for.
std::vector<std::unique_ptr<CurlHttpClient::Transfer>>& Abandoned() {
    static auto* list = new std::vector<std::unique_ptr<CurlHttpClient::Transfer>>();
    return *list;
}

long Millis(double seconds) { return seconds <= 0 ? 0 : std::max(1L, long(seconds * 1000.0)); }

HttpResponse Finish(CurlHttpClient::Transfer& t, CURLcode code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.networkError = true;
        r.error = "the answer is larger than the cap of " + std::to_string(t.cap) + " bytes";
    } else if (code != CURLE_OK) {
        r.networkError = true;
        r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (r.status == 200) {
        r.body = std::move(t.body);
    }
    return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    stop_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    // With transfers left in it the multi handle would wait for them too:
    // keep it, reachable, with them.
    static auto* kept = new std::vector<void*>();
    if (abandonedAny_) kept->push_back(multi_);
    else curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->cap = limits.maxBodyBytes;
    t->done = std::move(done);
    CURL* e = t->easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // No redirect is followed: the list's host could otherwise send the game
    // to any other host, a local one included. The 3xx is a failed request.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(limits.overallTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "PizzaChef/1.0");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    while (!stop_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& t : incoming_) {
                curl_multi_add_handle(multi, t->easy);
                running[t->easy] = std::move(t);
            }
            incoming_.clear();
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = running.find(e);
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, e);
            if (it == running.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            running.erase(it);
            HttpResponse r = Finish(*t, code);
            curl_easy_cleanup(e);
            t->done(std::move(r));
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Closing: whatever is still waiting ends as cancelled.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& t : incoming_) {
        curl_easy_cleanup(t->easy);  // never started: nothing to wait for
        t->easy = nullptr;
        HttpResponse r;
        r.networkError = true;
        r.error = "cancelled: the game is closing";
        t->done(std::move(r));
    }
    incoming_.clear();
    for (auto& [e, t] : running) {
        HttpResponse r;
        r.networkError = true;
        r.error = "cancelled: the game is closing";
        t->done(std::move(r));
        // Removing a transfer that is still looking up its host waits for the
        // lookup (seconds without a network), and the game would hang on its
        // way out. The process is ending: leave it, kept reachable.
        Abandoned().push_back(std::move(t));
    }
    abandonedAny_ = !running.empty();
}

std::shared_ptr<IHttpClient> MakeHttpClient() { return std::make_shared<CurlHttpClient>(); }

}  // namespace pz
