// The planner window on Qt's offscreen platform: the people list and its faults, planning on the
// worker thread, Stop and closing in the middle of a long plan, the two views, the settings, the
// printed pages, the names that assistive technology reads, the keyboard, and plans under rules.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "plan_forms/PlanReader.h"
#include "planner/PeopleEdit.h"
#include "planner/PlanPages.h"
#include "planner/PlannerWindow.h"
#include "planner/RulesSection.h"
#include "session/PeopleList.h"

namespace {

// Upper limit, 20 seconds, for the waits on a plan or on the progress line. The waits return as
// soon as what they wait for happens, so a passing run doesn't spend it. It has to stay well below
// the 1000 seconds that the Stop and closing tests give the planner: a Stop that did nothing then
// shows as a wait that fails.
constexpr int PlanWaitMilliseconds = 20000;

// Every meeting of a pair after its first, counted from the groups alone.
int CheckedRepeats(const std::vector<std::vector<std::vector<int>>>& rounds)
{
    // The smaller index goes first in the key, so the order of two people within a group makes no
    // difference. A pair not met before starts at 0, and the post-increment compares the count
    // before this meeting: a pair that meets three times gives 0, 1, 1 and so 2 repeats.
    std::map<std::pair<int, int>, int> met;
    int repeats = 0;
    for (const auto& round : rounds) {
        for (const auto& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    if (met[{std::min(group[i], group[j]), std::max(group[i], group[j])}]++ > 0) ++repeats;
                }
            }
        }
    }
    return repeats;
}

// The plan as the table shows it, read back from its cells' text: each group's people by name.
std::vector<std::vector<std::vector<int>>> RoundsOfTheTable(const QAbstractItemModel& model, const QStringList& names)
{
    // Takes each cell as a group, so it suits plans whose rounds all have the same number of
    // groups. An empty cell would become a group with the index -1 in it, which
    // EachRoundSplitsEveryone rejects; GroupsOfTheTable is the one for uneven rounds.
    std::vector<std::vector<std::vector<int>>> rounds(static_cast<std::size_t>(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int g = 0; g < model.columnCount(); ++g) {
            std::vector<int> group;
            // The cell's text is the people joined by a comma and a space, so the split relies on
            // names that hold no comma. A name that isn't found gives -1 from indexOf.
            for (const QString& name : model.index(r, g).data().toString().split(QStringLiteral(", ")))
                group.push_back(static_cast<int>(names.indexOf(name)));
            rounds[static_cast<std::size_t>(r)].push_back(group);
        }
    }
    return rounds;
}

// Each round holds everyone exactly once.
bool EachRoundSplitsEveryone(const std::vector<std::vector<std::vector<int>>>& rounds, int people)
{
    for (const auto& round : rounds) {
        std::vector<int> seen(static_cast<std::size_t>(people), 0);
        for (const auto& group : round) {
            for (const int p : group) {
                // The order of the tests matters: p is known to lie in range before it indexes
                // seen, so the -1 of an unknown name is refused here. The post-increment lets a
                // person's first place pass and refuses the second.
                if (p < 0 || p >= people || seen[static_cast<std::size_t>(p)]++ > 0) return false;
            }
        }
        // With doubles already refused, the number of ones equals people just when nobody is left
        // out. Groups {0, 1} for 3 people leave seen at 1, 1, 0: two ones, so false.
        if (std::count(seen.begin(), seen.end(), 1) != people) return false;
    }
    return true;
}

// The groups of each round as the table shows them, by the people's places in names; a round's
// empty cells (it has fewer groups than another) are no groups.
std::vector<std::vector<std::vector<int>>> GroupsOfTheTable(const QAbstractItemModel& model, const QStringList& names)
{
    std::vector<std::vector<std::vector<int>>> rounds(static_cast<std::size_t>(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int g = 0; g < model.columnCount(); ++g) {
            const QString cell = model.index(r, g).data().toString();
            // Splitting an empty text gives one empty string, not none, so without this line an
            // empty cell would count as a group with one unknown person and throw off the number
            // of groups that BrokenRules compares.
            if (cell.isEmpty()) continue;
            std::vector<int> group;
            for (const QString& name : cell.split(QStringLiteral(", ")))
                group.push_back(static_cast<int>(names.indexOf(name)));
            rounds[static_cast<std::size_t>(r)].push_back(group);
        }
    }
    return rounds;
}

// A plan's rules as a test states them, read here by splitting lines and commas: a checker that
// knows the rules without the rule reader or the planning code.
struct StatedRules {
    // TypeRules types neither size nor earlier into the window. A test sets the size box and the
    // earlier file itself, and the values here must agree with them, since the checks work out the
    // expected groups and repeats from these.
    int size = 3;
    // With smaller, groups have size or size - 1 people, otherwise size or size + 1. With tables,
    // a group's place in its round is its table, and nobody may sit at the same table twice.
    bool smaller = false, tables = false;
    // The texts have the form of the editors: one set of names a line for apart and together, "2:
    // Fay, Gus" for absent, "Ann,red" for balance. BrokenRules counts the rounds of absent from
    // the first round it is given.
    QString apart, together, absent, balance;
    std::vector<std::vector<std::vector<int>>> earlier;  // rounds played before, whose meetings count
};

std::vector<std::vector<int>> SetsOf(const QString& text, const QStringList& names)
{
    // One set a line, as indexes into names: for the twelve of Class12, "Ann, Bob\nCara, Dev, Eli"
    // gives {0, 1} and {2, 3, 4}. Names are trimmed, so the space after a comma is optional; empty
    // lines give no set.
    std::vector<std::vector<int>> sets;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        std::vector<int> set;
        for (const QString& name : line.split(',')) set.push_back(static_cast<int>(names.indexOf(name.trimmed())));
        sets.push_back(set);
    }
    return sets;
}

bool InOneGroup(const std::vector<std::vector<int>>& round, int a, int b)
{
    for (const auto& group : round) {
        // The two counts add up to 2 when both people are in the group, provided that a person is
        // in a group once at most and that a and b differ. With a equal to b, a group holding that
        // one person would count as a meeting, so the callers pass pairs with a < b.
        if (std::count(group.begin(), group.end(), a) + std::count(group.begin(), group.end(), b) == 2) return true;
    }
    return false;
}

// Every rule the plan breaks, in words; empty when it keeps them all.
QStringList BrokenRules(const std::vector<std::vector<std::vector<int>>>& rounds, const QStringList& names,
                        const StatedRules& rules)
{
    // Absentees and categories are read into maps first; then each round is checked for
    // attendance, number of groups, sizes, tables, balance, and the sets kept apart and together.
    // Breaches are collected instead of stopping at the first, so a failing test prints the whole
    // list.
    QStringList broken;
    const int people = static_cast<int>(names.size());
    std::map<int, std::set<int>> absent;  // by round, from 0
    for (const QString& line : rules.absent.split('\n', Qt::SkipEmptyParts)) {
        // Rounds are written from 1 and held from 0: "2: Fay" goes into absent[1].
        const int round = line.section(':', 0, 0).trimmed().toInt() - 1;
        for (const QString& name : line.section(':', 1).split(','))
            absent[round].insert(static_cast<int>(names.indexOf(name.trimmed())));
    }
    // Someone without a line in balance has no entry here and counts towards no category's share.
    std::map<int, QString> category;
    for (const QString& line : rules.balance.split('\n', Qt::SkipEmptyParts))
        category[static_cast<int>(names.indexOf(line.section(',', 0, 0).trimmed()))] = line.section(',', 1).trimmed();
    std::map<std::pair<int, int>, int> seated;  // (person, table): times
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const auto& round = rounds[r];
        // The lookup makes an empty set for a round without absentees, so there is a set to refer
        // to in each round. References into a std::map stay valid while other entries are added.
        const std::set<int>& out = absent[static_cast<int>(r)];
        std::vector<int> seen(static_cast<std::size_t>(people), 0);
        for (const auto& group : round) {
            for (const int p : group) ++seen[static_cast<std::size_t>(p)];
        }
        for (int p = 0; p < people; ++p) {
            // An absentee must be in no group and anyone else in exactly one. The one comparison
            // therefore finds an absentee who was seated, a person left out and a person placed
            // twice.
            const int expected = out.count(p) ? 0 : 1;
            if (seen[static_cast<std::size_t>(p)] != expected)
                broken << QString("round %1: %2 in %3 groups")
                              .arg(r + 1)
                              .arg(names[p])
                              .arg(seen[static_cast<std::size_t>(p)]);
        }
        // Group numbers and balance are reckoned from those present in this round, so a round with
        // absentees may rightly have fewer groups than its neighbours.
        const int present = people - static_cast<int>(out.size());
        const int odd = rules.smaller ? rules.size - 1 : rules.size + 1;
        // Rounded up for smaller groups, down for larger ones. 11 people in fours with smaller
        // groups: (11 + 3) / 4 = 3 groups, of 4, 4 and 3. 13 in threes with larger ones: 13 / 3 =
        // 4 groups, one of them with 4.
        const int groups = rules.smaller ? (present + rules.size - 1) / rules.size : present / rules.size;
        if (static_cast<int>(round.size()) != groups)
            broken << QString("round %1: %2 groups").arg(r + 1).arg(round.size());
        for (std::size_t g = 0; g < round.size(); ++g) {
            const int size = static_cast<int>(round[g].size());
            if (size != rules.size && size != odd) broken << QString("round %1: a group of %2").arg(r + 1).arg(size);
            if (rules.tables) {
                for (const int p : round[g]) {
                    // The map outlives the round, so the count for a person and a table runs over
                    // the whole plan, and the second visit is the first to be told. The g counted
                    // from 0 is shown as table g + 1.
                    if (seated[{p, static_cast<int>(g)}]++ > 0)
                        broken << QString("round %1: %2 at table %3 again").arg(r + 1).arg(names[p]).arg(g + 1);
                }
            }
            // Two counts by category: held for the people in this group, share for all who are
            // present in the round. Absentees are left out of share, as a group can't be asked to
            // hold a part of people who are away.
            std::map<QString, int> held, share;
            for (const int p : round[g]) {
                if (category.count(p)) ++held[category[p]];
            }
            for (int p = 0; p < people; ++p) {
                if (!out.count(p) && category.count(p)) ++share[category[p]];
            }
            // The loop runs over share, not over held, so that a category with nobody in this
            // group is still checked: held[name] is then 0. A category in share has at least one
            // person present, so the division below never has a zero present.
            for (const auto& [name, count] : share) {
                // The part of the category that falls to a group of this size. Six reds among 12
                // people give a group of three 3 * 6 / 12 = 1.5, so it may hold 1 or 2 of them; a
                // group of four gets exactly 2, where floor and ceil are the same.
                const double exact = static_cast<double>(size) * count / present;
                if (held[name] < std::floor(exact) || held[name] > std::ceil(exact))
                    broken << QString("round %1: %2 of %3 in a group").arg(r + 1).arg(held[name]).arg(name);
            }
        }
        for (const auto& set : SetsOf(rules.apart, names)) {
            for (const int a : set) {
                for (const int b : set) {
                    // a < b takes each pair once and leaves out a person paired with themselves.
                    // Absentees need no test of their own here: they sit in no group, so they meet
                    // nobody, and one who was seated is told by the attendance check.
                    if (a < b && InOneGroup(round, a, b))
                        broken << QString("round %1: %2 and %3 met").arg(r + 1).arg(names[a], names[b]);
                }
            }
        }
        for (const auto& set : SetsOf(rules.together, names)) {
            for (const int a : set) {
                for (const int b : set) {
                    // A pair is parted only when both are present. With "Ann, Bob" kept together
                    // and Bob away in round 2, Ann sits there without him and no rule is broken.
                    if (a < b && !out.count(a) && !out.count(b) && !InOneGroup(round, a, b))
                        broken << QString("round %1: %2 and %3 parted").arg(r + 1).arg(names[a], names[b]);
                }
            }
        }
    }
    return broken;
}

