// Process handling for the tests of the headless tool.
#include "tests/ToolRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace {

std::vector<char*> Argv(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

std::vector<std::string> Environment()
{
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("LC_", 0) != 0 && std::string(*e).rfind("LANG", 0) != 0) env.emplace_back(*e);
    }
    return env;
}

std::string ReadToEnd(int fd)
{
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

int Wait(int pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the tool with standard input, output and error on the given descriptors.
int Spawn(const std::vector<std::string>& arguments, int in, int out, int err)
{
    std::vector<std::string> words = {SCHOOLGIRLS_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = Environment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, words[0].c_str(), &actions, nullptr, Argv(words).data(), Argv(env).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed != 0 ? -1 : pid;
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& input)
{
    FILE* in = std::tmpfile();
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    ToolResult result;
    const int pid = Spawn(arguments, fileno(in), fileno(out), fileno(err));
    if (pid > 0) result.status = Wait(pid);
    lseek(fileno(out), 0, SEEK_SET);
    lseek(fileno(err), 0, SEEK_SET);
    result.out = ReadToEnd(fileno(out));
    result.err = ReadToEnd(fileno(err));
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return result;
}

ToolResult RunToolWritingTo(const std::string& output, const std::vector<std::string>& arguments)
{
    const int devNull = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY);
    FILE* err = std::tmpfile();
    ToolResult result;
    const int pid = Spawn(arguments, devNull, out, fileno(err));
    if (pid > 0) result.status = Wait(pid);
    lseek(fileno(err), 0, SEEK_SET);
    result.err = ReadToEnd(fileno(err));
    std::fclose(err);
    close(out);
    close(devNull);
    return result;
}

RunningTool::RunningTool(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;  // the tool holds no end of it but its output
    const int devNull = open("/dev/null", O_RDWR);
    pid_ = Spawn(arguments, devNull, pipeFds[1], devNull);
    close(pipeFds[1]);
    close(devNull);
    outFd_ = pipeFds[0];
}

RunningTool::~RunningTool()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait(pid_);
    }
    if (outFd_ >= 0) close(outFd_);
}

bool RunningTool::WaitFor(const std::string& text)
{
    char buffer[4096];
    while (out_.find(text) == std::string::npos) {
        const ssize_t n = read(outFd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        out_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void RunningTool::Signal(int signal) { kill(pid_, signal); }

void RunningTool::CloseOutput()
{
    if (outFd_ >= 0) close(outFd_);
    outFd_ = -1;
}

int RunningTool::Finish()
{
    if (outFd_ >= 0) out_ += ReadToEnd(outFd_);
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}
