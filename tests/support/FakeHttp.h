#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/Http.h"

namespace pz {

// A transport for unit tests: answers from a table of addresses, at once, on
// the caller's thread (the answer still reaches the game a frame later).
// Unknown addresses fail like a refused connection. Caps are honoured.
class FakeHttpClient : public IHttpClient {
public:
    std::map<std::string, HttpResponse> answers;
    std::vector<std::string> asked;
    // Requests held back until Release(): a server that has not answered yet.
    bool holdAnswers = false;

    void Serve(const std::string& url, std::string body, long status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        answers[url] = std::move(r);
    }

    void Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) override {
        asked.push_back(url);
        HttpResponse r;
        if (auto it = answers.find(url); it != answers.end()) r = it->second;
        else { r.networkError = true; r.error = "Failed to connect to " + url + ": Connection refused"; }
        if (!r.networkError && r.body.size() > limits.maxBodyBytes) {
            r = {};
            r.networkError = true;
            r.error = "the answer is larger than the cap of " + std::to_string(limits.maxBodyBytes) + " bytes";
        }
        if (holdAnswers) { held_.push_back([done, r] { done(r); }); return; }
        done(std::move(r));
    }

    void Release() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& h : held) h();
    }

private:
    std::vector<std::function<void()>> held_;
};

}  // namespace pz
