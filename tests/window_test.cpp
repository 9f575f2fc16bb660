// The real main window on Qt's offscreen platform: layout, the search button's states, saving,
// the error box, closing, and the credit line. Clicks during a search come from timers, which the
// search's progress points let through just as they let a user's clicks through.
#include <unistd.h>
#include <QAccessible>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <functional>

#include "app/InOutError.h"
#include "app/TApplication.h"
#include "app/U_Dorvane1.h"
#include "solutions/SolutionFile.h"

namespace {

// Returns copies of the texts, so a log taken during a search can still be compared after the list
// has changed.
QStringList LogOf(const TForm1& window)
{
    QStringList log;
    for (int i = 0; i < window.ListBox1->count(); ++i) log << window.ListBox1->item(i)->text();
    return log;
}

// Calls action at the first progress point at which condition holds, during the search to come.
void WhenDuringSearch(TForm1& window, std::function<bool()> condition, std::function<void()> action)
{
    // The window owns the timer, so a poll whose condition does not come true goes when cleanup
    // destroys the window.
    auto* poll = new QTimer(&window);
    // The condition and the action are captured by value because this function returns before the
    // search starts. What they refer to in a test stays alive, since the click that runs the
    // search returns only when the search has ended.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, condition, action] {
        if (!condition()) return;
        // The timer stops before the action runs. The action may click a button that lets events
        // through, and a timer still running could then call the action a second time. Its
        // deletion is put off because this code runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        action();
    });
    // Nothing fires yet: the timer needs events to be processed, which next happens inside the
    // search that the test starts by a click. So this call has to come before that click.
    poll->start(1);
}

// Stops the search right after it has logged its n-th schedule.
void StopAfterSchedules(TForm1& window, int n)
{
    // The test is "at least n", so a count already past n would still stop the search. The number
    // is captured by value, as the condition outlives this call.
    WhenDuringSearch(
        window, [&window, n] { return window.SolutionCount >= n; },
        [&window] { QTest::mouseClick(window.SearchBtn, Qt::LeftButton); });
}

}  // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// test and each data row. A slot ending in _data supplies the rows for the test of the same name.
// A helper slot has to stay out of that section, or it would be run as a test.
class WindowTest : public QObject {
    Q_OBJECT

public slots:
    // Called by name through QDesktopServices::setUrlHandler, so it has to remain a slot taking
    // one QUrl. It records the address in place of starting a browser.
    void openUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void startsIdleWithTheFocusOnTheSearchButton();
    void creditLineFollowsTheBottomEdge();
    void searchButtonStates();
    void firstScheduleLogsElevenEntries();
    void aClickRightAfterAStopStartsNoSecondSearch();
    void aNewSearchDiscardsTheOldLogAndStore();
    void saveDuringASearchWritesExactlyTheSchedulesLogged();
    void saveWithNothingStoredAsksNothing();
    void aFailedSaveShowsTheErrorBox();
    void saveOntoAFileTheUserMayNotWrite();
    void errorTexts_data();
    void errorTexts();
    void titleAndFullStop();
    void anErrorEscapingTheSearchStillEndsItsClick();
    void closeDuringASearchWaitsForTheSearchToReturn();
    void creditLineOpensTheAuthorsPageAndTheSearchGoesOn();
    void returnAndEnterPressTheFocusedButton();
    void theProgressLabelTellsAScreenReaderAFewCountsASecond();
    void theLabelShowsTheCountWhenTheWindowIsRepaintedDuringASearch();
    void controlsHaveNamesForAssistiveTechnology();
    void theErrorBoxBelongsToTheMainWindow();
    void eachLineOfTheMemoFitsItsWidth();

private:
    // Made anew in init and destroyed in cleanup, so no log, store or handler of one test's window
    // reaches the next test.
    std::unique_ptr<TForm1> window;
    QList<QPair<QString, QString>> errors;  // title and text of each error box
    QList<QUrl> openedUrls;
};

