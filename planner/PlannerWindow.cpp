// The window's layout, its settings, and planning: the people read as they are typed, the plan
// made on the worker's thread with the progress shown, and the plan put on show.
#include "planner/PlannerWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "plan_core/Limits.h"
#include "plan_core/Plan.h"
#include "plan_core/Rules.h"
#include "plan_forms/Names.h"
#include "plan_forms/PlanFileError.h"
#include "plan_forms/PlanForms.h"
#include "plan_forms/PlanReader.h"
#include "plan_forms/RuleCheck.h"
#include "plan_forms/RuleFiles.h"
#include "plan_forms/TextFile.h"
#include "plan_forms/Words.h"
#include "planner/PeopleEdit.h"
#include "planner/PlanPages.h"
#include "planner/PlannerIcon.h"
#include "session/EarlierRounds.h"
#include "session/RequestLimits.h"

namespace {

// The progress line's words when the rules hold the plan back.
const QString MendTheRules = QStringLiteral("Mend the rules first: ");

constexpr int ClockMilliseconds = 100;
// A names file is a list of at most a thousand names: anything much longer is not one.
constexpr qint64 LongestNamesFile = 1 << 20;

// "1 round", "1,000 rounds": the plan forms' words, for the window's own lines.
QString Plural(std::int64_t n, const char* one, const char* many)
{
    return QString::fromStdString(Counted(n, one, many));
}

// What plan --check says of an opened file: its faults, the pairs that meet again, the summary.
QStringList CheckLines(const PlanFindings& findings)
{
    QStringList lines;
    for (const auto* part : {&findings.faults, &findings.ruleLines, &findings.pairs, &findings.outOfTurn}) {
        for (const std::string& line : *part) lines << QString::fromStdString(line);
    }
    if (!findings.summary.empty()) lines << QString::fromStdString(findings.summary);
    return lines;
}

std::string LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

QLabel* TextLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

PlannerWindow::PlannerWindow(QWidget* parent) : QWidget(parent), jobs_(JobsByDefault())
{
    setWindowTitle(QStringLiteral("Group Planner"));
    setWindowIcon(PlannerIcon());
    CreateControls();
    SetTabOrder();
    CreateShortcuts();
    connect(&worker_, &PlanWorker::Progressed, this, [this](const LocalProgress& progress) {
        progress_ = progress;
        progressed_ = true;
    });
    connect(&worker_, &PlanWorker::Finished, this, &PlannerWindow::PlanningFinished);
    clock_.setInterval(ClockMilliseconds);
    connect(&clock_, &QTimer::timeout, this, &PlannerWindow::ShowProgress);
    RestoreSettings();
    PeopleChanged();
    UpdateButtons();
    people_->setFocus();
}

PlannerWindow::~PlannerWindow() = default;

void PlannerWindow::CreateControls()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    auto* setup = new QScrollArea(splitter);
    setup->setWidgetResizable(true);
    setup->setFrameShape(QFrame::NoFrame);
    setup->setFocusPolicy(Qt::NoFocus);  // Tab goes to its controls, not to the area around them
    setup->setWidget(CreateSetup());
    setup->setMinimumWidth(setup->widget()->minimumSizeHint().width() + 24);
    splitter->addWidget(setup);
    splitter->addWidget(CreateResults());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

// The left side: what the plan is to be, a section after another in the order it is decided, and
// the button that makes it; the rules of a plan under the groups.
QWidget* PlannerWindow::CreateSetup()
{
    auto* setup = new QWidget;
    auto* column = new QVBoxLayout(setup);
    column->setContentsMargins(0, 0, 6, 0);
    CreatePeopleSection(setup, column);
    column->addWidget(CreateGroupsSection(setup));
    rules_ = new RulesSection(setup);
    column->addWidget(rules_);
    CreatePlanningSection(setup, column);
    connect(people_, &QPlainTextEdit::textChanged, this, &PlannerWindow::PeopleChanged);
    connect(size_, &QSpinBox::valueChanged, this, &PlannerWindow::ShapeChanged);
    connect(rounds_, &QSpinBox::valueChanged, this, &PlannerWindow::RulesChanged);
    connect(rules_, &RulesSection::Changed, this, &PlannerWindow::ShapeChanged);
    connect(openNames_, &QPushButton::clicked, this, &PlannerWindow::AskForNames);
    connect(make_, &QPushButton::clicked, this, &PlannerWindow::MakeOrStop);
    return setup;
}

void PlannerWindow::CreatePeopleSection(QWidget* setup, QVBoxLayout* column)
{
    people_ = new PeopleEdit(setup);
    people_->setAccessibleName(QStringLiteral("People"));
    people_->setPlaceholderText(QStringLiteral("One name a line, or the number of people"));
    people_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    column->addWidget(TextLabel(QStringLiteral("P&eople, one name a line (or only a number):"), people_, setup));
    column->addWidget(people_, 1);
    peopleStatus_ = new QLabel(setup);
    peopleStatus_->setWordWrap(true);
    peopleStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(peopleStatus_);
    openNames_ = new QPushButton(QStringLiteral("Open &names…"), setup);
    openNames_->setAutoDefault(true);
    openNames_->setToolTip(
        QStringLiteral("Reads the names from a text file (one a line) or a CSV file (its first column)"));
    auto* namesRow = new QHBoxLayout;
    namesRow->addStretch(1);
    namesRow->addWidget(openNames_);
    column->addLayout(namesRow);
}

QWidget* PlannerWindow::CreateGroupsSection(QWidget* setup)
{
    auto* groups = new QGroupBox(QStringLiteral("Groups"), setup);
    auto* form = new QFormLayout(groups);
    size_ = new QSpinBox(groups);
    size_->setRange(2, request_limits::MostPeople);
    size_->setValue(3);
    size_->setAccessibleName(QStringLiteral("Group size"));
    form->addRow(TextLabel(QStringLiteral("&Group size:"), size_, groups), size_);
    rounds_ = new QSpinBox(groups);
    rounds_->setRange(0, request_limits::MostRounds);
    rounds_->setSpecialValueText(QStringLiteral("As many as possible"));
    rounds_->setAccessibleName(QStringLiteral("Rounds"));
    form->addRow(TextLabel(QStringLiteral("&Rounds:"), rounds_, groups), rounds_);
    seconds_ = new QSpinBox(groups);
    seconds_->setRange(1, 100000);
    seconds_->setValue(10);
    seconds_->setSuffix(QStringLiteral(" s"));
    seconds_->setAccessibleName(QStringLiteral("Seconds"));
    seconds_->setToolTip(QStringLiteral("The time limit: planning ends by then with the best plan found"));
    form->addRow(TextLabel(QStringLiteral("Se&conds:"), seconds_, groups), seconds_);
    shapeLine_ = new QLabel(groups);
    shapeLine_->setWordWrap(true);
    form->addRow(shapeLine_);
    return groups;
}

void PlannerWindow::CreatePlanningSection(QWidget* setup, QVBoxLayout* column)
{
    make_ = new QPushButton(QStringLiteral("&Make plan"), setup);
    make_->setAutoDefault(true);  // Return presses it while it has the focus
    make_->setToolTip(QStringLiteral("Ctrl+Return"));
    column->addWidget(make_);
    progressLine_ = new QLabel(setup);
    progressLine_->setWordWrap(true);
    column->addWidget(progressLine_);
    progressBar_ = new QProgressBar(setup);
    progressBar_->setAccessibleName(QStringLiteral("Time"));
    progressBar_->setRange(0, 1000);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    column->addWidget(progressBar_);
}

// The right side: the plan in its two views, what is known of it, and what can be done with it.
QWidget* PlannerWindow::CreateResults()
{
    auto* results = new QWidget;
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(6, 0, 0, 0);

    views_ = new QTabWidget(results);
    roundsView_ = new QTableView(views_);
    roundsView_->setModel(&roundsModel_);
    roundsView_->setAccessibleName(QStringLiteral("Plan"));
    roundsView_->setWordWrap(false);
    peopleView_ = new QTableView(views_);
    peopleView_->setModel(&peopleModel_);
    peopleView_->setAccessibleName(QStringLiteral("By person"));
    peopleView_->horizontalHeader()->setDefaultSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("Round 0000")));
    for (QTableView* view : {roundsView_, peopleView_}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTabKeyNavigation(false);  // Tab leaves the table; the arrow keys move in it
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    views_->addTab(roundsView_, QStringLiteral("Pl&an"));
    views_->addTab(peopleView_, QStringLiteral("&By person"));
    column->addWidget(views_, 3);

    findings_ = new QPlainTextEdit(results);
    findings_->setReadOnly(true);
    findings_->setAccessibleName(QStringLiteral("Findings"));
    findings_->setTabChangesFocus(true);
    findings_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    findings_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    column->addWidget(TextLabel(QStringLiteral("&Findings:"), findings_, results));
    column->addWidget(findings_, 1);

    save_ = new QPushButton(QStringLiteral("&Save…"), results);
    save_->setToolTip(QStringLiteral("Ctrl+S: text, CSV, JSON, SVG or PDF, by the file's extension"));
    print_ = new QPushButton(QStringLiteral("&Print…"), results);
    print_->setToolTip(QStringLiteral("Ctrl+P"));
    openPlan_ = new QPushButton(QStringLiteral("&Open plan…"), results);
    openPlan_->setToolTip(QStringLiteral("Ctrl+O: reads a saved plan back and checks it"));
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {save_, print_, openPlan_}) {
        button->setAutoDefault(true);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    connect(save_, &QPushButton::clicked, this, &PlannerWindow::AskToSave);
    connect(print_, &QPushButton::clicked, this, &PlannerWindow::AskToPrint);
    connect(openPlan_, &QPushButton::clicked, this, &PlannerWindow::AskToOpen);
    return results;
}

