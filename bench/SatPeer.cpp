// The encoding in DIMACS CNF, and a run of the solver as a separate process with its time limit.
#include "bench/SatPeer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

class Cnf {
public:
    int NewVariable() { return ++variables_; }
    void Add(std::initializer_list<int> literals) { Add(std::vector<int>(literals)); }
    void Add(const std::vector<int>& literals)
    {
        for (const int l : literals) text_ << l << ' ';
        text_ << "0\n";
        ++clauses_;
    }
    // Exactly k of the literals true, by a sequential counter (Sinz) for at most k and at least k.
    void Exactly(const std::vector<int>& x, int k)
    {
        const int n = static_cast<int>(x.size());
        // s[i][j]: at least j + 1 of x[0..i] are true (j < k + 1).
        std::vector<std::vector<int>> s(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(k + 1)));
        for (auto& row : s) {
            for (int& v : row) v = NewVariable();
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= k; ++j) {
                const int here = s[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                const int xi = x[static_cast<std::size_t>(i)];
                if (i > 0) {
                    const int before = s[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j)];
                    Add({-before, here});  // carried on
                    if (j > 0) {
                        Add({-xi, -s[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], here});
                    } else {
                        Add({-xi, here});
                    }
                    // here only when before, or x[i] with one fewer before
                    if (j > 0) {
                        Add({-here, before, xi});
                        Add({-here, before, s[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]});
                    } else {
                        Add({-here, before, xi});
                    }
                } else {
                    if (j == 0) {
                        Add({-xi, here});
                        Add({-here, xi});
                    } else {
                        Add({-here});
                    }
                }
            }
        }
        Add({-s[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)]});     // not k + 1
        Add({s[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)]});  // at least k
    }
    long long Clauses() const { return clauses_; }
    std::string Text() const
    {
        return "p cnf " + std::to_string(variables_) + " " + std::to_string(clauses_) + "\n" + text_.str();
    }

private:
    int variables_ = 0;
    long long clauses_ = 0;
    std::ostringstream text_;
};

}  // namespace

SatPeerRun RunSatPeer(int groups, int size, int rounds, double seconds, const std::string& folder)
{
    SatPeerRun run;
    const int people = groups * size;
    const long long estimate = static_cast<long long>(people) * people * rounds * (groups + rounds) / 2;
    if (estimate > 30000000) {
        run.verdict = "too large";
        return run;
    }
    Cnf cnf;
    const auto at = [&](int p, int g, int r) { return (r * people + p) * groups + g + 1; };
    for (int i = 0; i < people * groups * rounds; ++i) cnf.NewVariable();
    for (int r = 0; r < rounds; ++r) {
        for (int p = 0; p < people; ++p) {
            std::vector<int> one;
            for (int g = 0; g < groups; ++g) one.push_back(at(p, g, r));
            cnf.Add(one);
            for (int g = 0; g < groups; ++g) {
                for (int h = g + 1; h < groups; ++h) cnf.Add({-at(p, g, r), -at(p, h, r)});
            }
        }
        for (int g = 0; g < groups; ++g) {
            std::vector<int> members;
            for (int p = 0; p < people; ++p) members.push_back(at(p, g, r));
            cnf.Exactly(members, size);
        }
    }
    for (int p = 0; p < people; ++p) cnf.Add({at(p, p / size, 0)});  // the first round fixed
    for (int p = 0; p < people; ++p) {
        for (int q = p + 1; q < people; ++q) {
            std::vector<int> meet;
            for (int r = 0; r < rounds; ++r) {
                const int m = cnf.NewVariable();
                meet.push_back(m);
                for (int g = 0; g < groups; ++g) cnf.Add({-at(p, g, r), -at(q, g, r), m});
            }
            for (std::size_t a = 0; a < meet.size(); ++a) {
                for (std::size_t b = a + 1; b < meet.size(); ++b) cnf.Add({-meet[a], -meet[b]});
            }
        }
    }
    run.clauses = cnf.Clauses();
    // A name of this run's own, so that several benchmark runs can share the folder.
    const std::string file = folder + "/golfers-" + std::to_string(getpid()) + "-" + std::to_string(groups) + "-" +
                             std::to_string(size) + "-" + std::to_string(rounds) + ".cnf";
    std::ofstream(file) << cnf.Text();

    const std::string limit = std::to_string(static_cast<int>(seconds + 0.999));
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        execlp("cadical", "cadical", "-q", "-t", limit.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.verdict = code == 10    ? "solved"
                  : code == 20  ? "no plan"
                  : code == 0   ? "out of time"
                  : code == 127 ? "cadical missing"
                                : "failed";
    std::remove(file.c_str());
    return run;
}
