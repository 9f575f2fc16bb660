// Building a read plan round by round, the people numbered by name.
#include "plan_forms/FormReaders.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/Words.h"

PlanBuilder::PlanBuilder(std::string file) { plan_.file = std::move(file); }

void PlanBuilder::Fail(int line, const std::string& reason) const
{
    throw PlanFileError(plan_.file + ":" + std::to_string(line) + ": " + reason);
}

void PlanBuilder::SetPeople(const std::vector<std::string>& names, int line)
{
    for (const std::string& name : names) {
        if (const auto fault = NameFault(name)) Fail(line, *fault + ": '" + NameInMessage(name) + "'");
        if (!numberOf_.emplace(name, static_cast<int>(plan_.names.size())).second)
            Fail(line, "'" + NameInMessage(name) + "' twice among the people");
        plan_.names.push_back(name);
    }
    FixPeople();
}

void PlanBuilder::FixPeople()
{
    if (peopleFixed_) return;
    peopleFixed_ = true;
    plan_.people = static_cast<int>(plan_.names.size());
}

void PlanBuilder::StartRound(int line)
{
    if (plan_.rounds.size() == 1) FixPeople();  // round 1 has named everyone
    plan_.rounds.emplace_back();
    plan_.roundLines.push_back(line);
    plan_.groupLines.emplace_back();
}

void PlanBuilder::StartGroup(int line)
{
    plan_.rounds.back().emplace_back();
    plan_.groupLines.back().push_back(line);
}

void PlanBuilder::Add(std::string_view name, int line)
{
    if (const auto fault = NameFault(name)) Fail(line, *fault);
    auto found = numberOf_.find(name);
    if (found == numberOf_.end()) {
        if (!peopleFixed_ && plan_.names.size() >= static_cast<std::size_t>(MostPeopleRead))
            Fail(line,
                 "more than " + Grouped(MostPeopleRead) + " people: a plan holds at most " + Grouped(MostPeopleRead));
        found = numberOf_.emplace(std::string(name), static_cast<int>(plan_.names.size())).first;
        plan_.names.emplace_back(name);
    }
    plan_.rounds.back().back().push_back(found->second);
}

void PlanBuilder::AddPerson(std::string_view name, int line)
{
    if (const auto fault = NameFault(name)) Fail(line, *fault);
    if (HasRounds()) Fail(line, "a person who sits out every round is named before the rounds");
    if (!numberOf_.emplace(std::string(name), static_cast<int>(plan_.names.size())).second)
        Fail(line, "'" + NameInMessage(name) + "' twice among the people");
    plan_.names.emplace_back(name);
}

void PlanBuilder::Claim(const ClaimedShape& shape, int line)
{
    plan_.claimed = shape;
    plan_.claimLine = line;
}

ReadPlan PlanBuilder::Finish()
{
    FixPeople();
    return std::move(plan_);
}