// The meetings after a pair's first, the earlier rounds' counted as met, none of a pair kept together.
int RepeatsUnderRules(const std::vector<std::vector<std::vector<int>>>& rounds, const QStringList& names,
                      const StatedRules& rules)
{
    std::set<std::pair<int, int>> together;
    for (const auto& set : SetsOf(rules.together, names)) {
        for (const int a : set) {
            // Each pair goes in both ways round, as the lookup below takes people in the order in
            // which their group lists them. The pairs of a person with themselves go in too and
            // match nothing.
            for (const int b : set) together.insert({a, b});
        }
    }
    // The earlier rounds stand in front, so that a pair that met in one of them has its first
    // meeting there, and the next one in the plan is a repeat.
    auto all = rules.earlier;
    all.insert(all.end(), rounds.begin(), rounds.end());
    // Each pair left to count becomes a group of two, so that CheckedRepeats sees that pair and no
    // others. A group {0, 1, 2} with 0 and 1 kept together turns into {0, 2} and {1, 2}.
    std::vector<std::vector<std::vector<int>>> counted;
    for (const auto& round : all) {
        std::vector<std::vector<int>> pairs;
        for (const auto& group : round) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    if (!together.count({group[i], group[j]})) pairs.push_back({group[i], group[j]});
                }
            }
        }
        // Pushed even when no pair is left, so that counted has one entry for each round and the
        // slice of earlier rounds below takes the right ones.
        counted.push_back(pairs);
    }
    const std::vector<std::vector<std::vector<int>>> earlier(
        counted.begin(), counted.begin() + static_cast<std::ptrdiff_t>(rules.earlier.size()));
    // Repeats among the earlier rounds themselves are taken off, since the plan didn't cause them.
    // A pair that met once before and once in the plan counts 1 - 0 = 1; without earlier rounds
    // the second count is 0.
    return CheckedRepeats(counted) - CheckedRepeats(earlier);
}

}  // namespace

// Lets a StatedRules travel in a QVariant, which the data table's column and QFETCH need. The
// macro belongs at global scope, after the type is complete, so it stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(StatedRules)

class PlannerWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, in the order in which they are declared. init and
    // cleanup are run around each test, and around each row of a test with data.
    void init();
    void cleanup();
    // A slot ending in _data isn't a test: it fills the table of rows for the test with the same
    // name in front of the ending, which then runs once a row.
    void faultsOfTheList_data();
    void faultsOfTheList();
    void aNumberAloneNumbersThePeople_data();
    void aNumberAloneNumbersThePeople();
    void faultsStandBesideTheirLinesAndHoldThePlanBack();
    void theShapeOfTheGroupsInWords();
    void aPlanIsMadeOnTheWorkerAndShownInBothViews();
    void stopInTheMiddleOfALongPlanShowsTheBestSoFar();
    void closingDuringAPlanStopsItAndWaitsForItsThread();
    void settingsAreRememberedBetweenRuns();
    void namesAreReadFromTextAndCsvFiles();
    void printedPagesHoldEveryNameInFull_data();
    void printedPagesHoldEveryNameInFull();
    void printToAFileWritesAPdf();
    void theFindingsAreTheWordsOfTheTextForm();
    void theFindingsCountThePairsPastTheFirstFiveHundred();
    void seatsOutOfTurnAreToldAndFailNothing_data();
    void seatsOutOfTurnAreToldAndFailNothing();
    void saveWritesEachFormWhole();
    void aFailedSaveLeavesTheOldFile();
    void openShowsAPlanWithItsCheck_data();
    void openShowsAPlanWithItsCheck();
    void anOpenedPlanKeepsItsRoundsNumbers();
    void anOpenedPlanIsSavedAsPdfOnly();
    void repeatedMeetingsAreMarkedInColourAndWords();
    void controlsHaveNamesForAssistiveTechnology();
    void labelsAndFindingsAreReadAsText();
    void theKeyboardReachesEverything();
    void theWindowFitsASmallScreen();
    void theRuleCheckOfTheseTestsSeesEachBreach();
    void aRulePlanKeepsItsRules_data();
    void aRulePlanKeepsItsRules();
    void aRefusalStandsAtItsLineAndHoldsThePlanBack_data();
    void aRefusalStandsAtItsLineAndHoldsThePlanBack();
    void theSmallerChoiceAppearsOnlyWhenItMatters();
    void aSavedRulePlanPassesTheCheckWithTheSameRules();
    void theRulesAreRememberedBetweenRuns();
    void stopEndsARulePlanWithItsRulesKept();
    void aPlanThatBreaksARuleIsNeverShown();
    void aPlanNumberedOnFromEarlierRoundsOpensWithItsOwnNumbers();
    void aPlanWhoseGroupsGrewOpensWithItsOwnSizes();
    void aRuleFileOpensIntoItsEditor();
    void theSheetByPersonWrapsWithinThePage();

private:
    // Puts the rules into the section as a user would type them.
    void TypeRules(const StatedRules& rules);
    // Replaces the whole text of the box, so what an earlier call typed is gone. The status, marks
    // and shape line follow from the change of text, without a button.
    void TypePeople(const QString& text) { window->People()->setPlainText(text); }
    QString Write(const QString& name, const QByteArray& bytes);
    // Twelve pupils in threes for the most rounds: four, with nobody meeting twice.
    void MakeAClassPlan();
    // Starts a plan with the button, and waits until it is on show.
    void MakePlan();

    // Held by pointer so that a test can put a new window in place of the old one, which is how
    // the tests of remembered settings make a second run.
    std::unique_ptr<PlannerWindow> window;
    std::unique_ptr<QTemporaryDir> files;
};

void PlannerWindowTest::init()
{
    // The settings are emptied before the window is made, because the window takes its first
    // values from them. In the other order, one test's people or rules would turn up in the next.
    QSettings().clear();
    files = std::make_unique<QTemporaryDir>();
    window = std::make_unique<PlannerWindow>();
    window->SetJobs(2);
    window->show();
    // The tests click, send keys and paint, which need a window that is on the screen, so each
    // starts after the platform has shown it.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PlannerWindowTest::cleanup()
{
    // The window goes first, while the folder that its names and rule files came from still
    // exists; the folder is deleted with its object.
    window.reset();
    files.reset();
}

void PlannerWindowTest::MakePlan()
{
    // The spy is set up before the click so that no signal can be missed. A failed QVERIFY in this
    // helper marks the test as failed but returns from the helper alone; the calling test goes on
    // with its next line.
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    // Planning is checked on both sides of the wait: it must be true as soon as the click returns,
    // and false by the time the plan has been announced.
    QVERIFY(window->Planning());
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    QVERIFY(!window->Planning());
}

QString PlannerWindowTest::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = files->filePath(name);
    QFile file(path);
    // A QVERIFY can't stand in a function that returns a value, as it leaves with a bare return. A
    // file that can't be opened, or is written short, is therefore told by an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

void PlannerWindowTest::MakeAClassPlan()
{
    TypePeople("Ann\nBob\nCara\nDev\nEli\nFay\nGus\nHal\nIda\nJo\nKit\nLee");
    window->SizeBox()->setValue(3);
    // 0 asks for as many rounds as possible. Callers compare against exact words such as "12
    // people, 4 rounds, 0 repeated meetings", so a change to the names, the size or this value
    // changes what they must expect.
    window->RoundsBox()->setValue(0);
    MakePlan();
}

void PlannerWindowTest::faultsOfTheList_data()
{
    // The columns are filled in this order by each row. names counts the people that were
    // accepted, so a line with a fault isn't among them; problem is for what concerns the list as
    // a whole and belongs to no line.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("names");
    QTest::addColumn<QString>("faults");  // "line: reason" each, separated by " | "
    QTest::addColumn<QString>("problem");
    QTest::newRow("clean") << "Ann\nBob\nCara\n"
                           << 3 << ""
                           << "";
    // Blank lines after the last name, with or without spaces, are no fault. Between two names a
    // blank line is one, as the row "blank between" has it.
    QTest::newRow("blank lines at the end") << "Ann\nBob\n\n  \n"
                                            << 2 << ""
                                            << "";
    QTest::newRow("spaces trimmed, CRLF") << "  Ann \r\nBob\r\n"
                                          << 2 << ""
                                          << "";
    QTest::newRow("duplicate") << "Ann\nBob\nAnn" << 2 << "3: 'Ann' again (first on line 1)"
                               << "";
    QTest::newRow("blank between") << "Ann\n\nBob" << 2 << "2: a blank line: one name a line"
                                   << "";
    QTest::newRow("control character")
        << "Ann\nB\x01ob\nA\tl" << 1
        << "2: a control character (U+0001) in a name | 3: a control character (U+0009) in a name"
        << "";
    // U+0085 takes two bytes in UTF-8, so the reader has to look at characters and not at single
    // bytes to find it. The text is put together as a QString so that the character is stated by
    // its number.
    QTest::newRow("C1 control") << QString("Ann\nBo") + QChar(0x85) + "b\nCy" << 2
                                << "2: a control character (U+0085) in a name"
                                << "";
    QTest::newRow("comma and hash") << "Ann\nSmith, Jo\n#7\nBob" << 2
                                    << "2: a name may not hold a comma | 3: a name may not begin with #"
                                    << "";
    QTest::newRow("one name") << "Ann" << 1 << ""
                              << "a plan needs at least two people: one name a line, or a number";
    QTest::newRow("empty") << "" << 0 << ""
                           << "a plan needs at least two people: one name a line, or a number";
    // A number above the limit gives a problem and no names at all, not the first 1000.
    QTest::newRow("too many") << "1001" << 0 << ""
                              << "a plan takes at most 1000 people";
    QTest::newRow("unicode names") << QString::fromUtf8("Zoë\nJosé\n李雷") << 3 << ""
                                   << "";
}

void PlannerWindowTest::faultsOfTheList()
{
    QFETCH(QString, text);
    QFETCH(int, names);
    QFETCH(QString, faults);
    QFETCH(QString, problem);
    const PeopleList list = ReadPeople(text.toStdString());
    QStringList seen;
    for (const LineFault& fault : list.faults)
        seen << QString::number(fault.line) + ": " + QString::fromStdString(fault.reason);
    QCOMPARE(seen.join(" | "), faults);
    QCOMPARE(static_cast<int>(list.names.size()), names);
    QCOMPARE(QString::fromStdString(list.problem), problem);
    // The list is ready when it has neither a fault nor a problem. Two good names beside one
    // faulty line are enough people, but still don't make it ready.
    QCOMPARE(list.Ready(), faults.isEmpty() && problem.isEmpty());
}

void PlannerWindowTest::aNumberAloneNumbersThePeople_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("count");
    // Up to 26 people are named by letters, so 12 gives A to L. From 27 on all of them get
    // numbers, the first included: the row below expects "1" and not "A" for its first name.
    QTest::newRow("letters") << "12"
                             << "A"
                             << "L" << 12;
    QTest::newRow("with spaces and a line end") << "  26 \n"
                                                << "A"
                                                << "Z" << 26;
    QTest::newRow("numbers past 26") << "27"
                                     << "1"
                                     << "27" << 27;
    QTest::newRow("the most") << "1000"
                              << "1"
                              << "1000" << 1000;
}

