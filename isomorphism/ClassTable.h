// Sorts schedules into isomorphism classes, numbered in the order of their first appearance, and
// their triple systems likewise.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "isomorphism/Canonical.h"

struct ScheduleSource {
    int file;               // index into the table's files
    std::int64_t schedule;  // its number in that file
};

struct ScheduleClass {
    int number;  // 1, 2, ...
    std::int64_t count = 0;
    ScheduleSource first;
    std::uint64_t automorphisms;
    int tripleSystem;  // 1, 2, ... shared by classes whose triples without days are isomorphic
    std::uint64_t tripleSystemAutomorphisms;
    std::vector<ScheduleSource> members;
};

class ClassTable {
public:
    // Without members, a class keeps only its count and its first schedule, so that millions of
    // schedules take no memory of their own.
    explicit ClassTable(bool keepMembers = true) : keepMembers_(keepMembers) {}

    // Registers a file name and returns its index for ScheduleSource.
    int AddFile(std::string name);

    // Puts the schedule in its class and returns the class's number.
    int Add(const ScheduleSource& source, const Schedule& schedule);
    // The same with the schedule's canonical form already worked out, as a worker thread may do.
    int Add(const ScheduleSource& source, const Schedule& schedule, const LabelledGraph& canonical);

    const std::vector<ScheduleClass>& Classes() const { return classes_; }
    const std::vector<std::string>& Files() const { return files_; }
    int TripleSystemCount() const { return static_cast<int>(systemOf_.size()); }
    std::int64_t ScheduleCount() const { return schedules_; }

private:
    std::vector<std::string> files_;
    std::vector<ScheduleClass> classes_;
    std::map<CanonicalForm, int> classOf_;
    std::map<CanonicalForm, int> systemOf_;
    std::int64_t schedules_ = 0;
    bool keepMembers_;
};