void PlannerWindow::SetTabOrder()
{
    std::vector<QWidget*> chain = {people_,
                                   openNames_,
                                   size_,
                                   rounds_,
                                   seconds_,
                                   rules_->LargerButton(),
                                   rules_->SmallerButton(),
                                   rules_->TablesBox(),
                                   rules_->Tabs()->tabBar()};
    for (const RuleFile file : {RuleFile::Apart, RuleFile::Together, RuleFile::Absent, RuleFile::Balance}) {
        chain.push_back(rules_->Editor(file));
        chain.push_back(rules_->OpenButton(file));
    }
    chain.insert(chain.end(), {rules_->ChooseEarlierButton(), rules_->ClearEarlierButton(), make_, views_->tabBar(),
                               roundsView_, peopleView_, findings_, save_, print_, openPlan_});
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void PlannerWindow::CreateShortcuts()
{
    const auto add = [this](const QKeySequence& keys, void (PlannerWindow::*action)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    add(QKeySequence::Save, &PlannerWindow::AskToSave);
    add(QKeySequence::Print, &PlannerWindow::AskToPrint);
    add(QKeySequence::Open, &PlannerWindow::AskToOpen);
    add(QKeySequence(Qt::CTRL | Qt::Key_Return), &PlannerWindow::MakeOrStop);
    add(QKeySequence(Qt::CTRL | Qt::Key_Enter), &PlannerWindow::MakeOrStop);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (Planning()) StopPlanning();
    });
}

