// The solution-file reader on good files and on every kind of malformed one.
#include <gtest/gtest.h>

#include <sstream>

#include "solutions/SolutionReader.h"
#include "solutions/Validator.h"
#include "tests/ScheduleFixtures.h"

namespace {

struct ReadResult {
    std::vector<std::int64_t> numbers;  // of the blocks read
    std::vector<std::string> faults;
    std::int64_t rejected = 0;
    // Stays true when no block is read, so it means something only together with numbers.
    bool allValid = true;
};

ReadResult Read(const std::string& text)
{
    std::istringstream in(text);
    ReadResult result;
    // Faults arrive through this callback while Next runs: one call may report a rejected block
    // and still return the next good one.
    SolutionReader reader(in, "f.txt", [&](const ReadFault& fault) { result.faults.push_back(fault.Text()); });
    ScheduleRecord record;
    // The same record serves for all blocks, so Next must replace its lines; 35 left over from the
    // block before would make 70 and fail validation.
    while (reader.Next(record)) {
        result.numbers.push_back(record.number);
        result.allValid = result.allValid && ValidateSolution(record.lines);
    }
    // Taken after the loop, when Next has returned false and no further block can be rejected.
    result.rejected = reader.Rejected();
    return result;
}

// All 35 triples of a valid schedule, day 1 included.
std::vector<std::string> TripleLines() { return Triples(FirstFound); }

std::string Block(int number, std::vector<std::string> triples = TripleLines(), const std::string& end = "\r\n")
{
    std::string text = "#" + std::to_string(number) + end;
    for (const std::string& t : triples) text += t + end;
    return text;
}

std::vector<std::string> WithoutLast()
{
    std::vector<std::string> triples = TripleLines();
    triples.pop_back();
    return triples;
}

std::vector<std::string> WithLine(int index, const std::string& line)
{
    std::vector<std::string> triples = TripleLines();
    triples[static_cast<std::size_t>(index)] = line;
    return triples;
}

TEST(SolutionReader, ReadsWhatTheProgramWritesAndOtherLineEnds)
{
    // The third text loses its last two characters, the final CR LF, so its last triple is ended
    // by the end of the stream.
    for (const std::string& text : {Block(1) + Block(2), Block(1, TripleLines(), "\n") + Block(2, TripleLines(), "\n"),
                                    Block(1) + Block(2).substr(0, Block(2).size() - 2)}) {
        const ReadResult result = Read(text);
        EXPECT_EQ(result.numbers, (std::vector<std::int64_t>{1, 2}));
        // gtest evaluates the streamed text just when the check fails, and then there is a fault
        // for front() to return.
        EXPECT_TRUE(result.faults.empty()) << result.faults.front();
        EXPECT_TRUE(result.allValid);
    }
}

struct Malformed {
    const char* label;
    std::string text;
    std::vector<std::int64_t> numbers;  // what is still read
    std::string fault;                  // the first fault reported
};

class SolutionReaderFaults : public testing::TestWithParam<Malformed> {};

TEST_P(SolutionReaderFaults, ReportsFileAndLineAndGoesOn)
{
    const Malformed& c = GetParam();
    const ReadResult result = Read(c.text);
    EXPECT_EQ(result.numbers, c.numbers);
    // ASSERT leaves the test here when there is no fault; front() on an empty vector would be
    // undefined.
    ASSERT_FALSE(result.faults.empty());
    EXPECT_EQ(result.faults.front(), c.fault);
}

// Starts with the quote that closes the text found, so a case writes "'ABZ" and adds this.
const std::string NotATriple = "' is not a triple of three different girls A to O";

// After a wrong number, reading goes on with the number after it (4 after 3) and also with the one
// after the number expected (3 after 5 where 2 was due). A 36th triple costs the block before it,
// while a blank line there does not. Too few triples are reported at the block's header, too many
// at the extra line. The binary text needs its length of 7, as a NUL would end it early, and is
// split after \x7f because the E would count as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionReaderFaults,
    testing::Values(
        Malformed{
            "WrongNumber", Block(1) + Block(3) + Block(4), {1, 4}, "f.txt:37: schedule number 3 where 2 was expected"},
        Malformed{"WrongNumberCostsOnlyItsBlock",
                  Block(1) + Block(5) + Block(3),
                  {1, 3},
                  "f.txt:37: schedule number 5 where 2 was expected"},
        Malformed{"ByteOrderMark",
                  "\xEF\xBB\xBF" + Block(1) + Block(2),
                  {2},
                  "f.txt:1: expected '#1' to begin a schedule, found '\\xEF\\xBB\\xBF#1'"},
        Malformed{"LetterOutsideAtoO",
                  Block(1, WithLine(6, "ABZ")) + Block(2),
                  {2},
                  "f.txt:8: schedule #1: 'ABZ" + NotATriple},
        Malformed{"GirlTwice", Block(1, WithLine(0, "AAB")) + Block(2), {2}, "f.txt:2: schedule #1: 'AAB" + NotATriple},
        Malformed{"TwoLetters", Block(1, WithLine(0, "AB")), {}, "f.txt:2: schedule #1: 'AB" + NotATriple},
        Malformed{"FourLetters", Block(1, WithLine(0, "ABCD")), {}, "f.txt:2: schedule #1: 'ABCD" + NotATriple},
        Malformed{"SmallLetters", Block(1, WithLine(0, "abc")), {}, "f.txt:2: schedule #1: 'abc" + NotATriple},
        Malformed{"Blank", Block(1, WithLine(0, "A C")), {}, "f.txt:2: schedule #1: 'A C" + NotATriple},
        Malformed{
            "CarriageReturnInside", Block(1, WithLine(0, "A\rC")), {}, "f.txt:2: schedule #1: 'A\\x0DC" + NotATriple},
        Malformed{"ThirtyFourTriples",
                  Block(1, WithoutLast()) + Block(2),
                  {2},
                  "f.txt:1: schedule #1 has 34 triples, not 35"},
        Malformed{"ShortAtTheEnd", Block(1) + "#2\r\nABC\r\n", {1}, "f.txt:37: schedule #2 has 1 triples, not 35"},
        Malformed{
            "ThirtySixTriples", Block(1) + "ADG\r\n" + Block(2), {2}, "f.txt:37: schedule #1 has more than 35 triples"},
        Malformed{"JunkBetweenBlocks",
                  Block(1) + "\r\n" + Block(2),
                  {1, 2},
                  "f.txt:37: expected '#2' to begin a schedule, found ''"},
        Malformed{
            "TextFirst", "hello\r\n" + Block(1), {1}, "f.txt:1: expected '#1' to begin a schedule, found 'hello'"},
        Malformed{"LeadingZero",
                  "#01\r\n" + Block(1).substr(4),
                  {},
                  "f.txt:1: expected '#1' to begin a schedule, found '#01'"},
        Malformed{"Empty", "", {}, "f.txt:1: empty file: no schedules"},
        Malformed{"Binary",
                  Block(1) +
                      std::string("\x7f"
                                  "ELF\0\0\x01",
                                  7) +
                      Block(2),
                  {1},
                  "f.txt:37: binary data (a NUL byte): not a solution file; the rest of it is not read"},
        Malformed{"HugeLine",
                  std::string(1 << 20, 'A') + "\n" + Block(1),
                  {1},
                  "f.txt:1: expected '#1' to begin a schedule, found 'AAAAAAAAAAAAAAAAAAAA...'"}),
    [](const testing::TestParamInfo<Malformed>& param) { return std::string(param.param.label); });