void WindowTest::init()
{
    errors.clear();
    openedUrls.clear();
    // Errors are recorded here, not shown in a modal box, which would block the test until someone
    // closed it. Being set again before each test, it also undoes a presenter that the previous
    // test put in its place.
    TApplication::Instance()->ErrorPresenter = [this](const QString& title, const QString& text) {
        errors << qMakePair(title, text);
    };
    window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    // Activation arrives as an event, so the test has to wait for it. Both the focus checks and
    // the Graph object depend on it.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(window->Graph != nullptr);  // created at the first activation
}

// Runs after a failed test too. A test that breaks off during a search could leave a wait cursor
// on the application's cursor stack, where the next test would find it, so the stack is emptied
// down to null.
void WindowTest::cleanup()
{
    window.reset();
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void WindowTest::layout_data()
{
    // Positions are relative to the window. The credit line fills the full width at the bottom:
    // its top at 479 plus its height of 20 gives the window height of 499 that layout checks.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Memo1") << "Memo1" << QRect(16, 8, 289, 401);
    QTest::newRow("ListBox1") << "ListBox1" << QRect(320, 8, 433, 401);
    QTest::newRow("SearchBtn") << "SearchBtn" << QRect(16, 424, 113, 25);
    QTest::newRow("SaveBtn") << "SaveBtn" << QRect(192, 424, 113, 25);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(0, 479, 769, 20);
}

void WindowTest::layout()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    // Each name used in layout_data needs an entry here. Looking up an unknown name in this
    // constant map gives a null pointer, which the geometry check would then follow.
    const QMap<QString, QWidget*> controls = {{"Memo1", window->Memo1},
                                              {"ListBox1", window->ListBox1},
                                              {"SearchBtn", window->SearchBtn},
                                              {"SaveBtn", window->SaveBtn},
                                              {"StaticText1", window->StaticText1}};
    QCOMPARE(controls[control]->geometry(), geometry);
    QCOMPARE(window->size(), QSize(769, 499));
    QCOMPARE(window->windowTitle(), QString("Dorvane's Schoolgirl Problem (V1.0)"));
}

void WindowTest::startsIdleWithTheFocusOnTheSearchButton()
{
    QCOMPARE(window->SearchBtn->text(), QString("Search for solutions"));
    QVERIFY(window->SearchBtn->hasFocus());
    QVERIFY(window->Label1->text().isEmpty());
    QCOMPARE(window->ListBox1->count(), 0);
    // The store has ten places before any search has run, so its size does not tell how many
    // schedules were found; SolutionCount does.
    QCOMPARE(window->Solutions.size(), std::size_t{10});
    const QStringList memo = window->Memo1->toPlainText().split('\n');
    // The memo has 21 lines, at indexes 0 to 20. The empty ones checked below are the breaks
    // between its paragraphs.
    QCOMPARE(memo.size(), 21);
    QCOMPARE(memo[0], QString("Fifteen young ladies of a school walk out three"));
    QCOMPARE(memo[3], QString("shall walk abreast more than once."));
    for (const int empty : {4, 9, 16, 19}) QVERIFY(memo[empty].isEmpty());
    QCOMPARE(window->StaticText1->focusPolicy(), Qt::NoFocus);
    // Tab order: SearchBtn, ListBox1, SaveBtn, Memo1.
    QCOMPARE(window->SearchBtn->nextInFocusChain(), static_cast<QWidget*>(window->ListBox1));
    // The key goes to the window, which moves the focus along the chain from whichever control has
    // it. Each step therefore relies on the one before.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QVERIFY(window->ListBox1->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QVERIFY(window->SaveBtn->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QVERIFY(window->Memo1->hasFocus());
}

void WindowTest::creditLineFollowsTheBottomEdge()
{
    // Only the credit line moves: its top becomes 600 - 20 = 580 and its width 900. The log keeps
    // the place and size it had at 769 by 499.
    window->resize(900, 600);
    QCOMPARE(window->StaticText1->geometry(), QRect(0, 580, 900, 20));
    QCOMPARE(window->ListBox1->geometry(), QRect(320, 8, 433, 401));
}

