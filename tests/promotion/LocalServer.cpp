/*
 * Runs a Python web server as a child process, with its standard input and output on two pipes.
 * The constructor learns the port from the first line the child prints, and the write end of its
 * input stays open for the life of the object, because closing it in the destructor is the signal
 * to stop. Requests then go to that port on the loopback address.
 */
#include "LocalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#ifndef PIZZA_SOURCE_DIR
#define PIZZA_SOURCE_DIR "."
#endif

namespace pz::test {

namespace {
using Clock = std::chrono::steady_clock;
}

LocalServer::LocalServer() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        error_ = "no pipe";
        return;
    }
    std::string script = std::string(PIZZA_SOURCE_DIR) + "/tests/promotion/promo_server.py";
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // The child must drop its copy of this write end, or it would hold its own input open and
        // never see it end.
        close(in[1]);
        close(out[0]);
        execlp("python3", "python3", script.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; the parent then reads an end of output, and the port
        // stays 0.
        _exit(127);
    }
    close(in[0]);
    // With the parent's copy closed, read returns 0 as soon as the child has gone, so the loop
    // need not run out its 20 seconds.
    close(out[1]);
    toServer_ = in[1];
    // The first line is the port; wait for it with a deadline.
    std::string line;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Waiting 200 ms at a time lets the deadline be checked while the child is silent.
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[64];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, size_t(n));
    }
    close(out[0]);
    // Text that is empty or not a number gives 0, which counts as not started.
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) error_ = "the test server did not start (" + script + ")";
}

LocalServer::~LocalServer() {
    if (toServer_ >= 0) close(toServer_);  // the server stops when its input ends
    if (pid_ <= 0) return;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        // No descriptors are watched: this is a 20 ms sleep between checks.
        pollfd none{-1, 0, 0};
        poll(&none, 0, 20);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::string LocalServer::Base(const std::string& fixture) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + fixture + "/";
}

std::string LocalServer::Asked() const {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        // Asking for the connection to be closed lets the read loop end at the end of the stream,
        // without parsing a length.
        std::string req = "GET /_asked HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        (void)!write(s, req.data(), req.size());
        char buf[4096];
        ssize_t n;
        while ((n = read(s, buf, sizeof buf)) > 0) reply.append(buf, size_t(n));
    }
    close(s);
    auto body = reply.find("\r\n\r\n");
    return body == std::string::npos ? "" : reply.substr(body + 4);
}

int LocalServer::ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

}  // namespace pz::test