void PlannerWindowTest::aNumberAloneNumbersThePeople()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    const PeopleList list = ReadPeople(text.toStdString());
    QVERIFY(list.Ready());
    QVERIFY(list.numbered);
    QCOMPARE(static_cast<int>(list.names.size()), count);
    QCOMPARE(QString::fromStdString(list.names.front()), first);
    QCOMPARE(QString::fromStdString(list.names.back()), last);
}

void PlannerWindowTest::faultsStandBesideTheirLinesAndHoldThePlanBack()
{
    TypePeople("Ann\nBob\nCara\nAnn\nDev\nEli");
    QVERIFY(window->PeopleStatus()->text().contains("Line 4: 'Ann' again (first on line 1)"));
    // The fault's line is marked in the box itself.
    const QList<QTextEdit::ExtraSelection> marks = window->People()->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.front().cursor.blockNumber(), 3);

    // The cursor is put on the last line first. Otherwise finding it on the faulty line would not
    // show that the button had moved it there.
    window->People()->moveCursor(QTextCursor::End);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(!window->Planning());
    QCOMPARE(window->People()->textCursor().blockNumber(), 3);  // taken to the line to mend
    QVERIFY(window->ProgressLine()->text().startsWith("Mend the list of people first"));

    // Typing a good list is enough to take the mark away and bring back the count; no press of the
    // button is needed.
    TypePeople("Ann\nBob\nCara\nFay\nDev\nEli");
    QVERIFY(window->People()->extraSelections().isEmpty());
    QCOMPARE(window->PeopleStatus()->text(), QString("6 people"));
}

void PlannerWindowTest::theShapeOfTheGroupsInWords()
{
    TypePeople("25");
    // 25 / 4 = 6 groups with one person over, who makes one group of 5: 5 + 5 * 4 = 25.
    window->SizeBox()->setValue(4);
    QCOMPARE(window->ShapeLine()->text(), QString("Each round: 1 group of 5 and 5 groups of 4 (4 does not divide 25)"));
    window->SizeBox()->setValue(5);
    QCOMPARE(window->ShapeLine()->text(), QString("Each round: 5 groups of 5"));
    window->Rules()->Editor(RuleFile::Absent)->setPlainText("2: A\n");
    QCOMPARE(window->ShapeLine()->text(),
             QString("Each round: 5 groups of 5 with everyone there; the rules may change a round's sizes"));
    window->Rules()->Editor(RuleFile::Absent)->clear();
    // Earlier rounds, which a session before may have chosen, change every plan: the line says so.
    window->Rules()->SetEarlierFile(Write("earlier.txt", "Round 1\n  A, B\n  C, Zed\n"));
    QCOMPARE(window->ShapeLine()->text(), QString("Each round: 5 groups of 5 with everyone there; the rules may "
                                                  "change a round's sizes; after the 1 earlier round in earlier.txt, "
                                                  "with 1 person not in this list"));
    // An empty path takes the earlier rounds away again, so that the lines that follow speak of
    // the size alone.
    window->Rules()->SetEarlierFile(QString());
    window->SizeBox()->setValue(30);
    QCOMPARE(window->ShapeLine()->text(), QString("Groups of 30 need at least 30 people"));
    TypePeople("11");
    // 11 / 6 gives one group, which can grow to 7 at most, so four people would have no place. The
    // list itself has no fault, yet the button must not start a plan.
    window->SizeBox()->setValue(6);
    QCOMPARE(window->ShapeLine()->text(),
             QString("11 people do not split into groups of 6 and 7: try smaller groups or another size"));
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(!window->Planning());
}

void PlannerWindowTest::aPlanIsMadeOnTheWorkerAndShownInBothViews()
{
    TypePeople("Ann\nBob\nCara\nDev\nEli\nFay\nGus\nHal\nIda");
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(0);  // as many as possible: four, by a construction
    MakePlan();
    const QAbstractItemModel& rounds = *window->PlanView()->model();
    QCOMPARE(rounds.rowCount(), 4);
    QCOMPARE(rounds.columnCount(), 3);
    QCOMPARE(rounds.headerData(0, Qt::Vertical).toString(), QString("Round 1"));
    QCOMPARE(rounds.headerData(2, Qt::Horizontal).toString(), QString("Group 3"));
    const QStringList names = window->Shown()->Names();
    const auto plan = RoundsOfTheTable(rounds, names);
    QVERIFY(EachRoundSplitsEveryone(plan, 9));
    // Four rounds of three groups with three pairs each are 36 meetings, and nine people form 9 *
    // 8 / 2 = 36 pairs. No repeats therefore means that everyone meets everyone exactly once.
    QCOMPARE(CheckedRepeats(plan), 0);

    // By person: a row a person, their group in each round, as the first view has it.
    const QAbstractItemModel& people = *window->ByPersonView()->model();
    QCOMPARE(people.rowCount(), 9);
    QCOMPARE(people.columnCount(), 4);
    for (int p = 0; p < 9; ++p) {
        QCOMPARE(people.headerData(p, Qt::Vertical).toString(), names[p]);
        for (int r = 0; r < 4; ++r) {
            // The cells count groups from 1, the vectors from 0. Each person's cell is looked up
            // in the plan read from the first view, so the two views are checked against each
            // other.
            const int group = people.index(p, r).data().toInt() - 1;
            const auto& members = plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(group)];
            QVERIFY(std::find(members.begin(), members.end(), p) != members.end());
        }
    }
    QVERIFY(window->ProgressLine()->text().startsWith("Done in"));
    QCOMPARE(window->ProgressBar()->value(), window->ProgressBar()->maximum());
    // The button's text carries an & for its access key, which is taken out before the words are
    // compared.
    QCOMPARE(window->MakeButton()->text().remove('&'), QString("Make plan"));
    QVERIFY(window->SaveButton()->isEnabled());
    QVERIFY(window->PrintButton()->isEnabled());
}

void PlannerWindowTest::stopInTheMiddleOfALongPlanShowsTheBestSoFar()
{
    // At the counting bound, with nobody meeting twice out of reach: the planner would use all
    // of its 1000 seconds.
    TypePeople("30");
    window->SizeBox()->setValue(5);
    // In a group of five a person meets four others a round, so 7 rounds make 28 of the 29 other
    // people, and an eighth round would need 32.
    window->RoundsBox()->setValue(7);
    window->SecondsBox()->setValue(1000);
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(window->Planning());
    // The same button makes and stops a plan; its text tells which of the two a click will do.
    QCOMPARE(window->MakeButton()->text().remove('&'), QString("Stop"));
    QVERIFY(!window->SaveButton()->isEnabled());
    // The local search's figures come through the event loop while it runs.
    QTRY_VERIFY_WITH_TIMEOUT(window->ProgressLine()->text().contains("rounds placed"), PlanWaitMilliseconds);
    QVERIFY(window->Planning());
    QVERIFY(!window->grab().isNull());  // the window paints while the planner works
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    // Stop asks for an end and doesn't show the plan by itself: the best one arrives afterwards
    // with the same signal as a finished plan.
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    QVERIFY(!window->Planning());
    QVERIFY(window->ProgressLine()->text().startsWith("Stopped after"));
    QVERIFY(window->Findings()->toPlainText().contains("Stopped before its time: the best plan found so far"));
    QCOMPARE(window->MakeButton()->text().remove('&'), QString("Make plan"));
    QVERIFY(window->MakeButton()->isEnabled());
    const auto plan = RoundsOfTheTable(*window->PlanView()->model(), window->Shown()->Names());
    // A stopped plan is a whole one: all 7 rounds asked for, with everyone placed in each.
    // Stopping may cost repeated meetings, never rounds or people.
    QCOMPARE(static_cast<int>(plan.size()), 7);
    QVERIFY(EachRoundSplitsEveryone(plan, 30));
}

void PlannerWindowTest::closingDuringAPlanStopsItAndWaitsForItsThread()
{
    TypePeople("30");
    window->SizeBox()->setValue(5);
    window->RoundsBox()->setValue(7);
    window->SecondsBox()->setValue(1000);
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window->ProgressLine()->text().contains("rounds placed"), PlanWaitMilliseconds);
    // close must not return before the worker has ended, which is why Planning can be checked at
    // once on the next line.
    QVERIFY(window->close());
    QVERIFY(!window->Planning());  // the thread has been joined
    // Runs the event loop for a moment, so that a signal still waiting in the queue would be
    // delivered and counted by the spy.
    QTest::qWait(50);
    QCOMPARE(shown.count(), 0);  // and its plan dropped with the window
}

void PlannerWindowTest::settingsAreRememberedBetweenRuns()
{
    const QString names = Write("class.txt", "Ann\nBob\nCara\nDev\n");
    QCOMPARE(window->LoadNames(names), QString());
    window->SizeBox()->setValue(4);
    window->RoundsBox()->setValue(5);
    window->SecondsBox()->setValue(20);
    window->close();
    // The new window is built before the assignment destroys the old one. What it reads must
    // therefore have been written by close, and not by the old window's destructor.
    window = std::make_unique<PlannerWindow>();
    QCOMPARE(window->SizeBox()->value(), 4);
    QCOMPARE(window->RoundsBox()->value(), 5);
    QCOMPARE(window->SecondsBox()->value(), 20);
    QCOMPARE(window->People()->toPlainText(), QString("Ann\nBob\nCara\nDev\n"));
    // The path is remembered along with the text, so the settings know which file the names came
    // from.
    QCOMPARE(QSettings().value("namesFile").toString(), names);
    // A list typed into the box is kept as well.
    TypePeople("Eve\nFinn\nGus");
    window->close();
    window = std::make_unique<PlannerWindow>();
    QCOMPARE(window->People()->toPlainText(), QString("Eve\nFinn\nGus"));
    QCOMPARE(window->PeopleStatus()->text(), QString("3 people"));
}

void PlannerWindowTest::namesAreReadFromTextAndCsvFiles()
{
    const QString csv = files->filePath("class.csv");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first cell of each row is the name and the rest is ignored, as is their number: the last
    // row has one cell. Quotes keep the comma of "Smith, Jo" inside the name, and a doubled quote
    // stands for one.
    file.write("Ann,12,red\r\n\"Smith, Jo\",13\r\n\"Bob \"\"B\"\"\",14\r\nCara\r\n");
    // Closed before it is loaded, so that the bytes held in the buffer are on the disk when the
    // window reads the file.
    file.close();
    QCOMPARE(window->LoadNames(csv), QString());
    QCOMPARE(window->People()->toPlainText(), QString("Ann\nSmith, Jo\nBob \"B\"\nCara\n"));
    // A name with a comma cannot be saved in the plan's text form: it is shown as a fault.
    QVERIFY(window->PeopleStatus()->text().contains("Line 2: a name may not hold a comma"));
    // LoadNames returns an empty string when it succeeds and the reason in words when it doesn't.
    QVERIFY(!window->LoadNames(files->filePath("missing.txt")).isEmpty());
    // A byte-order mark at the start of a file is not part of the first name.
    QCOMPARE(window->LoadNames(Write("marked.txt",
                                     "\xEF\xBB\xBF"
                                     "Ann\nBob\n")),
             QString());
    QCOMPARE(window->People()->toPlainText(), QString("Ann\nBob\n"));
    QCOMPARE(window->PeopleStatus()->text(), QString("2 people"));
}