void WindowTest::searchButtonStates()
{
    struct Seen {
        bool searching, active, busy;
        QString caption;
    };
    // Holds one record for each of three moments: while searching, after the stop was asked for,
    // and after the search returned. The checks below go by this order.
    QList<Seen> seen;
    // Searching and SearchActive are recorded separately because they differ for a while: a stop
    // clears the first at once, but the second holds until the search has returned.
    const auto look = [&] {
        seen << Seen{
            window->Searching, window->SearchActive(),
            QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor,
            window->SearchBtn->text()};
    };
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            look();  // running
            // This click is handled inside the outer click that runs the search. It returns while
            // that search is still on the call stack, which is why the next look can catch the
            // state in between.
            QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
            look();  // stop asked by the search button
        });
    // Returns only when the search has ended, so the third look comes after the two taken by the
    // timer.
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    look();  // after the search
    // Checked first, because the lines below index the list up to 2.
    QCOMPARE(seen.size(), 3);
    QVERIFY(seen[0].searching && seen[0].active && seen[0].busy);
    QCOMPARE(seen[0].caption, QString("Stop search"));
    QVERIFY(!seen[1].searching && seen[1].active && seen[1].busy);
    QCOMPARE(seen[1].caption, QString("Search for solution"));
    QVERIFY(!seen[2].searching && !seen[2].active && !seen[2].busy);
    QCOMPARE(seen[2].caption, QString("Search for solution"));
    QVERIFY(window->Label1->text().startsWith("Nodes searched  "));

    // After a search the next click starts a new one.
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    // The count starts again with each search; carried over from the first one, it would be 2
    // here.
    QCOMPARE(window->SolutionCount, 1);
}

void WindowTest::firstScheduleLogsElevenEntries()
{
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    const QStringList log = LogOf(*window);
    // One heading, one line of counts, seven days, "Validated" and an empty entry: 1 + 1 + 7 + 1 +
    // 1 = 11.
    QCOMPARE(log.size(), 11);
    QCOMPARE(log[0], QString("Soluton #   1 "));
    // The node count is fixed because the search takes the same path on each run. The rate and the
    // time depend on the machine, so any text without spaces is accepted for them.
    QVERIFY2(QRegularExpression("^Nodes searched     726.409    Rate +\\S+ nodes/sec, Time: +\\S+ secs$")
                 .match(log[1])
                 .hasMatch(),
             qPrintable(log[1]));
    // Entries 2 to 8 are the seven days, each with the fifteen letters A to O in five groups of
    // three.
    QCOMPARE(log.mid(2, 7), QStringList({"[ABC,DEF,GHI,JKL,MNO]", "[ADG,BEJ,CFM,HKN,ILO]", "[AEH,BLM,CGN,DKO,FIJ]",
                                         "[AFK,BHO,CDL,EIN,GJM]", "[AIM,BGK,CEO,DJN,FHL]", "[AJO,BFN,CIK,DHM,EGL]",
                                         "[ALN,BDI,CHJ,EKM,FGO]"}));
    QCOMPARE(log[9], QString("Validated"));
    QCOMPARE(log[10], QString());
    // The store counts groups, not days: 7 days of 5 groups make 35.
    QCOMPARE(window->Solutions[0]->Count(), 35);
}

void WindowTest::aClickRightAfterAStopStartsNoSecondSearch()
{
    bool secondClickReturned = false;
    // Both clicks come in one timer call, so the stopped search has no chance to return between
    // them. The second one meets a window with Searching already false and SearchActive still
    // true.
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            QTest::mouseClick(window->SearchBtn, Qt::LeftButton);  // stop
            QTest::mouseClick(window->SearchBtn, Qt::LeftButton);  // before the stopped search has returned
            secondClickReturned = true;
        });
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QVERIFY(secondClickReturned);
    QVERIFY(!window->SearchActive());
    QCOMPARE(window->SolutionCount, 1);
    // The heading of schedule 1 must appear once; a second search adding to the same log would
    // write it again.
    QCOMPARE(LogOf(*window).count("Soluton #   1 "), 1);
    QCOMPARE(window->SearchBtn->text(), QString("Search for solution"));
}

