// Compares the rate that the window's statistics line shows with the headless tool's, side by side:
// both search to the same schedule, in turns, and the rates of that schedule's line are printed.
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/TApplication.h"
#include "app/U_Dorvane1.h"

namespace {

// The rate of the statistics line "Nodes searched ... Rate N nodes/sec ...", in steps per second.
double RateOf(const QString& statistics)
{
    static const QRegularExpression rate("Rate +([0-9][^ ]*) nodes/sec");
    const QRegularExpressionMatch match = rate.match(statistics);
    return match.hasMatch() ? match.captured(1).remove(QRegularExpression("[^0-9]")).toDouble() : 0;
}

double HeadlessRate(const QString& tool, int schedules)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start(tool, {"search", "--limit", QString::number(schedules)});
    process.waitForFinished(-1);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    const qsizetype statistics = 11 * (schedules - 1) + 1;
    return statistics < lines.size() ? RateOf(lines[statistics]) : 0;
}

double WindowRate(int schedules)
{
    TForm1 window;
    window.show();
    QObject::connect(window.ListBox1->model(), &QAbstractItemModel::rowsInserted, &window, [&] {
        // The empty entry closes a schedule's log; after the last one, stop as a user would.
        if (window.SolutionCount >= schedules && window.ListBox1->count() == 11 * schedules && window.Searching) {
            window.SearchBtn->click();
        }
    });
    QTimer::singleShot(200, &window, [&] { window.SearchBtn->click(); });
    while (window.SolutionCount < schedules || window.SearchActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return RateOf(window.ListBox1->item(11 * (schedules - 1) + 1)->text());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "Usage: window_bench PATH-OF-schoolgirls [SCHEDULES] [ROUNDS]\n"
                     "       window_bench --window-only [SCHEDULES]   (the window's search alone, for a profiler)\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--window-only") == 0) {
        const int schedules = argc > 2 ? std::atoi(argv[2]) : 100;
        std::printf("window %.2f million steps/s\n", WindowRate(schedules) / 1e6);
        return 0;
    }
    const QString tool = QString::fromLocal8Bit(argv[1]);
    const int schedules = argc > 2 ? std::atoi(argv[2]) : 100;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    std::vector<double> ratios;
    for (int round = 1; round <= rounds; ++round) {
        const double headless = HeadlessRate(tool, schedules);
        const double shown = WindowRate(schedules);
        ratios.push_back(shown / headless);
        std::printf(
            "round %d: schedule %d, headless %.2f million steps/s, window %.2f million steps/s, window/headless %.3f\n",
            round, schedules, headless / 1e6, shown / 1e6, shown / headless);
        std::fflush(stdout);
    }
    std::printf("median window/headless: %.3f\n", Median(ratios));
    return 0;
}