void PlannerWindowTest::printedPagesHoldEveryNameInFull_data()
{
    QTest::addColumn<int>("people");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rounds");
    // In each row size must divide people, as the test cuts the people into equal blocks. The last
    // row makes groups of 300, which can't stand on one page and have to be carried over to the
    // next.
    QTest::newRow("a class") << 24 << 3 << 11;
    QTest::newRow("many rounds") << 200 << 4 << 60;
    QTest::newRow("groups taller than a page") << 600 << 300 << 3;
}

void PlannerWindowTest::printedPagesHoldEveryNameInFull()
{
    QFETCH(int, people);
    QFETCH(int, size);
    QFETCH(int, rounds);
    // Rounds of groups of consecutive people, each round turned by one: only the layout counts.
    QStringList names;
    for (int p = 0; p < people; ++p) names << QString("Person %1").arg(p + 1);
    std::vector<std::vector<std::vector<int>>> plan(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        for (int first = 0; first < people; first += size) {
            std::vector<int> group;
            // Round r moves everyone on by r places and wraps at the end. With 24 in threes, the
            // round after the first begins with {1, 2, 3} and ends with {22, 23, 0}, so each round
            // still holds all the people.
            for (int k = first; k < first + size; ++k) group.push_back((k + r) % people);
            plan[static_cast<std::size_t>(r)].push_back(group);
        }
    }
    const ShownPlan shown(names, plan);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The page area is taken in the printer's own units, and the printer goes to LayOutPlan with
    // it, so that text is measured at the resolution at which it will be drawn.
    const QSizeF area(printer.width(), printer.height());
    QFont font;
    font.setPointSizeF(10);
    const std::vector<PlanPage> pages = LayOutPlan(shown, {"title", "subtitle"}, area, font, &printer);
    std::map<int, int> namesOfRound;
    int roundLabels = 0;
    // The round that the names read next belong to. It stands outside the loop over the pages, so
    // that names carried over to another page still count for the label read last.
    int round = 0;
    for (const PlanPage& page : pages) {
        std::vector<QRectF> boxes;
        for (const PageItem& item : page) {
            QVERIFY2(QRectF(QPointF(0, 0), area).contains(item.rect), qPrintable(item.text));
            if (item.kind == PageItem::RoundLabel) {
                // The text starts with "Round ", six characters, and the number runs to the next
                // space. Whatever a label says after the number is left out.
                round = item.text.mid(6).split(' ').front().toInt();
                ++roundLabels;
            }
            if (item.kind == PageItem::Name) {
                QVERIFY2(names.contains(item.text), qPrintable(item.text));  // in full, not cut short
                ++namesOfRound[round];
            }
            if (item.kind == PageItem::Box) boxes.push_back(item.rect);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Only boxes on the same page are compared. Rectangles that merely touch at an edge
            // don't intersect, so groups may stand side by side without a gap.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) QVERIFY(!boxes[i].intersects(boxes[j]));
        }
    }
    QCOMPARE(static_cast<int>(namesOfRound.size()), rounds);
    // With the names counted under their rounds, a name lost or printed twice where a group is
    // carried over would show as a count other than people.
    for (const auto& [r, count] : namesOfRound) QCOMPARE(count, people);
    // At least one label a round, and more are allowed, so a round that runs on to another page
    // may be labelled there again.
    QVERIFY(roundLabels >= rounds);
    // The footer is the last item of the last page, and one arg fills both places marked %1, since
    // the last page's number is the number of pages.
    QCOMPARE(pages.back().back().text, QString("Page %1 of %1").arg(pages.size()));
    // Of the three rows only "many rounds" gets past the limit, with 200 * 60 = 12000 names; the
    // others have 264 and 1800 and are not held to more than one page.
    if (people * rounds > 2000) QVERIFY(pages.size() > 1);
}