void WindowTest::aNewSearchDiscardsTheOldLogAndStore()
{
    // Eleven is the first count that does not fit the ten places of a new store. The store then
    // grows by 50 places in one step, from 10 to 60.
    StopAfterSchedules(*window, 11);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QCOMPARE(window->Solutions.size(), std::size_t{60});
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QCOMPARE(window->SolutionCount, 1);
    QCOMPARE(window->ListBox1->count(), 11);
    // The store does not shrink for the new search. Place 0 holds its one schedule, and places 1
    // to 59 are emptied but kept.
    QCOMPARE(window->Solutions.size(), std::size_t{60});
    for (std::size_t i = 1; i < window->Solutions.size(); ++i) QCOMPARE(window->Solutions[i]->Count(), 0);
}

void WindowTest::saveDuringASearchWritesExactlyTheSchedulesLogged()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("during");
    int asked = 0;
    // Takes the place of the file dialog: it gets the name offered and returns the name chosen, or
    // no value when none is chosen.
    window->SaveDialog1.Ask = [&](const QString&) -> std::optional<QString> {
        ++asked;
        return path;
    };
    QStringList logAtSave;
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 2; },
        [&] {
            // Taken before the click on the save button, so a schedule logged after that click
            // would show up as a difference at the end.
            logAtSave = LogOf(*window);
            QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
            // A failed check in here leaves only this lambda. The test is marked as failed, but
            // the search and the rest of the function go on.
            QVERIFY(window->Searching);  // stop asked by the save button
            QCOMPARE(window->SearchBtn->text(), QString("Stop search"));
        });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QVERIFY(clock.elapsed() >= 1000);  // the pause before the dialog
    QCOMPARE(asked, 1);
    QVERIFY(!window->SearchActive());
    QCOMPARE(LogOf(*window), logAtSave);  // the search ended with the save

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QByteArray expected;
    for (int n = 1; n <= window->SolutionCount; ++n) {
        // Schedules are numbered from 1 in the file and from 0 in the store, so schedule 2 comes
        // from place 1.
        expected += QByteArray::fromStdString(SolutionBlock(n, *window->Solutions[static_cast<std::size_t>(n - 1)]));
    }
    QCOMPARE(saved, expected);
    // Each block in the file has one "#", and each schedule in the log has one "Validated".
    QCOMPARE(saved.count("#"), static_cast<qsizetype>(logAtSave.count("Validated")));
    // The days in the file are the days in the log.
    for (const QString& entry : logAtSave) {
        // Five groups of three letters and four commas make 19 characters, so this drops the
        // brackets. The file has each group on its own line: "[ABC,DEF,..." is looked up as ABC,
        // CR LF, DEF and so on.
        if (entry.startsWith('[')) QVERIFY(saved.contains(entry.mid(1, 19).replace(',', "\r\n").toLatin1()));
    }
    // Saving again after the search gives the same file, and the dialog offers the name chosen.
    window->SaveDialog1.Ask = [&](const QString& offered) -> std::optional<QString> { return offered; };
    QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
    // The file is still open from the first reading, with its position at the end.
    QVERIFY(file.seek(0));
    QCOMPARE(file.readAll(), expected);
}

void WindowTest::saveWithNothingStoredAsksNothing()
{
    int asked = 0;
    window->SaveDialog1.Ask = [&](const QString&) -> std::optional<QString> {
        ++asked;
        return std::nullopt;
    };
    // No search has run in this window, so nothing is stored, and the click must end before the
    // dialog is asked for a name.
    QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
    QCOMPARE(asked, 0);
    QVERIFY(errors.isEmpty());
}

void WindowTest::aFailedSaveShowsTheErrorBox()
{
    QTemporaryDir folder;
    window->SaveDialog1.Ask = [&](const QString&) -> std::optional<QString> {
        // The temporary folder exists but its subfolder "missing" does not, so the file cannot be
        // created.
        return folder.filePath("missing/file.txt");
    };
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    // The title is worked out from the path of the running test program, whose name need not be
    // that of the application.
    QCOMPARE(errors[0].first, TApplication::TitleFromProgramPath(QCoreApplication::arguments().at(0)));
    QCOMPARE(errors[0].second, QString("Invalid filename."));
    QCOMPARE(window->SolutionCount, 1);  // the store stays as it was
    QCOMPARE(window->ListBox1->count(), 11);
}

