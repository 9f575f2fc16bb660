// Turns SIGINT, SIGTERM, SIGHUP and SIGPIPE into a stop request for a running search, and remembers
// which one came.
#pragma once

#include <atomic>

class StopSignals {
public:
    // While this object lives, either signal sets stopFlag instead of ending the process.
    explicit StopSignals(std::atomic<bool>& stopFlag);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The signal that arrived, or 0.
    static int Received();
    // The exit status for a run that a signal ended: 128 plus its number; otherwise ordinary.
    static int ExitStatus(int ordinary);
};
