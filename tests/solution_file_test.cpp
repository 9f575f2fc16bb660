// The solution file's bytes, and saving that never destroys an earlier file when it fails, never
// replaces a device, a FIFO or a link loop, and leaves nothing behind when it is killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "solutions/SolutionFile.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every schedule in the store has the same 35 triples, day one included. The store is grown first
// because the loop writes through Solutions[n].
SolutionStore StoreOf(int schedules)
{
    SolutionStore store;
    store.GrowSolutions(schedules);
    store.SolutionCount = schedules;
    for (int n = 0; n < schedules; ++n) {
        for (const std::string& t : Triples("ABC DEF GHI JKL MNO " + FirstSchedule))
            store.Solutions[static_cast<std::size_t>(n)]->Add(t);
    }
    return store;
}

std::string Text(const SolutionStore& store)
{
    std::ostringstream out;
    WriteSolutionFile(out, store);
    return out.str();
}

TEST(SolutionFile, OneScheduleIsTheNumberLineAndThirtyFiveTriplesWithCrLf)
{
    std::string expected = "#1\r\n";
    for (const std::string& t : Triples("ABC DEF GHI JKL MNO " + FirstSchedule)) expected += t + "\r\n";
    const std::string text = Text(StoreOf(1));
    EXPECT_EQ(text, expected);
    // 4 bytes for the number line plus 35 lines of 5 bytes.
    EXPECT_EQ(text.size(), 179u);
}

TEST(SolutionFile, TenSchedules)
{
    const std::string text = Text(StoreOf(10));
    EXPECT_EQ(text.size(), 1791u);
    // Nine schedules of 179 bytes end at 1611. The tenth has one more digit in its number line, so
    // it takes 180 bytes and the total is 1791.
    EXPECT_EQ(text.substr(9 * 179, 5), "#10\r\n");
    EXPECT_EQ(Text(StoreOf(0)), "");
}