void PlannerWindowTest::printToAFileWritesAPdf()
{
    TypePeople("12");
    window->SizeBox()->setValue(3);
    MakePlan();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = files->filePath("printed.pdf");
    printer.setOutputFileName(file);
    // PrintTo is given the printer, so the test prints without the dialog that a user would
    // answer.
    QVERIFY(window->PrintTo(printer));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

void PlannerWindowTest::theFindingsAreTheWordsOfTheTextForm()
{
    MakeAClassPlan();
    const QString text = files->filePath("plan.txt");
    QCOMPARE(window->SaveTo(text), QString());
    QFile saved(text);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QStringList comments;
    for (const QString& line : QString::fromUtf8(saved.readAll()).split('\n')) {
        // Takes the comment lines of the saved text without their "# ". Joined again in their
        // order they must be the findings letter for letter, so a change to either wording alone
        // fails here.
        if (line.startsWith("# ")) comments << line.mid(2);
    }
    // Makes sure that there is something to compare: two empty texts would be equal as well.
    QVERIFY(comments.size() >= 4);
    QCOMPARE(window->Findings()->toPlainText(), comments.join('\n'));
    QVERIFY(window->Findings()->toPlainText().startsWith("12 people in 4 groups of 3, 4 rounds\n"));
}

void PlannerWindowTest::seatsOutOfTurnAreToldAndFailNothing_data()
{
    QTest::addColumn<QString>("apart");
    QTest::newRow("without rules") << QString();
    QTest::newRow("two kept apart") << QString("A, B\n");
}

// 13 in threes and a four for 4 rounds: from round 2 on the four holds someone from an earlier four
// or two who met, so with nobody meeting twice some seats are out of turn. The findings name each,
// and the progress line counts them beside a plan that is shown, with or without rules.
void PlannerWindowTest::seatsOutOfTurnAreToldAndFailNothing()
{
    QFETCH(QString, apart);
    TypePeople("A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM");
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(4);
    window->SecondsBox()->setValue(2);
    StatedRules rules;
    rules.apart = apart;
    TypeRules(rules);
    MakePlan();
    QCOMPARE(window->PlanView()->model()->rowCount(), 4);
    QVERIFY(window->Findings()->toPlainText().contains("Repeated meetings: 0\n"));
    // The seats are counted from the findings' own lines, so that the number in the progress line
    // is checked against the list and not against a fixed figure, which may differ from one search
    // to another.
    const QStringList seats = window->Findings()->toPlainText().split('\n').filter(
        QRegularExpression("^  round \\d+: .*, of another size, "));
    // Rounds 2, 3 and 4 each have at least one such seat, hence three or more.
    QVERIFY(seats.size() >= 3);
    QVERIFY2(window->ProgressLine()->text().endsWith(QString(", %1 seats out of turn").arg(seats.size())),
             qPrintable(window->ProgressLine()->text()));
    QVERIFY(!window->ProgressLine()->text().contains("broken"));
    // Opened again, with the rules as they are, the check counts the same seats, as plan --check does.
    const QString saved = files->filePath("plan.txt");
    QCOMPARE(window->SaveTo(saved), QString());
    QCOMPARE(window->OpenPlan(saved), QString());
    const QString summary = window->Findings()->toPlainText().split('\n').last();
    // The summary speaks of broken rules only where rules were checked, so the expected ending
    // differs between the two rows. The %1 is filled with the number of seats in the line below.
    const QString expected = apart.isEmpty() ? QString(", 0 repeated meetings, %1 seats out of turn")
                                             : QString(", 0 repeated meetings, 0 broken rules, %1 seats out of turn");
    QVERIFY2(summary.endsWith(expected.arg(seats.size())), qPrintable(summary));
}

void PlannerWindowTest::theFindingsCountThePairsPastTheFirstFiveHundred()
{
    // The report is filled in by hand, as no planner would be asked to give exactly 600 repeated
    // pairs. FindingsOf works from the names, the rules and this report alone.
    PlanReport report;
    const PlanRules rules = RulesOfShape(40, 20, 0);
    // Pairs are taken in order until there are 600. 40 people form 40 * 39 / 2 = 780 pairs, so the
    // loops reach that number. Each pair meets twice, which is one repeat each and gives the 600
    // set below.
    for (int a = 0; a < 40 && report.count.repeated.size() < 600; ++a) {
        for (int b = a + 1; b < 40 && report.count.repeated.size() < 600; ++b)
            report.count.repeated.push_back({a, b, 2});
    }
    report.count.repeats = 600;
    report.foundBy = Method(Method::Kind::Family);
    report.foundBy.family = "hand";
    std::vector<std::string> names;
    for (int p = 0; p < 40; ++p) names.push_back("P" + std::to_string(p));
    const QStringList lines = FindingsOf({names, rules, report});
    QCOMPARE(lines.filter(QRegularExpression("^  P[0-9]+ and P[0-9]+ meet 2 times$")).size(), 500);
    // 600 pairs less the 500 listed leaves 100. indexOf gives -1 when the line isn't there, which
    // the next check catches before the line after it is read.
    const qsizetype more = lines.indexOf("  … and 100 more pairs: the saved text lists them all");
    QVERIFY(more > 0);
    QVERIFY(lines[more + 1].startsWith("Found by hand"));
}

void PlannerWindowTest::saveWritesEachFormWhole()
{
    MakeAClassPlan();
    const QStringList names = window->Shown()->Names();
    for (const QString form : {"txt", "csv", "json", "svg", "pdf"}) {
        const QString file = files->filePath("plan." + form);
        QCOMPARE(window->SaveTo(file), QString());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (form == "pdf") {
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        } else if (form == "svg") {
            QVERIFY(bytes.trimmed().endsWith("</svg>"));
            // A name must stand whole between the end of one tag and the start of the next, so one
            // cut short or split over two elements would not be found.
            for (const QString& name : names) QVERIFY(bytes.contains(">" + name.toUtf8() + "<"));
        } else {
            // What plan --check says of it, and a count of the meetings from the CSV's rows alone.
            const PlanFindings findings = CheckPlanFile(file.toStdString());
            QCOMPARE(findings.status, 0);
            QVERIFY(QString::fromStdString(findings.summary).endsWith("12 people, 4 rounds, 0 repeated meetings"));
        }
        if (form == "csv") {
            std::vector<std::vector<std::vector<int>>> rounds;
            // The last line end is trimmed away; left in, it would give an empty row at the end
            // without the cells that the loop reads.
            const QList<QByteArray> rows = bytes.trimmed().split('\n');
            QCOMPARE(rows.front(), QByteArray("round,group,person"));
            for (qsizetype i = 1; i < rows.size(); ++i) {
                const QList<QByteArray> cells = rows[i].split(',');
                const auto r = static_cast<std::size_t>(cells[0].toInt() - 1);
                const auto g = static_cast<std::size_t>(cells[1].toInt() - 1);
                // The rounds and groups are grown as their numbers turn up, so the test need not
                // know beforehand how many there are. The numbers in the file start at 1.
                if (rounds.size() <= r) rounds.resize(r + 1);
                if (rounds[r].size() <= g) rounds[r].resize(g + 1);
                rounds[r][g].push_back(static_cast<int>(names.indexOf(QString::fromUtf8(cells[2]))));
            }
            QCOMPARE(static_cast<int>(rounds.size()), 4);
            QVERIFY(EachRoundSplitsEveryone(rounds, 12));
            QCOMPARE(CheckedRepeats(rounds), 0);
        }
    }
    // The form of a name without an extension is the one given, as the dialog's filter gives it.
    const QString bare = files->filePath("plan");
    // The second argument names the form where the file's name has no extension. An extension that
    // no form has, such as .doc, is refused.
    QCOMPARE(window->SaveTo(bare, "json"), QString());
    QCOMPARE(CheckPlanFile(bare.toStdString()).status, 0);
    QVERIFY(!window->SaveTo(files->filePath("plan.doc")).isEmpty());
    // Nothing is left beside the files but the files.
    QCOMPARE(QDir(files->path()).entryList(QDir::Files).size(), 6);
}

void PlannerWindowTest::aFailedSaveLeavesTheOldFile()
{
    MakeAClassPlan();
    const QString file = Write("plan.csv", "an older plan\n");
    // A folder that doesn't exist makes the save fail; it isn't created along the way.
    QVERIFY(!window->SaveTo(files->filePath("missing/plan.csv")).isEmpty());
    QVERIFY(!QFileInfo::exists(files->filePath("missing")));
    // A folder that already has the name of the file is the second way to fail. It must be refused
    // and still be a folder afterwards.
    QVERIFY(QDir(files->path()).mkdir("folder.txt"));
    QVERIFY(!window->SaveTo(files->filePath("folder.txt")).isEmpty());
    QVERIFY(QFileInfo(files->filePath("folder.txt")).isDir());
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older plan\n"));
    old.close();
    QCOMPARE(window->SaveTo(file), QString());  // and a save that succeeds replaces it whole
    QCOMPARE(CheckPlanFile(file.toStdString()).status, 0);
}

void PlannerWindowTest::openShowsAPlanWithItsCheck_data()
{
    QTest::addColumn<QByteArray>("plan");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QString>("findings");  // lines, the file's path left out, separated by " | "
    // Two pairs that each meet twice make 2 repeated meetings, one for each pair.
    QTest::newRow("repeats") << QByteArray("Round 1\n  Ann, Bob\n  Cy, Dee\n\nRound 2\n  Ann, Bob\n  Cy, Dee\n") << 2
                             << "Ann and Bob meet 2 times | Cy and Dee meet 2 times | 4 people, 2 rounds, 2 repeated "
                                "meetings";
    QTest::newRow("left out") << QByteArray("Round 1\n  Ann, Bob\n  Cy, Dee\n\nRound 2\n  Ann, Cy, Bob\n") << 2
                              << ":5: round 2 leaves out 'Dee'";
    QTest::newRow("CSV") << QByteArray("round,group,person\n1,1,Ann\n1,1,Bob\n1,2,Cy\n1,2,Dee\n") << 1
                         << "4 people, 1 round, 0 repeated meetings";
    // As a spreadsheet saves it: CR LF, every cell quoted. The same reader as plan --check.
    QTest::newRow("CSV from a spreadsheet")
        << QByteArray("round,group,person\r\n1,1,\"Ann\"\r\n1,1,\"Bob\"\r\n1,2,\"Cy\"\r\n1,2,\"Dee\"\r\n") << 1
        << "4 people, 1 round, 0 repeated meetings";
    // A plan that sat at tables is checked at them, with no rule asked for, as plan --check does.
    QTest::newRow("at tables") << QByteArray(
                                      "# Each group sits at the table named with it\n\nRound 1\n  Table 1: Ann, "
                                      "Bob\n  Table 2: Cy, Dee\n\nRound 2\n  Table 1: Ann, Cy\n  Table 2: "
                                      "Bob, Dee\n")
                               << 2
                               << ":8: round 2: 'Ann' at table 1 for the 2nd time | :9: round 2: 'Dee' at table 2 for "
                                  "the 2nd time | 4 people, 2 rounds, 0 repeated meetings, 2 broken rules";
    // As plan --check has it: a plan that sat at tables is checked at them.
    QTest::newRow("at tables, in CSV")
        << QByteArray(
               "round,table,person\n1,1,Ann\n1,1,Bob\n1,2,Cy\n1,2,Dee\n"
               "2,1,Ann\n2,1,Cy\n2,2,Bob\n2,2,Dee\n")
        << 2
        << ":6: round 2: 'Ann' at table 1 for the 2nd time | :8: round 2: 'Dee' at table 2 "
           "for the 2nd time | 4 people, 2 rounds, 0 repeated meetings, 2 broken rules";
}

void PlannerWindowTest::openShowsAPlanWithItsCheck()
{
    QFETCH(QByteArray, plan);
    QFETCH(int, rounds);
    QFETCH(QString, findings);
    // The plans in CSV are written under a .txt name too, so the form has to be told from what is
    // in the file and not from its extension.
    const QString file = Write("opened.txt", plan);
    QCOMPARE(window->OpenPlan(file), QString());
    QCOMPARE(window->PlanView()->model()->rowCount(), rounds);
    // The order of the two removals matters. The summary has the path followed by ": ", which goes
    // as one piece; a fault has the path followed by its line, where the colon must stay.
    QCOMPARE(window->Findings()->toPlainText().remove(file + ": ").remove(file).replace('\n', " | "), findings);
    QVERIFY(window->PrintButton()->isEnabled());
}

// A plan made after earlier rounds is shown with its own round numbers, those its check names.
void PlannerWindowTest::anOpenedPlanKeepsItsRoundsNumbers()
{
    const QString file = Write("after.txt",
                               "# After 2 rounds played: the rounds are numbered on from theirs\n"
                               "Round 3\n  Ann, Bob\n  Cy, Dee\n\nRound 4\n  Ann, Cy\n  Bob\n");
    QCOMPARE(window->OpenPlan(file), QString());
    QCOMPARE(window->PlanView()->model()->headerData(0, Qt::Vertical).toString(), QString("Round 3"));
    QVERIFY(window->Findings()->toPlainText().contains(":6: round 4 leaves out 'Dee'"));
}

void PlannerWindowTest::anOpenedPlanIsSavedAsPdfOnly()
{
    MakeAClassPlan();
    const QString text = files->filePath("plan.txt");
    QCOMPARE(window->SaveTo(text), QString());
    // Taken before the file is opened, so that the plan read back can be compared with the one
    // that was made.
    const auto planned = window->Shown();
    QCOMPARE(window->OpenPlan(text), QString());
    // Read back as it was planned.
    QCOMPARE(window->Shown()->Names(), planned->Names());
    for (int r = 0; r < planned->Rounds(); ++r) {
        for (int g = 0; g < planned->Groups(r); ++g) QVERIFY(window->Shown()->Group(r, g) == planned->Group(r, g));
    }
    QVERIFY(window->Findings()->toPlainText().endsWith("12 people, 4 rounds, 0 repeated meetings"));
    QVERIFY(!window->SaveTo(files->filePath("again.csv")).isEmpty());
    QCOMPARE(window->SaveTo(files->filePath("again.pdf")), QString());
    // What is not a plan is refused, and the plan on show stays.
    const QString other = Write("notes.txt", "Shopping\nmilk\n");
    // The refusal begins with the path of the file, as the check's findings do.
    QVERIFY(window->OpenPlan(other).startsWith(other));
    QCOMPARE(window->Shown()->Rounds(), 4);
}

void PlannerWindowTest::repeatedMeetingsAreMarkedInColourAndWords()
{
    // Ann and Bob meet in both rounds: the second round's group is marked, the first's is not.
    const ShownPlan plan(QStringList{"Ann", "Bob", "Cara", "Dev"}, {{{0, 1}, {2, 3}}, {{1, 0}, {2, 3}}});
    QVERIFY(!plan.Repeats(0, 0));
    QVERIFY(plan.Repeats(1, 0));
    QVERIFY(plan.Repeats(1, 1));
    QCOMPARE(plan.RepeatsText(1, 0), QString("Bob and Ann met in round 1"));
    RoundsModel model;
    model.Show(std::make_shared<const ShownPlan>(plan));
    QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(),
             QString("Bob, Ann; met before: Bob and Ann met in round 1"));
    // A group without a repeat gives no background at all, so the view paints it as it paints any
    // other cell.
    QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());
    // The mark keeps the theme's text legible, on a light theme and on a dark one.
    const QPalette original = QApplication::palette();
    for (const bool dark : {false, true}) {
        QPalette palette = original;
        palette.setColor(QPalette::Base, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xff, 0xff, 0xff));
        palette.setColor(QPalette::Text, dark ? QColor(0xee, 0xee, 0xee) : QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(palette);
        // The colour is asked for again after each change of the palette, on a model that was not
        // told of it, so it has to be worked out from the palette at the time of the call.
        const QColor mark = model.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color();
        // Lightness runs from 0 to 255. The dark theme's text has 238, so the mark must lie below
        // 138; the light theme's has 16, so there it must lie above 116.
        const int contrast = std::abs(mark.lightness() - palette.color(QPalette::Text).lightness());
        QVERIFY2(contrast > 100, qPrintable(QString("lightness %1 against %2")
                                                .arg(mark.lightness())
                                                .arg(palette.color(QPalette::Text).lightness())));
        QVERIFY(mark != palette.color(QPalette::Base));
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setPalette(original);
}

void PlannerWindowTest::controlsHaveNamesForAssistiveTechnology()
{
    // Asks the accessible interface, as a screen reader does, and not the widget's accessibleName.
    // A name that Qt takes from a button's text is then found as well.
    const auto name = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    QCOMPARE(name(window->People()), QString("People"));
    QCOMPARE(name(window->SizeBox()), QString("Group size"));
    QCOMPARE(name(window->RoundsBox()), QString("Rounds"));
    QCOMPARE(name(window->SecondsBox()), QString("Seconds"));
    QCOMPARE(name(window->MakeButton()), QString("Make plan"));
    QCOMPARE(name(window->PlanView()), QString("Plan"));
    QCOMPARE(name(window->ByPersonView()), QString("By person"));
    QCOMPARE(name(window->Findings()), QString("Findings"));
    QCOMPARE(name(window->SaveButton()), QString("Save…"));
    QCOMPARE(name(window->PrintButton()), QString("Print…"));
    QCOMPARE(name(window->OpenPlanButton()), QString("Open plan…"));
    QCOMPARE(name(window->OpenNamesButton()), QString("Open names…"));
    RulesSection* rules = window->Rules();
    QCOMPARE(name(rules->LargerButton()), QString("Larger groups"));
    QCOMPARE(name(rules->SmallerButton()), QString("Smaller groups"));
    QCOMPARE(name(rules->TablesBox()), QString("Tables"));
    QCOMPARE(name(rules->ChooseEarlierButton()), QString("Choose earlier rounds"));
    QCOMPARE(name(rules->ClearEarlierButton()), QString("Clear earlier rounds"));
    for (const RuleFile file : {RuleFile::Apart, RuleFile::Together, RuleFile::Absent, RuleFile::Balance}) {
        QCOMPARE(name(rules->Editor(file)), RuleWords(file));
        QCOMPARE(name(rules->OpenButton(file)), QString("Open %1 file").arg(RuleWords(file).toLower()));
    }
    // The box holds the number 0, but what is read out must be its meaning in words.
    QCOMPARE(QAccessible::queryAccessibleInterface(window->RoundsBox())->text(QAccessible::Value),
             QString("As many as possible"));
    TypePeople("30");
    window->SizeBox()->setValue(5);
    window->RoundsBox()->setValue(7);
    window->SecondsBox()->setValue(1000);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    // The button's name has to change with its text, or a screen reader would still offer "Make
    // plan" for a click that stops.
    QCOMPARE(name(window->MakeButton()), QString("Stop"));
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::keyClick(window.get(), Qt::Key_Escape);  // stops, as the button does
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    QCOMPARE(name(window->MakeButton()), QString("Make plan"));
}