void WindowTest::saveOntoAFileTheUserMayNotWrite()
{
    // Permission bits do not hold root back, so the save would succeed and the test would fail for
    // no good reason.
    if (geteuid() == 0) QSKIP("root may write any file; the refusal itself is tested as an ordinary user elsewhere");
    QTemporaryDir folder;
    const QString path = folder.filePath("read-only.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept\n");
    file.close();
    // The owner keeps the right to read, so the content can be checked below. It must still be
    // "kept", which shows that the refused save did not empty the file first.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    window->SaveDialog1.Ask = [&](const QString&) -> std::optional<QString> { return path; };
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QTest::mouseClick(window->SaveBtn, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].second, QString("File access denied."));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept\n"));
}

void WindowTest::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The first two rows have the same error code and differ in the folder: /tmp exists, so only
    // the file is missing, whereas /no/such/folder makes the name itself invalid.
    QTest::newRow("vanished") << ENOENT << "/tmp/file.txt"
                              << "File not found";
    QTest::newRow("no folder") << ENOENT << "/no/such/folder/file.txt"
                               << "Invalid filename";
    QTest::newRow("a folder") << EISDIR << "/tmp"
                              << "Invalid filename";
    QTest::newRow("name too long") << ENAMETOOLONG << "/tmp/x"
                                   << "Invalid filename";
    QTest::newRow("open files") << EMFILE << "/tmp/x"
                                << "Too many open files";
    QTest::newRow("permission") << EACCES << "/tmp/x"
                                << "File access denied";
    QTest::newRow("read-only disk") << EROFS << "/tmp/x"
                                    << "File access denied";
    // Codes without a wording of their own give their number, as in "I/O error 28" for ENOSPC on
    // Linux.
    QTest::newRow("disk full") << ENOSPC << "/tmp/x" << QString("I/O error %1").arg(ENOSPC);
    QTest::newRow("hardware") << EIO << "/tmp/x" << QString("I/O error %1").arg(EIO);
}

void WindowTest::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, path);
    QFETCH(QString, text);
    // The text comes without a full stop here; the error box adds it later through WithFullStop.
    QCOMPARE(QString::fromStdString(InOutError::TextFor(platform::FileError(path.toStdString(), code))), text);
}

void WindowTest::titleAndFullStop()
{
    QCOMPARE(TApplication::WithFullStop("File access denied"), QString("File access denied."));
    QCOMPARE(TApplication::WithFullStop("I/O error 28"), QString("I/O error 28."));
    // A text that already ends in an exclamation mark gets no full stop.
    QCOMPARE(TApplication::WithFullStop("Failed!"), QString("Failed!"));
    QCOMPARE(TApplication::TitleFromProgramPath("/usr/bin/Dorvane1"), QString("Dorvane1"));
    // Folder and extension are dropped, and the letters after the first become small: DORVANE1.EXE
    // gives Dorvane1.
    QCOMPARE(TApplication::TitleFromProgramPath("C:/Program/DORVANE1.EXE"), QString("Dorvane1"));
}

void WindowTest::anErrorEscapingTheSearchStillEndsItsClick()
{
    // A copy of the window's own handler, needed twice: the replacement passes progress on to it,
    // and it is put back before the second search, which would otherwise run into the same
    // exception.
    const TProgressEvent progress = window->Graph->OnProgress;
    window->Graph->OnProgress = [&](const std::string& text) {
        // Throws at the first progress point after a schedule has been found, so the error leaves
        // the search while the log is partly filled and the wait cursor is set.
        if (window->SolutionCount >= 1) throw std::runtime_error("Unable to insert a line");
        progress(text);
    };
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0].second, QString("Unable to insert a line."));
    QCOMPARE(window->SearchBtn->text(), QString("Search for solution"));
    QVERIFY(!window->Searching);
    QVERIFY(!window->SearchActive());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The program goes on: the next click starts a search.
    window->Graph->OnProgress = progress;
    StopAfterSchedules(*window, 1);
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    // Eleven entries are those of one schedule, so the log of the search that failed was cleared.
    QCOMPARE(window->ListBox1->count(), 11);
}

