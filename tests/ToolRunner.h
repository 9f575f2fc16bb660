// Runs the headless tool as a separate process and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

struct ToolResult {
    int status = -1;  // the exit status, or 128 plus the signal that ended it
    std::string out;
    std::string err;
};

// Runs the tool with these arguments in the C locale; input, if given, is its standard input.
ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& input = "");

// The same with standard output going to the named file, such as /dev/full; out stays empty.
ToolResult RunToolWritingTo(const std::string& output, const std::vector<std::string>& arguments);

// A tool process whose standard output is read as it comes, for sending it signals on the way.
class RunningTool {
public:
    explicit RunningTool(const std::vector<std::string>& arguments);
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;
    ~RunningTool();

    // Reads standard output until it holds text; false if the output ended first.
    bool WaitFor(const std::string& text);
    void Signal(int signal);
    // Closes the reading end of its standard output, as a reader that goes away does.
    void CloseOutput();
    // Reads the rest of the output and returns the exit status.
    int Finish();
    const std::string& Output() const { return out_; }

private:
    int pid_ = -1;
    int outFd_ = -1;
    std::string out_;
};