void PlannerWindowTest::labelsAndFindingsAreReadAsText()
{
    // The group size and the rounds are left as a new window has them. The four rows expected
    // further down rely on those first values.
    TypePeople("Ann\nBob\nCara\nDev\nEli\nFay\nGus\nHal\nIda");
    MakePlan();
    // A label without a name of its own is read by its text, the findings by their text.
    for (QLabel* label : {window->ProgressLine(), window->PeopleStatus(), window->ShapeLine()}) {
        // A name set on the label would be read in place of its text and would not change with it,
        // so the check asks that there is none.
        QVERIFY(label->accessibleName().isEmpty());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(read->text(QAccessible::Name), label->text());
        QVERIFY(!label->text().isEmpty());
    }
    QAccessibleTextInterface* findings = QAccessible::queryAccessibleInterface(window->Findings())->textInterface();
    QVERIFY(findings != nullptr);
    QCOMPARE(findings->text(0, findings->characterCount()), window->Findings()->toPlainText());
    QVERIFY(!window->Findings()->toPlainText().isEmpty());
    // The table's cells, through the table interface.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(window->PlanView())->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), window->PlanView()->model()->index(0, 0).data().toString());
}

void PlannerWindowTest::theKeyboardReachesEverything()
{
    // Tab from the people box goes through every control in reading order.
    TypePeople("9");
    MakePlan();
    window->activateWindow();
    // Focus and keys go to the active window, so the test waits until this one is.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->People()->setFocus();
    RulesSection* rules = window->Rules();
    const QList<QWidget*> order = {window->OpenNamesButton(),
                                   window->SizeBox(),
                                   window->RoundsBox(),
                                   window->SecondsBox(),
                                   rules->TablesBox(),
                                   rules->Tabs()->tabBar(),
                                   rules->Editor(RuleFile::Apart),
                                   rules->OpenButton(RuleFile::Apart),
                                   window->MakeButton(),
                                   window->Views()->tabBar(),
                                   window->PlanView(),
                                   window->Findings(),
                                   window->SaveButton(),
                                   window->PrintButton(),
                                   window->OpenPlanButton(),
                                   window->People()};  // and round again
    for (QWidget* next : order) {
        // The key is sent to whatever has the focus, as a real one would be. An editor that took
        // the Tab as text would keep the focus and fail the check below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == next,
                 qPrintable(QApplication::focusWidget()->metaObject()->className() + QString(" ") +
                            QApplication::focusWidget()->accessibleName() + " for " + next->accessibleName()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window->OpenPlanButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window->PrintButton());
    // Return on the focused button presses it; Ctrl+Return makes a plan from anywhere.
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    window->MakeButton()->setFocus();
    QTest::keyClick(window->MakeButton(), Qt::Key_Return);
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    window->People()->setFocus();
    // The focus is in the people box and the key goes to the window, so it must work as a shortcut
    // of the window; the last line of the test makes sure that the box took no line end from it.
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    QCOMPARE(shown.count(), 2);
    // Save, Print and Open have the desktop's own shortcuts.
    QList<QKeySequence> keys;
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) keys << shortcut->key();
    for (const auto standard : {QKeySequence::Save, QKeySequence::Print, QKeySequence::Open})
        QVERIFY(keys.contains(QKeySequence(standard)));
    QCOMPARE(window->People()->toPlainText(), QString("9"));  // Ctrl+Return typed nothing
}

void PlannerWindowTest::theWindowFitsASmallScreen()
{
    // 1280 x 800 with room for a panel and the window's frame.
    const QSize least = window->minimumSizeHint();
    QVERIFY2(least.width() <= 1240 && least.height() <= 720,
             qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
    window->resize(least);
    QVERIFY(window->MakeButton()->isVisible());
    // At the size it opens with, the left side's controls, the rules among them, fit without scrolling.
    window->resize(1200, 720);
    // Lets the layout take up the new size before the heights are measured.
    QApplication::processEvents();
    const auto* setup = window->findChild<QScrollArea*>();
    QVERIFY(setup != nullptr);
    QVERIFY2(setup->widget()->height() <= setup->viewport()->height(),
             qPrintable(QString("%1 in %2").arg(setup->widget()->height()).arg(setup->viewport()->height())));
}

void PlannerWindowTest::TypeRules(const StatedRules& rules)
{
    // The four editors and the tables box are set in each call, so rules from before are replaced.
    RulesSection* section = window->Rules();
    section->Editor(RuleFile::Apart)->setPlainText(rules.apart);
    section->Editor(RuleFile::Together)->setPlainText(rules.together);
    section->Editor(RuleFile::Absent)->setPlainText(rules.absent);
    section->Editor(RuleFile::Balance)->setPlainText(rules.balance);
    section->TablesBox()->setChecked(rules.tables);
    // The smaller choice is only ever switched on here, never back to larger, so a test that needs
    // larger groups afterwards has to click that button itself.
    if (rules.smaller) section->SmallerButton()->click();
}

// Ann is 0 and Lee is 11 in this order. The earlier round of the row "after a round" states its
// people by these indexes, so the order may not change without it.
const char* const Class12 = "Ann\nBob\nCara\nDev\nEli\nFay\nGus\nHal\nIda\nJo\nKit\nLee";

void PlannerWindowTest::theRuleCheckOfTheseTestsSeesEachBreach()
{
    // Four people in twos for three rounds, where each rule is broken: the check must say so.
    const QStringList names = {"A", "B", "C", "D"};
    StatedRules rules;
    rules.size = 2;
    rules.tables = true;
    rules.apart = "A, B";
    rules.together = "C, D";
    rules.absent = "2: D";
    rules.balance = "A,x\nC,x\nB,y\nD,y";
    // Rounds {A,B}{C,D}, {A,C}{B,D} and {A,D}{B,C}. D should be away in round 2, which leaves
    // three people and so 3 / 2 = 1 group where there are 2. The group {B,D} holds neither of the
    // two x, and A sits at table 1 in all three rounds.
    const std::vector<std::vector<std::vector<int>>> plan = {{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}};
    const QString broken = BrokenRules(plan, names, rules).join("; ");
    // D sits out round 2, so C and D count as parted in round 3 alone. These are parts of the
    // messages that BrokenRules writes, so new words there need new words here.
    for (const char* words : {"round 1: A and B met", "round 2: 0 of x in a group", "round 2: D in 1 groups",
                              "round 3: C and D parted", "round 2: A at table 1 again", "round 2: 2 groups"})
        QVERIFY2(broken.contains(words), qPrintable(broken));
    // The three rounds hold the six pairs of four people once each, so there is no repeat. The
    // line below gives the same pair in two rounds, which is one.
    QCOMPARE(RepeatsUnderRules(plan, names, rules), 0);
    QCOMPARE(RepeatsUnderRules({{{0, 1}}, {{0, 1}}}, names, {}), 1);
}

void PlannerWindowTest::aRulePlanKeepsItsRules_data()
{
    QTest::addColumn<QString>("people");
    QTest::addColumn<int>("rounds");  // 0: as many as possible
    QTest::addColumn<StatedRules>("rules");
    QTest::addColumn<QByteArray>("earlier");  // a plan saved before, or nothing
    StatedRules apartAbsent;
    apartAbsent.apart = "Ann, Bob\nCara, Dev, Eli";
    apartAbsent.absent = "2: Fay\n3: Gus, Hal, Ida";
    // Round 2 has 11 people and so 3 groups, of 4, 4 and 3; round 3 has 9 and so 3 groups of 3.
    // Beside the 4 groups of round 1 the table has empty cells, which is what GroupsOfTheTable is
    // for.
    QTest::newRow("kept apart, absentees") << Class12 << 4 << apartAbsent << QByteArray();
    StatedRules together;
    together.together = "Ann, Bob";
    together.absent = "2: Bob";
    // In round 2 Bob is away and Ann must still be placed: the pair is held together only in the
    // rounds where both are there.
    QTest::newRow("kept together, one away") << Class12 << 3 << together << QByteArray();
    StatedRules tables;
    tables.tables = true;
    QTest::newRow("tables") << "15" << 3 << tables << QByteArray();
    // Tables of 5 and 4: the five of table 1 sit at table 2 in round 2, which then seats five.
    StatedRules twoSizes;
    twoSizes.size = 4;
    twoSizes.tables = true;
    QTest::newRow("tables of two sizes") << "9" << 2 << twoSizes << QByteArray();
    StatedRules balance;
    balance.balance =
        "Ann,red\nBob,red\nCara,red\nDev,red\nEli,red\nFay,red\nGus,blue\nHal,blue\nIda,blue\nJo,"
        "blue\nKit,blue\nLee,blue";
    QTest::newRow("balance") << Class12 << 3 << balance << QByteArray();
    StatedRules smaller;
    smaller.size = 4;
    smaller.smaller = true;
    // 11 in fours with smaller groups: 4, 4 and 3 in each round.
    QTest::newRow("smaller groups") << "Ann\nBob\nCara\nDev\nEli\nFay\nGus\nHal\nIda\nJo\nKit" << 2 << smaller
                                    << QByteArray();
    StatedRules after;
    after.apart = "Ann, Bob";
    // The same round twice over: as indexes for this test's own count, and as the text below for
    // the window to read. The two must agree, or the counts of repeats will not.
    after.earlier = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}};
    QTest::newRow("after a round")
        << Class12 << 2 << after
        << QByteArray("Round 1\n  Ann, Bob, Cara\n  Dev, Eli, Fay\n  Gus, Hal, Ida\n  Jo, Kit, Lee\n");
    // A, B and C apart rule out a plan of all four rounds of 9 in threes without a repeat.
    StatedRules most;
    most.apart = "A, B, C";
    QTest::newRow("as many as possible") << "9" << 0 << most << QByteArray();
}

