// The clickable static text and the save dialog.
#include "app/Controls.h"

#include <QFileDialog>
#include <QMouseEvent>

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::NoFocus); }

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

bool TSaveDialog::Execute()
{
    const std::optional<QString> chosen = Ask ? Ask(FileName) : AskWithDialog(FileName);
    if (!chosen || chosen->isEmpty()) return false;
    FileName = *chosen;
    return true;
}

std::optional<QString> TSaveDialog::AskWithDialog(const QString& offered) const
{
    QFileDialog dialog(owner_, QString(), offered);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!offered.isEmpty()) dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