void PlannerWindow::RestoreSettings()
{
    const QSettings settings;
    size_->setValue(settings.value("size", size_->value()).toInt());
    rounds_->setValue(settings.value("rounds", rounds_->value()).toInt());
    seconds_->setValue(settings.value("seconds", seconds_->value()).toInt());
    // The box as it was, typed or read from the names file; the file's folder for the next dialog.
    people_->setPlainText(settings.value("people").toString());
    namesFile_ = settings.value("namesFile").toString();
    planFolder_ = settings.value("planFolder").toString();
    rules_->Restore();
    const QSize screen = this->screen() != nullptr ? this->screen()->availableGeometry().size() : QSize(1280, 800);
    const QSize size = settings.value("windowSize", QSize(1200, 720)).toSize();
    resize(size.boundedTo(screen));
}

void PlannerWindow::SaveSettings() const
{
    QSettings settings;
    settings.setValue("size", size_->value());
    settings.setValue("rounds", rounds_->value());
    settings.setValue("seconds", seconds_->value());
    settings.setValue("namesFile", namesFile_);
    settings.setValue("people", people_->toPlainText());
    settings.setValue("planFolder", planFolder_);
    settings.setValue("windowSize", size());
    rules_->Save();
}

void PlannerWindow::PeopleChanged()
{
    list_ = ReadPeople(people_->toPlainText().toStdString());
    people_->ShowFaults(list_.faults);
    QStringList lines;
    for (const LineFault& fault : list_.faults)
        lines << QStringLiteral("Line %1: %2").arg(fault.line).arg(QString::fromStdString(fault.reason));
    if (!list_.problem.empty()) lines << QString::fromStdString(list_.problem);
    if (lines.isEmpty()) {
        peopleStatus_->setText(Plural(static_cast<long long>(list_.names.size()), "person", "people") +
                               (list_.numbered ? QStringLiteral(", numbered") : QString()));
    } else {
        peopleStatus_->setText(lines.join('\n'));
    }
    ShapeChanged();
}

