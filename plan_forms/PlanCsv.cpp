// The CSV form: a row for each person of each group of each round, the groups numbered as they are
// shown (at their tables under rules); the people who sit out every round first, and with the lines
// by person a table of each one's groups after.
#include "plan_forms/CsvCell.h"
#include "plan_forms/FormParts.h"
#include "plan_forms/PlanForms.h"

std::string PlanCsv(const PlanWriting& w)
{
    // The column names tell the reader that the groups sit at tables.
    std::string csv = w.rules.tables ? "round,table,person\n" : "round,group,person\n";
    for (const int p : InNoRound(w)) csv += "-,-," + CsvCell(w.names[static_cast<std::size_t>(p)]) + "\n";
    for (std::size_t r = 0; r < w.report.rounds.size(); ++r) {
        for (std::size_t g = 0; g < w.report.rounds[r].size(); ++g) {
            for (const int p : w.report.rounds[r][g]) {
                csv += std::to_string(static_cast<int>(r) + w.rules.firstRound) + "," + std::to_string(g + 1) + "," +
                       CsvCell(w.names[static_cast<std::size_t>(p)]) + "\n";
            }
        }
    }
    if (w.byPerson) {
        csv += "\nperson";
        for (std::size_t r = 0; r < w.report.rounds.size(); ++r)
            csv += ",round " + std::to_string(static_cast<int>(r) + w.rules.firstRound);
        csv += "\n";
        const auto places = PlacesByPerson(w);
        for (std::size_t p = 0; p < places.size(); ++p) {
            csv += CsvCell(w.names[p]);
            for (const std::string& place : places[p]) csv += "," + place;
            csv += "\n";
        }
    }
    return csv;
}
