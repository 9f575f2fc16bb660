// The rules section's controls, its texts read back for the rule reader, and its settings.
#include "planner/RulesSection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "plan_forms/Names.h"
#include "plan_forms/TextFile.h"
#include "planner/PeopleEdit.h"

namespace {

// A rule file is a few lines for each of at most a thousand people: anything much longer is not one.
constexpr qint64 LongestRuleFile = 1 << 20;
// Height of each rule editor in text lines; longer texts scroll inside it.
constexpr int EditorLines = 4;

// Plain pointers to string literals, so the struct is copied freely and owns nothing. A changed
// key loses the text users have stored under the old one, since Restore and Save both take it from
// here.
struct PageWords {
    const char* tab;          // the tab's caption
    const char* label;        // over the editor, with its shortcut
    const char* placeholder;  // an example line
    const char* key;          // of the settings
};

// An '&' in a label marks the letter of its Alt shortcut, which AddRulePage ties to the editor.
// The Absent label has none. A new letter must not clash with K, T, L or the H of the "Choose…"
// button.
PageWords WordsOf(RuleFile file)
{
    switch (file) {
        case RuleFile::Apart:
            return {"Apart",
                    "&Kept apart: two or more names a line, separated by commas; no two of a line share a group",
                    "Ann, Ben", "rules/apart"};
        case RuleFile::Together:
            return {"Together", "Kept &together: two or more names a line, who share a group whenever both are there",
                    "Cal, Dee", "rules/together"};
        case RuleFile::Absent:
            return {"Absentees",
                    "Absent: 'R: name, name' a line, who sit out round R, numbered as the plan numbers it (from 1, or "
                    "on from the earlier rounds)",
                    "3: Gus, Hal", "rules/absent"};
        case RuleFile::Balance:
            return {"Categories",
                    "Ba&lance: 'name,category' a line; every group holds each category in its share of the people",
                    "Eve,blue", "rules/balance"};
    }
    // Reached only by a value outside the four enumerators; empty texts rather than null pointers
    // keep the callers' conversions simple.
    return {"", "", "", ""};
}

// The order of this array is the order of the tabs. GoTo uses Index(file) as a tab number, so the
// two orders must agree, and pages of other kinds have to come after these.
constexpr RuleFile RuleFiles[] = {RuleFile::Apart, RuleFile::Together, RuleFile::Absent, RuleFile::Balance};

QString LocalPath(const QString& file) { return QFile::encodeName(file); }

}  // namespace

// Names the rule wherever a person meets it: tooltips, accessible names, dialog titles (in lower
// case) and the name that goes with the text in Texts.
QString RuleWords(RuleFile file)
{
    switch (file) {
        case RuleFile::Apart:
            return QStringLiteral("Kept apart");
        case RuleFile::Together:
            return QStringLiteral("Kept together");
        case RuleFile::Absent:
            return QStringLiteral("Absent");
        case RuleFile::Balance:
            return QStringLiteral("Balance");
    }
    return {};
}

// Builds the controls in their starting state, with larger groups chosen and that choice hidden
// until OfferSmaller(true). The size and tables controls are connected last, after their first
// values are set.
RulesSection::RulesSection(QWidget* parent) : QGroupBox(QStringLiteral("Rules"), parent)
{
    auto* column = new QVBoxLayout(this);
    larger_ = new QRadioButton(QStringLiteral("Larger groups"), this);
    larger_->setAccessibleName(QStringLiteral("Larger groups"));
    larger_->setToolTip(QStringLiteral("When the size does not divide the people: groups of the size and one more"));
    smaller_ = new QRadioButton(QStringLiteral("Smaller groups"), this);
    smaller_->setAccessibleName(QStringLiteral("Smaller groups"));
    smaller_->setToolTip(QStringLiteral("When the size does not divide the people: groups of the size and one fewer"));
    larger_->setChecked(true);
    auto* choice = new QButtonGroup(this);
    choice->addButton(larger_);
    choice->addButton(smaller_);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(larger_);
    sizes->addWidget(smaller_);
    sizes->addStretch(1);
    column->addLayout(sizes);
    tables_ = new QCheckBox(
        QStringLiteral(
            "Tables: group k at table k, nobody at one table twice while the rounds are no more than the tables"),
        this);
    tables_->setAccessibleName(QStringLiteral("Tables"));
    column->addWidget(tables_);

    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName(QStringLiteral("Rule texts"));
    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(false);  // every tab in sight: the column is as wide as they need
    // The rule pages go in before the earlier rounds' page, so that their tab numbers start at 0.
    for (const RuleFile file : RuleFiles) AddRulePage(file);
    AddEarlierPage();
    column->addWidget(tabs_);
    OfferSmaller(false);

    // Choosing one of an exclusive pair toggles both buttons, so listening to one of them gives a
    // single Changed for each choice.
    connect(larger_, &QRadioButton::toggled, this, &RulesSection::Changed);
    connect(tables_, &QCheckBox::toggled, this, &RulesSection::Changed);
}

