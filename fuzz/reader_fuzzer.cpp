// libFuzzer target: the solution-file reader, the validator and the classifier on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "isomorphism/Canonical.h"
#include "solutions/SolutionReader.h"
#include "solutions/Validator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t faults = 0;
    SolutionReader reader(in, "fuzz.txt", [&](const ReadFault& fault) { faults += fault.Text().size(); });
    ScheduleRecord record;
    while (reader.Next(record)) {
        if (record.lines.Count() != 35) __builtin_trap();  // the reader hands on only whole blocks
        if (!ScheduleFault(record.lines)) CanonicalSchedule(*ScheduleFromLines(record.lines));
    }
    return 0;
}
