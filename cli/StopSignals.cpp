// Signal handlers that only set flags, which is all a handler may safely do.
#include "cli/StopSignals.h"

#include <csignal>

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag must be safe to set from a handler");

volatile std::sig_atomic_t receivedSignal = 0;
std::atomic<bool>* activeStopFlag = nullptr;
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void OnStopSignal(int signal)
{
    receivedSignal = signal;
    if (activeStopFlag != nullptr) activeStopFlag->store(true, std::memory_order_relaxed);
}

}  // namespace

StopSignals::StopSignals(std::atomic<bool>& stopFlag)
{
    activeStopFlag = &stopFlag;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    activeStopFlag = nullptr;
}

int StopSignals::Received() { return receivedSignal; }

int StopSignals::ExitStatus(int ordinary) { return receivedSignal != 0 ? 128 + receivedSignal : ordinary; }