// Makes one tab and keeps its editor, status line and button in pages_, where the later calls for
// this rule find them. The widgets belong to their Qt parents.
void RulesSection::AddRulePage(RuleFile file)
{
    const PageWords words = WordsOf(file);
    auto* page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    Page& parts = pages_[Index(file)];
    parts.editor = new PeopleEdit(page);
    parts.editor->setAccessibleName(RuleWords(file));
    parts.editor->setPlaceholderText(QString::fromUtf8(words.placeholder));
    // The height is fixed from the font at this moment. With a line spacing of 16 and a frame of 1
    // pixel it is 16 * 4 + 2 * (1 + 4) = 74 pixels.
    parts.editor->setFixedHeight(parts.editor->fontMetrics().lineSpacing() * EditorLines +
                                 2 * (parts.editor->frameWidth() + 4));
    auto* label = new QLabel(QString::fromUtf8(words.label), page);
    label->setWordWrap(true);
    // The shortcut letter in a label works only through a buddy: it moves the focus to the editor.
    label->setBuddy(parts.editor);
    column->addWidget(label);
    column->addWidget(parts.editor);
    parts.status = new QLabel(page);
    parts.status->setWordWrap(true);
    parts.status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    parts.open = new QPushButton(QStringLiteral("Open…"), page);
    parts.open->setAccessibleName(QStringLiteral("Open %1 file").arg(RuleWords(file).toLower()));
    parts.open->setToolTip(QStringLiteral("Reads the lines from a text file, in the same form"));
    // Outside a dialog, a push button answers Enter only when autoDefault is on; Space works
    // either way.
    parts.open->setAutoDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(parts.status, 1);
    row->addWidget(parts.open, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch(1);
    tabs_->addTab(page, QString::fromUtf8(words.tab));
    // The tab just added is the last one, hence count() - 1.
    tabs_->setTabToolTip(tabs_->count() - 1, RuleWords(file));
    // Text set by the program counts as a change too, so loading a file or restoring settings also
    // emits Changed.
    connect(parts.editor, &QPlainTextEdit::textChanged, this, &RulesSection::Changed);
    // The rule is captured by value because the button outlives this call.
    connect(parts.open, &QPushButton::clicked, this, [this, file] { AskForRuleFile(file); });
}

void RulesSection::AddEarlierPage()
{
    auto* page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    auto* label = new QLabel(
        QStringLiteral("Earlier rounds: a plan saved before, whose meetings count as met; the new rounds are "
                       "numbered on from its last"),
        page);
    label->setWordWrap(true);
    column->addWidget(label);
    earlierLine_ = new QLabel(page);
    earlierLine_->setWordWrap(true);
    earlierLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(earlierLine_);
    chooseEarlier_ = new QPushButton(QStringLiteral("C&hoose…"), page);
    chooseEarlier_->setAccessibleName(QStringLiteral("Choose earlier rounds"));
    chooseEarlier_->setAutoDefault(true);
    clearEarlier_ = new QPushButton(QStringLiteral("Clear"), page);
    clearEarlier_->setAccessibleName(QStringLiteral("Clear earlier rounds"));
    clearEarlier_->setAutoDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(chooseEarlier_);
    row->addWidget(clearEarlier_);
    column->addLayout(row);
    column->addStretch(1);
    tabs_->addTab(page, QStringLiteral("Earlier"));
    tabs_->setTabToolTip(tabs_->count() - 1, QStringLiteral("Earlier rounds"));
    label->setBuddy(chooseEarlier_);
    connect(chooseEarlier_, &QPushButton::clicked, this, &RulesSection::AskForEarlier);
    // Clearing takes the same path as choosing, with an empty file name, so listeners hear of it
    // in the same way.
    connect(clearEarlier_, &QPushButton::clicked, this, [this] { SetEarlierFile({}); });
    // Sets the starting "None chosen" and disables Clear; it needs both the line and the button to
    // exist already.
    ShowEarlier({});
}

// Hiding the buttons leaves their checked state alone, so a choice of smaller groups comes back
// when it is offered again. This call emits no Changed, though the result of Smaller may change
// with it.
void RulesSection::OfferSmaller(bool offered)
{
    larger_->setVisible(offered);
    smaller_->setVisible(offered);
}

// A hidden choice counts as larger groups. isHidden tells whether the button itself was hidden;
// isVisible would also be false while the window is not yet shown or is minimised to nothing on
// screen, and would lose the choice then.
bool RulesSection::Smaller() const { return !smaller_->isHidden() && smaller_->isChecked(); }

// Gathers the rules in the form the reader takes. A rule whose editor is blank stays unset, which
// differs from a rule with an empty text.
RuleTexts RulesSection::Texts() const
{
    RuleTexts texts;
    for (const RuleFile file : RuleFiles) {
        const QString text = Editor(file)->toPlainText();
        if (text.trimmed().isEmpty()) continue;
        // The text goes on untrimmed: dropping blank lines at the top would shift the line numbers
        // that ShowRefusal later marks in the editor.
        RuleText rule{RuleWords(file).toStdString(), text.toStdString()};
        switch (file) {
            case RuleFile::Apart:
                texts.apart = std::move(rule);
                break;
            case RuleFile::Together:
                texts.together = std::move(rule);
                break;
            case RuleFile::Absent:
                texts.absent = std::move(rule);
                break;
            case RuleFile::Balance:
                texts.balance = std::move(rule);
                break;
        }
    }
    texts.tables = tables_->isChecked();
    texts.smaller = Smaller();
    return texts;
}

// True when something here could alter a plan. The tables box or an earlier file is enough without
// a line of text, while a hidden choice of smaller groups does not count.
bool RulesSection::Any() const
{
    const RuleTexts texts = Texts();
    return texts.apart || texts.together || texts.absent || texts.balance || texts.tables || texts.smaller ||
           !earlierFile_.isEmpty();
}

// Marks the refused line in its editor and clears the other editors in the same pass, so a fault
// that moves to another rule leaves no old mark behind. Without a refusal, all four are cleared.
void RulesSection::ShowRefusal(const std::optional<RuleLineError>& refusal)
{
    for (const RuleFile file : RuleFiles) {
        const bool here = refusal && refusal->file == file;
        Editor(file)->ShowFaults(here ? std::vector<LineFault>{{refusal->line, refusal->reason}}
                                      : std::vector<LineFault>{});
        const QString words =
            here ? QStringLiteral("Line %1: %2").arg(refusal->line).arg(QString::fromStdString(refusal->reason))
                 : QString();
        Status(file)->setText(words);
        // A screen reader on the editor hears the fault with it, not only the text.
        Editor(file)->setAccessibleDescription(words);
    }
}

// Shows the file's name without its folder, followed by the given words if there are some. With no
// file chosen the words are ignored.
void RulesSection::ShowEarlier(const QString& words)
{
    if (earlierFile_.isEmpty()) {
        earlierLine_->setText(QStringLiteral("None chosen"));
    } else {
        earlierLine_->setText(QFileInfo(earlierFile_).fileName() + (words.isEmpty() ? QString() : ": " + words));
    }
    clearEarlier_->setEnabled(!earlierFile_.isEmpty());
}

void RulesSection::GoTo(RuleFile file, int line)
{
    // The tab comes to the front first, so that the editor is on show when it is given the focus.
    tabs_->setCurrentIndex(static_cast<int>(Index(file)));
    Editor(file)->GoToLine(line);
    Editor(file)->setFocus();
}

// Replaces the editor's text with the file's and returns an empty text, or returns the error in
// words and leaves the editor and the folder as they were. The rules themselves are not checked
// here; Changed tells the listeners to do that.
QString RulesSection::LoadRuleFile(RuleFile file, const QString& path)
{
    std::string text;
    try {
        text = ReadTextFile(LocalPath(path).toStdString());
    } catch (const PlanFileError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    // The limit is in bytes, with a byte order mark counted: 1048576 bytes pass and one more is
    // refused.
    if (static_cast<qint64>(text.size()) > LongestRuleFile) return QStringLiteral("%1 is too long for rules").arg(path);
    // A view, not a copy, so text must stay alive and unchanged while body is used.
    const std::string_view body = WithoutByteOrderMark(text);
    const QString words = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
    // Decoding puts a replacement character in place of bad bytes, so encoding again gives other
    // bytes. A lone E9, for example, comes back as EF BF BD, and the file is refused instead of
    // names being silently altered.
    if (words.toUtf8() != QByteArray(body.data(), static_cast<qsizetype>(body.size())))
        return QStringLiteral("%1: not UTF-8").arg(path);
    Editor(file)->setPlainText(words);
    folder_ = QFileInfo(path).path();
    return {};
}

// Takes the path without opening the file; reading it is left to those who listen to Changed. An
// empty path means no earlier rounds and keeps the last folder.
void RulesSection::SetEarlierFile(const QString& path)
{
    earlierFile_ = path;
    if (!path.isEmpty()) folder_ = QFileInfo(path).path();
    // The line is reset before Changed goes out, so words that a listener shows through
    // ShowEarlier in answer are not wiped.
    ShowEarlier({});
    emit Changed();
}

// Both file dialogs start here, in the folder of the file last taken by either of them, or in the
// documents folder before the first.
QString RulesSection::Folder() const
{
    return folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder_;
}

void RulesSection::AskForRuleFile(RuleFile file)
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open %1").arg(RuleWords(file).toLower()), Folder(),
                                     QStringLiteral("Text files (*.txt *.csv);;All files (*)"));
    // An empty path means the dialog was cancelled, and the text stays as it is.
    if (path.isEmpty()) return;
    if (const QString error = LoadRuleFile(file, path); !error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Open %1").arg(RuleWords(file).toLower()), error);
}

void RulesSection::AskForEarlier()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Choose earlier rounds"), Folder(),
                                     QStringLiteral("Saved plans (*.txt *.csv *.json);;All files (*)"));
    if (!path.isEmpty()) SetEarlierFile(path);
}