void WindowTest::closeDuringASearchWaitsForTheSearchToReturn()
{
    bool visibleAfterClose = false;
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            window->close();
            // Has to be read here: once the search has returned, the window closes and this moment
            // can no longer be seen.
            visibleAfterClose = window->isVisible();
        });
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QVERIFY(visibleAfterClose);  // never closed under a running search
    QVERIFY(!window->SearchActive());
    QVERIFY(!window->isVisible());
    // The request to close also stops the search, so no second schedule is found.
    QCOMPARE(window->SolutionCount, 1);

    // Closing an idle window closes it at once.
    window->show();
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

void WindowTest::creditLineOpensTheAuthorsPageAndTheSearchGoesOn()
{
    const QUrl address(TForm1::AuthorAddress());
    // Addresses with this scheme now go to openUrl, so no browser starts during the test.
    QDesktopServices::setUrlHandler(address.scheme(), this, "openUrl");
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            QTest::mouseClick(window->StaticText1, Qt::LeftButton);
            // Sets up a second poll from within the first one's action. The first has already
            // stopped, and the search goes on until schedule 2.
            StopAfterSchedules(*window, 2);
        });
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    // The handler belongs to the whole application. It is removed before the checks, since a
    // failed check returns at once and would leave it in place.
    QDesktopServices::unsetUrlHandler(address.scheme());
    QCOMPARE(openedUrls, QList<QUrl>{address});
    QCOMPARE(window->SolutionCount, 2);  // the search went on after the click
}

void WindowTest::returnAndEnterPressTheFocusedButton()
{
    QVERIFY(window->SearchBtn->hasFocus());
    bool stoppedByReturn = false;
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            // The same key that started the search on line with the button's focus now stops it,
            // so the focus must not have moved when the search began.
            QTest::keyClick(window->SearchBtn, Qt::Key_Return);  // the focus is still on the button
            stoppedByReturn = !window->Searching;
        });
    QTest::keyClick(window->SearchBtn, Qt::Key_Return);
    QVERIFY(stoppedByReturn);
    QVERIFY(!window->SearchActive());
    QCOMPARE(window->SolutionCount, 1);

    int asked = 0;
    window->SaveDialog1.Ask = [&](const QString&) -> std::optional<QString> {
        ++asked;
        return std::nullopt;
    };
    window->SaveBtn->setFocus();
    // The Enter key of the keypad has a key code of its own, apart from Return, so it is tested
    // separately. A schedule is stored by now; with none, the dialog would not be asked for a
    // name.
    QTest::keyClick(window->SaveBtn, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(asked, 1);
}

void WindowTest::theProgressLabelTellsAScreenReaderAFewCountsASecond()
{
    // The label's caption and what assistive technology reads of it, seen at every progress point.
    // Offscreen there is no accessibility bus; a name of the widget's own is what the bus would
    // carry, and each change of it one event.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window->Label1);
    QStringList captions, names;
    QElapsedTimer clock;
    clock.start();
    WhenDuringSearch(
        *window,
        [&] {
            if (captions.isEmpty() || captions.back() != window->Label1->text()) captions << window->Label1->text();
            if (names.isEmpty() || names.back() != label->text(QAccessible::Name))
                names << label->text(QAccessible::Name);
            return clock.elapsed() >= 2000;
        },
        [&] { QTest::mouseClick(window->SearchBtn, Qt::LeftButton); });
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    // Rounds up, so a part of a second counts as a whole one: 2100 ms gives 2 + 1 = 3, which
    // allows at most 15 names.
    const qint64 seconds = clock.elapsed() / 1000 + 1;
    QVERIFY2(names.size() <= 5 * seconds, qPrintable(QString("%1 names in %2 s").arg(names.size()).arg(seconds)));
    // Shows that only the spoken name is held back: with 15 names, more than 75 different captions
    // must have been seen.
    QVERIFY2(captions.size() > 5 * names.size(), qPrintable(QString("%1 captions").arg(captions.size())));
    // Once the search has returned, it reads the final count.
    QVERIFY(window->Label1->text().startsWith("Nodes searched  "));
    QCOMPARE(label->text(QAccessible::Name), window->Label1->text());
}

