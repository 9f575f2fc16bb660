// The planner's window: the people, the shape of the groups and the time, the button that makes a
// plan (and stops it), the progress line, the plan in two views, the findings, and saving,
// printing and opening plans.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plan_forms/PlanReader.h"
#include "planner/PlanModels.h"
#include "planner/PlanPages.h"
#include "planner/PlanWorker.h"
#include "planner/RulesSection.h"
#include "planner/ShownPlan.h"
#include "session/PeopleList.h"
#include "session/PlanRequest.h"
#include "session/PlanSession.h"

class PeopleEdit;
class QIODevice;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;

class PlannerWindow : public QWidget {
    Q_OBJECT

public:
    explicit PlannerWindow(QWidget* parent = nullptr);
    ~PlannerWindow() override;

    // The controls, for the tests and the benchmark to drive as a user would.
    PeopleEdit* People() const { return people_; }
    QLabel* PeopleStatus() const { return peopleStatus_; }
    QSpinBox* SizeBox() const { return size_; }
    QSpinBox* RoundsBox() const { return rounds_; }
    QSpinBox* SecondsBox() const { return seconds_; }
    QLabel* ShapeLine() const { return shapeLine_; }
    RulesSection* Rules() const { return rules_; }
    QPushButton* MakeButton() const { return make_; }
    QLabel* ProgressLine() const { return progressLine_; }
    QProgressBar* ProgressBar() const { return progressBar_; }
    QTabWidget* Views() const { return views_; }
    QTableView* PlanView() const { return roundsView_; }
    QTableView* ByPersonView() const { return peopleView_; }
    QPlainTextEdit* Findings() const { return findings_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* OpenPlanButton() const { return openPlan_; }
    QPushButton* OpenNamesButton() const { return openNames_; }

    bool Planning() const { return worker_.Running(); }
    // The plan on show, planned here or opened; null before the first.
    std::shared_ptr<const ShownPlan> Shown() const { return shown_; }

    // The planner's threads (by default one a core) and its seed (by default 1, as the command's).
    void SetJobs(int jobs) { jobs_ = jobs; }
    void SetSeed(std::uint64_t seed) { seed_ = seed; }

    // What the buttons do once their dialogs have been answered; each gives the error in words,
    // or an empty text when all went well. The form of a saved file is its extension's, else the
    // one given; an opened plan is saved as PDF only. Opening shows the plan with its check.
    QString LoadNames(const QString& file);
    QString SaveTo(const QString& file, const QString& form = {});
    QString OpenPlan(const QString& file);
    bool PrintTo(QPrinter& printer);

    // The form a file name's extension names ("txt", "csv", "json", "svg", "pdf"), or empty.
    static QString FormOf(const QString& file);

signals:
    // A plan is on show: planned, stopped, or opened; or, where none keeps every rule, the views
    // are empty and the findings say why.
    void PlanShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab from the last control goes round to the first, and Shift+Tab from the first to the last.
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();
    QWidget* CreateSetup();
    void CreatePeopleSection(QWidget* setup, QVBoxLayout* column);
    QWidget* CreateGroupsSection(QWidget* setup);
    void CreatePlanningSection(QWidget* setup, QVBoxLayout* column);
    QWidget* CreateResults();
    void SetTabOrder();
    void CreateShortcuts();
    void RestoreSettings();
    void SaveSettings() const;

    void PeopleChanged();
    void ShapeChanged();
    // What the controls ask for, as the session takes it.
    WindowTexts Texts() const;
    // The request of the controls made ready, its rules read: ready_, or the refusal of the rules
    // shown at its line and in rulesProblem_; neither while the people or the shape are not ready.
    void RulesChanged();
    void ReadEarlier();
    // The earlier rounds in use, for the line under the groups: they change every plan, and a file
    // chosen in a session before stays chosen.
    QString EarlierWords() const;
    void MakeOrStop();
    void StartPlanning();
    void StopPlanning();
    void ShowProgress();
    void PlanningFinished();
    void ShowPlan(std::shared_ptr<const ShownPlan> plan, const QStringList& findings, const PlanTitle& title);
    bool PaintPdf(QIODevice& output) const;
    void UpdateButtons();

    // Where the dialogs start: the names file's folder, or the folder of the last plan saved or
    // opened; at first the desktop's documents folder.
    QString NamesFolder() const;
    QString PlanFolder() const;
    void AskForNames();
    void AskToSave();
    void AskToPrint();
    void AskToOpen();
    void Complain(const QString& title, const QString& text);

    PeopleEdit* people_ = nullptr;
    QLabel* peopleStatus_ = nullptr;
    QPushButton* openNames_ = nullptr;
    QSpinBox* size_ = nullptr;
    QSpinBox* rounds_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QLabel* shapeLine_ = nullptr;
    RulesSection* rules_ = nullptr;
    QPushButton* make_ = nullptr;
    QLabel* progressLine_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QTabWidget* views_ = nullptr;
    QTableView* roundsView_ = nullptr;
    QTableView* peopleView_ = nullptr;
    QPlainTextEdit* findings_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* openPlan_ = nullptr;

    RoundsModel roundsModel_;
    PeopleModel peopleModel_;
    PeopleList list_;
    std::optional<ReadyPlan> ready_;  // the plan the controls ask for
    QString rulesProblem_;            // why its rules cannot be had, with the line
    std::optional<RuleFile> problemFile_;
    int problemLine_ = 0;
    QString earlierRead_;                          // the earlier rounds' file as last read
    std::shared_ptr<const ReadPlan> earlierPlan_;  // its plan, or null when it could not be read
    QString earlierProblem_;
    QString namesFile_;
    QString planFolder_;

    PlanWorker worker_;
    double plannedSeconds_ = 0;  // of the plan under way
    LocalProgress progress_;
    bool progressed_ = false;
    int shownSecond_ = -1;  // the whole second of the progress line's time
    QElapsedTimer sinceStart_;
    QTimer clock_;
    int jobs_;
    std::uint64_t seed_ = 1;

    std::shared_ptr<const ShownPlan> shown_;
    std::shared_ptr<const ShownOutcome> outcome_;  // of the plan on show, when planned here
    PlanTitle title_;                              // of the plan on show, for its printed pages
};