void PlannerWindow::ShapeChanged()
{
    const int people = static_cast<int>(list_.names.size()), size = size_->value();
    // The choice matters only where the size does not divide the people.
    rules_->OfferSmaller(list_.Ready() && size <= people && people % size != 0);
    const bool smaller = rules_->Smaller();
    if (!list_.Ready()) {
        shapeLine_->clear();
    } else if (size > people) {
        shapeLine_->setText(QStringLiteral("Groups of %1 need at least %1 people").arg(size));
    } else if (const auto sizes = RoundGroupSizes(people, size, smaller)) {
        // Absentees and sets kept together may give a round other sizes; the findings say which.
        ReadEarlier();
        shapeLine_->setText(
            QStringLiteral("Each round: ") + QString::fromStdString(GroupsInWords(people, size, *sizes)) +
            (rules_->Any() ? QStringLiteral(" with everyone there; the rules may change a round's sizes") : QString()) +
            EarlierWords());
    } else {
        shapeLine_->setText(QStringLiteral("%1 people do not split into groups of %2 and %3: try %4")
                                .arg(people)
                                .arg(size)
                                .arg(smaller ? size - 1 : size + 1)
                                .arg(smaller ? QStringLiteral("larger groups or another size")
                                             : QStringLiteral("smaller groups or another size")));
    }
    RulesChanged();
}

void PlannerWindow::ReadEarlier()
{
    const QString file = rules_->EarlierFile();
    if (file == earlierRead_) return;
    earlierRead_ = file;
    earlierPlan_.reset();
    earlierProblem_.clear();
    if (file.isEmpty()) return;
    try {
        earlierPlan_ = std::make_shared<const ReadPlan>(ReadEarlierPlan(LocalPath(file)));
        rules_->ShowEarlier(QStringLiteral("%1 of %2")
                                .arg(Plural(static_cast<std::int64_t>(earlierPlan_->rounds.size()), "round", "rounds"),
                                     Plural(earlierPlan_->people, "person", "people")));
    } catch (const PlanFileError& error) {
        earlierProblem_ = QString::fromLocal8Bit(error.what());
        rules_->ShowEarlier(earlierProblem_);
    }
}

QString PlannerWindow::EarlierWords() const
{
    if (!earlierPlan_) return {};
    int strangers = 0;
    for (const std::string& name : earlierPlan_->names)
        strangers += std::find(list_.names.begin(), list_.names.end(), name) == list_.names.end() ? 1 : 0;
    return QStringLiteral("; after the %1 in %2")
               .arg(Plural(static_cast<std::int64_t>(earlierPlan_->rounds.size()), "earlier round", "earlier rounds"),
                    QFileInfo(earlierRead_).fileName()) +
           (strangers > 0 ? QStringLiteral(", with %1 not in this list").arg(Plural(strangers, "person", "people"))
                          : QString());
}

WindowTexts PlannerWindow::Texts() const
{
    WindowTexts texts;
    texts.people = people_->toPlainText().toStdString();
    texts.size = size_->value();
    texts.rounds = rounds_->value();
    texts.rules = rules_->Texts();
    const QString earlier = rules_->EarlierFile();
    if (!earlier.isEmpty()) texts.earlierFile = LocalPath(earlier);
    if (earlier == earlierRead_) texts.earlierRead = earlierPlan_;
    texts.seconds = seconds_->value();
    texts.seed = seed_;
    texts.jobs = jobs_;
    return texts;
}