// Changed can go out while this is still part way, with later controls at their old values. The
// earlier file is set without a signal, so it has to be taken up after this returns.
void RulesSection::Restore()
{
    const QSettings settings;
    for (const RuleFile file : RuleFiles)
        Editor(file)->setPlainText(settings.value(QString::fromUtf8(WordsOf(file).key)).toString());
    tables_->setChecked(settings.value("rules/tables", false).toBool());
    // From the constructor's state a stored true checks the smaller button and the group unchecks
    // the larger one; a stored false leaves larger groups chosen.
    smaller_->setChecked(settings.value("rules/smaller", false).toBool());
    larger_->setChecked(!smaller_->isChecked());
    earlierFile_ = settings.value("rules/earlierFile").toString();
    folder_ = settings.value("rules/folder").toString();
    ShowEarlier({});
}

// Writes the same keys that Restore reads. Texts are stored as typed, lines with faults included.
void RulesSection::Save() const
{
    QSettings settings;
    for (const RuleFile file : RuleFiles)
        settings.setValue(QString::fromUtf8(WordsOf(file).key), Editor(file)->toPlainText());
    settings.setValue("rules/tables", tables_->isChecked());
    // The button's own state is stored, not Smaller(), so a choice that happens to be hidden at
    // closing is still there in the next session.
    settings.setValue("rules/smaller", smaller_->isChecked());
    settings.setValue("rules/earlierFile", earlierFile_);
    settings.setValue("rules/folder", folder_);
}
