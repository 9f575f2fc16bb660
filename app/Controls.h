// Two small controls the window needs: a clickable static text, and the save-file dialog with the
// name it remembers.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;

// A line of text that reports a click on it; it never takes the keyboard focus. Assistive technology
// sees it as a link, which its press action follows.
class TStaticText : public QLabel {
public:
    explicit TStaticText(QWidget* parent);
    std::function<void()> OnClick;

    // Makes assistive technology see every TStaticText as a link; called once, before any is shown.
    static void RegisterAsLink();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A save-file dialog with no title, no filter and no default suffix, which does not ask before an
// existing file is replaced, and offers the last name confirmed.
class TSaveDialog {
public:
    explicit TSaveDialog(QWidget* owner) : owner_(owner) {}

    // True when the user confirmed a name, which FileName then holds.
    bool Execute();
    QString FileName;

    // Asks the user; offered is the name to show first. A test may answer in its place.
    std::function<std::optional<QString>(const QString& offered)> Ask;

private:
    std::optional<QString> AskWithDialog(const QString& offered) const;
    QWidget* owner_;
};
