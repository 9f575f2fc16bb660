// The forms by name.
#include "plan_forms/PlanForms.h"

std::optional<PlanForm> PlanFormNamed(std::string_view word)
{
    if (word == "text") return PlanForm::Text;
    if (word == "csv") return PlanForm::Csv;
    if (word == "json") return PlanForm::Json;
    if (word == "svg") return PlanForm::Svg;
    return std::nullopt;
}

std::string Written(PlanForm form, const PlanWriting& writing)
{
    switch (form) {
        case PlanForm::Text:
            return PlanText(writing);
        case PlanForm::Csv:
            return PlanCsv(writing);
        case PlanForm::Json:
            return PlanJson(writing);
        case PlanForm::Svg:
            return PlanSvg(writing);
    }
    return {};
}