// Zeros without end, as /dev/zero gives them; it counts what was read and ends after 64 MiB.
class EndlessZeros : public std::streambuf {
public:
    std::size_t read = 0;

protected:
    int_type underflow() override
    {
        // The end after 64 MiB, 16,384 fills of the buffer, lets a reader that misses the NUL
        // finish and fail the test instead of running forever.
        if (read >= (64u << 20)) return traits_type::eof();
        read += zeros_.size();
        // Offers the same 4096 zeros again, so the stream goes on without using more memory.
        setg(zeros_.data(), zeros_.data(), zeros_.data() + zeros_.size());
        // The value of the first byte now in the buffer, as underflow must return; it differs from
        // eof, so reading continues.
        return 0;
    }

private:
    std::array<char, 4096> zeros_{};
};

TEST(SolutionReader, StopsAtTheFirstNulByteOfAnEndlessStream)
{
    // Declared before the stream, which keeps just a pointer to it and so must be destroyed first.
    EndlessZeros zeros;
    std::istream in(&zeros);
    std::vector<std::string> faults;
    SolutionReader reader(in, "zero", [&](const ReadFault& fault) { faults.push_back(fault.Text()); });
    ScheduleRecord record;
    EXPECT_FALSE(reader.Next(record));
    // At most one fill of the buffer: the reader may not look for the end of a line before it
    // notices the NUL.
    EXPECT_LE(zeros.read, 4096u);
    EXPECT_EQ(faults, std::vector<std::string>{
                          "zero:1: binary data (a NUL byte): not a solution file; the rest of it is not read"});
    EXPECT_EQ(reader.FileFaults(), 1);
}

TEST(SolutionReader, ReportsOneFaultPerBadBlock)
{
    std::string text;
    // The bad triple moves down a line from block to block, with good triples after it that must
    // cause no second fault. The expected number also moves on past a rejected block, or blocks 2
    // to 5 would be reported for their numbers.
    for (int n = 1; n <= 5; ++n) text += Block(n, WithLine(n, "ZZZ"));
    const ReadResult result = Read(text);
    EXPECT_TRUE(result.numbers.empty());
    EXPECT_EQ(result.faults.size(), 5u);
    EXPECT_EQ(result.rejected, 5);
    // One rejected for number 3 where 2 was due, one for ZZZ; Rejected counts both kinds.
    EXPECT_EQ(Read(Block(1) + Block(3) + Block(4, WithLine(0, "ZZZ"))).rejected, 2);
}

TEST(SolutionReader, BlockHeaders)
{
    std::int64_t number = 0;
    EXPECT_TRUE(ParseBlockHeader("#1", number));
    EXPECT_EQ(number, 1);
    // Eighteen digits are the most accepted, and they fit in 64 bits whatever they are. The
    // nineteen digits refused below would fit too, so the limit is on length, not value.
    EXPECT_TRUE(ParseBlockHeader("#123456789012345678", number));
    EXPECT_EQ(number, 123456789012345678);
    for (const char* bad : {"#", "#0", "#01", "# 1", "#1 ", "1", "#-1", "#1234567890123456789", "#x"}) {
        EXPECT_FALSE(ParseBlockHeader(bad, number)) << bad;
    }
}

}  // namespace
