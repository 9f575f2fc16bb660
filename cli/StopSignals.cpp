// Signal handlers that only set flags, which is all a handler may safely do.
#include "cli/StopSignals.h"

#include <csignal>
#include <iterator>

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag must be safe to set from a handler");

volatile std::sig_atomic_t receivedSignal = 0;
std::atomic<bool>* activeStopFlag = nullptr;
// SIGHUP: the terminal went away; SIGPIPE: the reader of the output did. Either stops the work
// as SIGINT and SIGTERM do, so that what was found is still saved. A SIGPIPE that the caller
// ignores stays ignored: the failed write then stops the work.
constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
struct sigaction previous[std::size(StopSignalNumbers)]{};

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
    for (std::size_t i = 0; i < std::size(StopSignalNumbers); ++i) {
        sigaction(StopSignalNumbers[i], nullptr, &previous[i]);
        const bool ignored = previous[i].sa_handler == SIG_IGN && StopSignalNumbers[i] == SIGPIPE;
        if (!ignored) sigaction(StopSignalNumbers[i], &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (std::size_t i = 0; i < std::size(StopSignalNumbers); ++i)
        sigaction(StopSignalNumbers[i], &previous[i], nullptr);
    activeStopFlag = nullptr;
}

int StopSignals::Received() { return receivedSignal; }

int StopSignals::ExitStatus(int ordinary) { return receivedSignal != 0 ? 128 + receivedSignal : ordinary; }
