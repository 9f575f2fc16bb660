// The solution file: for each stored schedule a line "#n", then its 35 triples, every line ended by CR LF.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "solutions/SolutionStore.h"

// "#n" and the lines of one schedule, as the file holds them.
std::string SolutionBlock(std::int32_t number, const TScheduleLines& schedule);

// Hands the blocks of schedules 1 to SolutionCount of the store to write, in order.
void WriteSolutionBlocks(const SolutionStore& store, const std::function<void(std::string_view block)>& write);
void WriteSolutionFile(std::ostream& out, const SolutionStore& store);

// Writes the file and puts it in place of the one at path only when all of it was written;
// throws platform::FileError.
void SaveSolutionFile(const std::string& path, const SolutionStore& store);
