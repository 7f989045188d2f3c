#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/scene/Rendering.h"

namespace pz {

struct DecodedPicture;

// How long a request may take and how much it may bring back. A body larger
// than the cap is a failure, not a truncated success.
struct HttpLimits {
    double connectTimeoutSeconds = 10;
    double overallTimeoutSeconds = 30;
    size_t maxBodyBytes = size_t(1) << 20;
};

// What came back. `networkError` covers everything short of an HTTP answer
// read whole: refused, unresolved, timed out, cut short, over the cap.
struct HttpResponse {
    bool networkError = false;
    long status = 0;      // the HTTP status, when one came
    std::string error;    // what went wrong, ready for the log; empty on success
    std::string body;
    // Pictures: decoded where the answer came in, off the game thread; the
    // body then goes and `picture` is the one decoded copy (none headless).
    std::shared_ptr<const DecodedPicture> picture;
    int pictureWidth = 0, pictureHeight = 0;
    std::string pictureError;
    // Only a 200 answer's body is taken: a redirect, an empty 204 or an
    // unusual 299 is no list and no picture.
    bool httpError() const { return !networkError && status != 200; }
};

// The transport a backend provides. `done` is called exactly once, on any
// thread; the backend never blocks the caller.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void Get(const std::string& url, const HttpLimits& limits, std::function<void(HttpResponse)> done) = 0;
};

// The build's own transport (libcurl natively, the host's fetch on the web).
std::shared_ptr<IHttpClient> MakeHttpClient();

// One request as the game thread sees it. It completes at the hand-over point
// of a later frame, never in the frame that sent it; a routine waits with
//     co_await request->Done();
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // Network error, HTTP error status, or (pictures) bytes that are no picture.
    bool failed() const { return done_ && (response_.networkError || response_.httpError() || !decodeError_.empty()); }
    // The error text for the log, empty when the request succeeded.
    std::string error() const;
    const HttpResponse& response() const { return response_; }
    const std::string& text() const { return response_.body; }
    // Pictures: the sprite the bytes were registered under, and its size.
    const Texture& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

    Wait Done() const;

private:
    friend class Http;
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
    std::string decodeError_;
    Texture texture_;
    int width_ = 0, height_ = 0;
};

class Http {
public:
    // A text document.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& limits = {});
    // A PNG picture: checked and decoded on the transport's thread, then on
    // success registered as the sprite `spriteName` (see Pictures) and the
    // request's texture names it. A result that arrives after every holder
    // let go of the request registers nothing.
    static std::shared_ptr<HttpRequest> GetPicture(const std::string& url, const std::string& spriteName,
                                                   const HttpLimits& limits = {});

    // The process-wide transport; none makes every request fail with a log-ready reason.
    static void SetClient(std::shared_ptr<IHttpClient> client);
    static std::shared_ptr<IHttpClient> client();
};

}  // namespace pz