TEST(SolutionFile, SavingWritesTheFileAndReplacesAnEarlierOne)
{
    TempFolder folder;
    const fs::path path = folder.path / "schedules";  // no extension is added
    SaveSolutionFile(path, StoreOf(2));
    EXPECT_EQ(ReadAll(path), Text(StoreOf(2)));
    // The second text is shorter, 179 bytes against 358, so bytes left over from the first save
    // would show.
    SaveSolutionFile(path, StoreOf(1));
    EXPECT_EQ(ReadAll(path), Text(StoreOf(1)));
    EXPECT_EQ(folder.EntryCount(), 1u);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

TEST(SolutionFile, SavingThroughALinkKeepsTheLink)
{
    TempFolder folder;
    // The link dangles at first: the save has to create real.txt beside it, not put a plain file
    // in place of the link.
    fs::create_symlink("real.txt", folder.path / "link.txt");
    SaveSolutionFile(folder.path / "link.txt", StoreOf(1));
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.txt"));
    EXPECT_EQ(ReadAll(folder.path / "real.txt"), Text(StoreOf(1)));
}

// Gives 0 for a save that succeeded, else the errno value carried by the FileError.
int SaveErrorCode(const fs::path& path)
{
    try {
        SaveSolutionFile(path, StoreOf(1));
    } catch (const platform::FileError& error) {
        return error.Code();
    }
    return 0;
}

TEST(SolutionFile, PathsThatCannotBeWrittenFailWithTheSystemsReason)
{
    TempFolder folder;
    EXPECT_EQ(SaveErrorCode(folder.path / "missing" / "file.txt"), ENOENT);
    EXPECT_EQ(SaveErrorCode(folder.path), EISDIR);
    EXPECT_EQ(folder.EntryCount(), 0u);
}

// Runs body in a child process and returns its exit status, for what needs a process of its own.
template <class Body>
int InChild(Body body)
{
    const pid_t child = fork();
    // _exit skips the exit handlers and stream buffers copied from the parent. A gtest check that
    // failed in the child would not reach the parent's results, so body reports through its
    // number.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SolutionFile, AFailureWhileWritingLeavesTheEarlierFileAsItWas)
{
    TempFolder folder;
    const fs::path path = folder.path / "kept.txt";
    std::ofstream(path) << "earlier contents\n";
    const int status = InChild([&] {
        // By default SIGXFSZ kills the process; ignored, it lets the write fail with EFBIG. The
        // ten schedules need 1791 bytes. The signal setting and the limit hold for the whole
        // process, hence the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};  // the file may not grow beyond 1000 bytes
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SaveSolutionFile(path, StoreOf(10));
        } catch (const platform::FileError& error) {
            return error.Code() == EFBIG ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), "earlier contents\n");
    EXPECT_EQ(folder.EntryCount(), 1u);  // no temporary file is left behind
}

TEST(SolutionFile, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    TempFolder folder;
    const fs::path path = folder.path / "read-only.txt";
    std::ofstream(path) << "read only\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // With the folder open to everyone, a new file could be renamed over the old one, so the
    // refusal must come from the file's own mode.
    fs::permissions(folder.path, fs::perms::all);
    const int status = InChild([&] {
        // Root may write any file, so the refusal is tried as an ordinary user.
        if (geteuid() == 0 && setuid(65534) != 0) return 3;
        return SaveErrorCode(path) == EACCES ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadAll(path), "read only\n");
}

TEST(SolutionFile, ReplacingAFileKeepsItsMode)
{
    TempFolder folder;
    const fs::path path = folder.path / "private.txt";
    std::ofstream(path) << "earlier\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    SaveSolutionFile(path, StoreOf(1));
    EXPECT_EQ(ReadAll(path), Text(StoreOf(1)));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SolutionFile, ALongNameThatTheFolderTakesCanBeSaved)
{
    TempFolder folder;
    // Linux file systems commonly allow 255 bytes in a name, so a temporary name made by adding
    // more than five characters to this one would fail.
    const fs::path path = folder.path / std::string(250, 'n');
    SaveSolutionFile(path, StoreOf(1));
    EXPECT_EQ(ReadAll(path), Text(StoreOf(1)));
    EXPECT_EQ(folder.EntryCount(), 1u);
}

// A copy of a character device of the system, made in the folder; false where only root may.
bool CopyOfDevice(const fs::path& path, unsigned major, unsigned minor)
{
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

TEST(SolutionFile, ADeviceIsWrittenInPlaceAndStaysADevice)
{
    TempFolder folder;
    const fs::path full = folder.path / "full", null = folder.path / "null";
    // On Linux 1:7 is the full device, which refuses writes with ENOSPC, and 1:3 the null device,
    // which accepts them. Using copies keeps the system's own devices out of reach of a save that
    // replaces its target.
    if (!CopyOfDevice(full, 1, 7) || !CopyOfDevice(null, 1, 3)) GTEST_SKIP() << "only root may make devices";
    EXPECT_EQ(SaveErrorCode(full), ENOSPC);
    EXPECT_EQ(SaveErrorCode(null), 0);
    for (const fs::path& device : {full, null}) EXPECT_TRUE(fs::is_character_file(device)) << device;
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(SolutionFile, AnOrdinaryUserMaySaveToTheNullDevice)
{
    // An ordinary user cannot normally create files in /dev, so the save must open the device
    // itself rather than prepare a file beside it.
    const int status = InChild([&] {
        if (geteuid() == 0 && setuid(65534) != 0) return 3;
        return SaveErrorCode("/dev/null");
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(SolutionFile, AFifoIsWrittenInPlaceAndStaysAFifo)
{
    TempFolder folder;
    const fs::path fifo = folder.path / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader waits for the text at most a few seconds, so that a save that misses the FIFO fails
    // the test instead of hanging it.
    std::string received;
    // The reader needs its own thread because opening a FIFO for writing normally blocks until
    // someone has it open for reading.
    std::thread reader([&] {
        // A non-blocking open returns even without a writer. Until one connects, read gives 0, so
        // 0 means the end only once text has arrived.
        const int in = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        for (int waited = 0; in >= 0 && waited < 5000;) {
            char buffer[4096];
            const ssize_t n = read(in, buffer, sizeof buffer);
            if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
            if (n == 0 && !received.empty()) break;  // the writer has closed it
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++waited;
            }
        }
        if (in >= 0) close(in);
    });
    try {
        SaveSolutionFile(fifo, StoreOf(2));
    } catch (const platform::FileError& error) {
        // Recorded here, not let through: leaving the test with the thread still joinable would
        // call std::terminate.
        ADD_FAILURE() << error.what();
    }
    // No lock guards received; the join is what makes it ready to read here.
    reader.join();
    EXPECT_EQ(received, Text(StoreOf(2)));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(SolutionFile, ALoopOfLinksIsRefusedAndKept)
{
    TempFolder folder;
    fs::create_symlink("b", folder.path / "a");
    fs::create_symlink("a", folder.path / "b");
    // a leads to b and b back to a, so there is no final target to write.
    EXPECT_EQ(SaveErrorCode(folder.path / "a"), ELOOP);
    EXPECT_TRUE(fs::is_symlink(folder.path / "a"));
    EXPECT_TRUE(fs::is_symlink(folder.path / "b"));
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(SolutionFile, AKilledSaveLeavesNothingBehind)
{
    TempFolder folder;
    const fs::path path = folder.path / "kept.txt";
    std::ofstream(path) << "earlier contents\n";
    const int status = InChild([&] {
        // The 500 schedules make 1611 + 90 * 180 + 401 * 181 = 90392 bytes. No destructor runs on
        // SIGKILL, so the unfinished text must not have a name in the folder at that moment.
        platform::AtomicFile file(path);
        file.Write(Text(StoreOf(500)));
        raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(status, -1);  // killed
    EXPECT_EQ(ReadAll(path), "earlier contents\n");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

}  // namespace