void WindowTest::theLabelShowsTheCountWhenTheWindowIsRepaintedDuringASearch()
{
    bool painted = false;
    QImage label;
    WhenDuringSearch(
        *window, [&] { return window->SolutionCount >= 1; },
        [&] {
            window->resize(800, 540);
            window->repaint();  // as after a resize, or when the window is uncovered
            // Read straight after the repaint, which paints before it returns. The label must
            // accept updates by then, or its text would be missing from the repainted window.
            painted = window->Label1->updatesEnabled();
            // Grabbed before the stop, so the picture shows the label as it is while the search
            // runs.
            label = window->grab(window->Label1->geometry()).toImage();
            QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
        });
    QTest::mouseClick(window->SearchBtn, Qt::LeftButton);
    QVERIFY(painted);
    int dark = 0;
    for (int y = 0; y < label.height(); ++y) {
        // Counts pixels with a grey value below 100 of 255. More than 20 of them mean that text is
        // there, whatever the digits or the font.
        for (int x = 0; x < label.width(); ++x) dark += qGray(label.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 20, "the label's text is painted");
}

void WindowTest::controlsHaveNamesForAssistiveTechnology()
{
    QCOMPARE(QAccessible::queryAccessibleInterface(window->ListBox1)->text(QAccessible::Name), QString("Solution log"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Memo1)->text(QAccessible::Name),
             QString("Problem statement"));
    QAccessibleInterface* credit = QAccessible::queryAccessibleInterface(window->StaticText1);
    QCOMPARE(credit->role(), QAccessible::Link);
    QVERIFY(credit->text(QAccessible::Name).contains(TForm1::AuthorAddress()));
    QVERIFY(credit->actionInterface() != nullptr);
    const QUrl address(TForm1::AuthorAddress());
    QDesktopServices::setUrlHandler(address.scheme(), this, "openUrl");
    // Presses the link through the accessibility interface, as a screen reader would. The credit
    // line takes no keyboard focus, so this is a way to open it without the mouse.
    credit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QDesktopServices::unsetUrlHandler(address.scheme());
    QCOMPARE(openedUrls, QList<QUrl>{address});
    QCOMPARE(window->StaticText1->focusPolicy(), Qt::NoFocus);
}

void WindowTest::theErrorBoxBelongsToTheMainWindow()
{
    TApplication* application = TApplication::Instance();
    QCOMPARE(application->MainForm.data(), static_cast<QWidget*>(window.get()));
    QWidget* owner = nullptr;
    QString caption;
    // Queued before ShowError because that call does not return while the box is open. The timer
    // fires in the box's own event loop, notes the owner and caption, and closes the box so that
    // the test can go on.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        owner = box->parentWidget();
        caption = box->windowTitle();
        box->close();
    });
    // Brings back the real box for this test in place of the recorder set by init.
    application->ErrorPresenter = [application](const QString& title, const QString& text) {
        application->ShowErrorBox(title, text);
    };
    application->ShowError("File access denied");
    QCOMPARE(owner, static_cast<QWidget*>(window.get()));
    QCOMPARE(caption, application->Title());
}

void WindowTest::eachLineOfTheMemoFitsItsWidth()
{
    QStringList wrapped;
    // A block is one paragraph of the text, and more than one line in its layout means it was
    // wrapped. The wrapped texts are collected, so a failure names them all at once.
    for (QTextBlock block = window->Memo1->document()->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 1) wrapped << block.text();
    }
    QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(" | ")));
}

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is created, so this has to come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // LC_ALL overrides the other locale settings, so the texts compared do not vary with the
    // machine's language. It too has to be set before the application reads the locale.
    qputenv("LC_ALL", "C");
    // Widgets need an application object, so it is created before the test object and, being
    // declared first, destroyed after it.
    TApplication application(argc, argv);
    WindowTest test;
    // The result is the number of failed tests, so the program exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
