// The application object: its title, and the default handler that shows an error that escapes an
// event handler in a message box and lets the program go on.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // The program file's name without its folder, cut at its first full stop, every letter after
    // the first in lower case: "Dorvane1" for the program Dorvane1.
    static QString TitleFromProgramPath(const QString& path);
    QString Title() const { return title_; }

    // Runs an event handler; an error that escapes it is shown, and the program goes on.
    static void Guarded(const std::function<void()>& handler);

    // Shows the error's text, with a full stop added after a final letter or digit, in a box with
    // the application's title as caption, an error icon and an OK button.
    void ShowError(const QString& text);
    static QString WithFullStop(const QString& text);

    // The error box itself: the text with an error icon and an OK button, owned by the main window.
    void ShowErrorBox(const QString& title, const QString& text);

    // Where errors are shown; a test may replace the message box.
    std::function<void(const QString& title, const QString& text)> ErrorPresenter;

    // The first window created, which owns the error box; null until there is one.
    QPointer<QWidget> MainForm;

    static TApplication* Instance();

private:
    QString title_;
};