void PlannerWindow::RulesChanged()
{
    ready_.reset();
    rulesProblem_.clear();
    problemFile_.reset();
    ReadEarlier();
    std::optional<RuleLineError> refusal;
    try {
        PlanRequest request = RequestOfTexts(Texts());
        // The earlier rounds' file as last read: reading it again at each key would hold the window up.
        if (request.UnderRules() && !earlierProblem_.isEmpty()) {
            rulesProblem_ = QStringLiteral("Earlier rounds: ") + earlierProblem_;
        } else {
            ready_ = PreparePlan(std::move(request));
        }
    } catch (const RequestError& error) {
        if (error.kind == Refusal::RuleLine) {
            refusal = RuleLineError(*error.rule, RuleWords(*error.rule).toStdString(), error.line, error.reason);
            problemFile_ = error.rule;
            problemLine_ = error.line;
            rulesProblem_ = QStringLiteral("%1, line %2: %3")
                                .arg(RuleWords(*error.rule))
                                .arg(error.line)
                                .arg(QString::fromStdString(error.reason));
        } else if (error.kind == Refusal::EarlierFile) {
            rulesProblem_ = QStringLiteral("Earlier rounds: ") + QString::fromLocal8Bit(error.what());
        } else if (error.kind == Refusal::RuleFile) {
            rulesProblem_ = QString::fromStdString(error.what());
        }
        // The people and the shape are the planning's to refuse, in their own words.
    }
    rules_->ShowRefusal(refusal);
    // The call to mend the rules goes once they are mended.
    if (rulesProblem_.isEmpty() && progressLine_->text().startsWith(MendTheRules)) progressLine_->clear();
}

void PlannerWindow::MakeOrStop()
{
    if (Planning()) {
        StopPlanning();
    } else {
        StartPlanning();
    }
}

void PlannerWindow::StopPlanning()
{
    worker_.Stop();
    make_->setEnabled(false);  // until the planner has handed back its best plan
}

void PlannerWindow::StartPlanning()
{
    try {
        RequestOfTexts(Texts());
    } catch (const RequestError& error) {
        if (error.kind == Refusal::PeopleList) {
            // The list's faults are next to their lines and in the line below the box: go to the first.
            if (error.line > 0) people_->GoToLine(error.line);
            people_->setFocus();
            progressLine_->setText(QStringLiteral("Mend the list of people first: ") + peopleStatus_->text());
        } else {
            size_->setFocus();
            progressLine_->setText(shapeLine_->text());
        }
        return;
    }
    // The earlier rounds' file may have changed since it was chosen: read it again.
    earlierRead_.clear();
    RulesChanged();
    if (!rulesProblem_.isEmpty() || !ready_) {
        // The refusal is at its line in its editor; the line below the button says it too.
        if (problemFile_) rules_->GoTo(*problemFile_, problemLine_);
        progressLine_->setText(MendTheRules + rulesProblem_);
        return;
    }
    if (!worker_.Start(*ready_)) return;
    plannedSeconds_ = ready_->request.seconds;
    SaveSettings();
    progressed_ = false;
    shownSecond_ = -1;
    sinceStart_.start();
    clock_.start();
    ShowProgress();
    UpdateButtons();
}

void PlannerWindow::ShowProgress()
{
    if (!Planning()) return;
    const double seconds = static_cast<double>(sinceStart_.elapsed()) / 1000;
    progressBar_->setValue(std::min(1000, static_cast<int>(seconds / plannedSeconds_ * 1000)));
    // The line changes once a second, with the latest figures: a screen reader reads each change
    // out, and a line that changed with every figure would never be heard to its end.
    const int second = static_cast<int>(seconds);
    if (second == shownSecond_) return;
    shownSecond_ = second;
    const QString repeats = QLocale().toString(static_cast<qlonglong>(progress_.repeats));
    // The search under rules counts the repeats of its plans that keep the rules, not the rounds clear.
    QString text = !progressed_                ? QStringLiteral("Planning")
                   : progress_.roundsClear < 0 ? QStringLiteral("%1 keeping every rule; repeats left %2")
                                                     .arg(Plural(progress_.rounds, "round", "rounds"), repeats)
                                               : QStringLiteral(
                                                     "%1 of %2 rounds placed with nobody meeting twice; "
                                                     "repeats left %3")
                                                     .arg(progress_.roundsClear)
                                                     .arg(progress_.rounds)
                                                     .arg(repeats);
    progressLine_->setText(text + QStringLiteral("; %1 s of %2 s").arg(second).arg(static_cast<int>(plannedSeconds_)));
}

