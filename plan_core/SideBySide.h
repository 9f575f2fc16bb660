// Independent searches run side by side, one a thread, under one run budget: the stop is passed on
// to them, and the best figures among them go to the budget's progress on the calling thread.
// Where there are no threads (a WebAssembly build without them), the one search runs on the calling
// thread, and its own looks at its end do what the watching loop does.
#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "plan_core/RunBudget.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SCHOOLGIRLS_NO_THREADS 1
#endif

// What a search side by side looks at to know that it is to end, as it would an atomic flag: set
// by the loop that watches the searches, or by a search whose plan ends the others'.
class SearchEnd {
public:
    bool load(std::memory_order order = std::memory_order_seq_cst) const
    {
#ifdef SCHOOLGIRLS_NO_THREADS
        // A look in a thousand is the watching loop's turn; the searches look at each step.
        if (watch_ && ++looks_ % 1024 == 0) watch_();
#endif
        return done_.load(order);
    }
    SearchEnd& operator=(bool done)
    {
        done_.store(done);
        return *this;
    }
    // Where there are no threads: what the watching loop would do, at the searches' looks.
    void Watch(std::function<void()> watch) { watch_ = std::move(watch); }

private:
    std::atomic<bool> done_{false};
    std::function<void()> watch_;
    mutable unsigned looks_ = 0;
};

// Runs search(job, end) for each job of the budget, each on a thread of its own, and returns when
// all have returned. end is set once the budget's stop is; a search sets it too when its plan
// ends the others' (none can be better). figures(seconds) gives the best figures so far, or
// nothing yet, for the progress, which is reported every quarter of a second. ended, where given,
// is asked at each look: true sets end, the searches having together come to an end of their own.
// Without threads the jobs run one after another on the calling thread.
void RunSideBySide(const RunBudget& budget, const std::function<void(int job, SearchEnd& end)>& search,
                   const std::function<std::optional<LocalProgress>(double seconds)>& figures,
                   const std::function<bool()>& ended = {});
