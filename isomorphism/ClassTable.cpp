// The class table: canonical forms looked up in ordered maps. All schedules of a class share one
// triple system, so its form is worked out only for the first schedule of each class.
#include "isomorphism/ClassTable.h"

int ClassTable::AddFile(std::string name)
{
    files_.push_back(std::move(name));
    return static_cast<int>(files_.size()) - 1;
}

int ClassTable::Add(const ScheduleSource& source, const Schedule& schedule)
{
    return Add(source, schedule, CanonicalSchedule(schedule));
}

int ClassTable::Add(const ScheduleSource& source, const Schedule& schedule, const LabelledGraph& canonical)
{
    ++schedules_;
    auto [found, isNew] = classOf_.try_emplace(canonical.form, static_cast<int>(classes_.size()) + 1);
    if (isNew) {
        const LabelledGraph system = CanonicalTripleSystem(schedule);
        const auto entry = systemOf_.try_emplace(system.form, static_cast<int>(systemOf_.size()) + 1).first;
        classes_.push_back(
            ScheduleClass{found->second, 0, source, canonical.automorphisms, entry->second, system.automorphisms, {}});
    }
    ScheduleClass& entry = classes_[static_cast<std::size_t>(found->second - 1)];
    ++entry.count;
    if (keepMembers_) entry.members.push_back(source);
    return entry.number;
}
