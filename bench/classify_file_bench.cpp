// Measures "schoolgirls classify" on the whole enumeration beside "schoolgirls enumerate" writing
// it, side by side in one run: schoolgirls_path is the tool to run, folder where the file may go.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the tool with these words, its output thrown away, and returns the seconds it took.
double Seconds(const std::string& tool, std::vector<std::string> words)
{
    words.insert(words.begin(), tool);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", words[1].c_str(), status);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: classify_file_bench SCHOOLGIRLS_PATH FOLDER\n");
        return 2;
    }
    const std::string tool = argv[1];
    const std::string file = (std::filesystem::path(argv[2]) / "enumeration.txt").string();
    for (int round = 1; round <= 2; ++round) {
        const double write = Seconds(tool, {"enumerate", "--quiet", "--save", file});
        const double classify = Seconds(tool, {"classify", file});
        std::printf("round %d: enumerate --save %.2f s, classify %.2f s: %.2f times as long\n", round, write, classify,
                    classify / write);
    }
    std::filesystem::remove(file);
    return 0;
}
