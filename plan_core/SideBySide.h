// Independent searches run side by side, one a thread, under one run budget: the stop is passed on
// to them, and the best figures among them go to the budget's progress on the calling thread.
#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "plan_core/RunBudget.h"

// Runs search(job, done) for each job of the budget, each on a thread of its own, and returns when
// all have returned. done is set once the budget's stop is; a search sets it too when its plan
// ends the others' (none can be better). figures(seconds) gives the best figures so far, or
// nothing yet, for the progress, which is reported every quarter of a second. ended, where given,
// is asked at each look: true sets done, the searches having together come to an end of their own.
void RunSideBySide(const RunBudget& budget, const std::function<void(int job, std::atomic<bool>& done)>& search,
                   const std::function<std::optional<LocalProgress>(double seconds)>& figures,
                   const std::function<bool()>& ended = {});
