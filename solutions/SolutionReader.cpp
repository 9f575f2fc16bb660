// The solution-file reader: line splitting with a length bound, block headers, triple lines.
#include "solutions/SolutionReader.h"

#include <cstdio>
#include <limits>

namespace {

constexpr int TriplesPerSchedule = schoolgirls::Triples;

bool IsGirl(char c) { return schoolgirls::GirlOf(c) >= 0; }

bool IsTriple(const std::string& text)
{
    return text.size() == 3 && IsGirl(text[0]) && IsGirl(text[1]) && IsGirl(text[2]) && text[0] != text[1] &&
           text[0] != text[2] && text[1] != text[2];
}

std::string TripleFault(const std::string& text)
{
    return "'" + QuotedLine(text) + "' is not a triple of three different girls A to O";
}

}  // namespace

std::string ReadFault::Text() const { return file + ":" + std::to_string(line) + ": " + reason; }

bool ParseBlockHeader(const std::string& text, std::int64_t& number)
{
    if (text.size() < 2 || text.size() > 19 || text[0] != '#' || text[1] == '0') return false;
    std::int64_t value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    number = value;
    return true;
}

std::string QuotedLine(const std::string& text)
{
    std::string quoted;
    for (const char c : text.substr(0, 20)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\'' && c != '\\') {
            quoted.push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        }
    }
    return text.size() > 20 ? quoted + "..." : quoted;
}

SolutionReader::SolutionReader(std::istream& in, std::string fileName, FaultSink onFault)
    : in_(in), file_(std::move(fileName)), onFault_(std::move(onFault))
{
}

void SolutionReader::Fault(std::int64_t line, const std::string& reason)
{
    ++faults_;
    if (onFault_) onFault_(ReadFault{file_, line, reason});
}

// One line without its LF or CR LF; a CR elsewhere stays in it and makes it a faulty line.
std::optional<SolutionReader::Line> SolutionReader::ReadLine()
{
    if (stopped_) return std::nullopt;
    std::streambuf& buffer = *in_.rdbuf();
    Line line;
    bool any = false;
    for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
        any = true;
        if (c == '\n') break;
        if (c == 0) {  // binary data: reading on would find no line end in a file of zeros
            line.hasNul = true;
            break;
        }
        if (line.text.size() < MaxLineLength + 1) {
            line.text.push_back(static_cast<char>(c));
        } else {
            line.tooLong = true;
        }
    }
    if (!any) return std::nullopt;
    if (!line.text.empty() && line.text.back() == '\r' && !line.tooLong) line.text.pop_back();
    if (line.text.size() > MaxLineLength) line.tooLong = true;
    return line;
}

std::optional<SolutionReader::Line> SolutionReader::TakeLine()
{
    std::optional<Line> line = pending_ ? std::move(pending_) : ReadLine();
    pending_.reset();
    if (!line) return std::nullopt;
    if (lineNumber_ < std::numeric_limits<std::int64_t>::max()) ++lineNumber_;
    if (StopsAtBinary(*line)) return std::nullopt;
    return line;
}

bool SolutionReader::StopsAtBinary(const Line& line)
{
    if (!line.hasNul) return false;
    Fault(lineNumber_, "binary data (a NUL byte): not a solution file; the rest of it is not read");
    ++fileFaults_;
    stopped_ = true;
    return true;
}

void SolutionReader::Reject()
{
    ++rejected_;
    resynchronising_ = true;
}

void SolutionReader::SkipToNextHeader()
{
    std::int64_t number = 0;
    while (std::optional<Line> line = ReadLine()) {
        if (!line->tooLong && ParseBlockHeader(line->text, number)) {
            pending_ = std::move(line);
            return;
        }
        ++lineNumber_;
        if (StopsAtBinary(*line)) return;
    }
}

bool SolutionReader::Next(ScheduleRecord& record)
{
    for (;;) {
        std::optional<Line> line = TakeLine();
        if (!line) {
            if (lineNumber_ == 0 && !stopped_) {
                Fault(1, "empty file: no schedules");
                ++fileFaults_;
            }
            return false;
        }
        std::int64_t number = 0;
        if (line->tooLong || !ParseBlockHeader(line->text, number)) {
            Fault(lineNumber_, "expected '#" + std::to_string(lastNumber_ + 1) + "' to begin a schedule, found '" +
                                   QuotedLine(line->text) + "'");
            Reject();
            SkipToNextHeader();
            continue;
        }
        // After a rejected block the numbering starts again from the next header, so that one bad
        // header costs only its own block.
        const std::int64_t expected = lastNumber_ + 1;
        const bool inSequence = resynchronising_ ? number > lastNumber_ : number == expected;
        record.number = number;
        record.line = lineNumber_;
        record.lines.Clear();
        if (!ReadTriples(record)) {
            Reject();
            continue;
        }
        if (!inSequence) {
            Fault(record.line,
                  "schedule number " + std::to_string(number) + " where " + std::to_string(expected) + " was expected");
            Reject();
            continue;
        }
        lastNumber_ = number;
        resynchronising_ = false;
        return true;
    }
}

// The 35 triple lines of a block, and no further triple after them.
bool SolutionReader::ReadTriples(ScheduleRecord& record)
{
    const std::string schedule = "schedule #" + std::to_string(record.number);
    std::int64_t header = 0;
    while (record.lines.Count() < TriplesPerSchedule) {
        std::optional<Line> line = TakeLine();
        if (line && !line->tooLong && ParseBlockHeader(line->text, header)) {
            pending_ = std::move(line);
            --lineNumber_;
        }
        if (!line || pending_) {
            if (!stopped_) {
                Fault(record.line, schedule + " has " + std::to_string(record.lines.Count()) + " triples, not 35");
            }
            return false;
        }
        if (line->tooLong || !IsTriple(line->text)) {
            Fault(lineNumber_, schedule + ": " + TripleFault(line->text));
            SkipToNextHeader();
            return false;
        }
        record.lines.Add(line->text);
    }
    std::optional<Line> next = TakeLine();
    if (!next) return true;  // the end of the file, or binary data after a complete block
    if (!next->tooLong && IsTriple(next->text)) {
        Fault(lineNumber_, schedule + " has more than 35 triples");
        SkipToNextHeader();
        return false;
    }
    // A header, or something else that the next round reports: the block itself is complete.
    pending_ = std::move(next);
    --lineNumber_;
    return true;
}
