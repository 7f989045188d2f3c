/*
 * Stores the number of a caught signal in gReceived, which received() reads; the handler does
 * nothing else, so the stopping itself happens in ordinary code.
 */
#include "app/StopSignals.h"

#include <csignal>

#include <signal.h>

namespace pz {

namespace {

volatile std::sig_atomic_t gReceived = 0;
struct sigaction gOldInt, gOldTerm;

extern "C" void OnStopSignal(int sig) { gReceived = sig; }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal from an earlier instance is not reported
    // again.
    gReceived = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // the next one is not caught
    sigaction(SIGINT, &sa, &gOldInt);
    sigaction(SIGTERM, &sa, &gOldTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
}

int StopSignals::received() { return int(gReceived); }

const char* StopSignals::Describe(int sig) { return sig == SIGINT ? "Ctrl+C" : "a stop signal"; }

}  // namespace pz
