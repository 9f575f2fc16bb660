// libFuzzer target: the plan reader of every form, the check of --check, and the names readers (one
// name a line, and a CSV list), on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlanFindings findings;
    try {
        findings = CheckSavedPlan(ReadPlanForm(text, "fuzz"), {}, std::nullopt, nullptr);
    } catch (const PlanFileError& error) {
        findings = {2, {error.what()}, {}, "", {}, {}};
    }
    // A fault and a finding never come together, and every fault says where.
    if ((findings.status == 2) != !findings.faults.empty()) __builtin_trap();
    if ((findings.status == 2) != findings.summary.empty()) __builtin_trap();
    for (const auto& fault : findings.faults) {
        if (fault.rfind("fuzz:", 0) != 0) __builtin_trap();
    }
    for (const auto names : {NamesOfText, NamesOfCsv}) {
        try {
            names(text, "fuzz");
        } catch (const PlanFileError&) {
        }
    }
    return 0;
}
