// The clickable static text and the save dialog.
#include "app/Controls.h"

#include <QAccessibleWidget>
#include <QFileDialog>
#include <QMouseEvent>

namespace {

// Qt's accessibility layer asks LinkFactory for an interface to an object, and a TStaticText gets
// one with the role of a link, whose press action runs the same OnClick as a left click. The save
// dialog is independent of this: Execute gets a name from Ask or from the file dialog and keeps it
// in FileName for the next call.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TStaticText* text) : QAccessibleWidget(text, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        const auto* text = static_cast<const TStaticText*>(widget());
        if (action == pressAction() && text->OnClick) text->OnClick();
    }
};

QAccessibleInterface* LinkFactory(const QString&, QObject* object)
{
    auto* text = dynamic_cast<TStaticText*>(object);
    // Null for other objects lets Qt go on to its other factories.
    return text != nullptr ? new LinkAccessible(text) : nullptr;
}

}  // namespace

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::NoFocus); }

void TStaticText::RegisterAsLink()
{
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool registered = (QAccessible::installFactory(LinkFactory), true);
    (void)registered;
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the text before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

bool TSaveDialog::Execute()
{
    const std::optional<QString> chosen = Ask ? Ask(FileName) : AskWithDialog(FileName);
    // Cancelling leaves FileName as it was, so the earlier name is offered again.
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
