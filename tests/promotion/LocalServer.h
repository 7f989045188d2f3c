#pragma once
#include <string>

namespace pz::test {

// The tests' web host (promo_server.py) on 127.0.0.1, started for the life
// of this object. `ok()` is false, with the reason in `error`, when it could
// not start.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& error() const { return error_; }
    // "http://127.0.0.1:PORT/" + fixture + "/"
    std::string Base(const std::string& fixture) const;
    // The paths asked so far, one a line (fetched with a plain socket).
    std::string Asked() const;

    // A port on which nothing listens: bound, then let go.
    static int ClosedPort();

private:
    int pid_ = -1;
    int toServer_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace pz::test