void PlannerWindow::PlanningFinished()
{
    clock_.stop();
    outcome_ = worker_.Outcome();
    const double seconds = static_cast<double>(sinceStart_.elapsed()) / 1000;
    const bool interrupted = outcome_->Interrupted();
    progressBar_->setValue(interrupted ? progressBar_->value() : 1000);
    if (!outcome_->notKept.empty()) {
        // No plan breaks a hard rule on show: the views empty, the findings say what could not be kept.
        progressLine_->setText((interrupted ? QStringLiteral("Stopped after %1 s: ") : QStringLiteral("Done in %1 s: "))
                                   .arg(QLocale().toString(seconds, 'f', 1)) +
                               QStringLiteral("no plan keeps every rule"));
        ShowPlan(nullptr, outcome_->findings, PlanTitle{});
        return;
    }
    // Only a plan that keeps every hard rule is shown; the turns in the groups of another size give
    // way to the repeats, and the line says how many seats are out of turn.
    QString rulesWords = outcome_->underRules ? QStringLiteral(", every rule kept") : QString();
    if (const auto outOfTurn = static_cast<std::int64_t>(outcome_->OutOfTurn()); outOfTurn > 0)
        rulesWords += QStringLiteral(", ") + Plural(outOfTurn, "seat", "seats") + QStringLiteral(" out of turn");
    progressLine_->setText((interrupted ? QStringLiteral("Stopped after %1 s: the best plan found so far")
                                        : QStringLiteral("Done in %1 s"))
                               .arg(QLocale().toString(seconds, 'f', 1)) +
                           QStringLiteral("; %1, %2")
                               .arg(Plural(outcome_->Rounds(), "round", "rounds"),
                                    Plural(outcome_->Repeats(), "repeated meeting", "repeated meetings")) +
                           rulesWords);
    // The title of the printed pages: the text form's first line, the people and their groups, and
    // the count of repeated meetings. Under rules that line goes on to say the sizes follow the
    // people present, too long for a title: the title is the shape, the rules' state goes below.
    PlanTitle title = outcome_->title;
    if (outcome_->underRules) {
        const PlanRules& rules = outcome_->rules;
        title.title = QStringLiteral("%1 in groups of %2%3, %4")
                          .arg(Plural(rules.people, "person", "people"))
                          .arg(rules.size)
                          .arg(rules.smaller ? QStringLiteral(" and fewer") : QString())
                          .arg(Plural(outcome_->Rounds(), "round", "rounds"));
        title.subtitle += rulesWords.isEmpty() ? QString() : QStringLiteral(";") + rulesWords.mid(1);
    }
    ShowPlan(std::shared_ptr<const ShownPlan>(outcome_, &outcome_->shown), outcome_->findings, title);
}

void PlannerWindow::ShowPlan(std::shared_ptr<const ShownPlan> plan, const QStringList& findings, const PlanTitle& title)
{
    shown_ = std::move(plan);
    title_ = title;
    roundsModel_.Show(shown_);
    peopleModel_.Show(shown_);
    for (int column = 0; column < roundsModel_.columnCount(); ++column)
        roundsView_->setColumnWidth(column, roundsModel_.ColumnWidth(column, roundsView_->font()));
    findings_->setPlainText(findings.join('\n'));
    UpdateButtons();
    emit PlanShown();
}

void PlannerWindow::UpdateButtons()
{
    const bool planning = Planning();
    make_->setText(planning ? QStringLiteral("S&top") : QStringLiteral("&Make plan"));
    make_->setEnabled(true);
    save_->setEnabled(!planning && shown_ != nullptr);
    print_->setEnabled(!planning && shown_ != nullptr);
    openPlan_->setEnabled(!planning);
    openNames_->setEnabled(!planning);
}

