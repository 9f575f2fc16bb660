// The people box's marks: the faulty lines tinted with the theme's highlight, and each fault
// written after its line's text in a red that stays legible on the theme's base, light or dark.
#include "planner/PeopleEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

QColor FaultColour(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() > 128 ? QColor(0xb0, 0x00, 0x20) : QColor(0xff, 0x8a, 0x80);
}

}  // namespace

PeopleEdit::PeopleEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void PeopleEdit::ShowFaults(const std::vector<LineFault>& faults)
{
    faults_ = faults;
    QList<QTextEdit::ExtraSelection> marks;
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(0.25f);
    for (const LineFault& fault : faults_) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document()->findBlockByNumber(fault.line - 1));
        mark.format.setBackground(tint);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    setExtraSelections(marks);
    viewport()->update();
}

QSize PeopleEdit::sizeHint() const
{
    constexpr int Lines = 6;
    return {QPlainTextEdit::sizeHint().width(), fontMetrics().lineSpacing() * Lines + 2 * frameWidth()};
}

void PeopleEdit::GoToLine(int line)
{
    QTextCursor cursor(document()->findBlockByNumber(line - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void PeopleEdit::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (faults_.empty()) return;
    QPainter painter(viewport());
    QFont font = this->font();
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(FaultColour(palette()));
    const QFontMetrics metrics(this->font());
    for (const LineFault& fault : faults_) {
        const QTextBlock block = document()->findBlockByNumber(fault.line - 1);
        if (!block.isValid() || !block.isVisible()) continue;
        const QRectF line = blockBoundingGeometry(block).translated(contentOffset());
        if (line.bottom() < event->rect().top() || line.top() > event->rect().bottom()) continue;
        const double left = line.left() + metrics.horizontalAdvance(block.text()) + 2 * metrics.averageCharWidth() +
                            document()->documentMargin();
        painter.drawText(QRectF(left, line.top(), viewport()->width(), line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString("← " + fault.reason));
    }
}
