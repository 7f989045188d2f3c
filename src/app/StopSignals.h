#pragma once

namespace pz {

// Turns Ctrl+C (SIGINT) and SIGTERM into a request to end the frame loop
// cleanly, for as long as it lives; the previous handlers come back after.
// A second signal while the first is pending ends the program the usual way.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int received();
    // How the log names it: "Ctrl+C" or "a stop signal".
    static const char* Describe(int sig);
};

}  // namespace pz