QString PlannerWindow::LoadNames(const QString& file)
{
    std::string text;
    try {
        text = ReadTextFile(LocalPath(file));
    } catch (const PlanFileError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    if (text.size() > LongestNamesFile)
        return QStringLiteral("%1 is too long for a list of at most %2 names")
            .arg(file)
            .arg(request_limits::MostPeople);
    QString names = QString::fromStdString(std::string(WithoutByteOrderMark(text)));
    try {
        // A class list from a spreadsheet: its names column, read as the command reads it.
        if (FormOf(file) == QStringLiteral("csv"))
            names = QString::fromStdString(NamesColumnOfCsv(text, LocalPath(file)));
    } catch (const PlanFileError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    people_->setPlainText(names);
    namesFile_ = file;
    return {};
}

QString PlannerWindow::FormOf(const QString& file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension == QStringLiteral("text")) return QStringLiteral("txt");
    for (const char* form : {"txt", "csv", "json", "svg", "pdf"}) {
        if (extension == QLatin1String(form)) return extension;
    }
    return {};
}

QString PlannerWindow::SaveTo(const QString& file, const QString& form)
{
    const QString chosen = FormOf(file).isEmpty() ? form : FormOf(file);
    if (!shown_) return QStringLiteral("There is no plan to save");
    const auto written = PlanFormNamed(chosen == QStringLiteral("txt") ? "text" : chosen.toStdString());
    if (chosen != QStringLiteral("pdf") && !written)
        return QStringLiteral("%1: save as .txt, .csv, .json, .svg or .pdf").arg(file);
    if (chosen != QStringLiteral("pdf") && !outcome_)
        return QStringLiteral("An opened plan is saved as PDF only: the other forms state how a plan was made");
    // The file is written beside its place and put there whole, or not at all.
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(file, output.errorString());
    if (written) {
        // The command's forms; under rules with the sheet by person the window shows.
        const std::string text = WrittenOutcome(*outcome_, *written, true);
        output.write(text.data(), static_cast<qint64>(text.size()));
    } else if (!PaintPdf(output)) {
        output.cancelWriting();
        return QStringLiteral("Cannot draw the plan into %1").arg(file);
    }
    if (!output.commit()) return QStringLiteral("Cannot write %1: %2").arg(file, output.errorString());
    return {};
}

bool PlannerWindow::PaintPdf(QIODevice& output) const
{
    QPdfWriter pdf(&output);
    pdf.setTitle(title_.title);
    pdf.setCreator(QStringLiteral("Group Planner"));
    pdf.setPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                               : QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return PaintPlan(*shown_, title_, pdf);
}

bool PlannerWindow::PrintTo(QPrinter& printer) { return shown_ != nullptr && PaintPlan(*shown_, title_, printer); }

namespace {

// How an opened plan without rules is shown: numbered as the file numbers its rounds, at the tables
// it names, as the check's lines say them.
std::optional<ShownRules> Numbered(const ReadPlan& read)
{
    if (!read.tables && read.firstRound <= 1) return std::nullopt;
    return ShownRules{{}, std::nullopt, read.tables, read.firstRound};
}

}  // namespace

QString PlannerWindow::OpenPlan(const QString& file)
{
    if (Planning()) return QStringLiteral("A plan is being made");
    ReadPlan read;
    try {
        read = ReadPlanFile(LocalPath(file));
    } catch (const PlanFileError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    const QString name = QFileInfo(file).fileName();
    const bool underRules = rules_->Any();
    RuleTexts texts;
    if (underRules) {
        earlierRead_.clear();
        ReadEarlier();
        if (!earlierProblem_.isEmpty()) return QStringLiteral("Earlier rounds: ") + earlierProblem_;
        // The plan's own size, as plan --check takes it without --size: the size box and the
        // people may be set for the next plan, not for this one, so the choice of smaller
        // groups is taken as made even where it is not offered for them.
        texts = rules_->Texts();
        texts.smaller = rules_->SmallerButton()->isChecked();
    }
    // The one check of a saved plan, as plan --check with the rules the section holds does: a plan
    // that sat at tables is checked at them, and a stranger makes the file no plan of its people.
    if (underRules) read.file = name.toStdString();
    SavedPlanCheck checked;
    try {
        checked = CheckSavedPlanWithRules(read, texts, std::nullopt, underRules ? earlierPlan_.get() : nullptr);
    } catch (const RuleLineError& error) {
        rules_->ShowRefusal(error);
        rules_->GoTo(error.file, error.line);
        return QStringLiteral("%1, line %2: %3 (for the people of %4)")
            .arg(RuleWords(error.file))
            .arg(error.line)
            .arg(QString::fromStdString(error.reason), name);
    } catch (const PlanFileError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    // A file that is no plan of its people shows what could be read, each fault at its line.
    const QStringList findings = CheckLines(checked.findings);
    const QString summary = findings.value(findings.size() - 1);
    outcome_.reset();  // what is known of it is what the check says
    progressLine_->setText(underRules      ? QStringLiteral("Opened %1, checked against the rules").arg(name)
                           : checked.rules ? QStringLiteral("Opened %1, checked at its tables").arg(name)
                                           : QStringLiteral("Opened %1").arg(name));
    progressBar_->setValue(0);
    ShowPlan(std::make_shared<const ShownPlan>(
                 checked.rules ? ShownPlan::UnderRules(QtNames(read.names), *checked.rules, std::move(read.rounds))
                               : ShownPlan(QtNames(read.names), std::move(read.rounds), Numbered(read))),
             findings, {name, summary});
    return {};
}

QString PlannerWindow::NamesFolder() const
{
    if (!namesFile_.isEmpty()) return QFileInfo(namesFile_).path();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString PlannerWindow::PlanFolder() const { return planFolder_.isEmpty() ? NamesFolder() : planFolder_; }

void PlannerWindow::AskForNames()
{
    if (Planning()) return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open names"), NamesFolder(),
                                                      QStringLiteral("Lists of names (*.txt *.csv);;All files (*)"));
    if (file.isEmpty()) return;
    if (const QString error = LoadNames(file); !error.isEmpty()) Complain(QStringLiteral("Open names"), error);
}

void PlannerWindow::AskToSave()
{
    if (!save_->isEnabled()) return;
    static const std::pair<const char*, const char*> Filters[] = {{"Plan as text (*.txt)", "txt"},
                                                                  {"Spreadsheet, CSV (*.csv)", "csv"},
                                                                  {"JSON (*.json)", "json"},
                                                                  {"Page to print, SVG (*.svg)", "svg"},
                                                                  {"PDF (*.pdf)", "pdf"}};
    QStringList filters;
    for (const auto& [filter, form] : Filters) {
        if (outcome_ || QLatin1String(form) == QLatin1String("pdf")) filters << QString::fromLatin1(filter);
    }
    QString chosen = filters.front();
    QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save plan"), PlanFolder() + QStringLiteral("/plan"),
                                     filters.join(QStringLiteral(";;")), &chosen);
    if (file.isEmpty()) return;
    QString form;
    for (const auto& [filter, extension] : Filters) {
        if (chosen == QLatin1String(filter)) form = QString::fromLatin1(extension);
    }
    if (FormOf(file).isEmpty()) file += '.' + form;
    planFolder_ = QFileInfo(file).path();
    if (const QString error = SaveTo(file, form); !error.isEmpty()) Complain(QStringLiteral("Save plan"), error);
}

void PlannerWindow::AskToPrint()
{
    if (!print_->isEnabled()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title_.title);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print plan"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintTo(printer)) Complain(QStringLiteral("Print plan"), QStringLiteral("The printer could not be drawn on"));
}

void PlannerWindow::AskToOpen()
{
    if (!openPlan_->isEnabled()) return;
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open plan"), PlanFolder(),
                                     QStringLiteral("Saved plans (*.txt *.csv *.json);;All files (*)"));
    if (file.isEmpty()) return;
    planFolder_ = QFileInfo(file).path();
    if (const QString error = OpenPlan(file); !error.isEmpty()) Complain(QStringLiteral("Open plan"), error);
}

void PlannerWindow::Complain(const QString& title, const QString& text) { QMessageBox::warning(this, title, text); }

bool PlannerWindow::focusNextPrevChild(bool next)
{
    // The order is a chain from the people to Open plan; Qt's ring of the focus would go on from
    // its end to the widgets placed after it when they were made.
    QWidget* last = findings_;
    for (QWidget* widget :
         {static_cast<QWidget*>(openPlan_), static_cast<QWidget*>(print_), static_cast<QWidget*>(save_)}) {
        if (widget->isEnabled()) {
            last = widget;
            break;
        }
    }
    if (next && focusWidget() == last) {
        people_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!next && focusWidget() == people_) {
        last->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void PlannerWindow::closeEvent(QCloseEvent* event)
{
    // The planner stops at once and hands back nothing: the window and its plan are going away.
    worker_.Cancel();
    clock_.stop();
    SaveSettings();
    event->accept();
}
