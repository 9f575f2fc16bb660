// Reads solution files back: "#n" lines, each followed by 35 triples. Strict about what it accepts,
// it reports each fault with its file and line and goes on with the next block; it reads one line
// at a time, so any size of file reads in bounded memory.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "graph_search/ScheduleShape.h"

struct ReadFault {
    std::string file;
    std::int64_t line;
    std::string reason;

    // "FILE:LINE: reason".
    std::string Text() const;
};

struct ScheduleRecord {
    std::int64_t number = 0;  // n of its "#n" line
    std::int64_t line = 0;    // where that line stands
    TScheduleLines lines;     // its 35 triples, as they stand in the file
};

class SolutionReader {
public:
    using FaultSink = std::function<void(const ReadFault&)>;

    SolutionReader(std::istream& in, std::string fileName, FaultSink onFault);

    // The next well-formed block, or false at the end of the file.
    bool Next(ScheduleRecord& record);

    // Blocks that were reported and skipped.
    std::int64_t Rejected() const { return rejected_; }
    // Faults reported, of blocks and of the file as a whole.
    std::int64_t Faults() const { return faults_; }
    // Those of the file as a whole: an empty file, binary data.
    std::int64_t FileFaults() const { return fileFaults_; }

private:
    struct Line {
        std::string text;  // at most MaxLineLength characters of it
        bool tooLong = false;
        bool hasNul = false;
    };
    static constexpr std::size_t MaxLineLength = 64;

    std::optional<Line> ReadLine();
    std::optional<Line> TakeLine();
    // A NUL byte: reports it and reads no further.
    bool StopsAtBinary(const Line& line);
    void Fault(std::int64_t line, const std::string& reason);
    void Reject();
    void SkipToNextHeader();
    bool ReadTriples(ScheduleRecord& record);

    std::istream& in_;
    std::string file_;
    FaultSink onFault_;
    std::optional<Line> pending_;   // a line read ahead: the header of the next block
    std::int64_t lineNumber_ = 0;   // of the last line taken
    std::int64_t lastNumber_ = 0;   // of the last block accepted
    bool resynchronising_ = false;  // the last block was rejected
    std::int64_t rejected_ = 0;
    std::int64_t faults_ = 0;
    std::int64_t fileFaults_ = 0;
    bool stopped_ = false;  // binary data: the rest of the file is not read
};

// Whether text is "#n" with n a whole number from 1 on without leading zeros; n goes to number.
bool ParseBlockHeader(const std::string& text, std::int64_t& number);

// The text of a line as it may be quoted in a message: at most 20 characters, odd bytes as \xNN.
std::string QuotedLine(const std::string& text);