void PlannerWindowTest::aRulePlanKeepsItsRules()
{
    QFETCH(QString, people);
    QFETCH(int, rounds);
    QFETCH(StatedRules, rules);
    QFETCH(QByteArray, earlier);
    TypePeople(people);
    window->SizeBox()->setValue(rules.size);
    window->RoundsBox()->setValue(rounds);
    // Where the rules force repeats the planner takes all its time, which a second bounds.
    window->SecondsBox()->setValue(1);
    TypeRules(rules);
    if (!earlier.isEmpty()) window->Rules()->SetEarlierFile(Write("earlier.txt", earlier));
    MakePlan();
    QVERIFY(window->Shown()->RulesKept());
    const QStringList names = window->Shown()->Names();
    const auto plan = GroupsOfTheTable(*window->PlanView()->model(), names);
    QVERIFY(!plan.empty());
    // With 0 the number of rounds is the planner's to choose, so the test asks only that there is
    // at least one.
    if (rounds > 0) QCOMPARE(static_cast<int>(plan.size()), rounds);
    const QStringList broken = BrokenRules(plan, names, rules);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
    // The findings count the repeats as this test does, and say that every rule holds.
    const QString findings = window->Findings()->toPlainText();
    // The line end after the number is part of what is looked for, so that 1 is not found in 12.
    QVERIFY2(findings.contains(QString("Repeated meetings: %1\n").arg(RepeatsUnderRules(plan, names, rules))),
             qPrintable(findings));
    QVERIFY2(findings.split('\n').filter(QRegularExpression("^Rules: ")).size() == 1, qPrintable(findings));
    QVERIFY(!findings.contains("BROKEN"));
    // The rounds are numbered on from the earlier ones; tables head their columns.
    const QAbstractItemModel& model = *window->PlanView()->model();
    // Counted on from the earlier rounds: after one of them the first heading is "Round 2",
    // without any it is "Round 1".
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("Round %1").arg(rules.earlier.size() + 1));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString(rules.tables ? "Table 1" : "Group 1"));
    // By person, an absentee is shown as such.
    const QAbstractItemModel& byPerson = *window->ByPersonView()->model();
    for (int p = 0; p < byPerson.rowCount(); ++p) {
        for (int r = 0; r < byPerson.columnCount(); ++r) {
            const QString cell = byPerson.index(p, r).data().toString();
            bool inAGroup = false;
            for (const auto& group : plan[static_cast<std::size_t>(r)])
                inAGroup = inAGroup || std::count(group.begin(), group.end(), p) > 0;
            // Holds both ways: whoever is in no group is shown as absent, and nobody who has a
            // group is.
            QCOMPARE(cell == "absent", !inAGroup);
        }
    }
}

void PlannerWindowTest::aRefusalStandsAtItsLineAndHoldsThePlanBack_data()
{
    QTest::addColumn<int>("file");  // RuleFile
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    // The enumeration goes into the table as an int, as its column has that type, and the test
    // casts it back.
    const auto add = [](const char* row, RuleFile file, const char* text, int line, const char* reason) {
        QTest::newRow(row) << static_cast<int>(file) << text << line << reason;
    };
    add("a stranger", RuleFile::Apart, "Ann, Bob\nAnn, Zed", 2, "'Zed' is not among the people");
    // 12 people in threes make 4 groups, so at most 4 people can be kept apart from one another.
    add("more apart than groups", RuleFile::Apart, "Ann, Bob, Cara, Dev, Eli", 1,
        "5 people kept apart, but round 1 has only 4 groups");
    add("more together than a group", RuleFile::Together, "Ann, Bob\nCara, Dev, Eli, Fay", 2,
        "4 people kept together, but round 1's largest group holds 3");
    add("a round past the last", RuleFile::Absent, "1: Ann\n9: Bob", 2, "round 9, but the plan has 4 rounds");
    add("not a round", RuleFile::Absent, "Ann", 1, "expected 'R: name, name', the round R as the plan numbers it");
    add("no category", RuleFile::Balance, "Ann,red\nBob", 2, "expected 'name,category'");
    add("a blank line", RuleFile::Apart, "Ann, Bob\n\nCara, Dev", 2, "a blank line");
}

void PlannerWindowTest::aRefusalStandsAtItsLineAndHoldsThePlanBack()
{
    QFETCH(int, file);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const auto rule = static_cast<RuleFile>(file);
    TypePeople(Class12);
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(4);
    PeopleEdit* editor = window->Rules()->Editor(rule);
    editor->setPlainText(text);
    // At its line as the list's faults are, and in words under the editor.
    QCOMPARE(editor->extraSelections().size(), 1);
    QCOMPARE(editor->extraSelections().front().cursor.blockNumber(), line - 1);
    QCOMPARE(window->Rules()->Status(rule)->text(), QString("Line %1: %2").arg(line).arg(reason));
    QCOMPARE(editor->accessibleDescription(), window->Rules()->Status(rule)->text());  // heard on the editor
    // Another tab is put in front first, so that the button has to bring the right one back. The
    // test takes the tabs to stand in the order of RuleFile's values.
    window->Rules()->Tabs()->setCurrentIndex(4);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(!window->Planning());
    QVERIFY(window->Shown() == nullptr);
    QVERIFY(window->ProgressLine()->text().startsWith("Mend the rules first: " + RuleWords(rule)));
    QCOMPARE(window->Rules()->Tabs()->currentIndex(), file);  // its editor to the front, at the line
    QCOMPARE(editor->textCursor().blockNumber(), line - 1);
    // Mended, the marks go, and the call to mend them.
    editor->clear();
    QVERIFY(editor->extraSelections().isEmpty());
    QVERIFY(window->Rules()->Status(rule)->text().isEmpty());
    QVERIFY(editor->accessibleDescription().isEmpty());
    QVERIFY(window->ProgressLine()->text().isEmpty());
}

void PlannerWindowTest::theSmallerChoiceAppearsOnlyWhenItMatters()
{
    RulesSection* rules = window->Rules();
    TypePeople(Class12);
    window->SizeBox()->setValue(3);
    // Three divides 12, so there is nothing to choose. isHidden asks about the button itself, and
    // not whether what surrounds it is on show.
    QVERIFY(rules->SmallerButton()->isHidden() && rules->LargerButton()->isHidden());
    window->SizeBox()->setValue(5);
    QVERIFY(!rules->SmallerButton()->isHidden() && !rules->LargerButton()->isHidden());
    QVERIFY(rules->LargerButton()->isChecked());
    // 12 / 5 = 2 groups with two people over, one for each: two groups of 6 and none of 5.
    QCOMPARE(window->ShapeLine()->text(), QString("Each round: 2 groups of 6 (5 does not divide 12)"));
    rules->SmallerButton()->click();
    QVERIFY(window->ShapeLine()->text().startsWith("Each round: "));
    // 11 in fours: only smaller groups split them, into 4, 4 and 3.
    TypePeople("11");
    window->SizeBox()->setValue(4);
    // With larger groups, 11 / 4 = 2 groups hold at most 5 each and so 10 people, one too few.
    rules->LargerButton()->click();
    QCOMPARE(window->ShapeLine()->text(),
             QString("11 people do not split into groups of 4 and 5: try smaller groups or another size"));
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(!window->Planning());
    rules->SmallerButton()->click();
    QVERIFY2(window->ShapeLine()->text().contains("3"), qPrintable(window->ShapeLine()->text()));
    window->RoundsBox()->setValue(2);
    window->SecondsBox()->setValue(1);
    MakePlan();
    const auto plan = GroupsOfTheTable(*window->PlanView()->model(), window->Shown()->Names());
    QCOMPARE(static_cast<int>(plan.size()), 2);
    for (const auto& round : plan) {
        // A multiset compares the sizes whatever the order of the groups in a round.
        std::multiset<std::size_t> sizes;
        for (const auto& group : round) sizes.insert(group.size());
        QCOMPARE(sizes, (std::multiset<std::size_t>{3, 4, 4}));
    }
    // Once the size divides the people, the choice goes and plain groups are planned.
    window->SizeBox()->setValue(1 + 10);
    QVERIFY(rules->SmallerButton()->isHidden());
    QVERIFY(!rules->Smaller());
}

void PlannerWindowTest::aSavedRulePlanPassesTheCheckWithTheSameRules()
{
    StatedRules rules;
    rules.apart = "Ann, Bob\nCara, Dev, Eli";
    rules.absent = "2: Fay\n3: Gus, Hal, Ida";
    TypePeople(Class12);
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(4);
    window->SecondsBox()->setValue(3);
    TypeRules(rules);
    MakePlan();
    for (const QString form : {"txt", "csv", "json"}) {
        const QString file = files->filePath("rules." + form);
        QCOMPARE(window->SaveTo(file), QString());
        // The layer's reader, and this test's own check of the rules.
        const ReadPlan read = ReadPlanFile(QFile::encodeName(file).toStdString());
        // The indexes in the rounds refer to the order of the names in this file, so the rules are
        // read with these names and not with Class12.
        QStringList names;
        for (const std::string& name : read.names) names << QString::fromStdString(name);
        QCOMPARE(read.rounds.size(), std::size_t{4});
        const QStringList broken = BrokenRules(read.rounds, names, rules);
        QVERIFY2(broken.isEmpty(), qPrintable(form + ": " + broken.join("; ")));
    }
    QFile text(files->filePath("rules.txt"));
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QByteArray saved = text.readAll();
    QVERIFY(saved.contains("# Rules: absentees sit out their rounds"));
    QVERIFY(saved.contains("# By person: the group in each round, - for a round sat out"));
    // Opened under the same rules, the window checks it as plan --check with them does.
    QCOMPARE(window->OpenPlan(files->filePath("rules.txt")), QString());
    // How many meetings are repeated depends on the search, so that part of the summary, the third
    // between ", " and counted from 0, is taken from the findings themselves. The rest is fixed.
    QVERIFY2(window->Findings()->toPlainText().endsWith("rules.txt: 12 people, 4 rounds, " +
                                                        window->Findings()->toPlainText().section(", ", 2, 2) +
                                                        ", 0 broken rules"),
             qPrintable(window->Findings()->toPlainText()));
    // Under a rule it breaks, each broken rule is named with its line.
    window->Rules()->Editor(RuleFile::Absent)->clear();
    window->Rules()->Editor(RuleFile::Apart)->setPlainText("Ann, Bob\nCara, Dev, Eli\nFay, Gus, Hal, Ida");
    QCOMPARE(window->OpenPlan(files->filePath("rules.txt")), QString());
    QVERIFY2(window->Findings()->toPlainText().contains(
                 QRegularExpression("^rules.txt:\\d+: round \\d: ", QRegularExpression::MultilineOption)),
             qPrintable(window->Findings()->toPlainText()));
    QVERIFY(!window->Findings()->toPlainText().endsWith(", 0 broken rules"));
    // Printed, the plan has its sheet by person, absentees as such.
    QStringList lines;
    // Laid out without a printer, on a page of a size made up for the test, as only the texts are
    // looked at.
    const auto pages = LayOutPlan(*window->Shown(), {"Plan", ""}, QSizeF(2000, 2800), QFont(), nullptr);
    for (const auto& page : pages) {
        for (const PageItem& item : page) lines << item.text;
    }
    QVERIFY(lines.contains("By person: the group in each round"));
}

