// The application's title and its default error handler.
#include "app/TApplication.h"

#include <QFileInfo>
#include <QMessageBox>

// Errors travel from Guarded through Instance to ShowError, which completes the text and hands it
// to ErrorPresenter with the title. The constructor points ErrorPresenter at ShowErrorBox, so
// replacing it diverts the errors before a box opens.
TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(TitleFromProgramPath(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()))
{
    ErrorPresenter = [this](const QString& title, const QString& text) { ShowErrorBox(title, text); };
}

void TApplication::ShowErrorBox(const QString& title, const QString& text)
{
    // Owned by the main window, so that a window manager keeps it in front of that window.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, MainForm);
    box.exec();
}

// The cast relies on the program's application object being a TApplication; before it exists the
// result is null.
TApplication* TApplication::Instance() { return static_cast<TApplication*>(QCoreApplication::instance()); }

QString TApplication::TitleFromProgramPath(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    // "DORVANE1.bin" is cut to "DORVANE1" and then becomes "Dorvane1"; a name without a full stop
    // stays whole.
    name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::WithFullStop(const QString& text)
{
    // "I/O error 28" gains a full stop, while text ending in punctuation is left alone.
    if (!text.isEmpty() && text.back().isLetterOrNumber()) return text + '.';
    return text;
}

void TApplication::ShowError(const QString& text)
{
    if (ErrorPresenter) ErrorPresenter(title_, WithFullStop(text));
}

void TApplication::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (Instance() != nullptr) Instance()->ShowError(QString::fromLocal8Bit(error.what()));
    }
}
