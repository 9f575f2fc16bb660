// The rules of a plan on the window's left side: larger or smaller groups when the size does not
// divide the people, tables, and on tabs the rule texts in the command's file formats (kept apart,
// kept together, absent, balance), each with its fault at its line, and the earlier rounds' file.
#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <optional>

#include "plan_forms/RuleFiles.h"

class PeopleEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class RulesSection : public QGroupBox {
    Q_OBJECT

public:
    explicit RulesSection(QWidget* parent = nullptr);

    // The controls, for the window's tab order and for the tests.
    QRadioButton* LargerButton() const { return larger_; }
    QRadioButton* SmallerButton() const { return smaller_; }
    QCheckBox* TablesBox() const { return tables_; }
    QTabWidget* Tabs() const { return tabs_; }
    PeopleEdit* Editor(RuleFile file) const { return pages_[Index(file)].editor; }
    QLabel* Status(RuleFile file) const { return pages_[Index(file)].status; }
    QPushButton* OpenButton(RuleFile file) const { return pages_[Index(file)].open; }
    QLabel* EarlierLine() const { return earlierLine_; }
    QPushButton* ChooseEarlierButton() const { return chooseEarlier_; }
    QPushButton* ClearEarlierButton() const { return clearEarlier_; }

    // The larger or smaller choice is offered when the size does not divide the people.
    void OfferSmaller(bool offered);
    bool Smaller() const;
    // The rule texts with words, the switches as chosen; a blank editor is no rule.
    RuleTexts Texts() const;
    QString EarlierFile() const { return earlierFile_; }
    // Whether anything here asks for a plan under rules.
    bool Any() const;

    // The refusal shown at its line in its editor, whose tab comes to the front; or none shown.
    void ShowRefusal(const std::optional<RuleLineError>& refusal);
    // What is known of the earlier rounds' file, or why it cannot be read.
    void ShowEarlier(const QString& words);
    // The page of the text and its editor to the front, the cursor at the line.
    void GoTo(RuleFile file, int line);

    // A rule file read into its editor, or the earlier rounds' file chosen; the error in words, or empty.
    QString LoadRuleFile(RuleFile file, const QString& path);
    void SetEarlierFile(const QString& path);

    // The texts, the file and the switches, as the window's settings hold them.
    void Restore();
    void Save() const;

signals:
    void Changed();

private:
    struct Page {
        PeopleEdit* editor = nullptr;
        QLabel* status = nullptr;
        QPushButton* open = nullptr;
    };
    static std::size_t Index(RuleFile file) { return static_cast<std::size_t>(file); }
    void AddRulePage(RuleFile file);
    void AddEarlierPage();
    void AskForRuleFile(RuleFile file);
    void AskForEarlier();
    QString Folder() const;

    QRadioButton* larger_ = nullptr;
    QRadioButton* smaller_ = nullptr;
    QCheckBox* tables_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<Page, 4> pages_{};
    QLabel* earlierLine_ = nullptr;
    QPushButton* chooseEarlier_ = nullptr;
    QPushButton* clearEarlier_ = nullptr;
    QString earlierFile_;
    QString folder_;  // of the last rule file opened
};

// The words a rule text's messages go by, as its editor's accessible name: "Kept apart".
QString RuleWords(RuleFile file);
