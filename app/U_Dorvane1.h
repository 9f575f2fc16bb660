// The main window: the problem statement, the solution log, the search button, the save button, the
// progress label and the credit line, with the graph list and the solution store it owns.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "app/Controls.h"
#include "graph_search/UTGraphSearch.h"
#include "solutions/SolutionStore.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The store's fields (Solutions, SolutionCount, StartCount, CounterFrequency) and GrowSolutions are
// the window's own through its base SolutionStore.
class TForm1 : public QWidget, public SolutionStore {
public:
    static constexpr int ClientWidth = 769;
    static constexpr int ClientHeight = 499;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QPushButton* SearchBtn;
    QListWidget* ListBox1;
    QLabel* Label1;
    QPushButton* SaveBtn;
    TSaveDialog SaveDialog1;
    QPlainTextEdit* Memo1;
    TStaticText* StaticText1;
    bool Searching = false;
    std::unique_ptr<TGraphList> Graph;

    void SearchBtnClick();
    void SaveBtnClick();
    void FormActivate();
    void FormCloseQuery(bool& CanClose);
    void StaticText1Click();

    // The search's callback for each schedule found: logs it, stores it and validates it.
    void ReportSolution();
    bool ValidateSolution(const TScheduleLines& lines) const;

    // Whether a search call is under way, also while a stopped one unwinds.
    bool SearchActive() const { return searchActive_; }

    // The address that the credit line opens.
    static QString AuthorAddress();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void ApplyFonts();
    void ShowProgress(const std::string& text);
    void ExposeProgress();
    void RunSearch();
    void FinishSearch();
    void CentreOnDesktop();

    bool activated_ = false;
    bool searchActive_ = false;
    bool closePending_ = false;
    bool shown_ = false;
    QElapsedTimer sinceLabelPainted_;
    QElapsedTimer sinceLabelExposed_;
};

// The one window of the program.
extern TForm1* Form1;
