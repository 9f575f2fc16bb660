// The people box: a plain text editor that marks the lines with faults and writes each fault at
// the end of its line, where the eye is.
#pragma once

#include <QPlainTextEdit>
#include <vector>

#include "session/PeopleList.h"

class PeopleEdit : public QPlainTextEdit {
public:
    explicit PeopleEdit(QWidget* parent = nullptr);

    void ShowFaults(const std::vector<LineFault>& faults);
    // Puts the cursor at the start of the line, from 1.
    void GoToLine(int line);
    // A few lines high: the box grows into the room the column has, and a column that asks for
    // more than a short screen holds would scroll (its word-wrapped labels size it by the hints).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<LineFault> faults_;
};
