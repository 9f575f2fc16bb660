// The planner window's share of the planning time: one instance and seed planned again and again,
// in turns through the window (its button, its worker thread, its progress line and its views, on
// the offscreen platform) and through MakePlan directly, with one search thread so that both find
// the same plan by the same steps; prints each pair of times, the time the window's own thread was
// busy while the plan was made, and the median of the ratios. The instance is one that the local
// search settles before its time is up (it finds a plan with as few repeats as counting allows),
// so that the time is the search's work and not the limit.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "plan_core/PlanCheck.h"
#include "planner/PeopleEdit.h"
#include "planner/PlannerWindow.h"
#include "planning/Planner.h"

namespace {

// Long enough for the local search to reach a plan with nobody meeting twice, which ends it.
constexpr double SecondsAllowed = 120;

struct Instance {
    int people, size, rounds;
};

struct Timed {
    double seconds;
    std::vector<PlanRound> rounds;
    double windowThread = 0;  // seconds of processor time of the window's own thread
};

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

Timed Direct(const Instance& instance, std::uint64_t seed)
{
    RunOptions options;
    options.seconds = SecondsAllowed;
    options.seed = seed;
    options.jobs = 1;
    const auto start = std::chrono::steady_clock::now();
    const PlanReport report = MakePlan({RulesOfShape(instance.people, instance.size, instance.rounds), false}, options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), report.rounds};
}

Timed ThroughTheWindow(const Instance& instance, std::uint64_t seed)
{
    PlannerWindow window;
    window.SetJobs(1);
    window.SetSeed(seed);
    window.People()->setPlainText(QString::number(instance.people));
    window.SizeBox()->setValue(instance.size);
    window.RoundsBox()->setValue(instance.rounds);
    window.SecondsBox()->setValue(static_cast<int>(SecondsAllowed));
    window.show();
    QEventLoop loop;
    QObject::connect(&window, &PlannerWindow::PlanShown, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    const double busyBefore = ThreadSeconds();
    window.MakeButton()->click();
    loop.exec();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double busy = ThreadSeconds() - busyBefore;
    // The plan as the window holds it, to compare with the direct one.
    std::vector<PlanRound> rounds;
    const ShownPlan& shown = *window.Shown();
    for (int r = 0; r < shown.Rounds(); ++r) {
        rounds.emplace_back();
        for (int g = 0; g < shown.Groups(r); ++g) rounds.back().push_back(shown.Group(r, g));
    }
    return {seconds, rounds, busy};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's settings go to a folder of the run's own, never to the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setOrganizationName("schoolgirls-bench");
    if (argc != 1 && argc != 6) {
        std::fprintf(stderr,
                     "Usage: planner_window_bench [PEOPLE SIZE ROUNDS SEED TURNS]\n"
                     "       (default 37 3 15 2 7: 37 people in threes for 15 rounds, seed 2, 7 turns)\n");
        return 2;
    }
    const Instance instance =
        argc == 6 ? Instance{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])} : Instance{37, 3, 15};
    const auto seed = static_cast<std::uint64_t>(argc == 6 ? std::atoll(argv[4]) : 2);
    const int turns = argc == 6 ? std::atoi(argv[5]) : 7;
    std::printf("%d people in groups of %d for %d rounds, seed %llu, one search thread\n", instance.people,
                instance.size, instance.rounds, static_cast<unsigned long long>(seed));
    std::vector<double> ratios;
    for (int turn = 1; turn <= turns; ++turn) {
        // In turns, each first every other time, so that a slower spell of the machine falls on both.
        Timed direct, shown;
        if (turn % 2 == 1) {
            direct = Direct(instance, seed);
            shown = ThroughTheWindow(instance, seed);
        } else {
            shown = ThroughTheWindow(instance, seed);
            direct = Direct(instance, seed);
        }
        ratios.push_back(shown.seconds / direct.seconds);
        std::printf(
            "turn %d: MakePlan %.3f s, window %.3f s, window/MakePlan %.3f, window's thread busy %.3f s (%.2f%%), "
            "%s\n",
            turn, direct.seconds, shown.seconds, shown.seconds / direct.seconds, shown.windowThread,
            100 * shown.windowThread / shown.seconds,
            shown.rounds == direct.rounds ? "the same plan" : "DIFFERENT PLANS");
        std::fflush(stdout);
    }
    std::printf("median window/MakePlan: %.3f\n", Median(ratios));
    return 0;
}
