// The page's door into the planner, called from a Web Worker: a plan of the page's fields, its
// progress posted as it goes, a stop asked for between two looks, its forms, and a saved plan
// opened. Each answer is kept until the next call.
#include <emscripten.h>

#include <atomic>
#include <optional>
#include <string>

#include "web/PageRequest.h"

namespace {

std::atomic<bool> stopAsked{false};
std::string answer;
// The last plan made, kept for its forms: writing them all at once would cost more than the plan.
std::optional<PlanOutcome> lastPlan;

// The worker's own: it posts the figures to the page, and says whether the page has asked it to stop.
// Between the two the worker takes the page's messages: the search is paused there, not ended.
// clang-format off
EM_JS(void, PostProgress, (double repeats, int rounds, int roundsClear, double seconds), {
    self.postProgress(repeats, rounds, roundsClear, seconds);
});
EM_ASYNC_JS(int, TakeMessages, (), {
    await new Promise(resolve => setTimeout(resolve, 0));
    return self.stopAsked ? 1 : 0;
});
// clang-format on

const char* Answer(const nlohmann::ordered_json& json)
{
    answer = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return answer.c_str();
}

}  // namespace

extern "C" {

// fields: the page's fields as JSON (TextsOfPage). The answer: {"refused": ...} or the outcome.
EMSCRIPTEN_KEEPALIVE const char* PlanOfPage(const char* fields)
{
    stopAsked = false;
    try {
        const nlohmann::ordered_json asked = nlohmann::ordered_json::parse(fields);
        PlanRequest request = RequestOfTexts(TextsOfPage(asked));
        request.stop = &stopAsked;
        request.progress = [](const LocalProgress& now) {
            PostProgress(static_cast<double>(now.repeats), now.rounds, now.roundsClear, now.seconds);
            if (TakeMessages() != 0) stopAsked = true;
        };
        lastPlan = MakeRequestedPlan(PreparePlan(std::move(request)));
        return Answer(AnswerOfOutcome(*lastPlan));
    } catch (const RequestError& error) {
        return Answer({{"refused", RefusalOfPage(error)}});
    } catch (const nlohmann::ordered_json::exception& error) {
        return Answer({{"refused", {{"message", error.what()}, {"field", ""}, {"line", 0}}}});
    }
}

// The last plan in a form: "text", "csv", "json" or "svg", as the command writes it with the lines
// by person under rules; empty without a plan kept.
EMSCRIPTEN_KEEPALIVE const char* FormOfPlan(const char* form)
{
    const auto named = PlanFormNamed(form);
    if (!lastPlan || !named || !lastPlan->notKept.empty()) return "";
    answer = WrittenOutcome(*lastPlan, *named, true);
    return answer.c_str();
}

// A saved plan, its file's name and text, opened under the fields' rules.
EMSCRIPTEN_KEEPALIVE const char* OpenPlanOfPage(const char* name, const char* text, const char* fields)
{
    try {
        return Answer(OpenedPlan(name, text, nlohmann::ordered_json::parse(fields)));
    } catch (const nlohmann::ordered_json::exception& error) {
        return Answer({{"message", error.what()}, {"field", ""}, {"line", 0}});
    }
}
}
