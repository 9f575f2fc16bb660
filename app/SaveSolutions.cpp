// The save button: stop a running search, let pending events through, pause, ask for a name and
// write the stored schedules, replacing the file only once all of it is written.
#include <QApplication>
#include <QFile>
#include <QThread>

#include "app/InOutError.h"
#include "app/U_Dorvane1.h"
#include "solutions/SolutionFile.h"

void TForm1::SaveBtnClick()
{
    FormActivate();
    Graph->StopSearch = true;
    QApplication::processEvents();
    QThread::msleep(1000);
    if (SolutionCount <= 0) return;
    if (!SaveDialog1.Execute()) return;
    try {
        SaveSolutionFile(QFile::encodeName(SaveDialog1.FileName).toStdString(), *this);
    } catch (const platform::FileError& error) {
        throw InOutError(error);
    }
}
