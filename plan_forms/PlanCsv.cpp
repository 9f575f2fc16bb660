// The CSV form: a row for each person of each group of each round, the groups numbered in the order
// of their first people.
#include "plan_core/PlanCheck.h"
#include "plan_forms/CsvCell.h"
#include "plan_forms/PlanForms.h"

std::string PlanCsv(const std::vector<std::string>& names, const PlanReport& report)
{
    std::string csv = "round,group,person\n";
    const std::vector<PlanRound> rounds = RoundsOfGroups(report.plan);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t g = 0; g < rounds[r].size(); ++g) {
            for (const int p : rounds[r][g]) {
                csv += std::to_string(r + 1) + "," + std::to_string(g + 1) + "," +
                       CsvCell(names[static_cast<std::size_t>(p)]) + "\n";
            }
        }
    }
    return csv;
}