void PlannerWindowTest::theRulesAreRememberedBetweenRuns()
{
    const QString earlier = Write("earlier.txt", "Round 1\n  Ann, Bob\n  Cara, Dev\n");
    StatedRules rules;
    rules.apart = "Ann, Bob";
    rules.together = "Cara, Dev";
    rules.absent = "1: Eli";
    rules.balance = "Ann,red";
    rules.tables = true;
    TypeRules(rules);
    window->Rules()->SetEarlierFile(earlier);
    // The 11 people are named A to K, so Ann, Bob and the others in the rules are strangers to
    // this list. The texts must come back word for word even though no plan could be made with
    // them.
    TypePeople("11");
    // 4 doesn't divide 11, so the choice of smaller groups counts, as Smaller must still say after
    // the restart.
    window->SizeBox()->setValue(4);
    window->Rules()->SmallerButton()->click();
    window->close();
    window = std::make_unique<PlannerWindow>();
    RulesSection* section = window->Rules();
    QCOMPARE(section->Editor(RuleFile::Apart)->toPlainText(), rules.apart);
    QCOMPARE(section->Editor(RuleFile::Together)->toPlainText(), rules.together);
    QCOMPARE(section->Editor(RuleFile::Absent)->toPlainText(), rules.absent);
    QCOMPARE(section->Editor(RuleFile::Balance)->toPlainText(), rules.balance);
    QVERIFY(section->TablesBox()->isChecked());
    QVERIFY(section->Smaller());
    QCOMPARE(section->EarlierFile(), earlier);
    QVERIFY(section->EarlierLine()->text().startsWith("earlier.txt"));
    section->ClearEarlierButton()->click();
    QVERIFY(section->EarlierFile().isEmpty());
    QCOMPARE(section->EarlierLine()->text(), QString("None chosen"));
}

void PlannerWindowTest::aPlanThatBreaksARuleIsNeverShown()
{
    // Each group of six in threes holds one of the two reds, and C may sit with neither: no plan
    // keeps every rule, though no refusal sees it. The views stay empty, and the findings say what
    // the best could not keep.
    StatedRules rules;
    // Six in threes are two groups, and two reds among six give each group 3 * 2 / 6 = 1 exactly.
    // C is in one of the two groups and so meets A or B.
    rules.apart = "A, C\nB, C";
    rules.balance = "A,red\nB,red\nC,blue\nD,blue\nE,blue\nF,blue";
    TypePeople("A\nB\nC\nD\nE\nF");
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(1);
    window->SecondsBox()->setValue(1);
    TypeRules(rules);
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    // The signal comes also when there is no plan to show, so that whoever waits for it learns
    // that the planning is over.
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    const QString findings = window->Findings()->toPlainText();
    QVERIFY2(findings.startsWith("no plan was found in the time that keeps every rule; the best breaks "),
             qPrintable(findings));
    // Which of the two rules the best attempt breaks is left open, since the search may give up
    // either one.
    QVERIFY2(findings.contains("kept apart") || findings.contains("red"), qPrintable(findings));
    QVERIFY(window->Shown() == nullptr);
    QCOMPARE(window->PlanView()->model()->rowCount(), 0);
    QCOMPARE(window->ByPersonView()->model()->rowCount(), 0);
    QVERIFY(!window->SaveButton()->isEnabled());
    QVERIFY(!window->PrintButton()->isEnabled());
    QVERIFY(window->ProgressLine()->text().endsWith("no plan keeps every rule"));
}

void PlannerWindowTest::aPlanNumberedOnFromEarlierRoundsOpensWithItsOwnNumbers()
{
    // Rounds 5 and 6 of a plan made after 4 earlier ones, Fay away in round 6: opened without the
    // earlier file, the check takes the file's own numbers, as plan --check does.
    const QString file = Write("after.txt",
                               "# Groups of 3 for 7 people, 2 rounds, the sizes of each round for the people present\n"
                               "# After 4 rounds played: the rounds are numbered on from theirs\n"
                               "\n"
                               "Round 5\n"
                               "  Ann, Cal, Eve, Gus\n"
                               "  Ben, Dee, Fay\n"
                               "\n"
                               "Round 6\n"
                               "  Ann, Dee, Gus\n"
                               "  Ben, Cal, Eve\n");
    TypePeople("Ann\nBen\nCal\nDee\nEve\nFay\nGus");
    StatedRules rules;
    rules.apart = "Ann, Ben";
    // The round is given by the plan's own number: 6 is the second round of the file. Read as the
    // sixth of two rounds, the rule would not fit the plan.
    rules.absent = "6: Fay";
    TypeRules(rules);
    QCOMPARE(window->OpenPlan(file), QString());
    const QString findings = window->Findings()->toPlainText();
    QVERIFY2(findings.endsWith(", 0 broken rules"), qPrintable(findings));
    QCOMPARE(window->PlanView()->model()->headerData(0, Qt::Vertical).toString(), QString("Round 5"));
}

void PlannerWindowTest::aPlanWhoseGroupsGrewOpensWithItsOwnSizes()
{
    // Ten in threes with five couples have groups of 4, 4 and 2: opened, the plan is checked as
    // groups of 3 grown for the couples, as plan --check takes it, not as pairs.
    TypePeople("Ann\nBen\nCal\nDee\nEve\nFay\nGus\nHal\nIda\nJon");
    StatedRules rules;
    // Five couples can't be split, so each group has an even number of people: 10 / 3 = 3 groups,
    // and 4 + 4 + 2 = 10.
    rules.together = "Ann, Ben\nCal, Dee\nEve, Fay\nGus, Hal\nIda, Jon";
    window->SizeBox()->setValue(3);
    window->RoundsBox()->setValue(2);
    window->SecondsBox()->setValue(2);
    TypeRules(rules);
    MakePlan();
    QVERIFY(window->Shown() != nullptr);
    // All three forms are saved before the first is opened. An opened plan takes the place of the
    // planned one on show, and it can be saved as PDF only.
    for (const QString form : {"txt", "csv", "json"})
        QCOMPARE(window->SaveTo(files->filePath("grown." + form)), QString());
    for (const QString form : {"txt", "csv", "json"}) {
        QCOMPARE(window->OpenPlan(files->filePath("grown." + form)), QString());
        const QString findings = window->Findings()->toPlainText();
        QVERIFY2(findings.endsWith(", 0 broken rules"), qPrintable(form + ": " + findings));
    }
}

void PlannerWindowTest::stopEndsARulePlanWithItsRulesKept()
{
    // 30 in fives for the 7 rounds of the bound, three of them apart: nobody meeting twice is
    // out of reach, and the planner would use all of its 1000 seconds.
    StatedRules rules;
    rules.size = 5;
    // Thirty people are past the letters, so they are named by numbers, and the rule has to name
    // them so too.
    rules.apart = "1, 2, 3";
    TypePeople("30");
    window->SizeBox()->setValue(5);
    window->RoundsBox()->setValue(7);
    window->SecondsBox()->setValue(1000);
    TypeRules(rules);
    QSignalSpy shown(window.get(), &PlannerWindow::PlanShown);
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(window->Planning());
    QTest::qWait(300);  // into the search
    // Checked again after the wait, so that the click that follows is a Stop; had the plan been
    // finished by now, it would start another.
    QVERIFY(window->Planning());
    QTest::mouseClick(window->MakeButton(), Qt::LeftButton);
    QVERIFY(shown.wait(PlanWaitMilliseconds));
    QVERIFY(window->ProgressLine()->text().startsWith("Stopped after"));
    QVERIFY(window->Findings()->toPlainText().contains("Stopped before its time: the best plan found so far"));
    const QStringList names = window->Shown()->Names();
    const auto plan = GroupsOfTheTable(*window->PlanView()->model(), names);
    QCOMPARE(static_cast<int>(plan.size()), 7);
    const QStringList broken = BrokenRules(plan, names, rules);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
}

void PlannerWindowTest::aRuleFileOpensIntoItsEditor()
{
    RulesSection* rules = window->Rules();
    TypePeople(Class12);
    // A byte-order mark is no part of the first name; the lines are read as typed ones are.
    QCOMPARE(rules->LoadRuleFile(RuleFile::Absent, Write("absent.txt",
                                                         "\xEF\xBB\xBF"
                                                         "2: Ann\n3: Zed\n")),
             QString());
    QCOMPARE(rules->Editor(RuleFile::Absent)->toPlainText(), QString("2: Ann\n3: Zed\n"));
    QCOMPARE(rules->Status(RuleFile::Absent)->text(), QString("Line 2: 'Zed' is not among the people"));
    QVERIFY(!rules->LoadRuleFile(RuleFile::Apart, files->filePath("missing.txt")).isEmpty());
    // The byte F6 can't be followed by a plain letter in UTF-8, so the file is refused. The
    // literal is broken for the same reason as above: b is a hex digit.
    QVERIFY(rules
                ->LoadRuleFile(RuleFile::Apart, Write("latin1.txt",
                                                      "Ann, B\xF6"
                                                      "b\n"))
                .endsWith("not UTF-8"));
    // A refused file leaves the editor as it was, here empty; no part of the text is put in.
    QVERIFY(rules->Editor(RuleFile::Apart)->toPlainText().isEmpty());
}

void PlannerWindowTest::theSheetByPersonWrapsWithinThePage()
{
    // Four people in twos for 300 rounds, one of them away in every tenth: each person's places
    // run over many lines, every one inside the page, and every round is on them.
    PlanRules rules;
    rules.people = 4;
    rules.size = 2;
    rules.rounds = 300;
    std::vector<PlanRound> rounds;
    for (int r = 0; r < rules.rounds; ++r) {
        // Every tenth round, from r = 9 to r = 299, leaves Dev out and Cara alone in her group: 30
        // rounds of the 300.
        rounds.push_back(r % 10 == 9 ? PlanRound{{0, 1}, {2}} : PlanRound{{0, 1}, {2, 3}});
    }
    const ShownPlan plan = ShownPlan::UnderRules({"Ann", "Bob", "Cara", "Dev"}, rules, rounds);
    const QSizeF area(1500, 2000);
    const QFont font;
    const QFontMetricsF metrics(font);
    // The lines of the sheet are joined without anything between them, so a break between two
    // lines adds nothing and the counts below are those of the whole text.
    QString sheet;
    bool inSheet = false;
    for (const auto& page : LayOutPlan(plan, {"Plan", ""}, area, font, nullptr)) {
        for (const PageItem& item : page) {
            // The sheet has a heading of the same kind as a round. The names after it are the
            // sheet's lines, those before it belong to the groups, and the flag holds over the
            // pages.
            if (item.kind == PageItem::RoundLabel) inSheet = item.text.startsWith("By person");
            if (!inSheet || item.kind != PageItem::Name) continue;
            // Measured with the font that the layout was given; one unit more is allowed for
            // rounding.
            QVERIFY2(metrics.horizontalAdvance(item.text) <= area.width() + 1, qPrintable(item.text));
            QVERIFY(item.rect.bottom() <= area.height());
            sheet += item.text;
        }
    }
    QCOMPARE(sheet.count("absent"), 30);  // Dev's tenth rounds
    // Her name stands once, at the start of her places, and isn't repeated on the lines that they
    // run on to.
    QCOMPARE(sheet.count("Dev: "), 1);
    // 300 places have 299 separators between them, so four people have 1196, and the 4 make it
    // 1200. A separator lost at the end of a line would show here.
    QCOMPARE(sheet.count(", ") + 4, 4 * 300);  // every place of every person, separated
}

int main(int argc, char** argv)
{
    // Set before the application is made, as Qt picks its platform then. A value already in the
    // environment is kept, so a run can be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    // The settings of these runs go to a folder of their own, never to the user's.
    QTemporaryDir settings;
    // Like the platform, this has to be in place before anything asks for the settings. The folder
    // is declared before the application, so it outlives it and is deleted when main returns.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    // A QSettings made without arguments finds its file by these two names, so both have to be set
    // before the first test clears the settings.
    QApplication::setOrganizationName("schoolgirls-tests");
    QApplication::setApplicationName("planner-window-test");
    PlannerWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "planner_window_test.moc"
