// The commands of the headless tool; each returns the process's exit status.
#pragma once

// argv[0] is the program and argv[1] the command's name; the command's own words follow.
int RunSearch(int argc, char** argv);
int RunValidate(int argc, char** argv);
int RunClassify(int argc, char** argv);
int RunUnique(int argc, char** argv);
int RunEnumerate(int argc, char** argv);
int RunPlan(int argc, char** argv);

extern const char* const SearchUsage;
extern const char* const ValidateUsage;
extern const char* const ClassifyUsage;
extern const char* const UniqueUsage;
extern const char* const EnumerateUsage;
extern const char* const PlanUsage;
