// Draws the icon: a school-blue tile with five rows of three figures, one row picked out in gold.
#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>

// Drawing happens on a grid of 16 units a side, so the proportions hold at whatever size is asked
// for. AppIcon renders the design afresh for seven sizes instead of scaling one picture.
QImage PaintAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
    painter.drawRoundedRect(QRectF(0.5 * unit, 0.5 * unit, 15 * unit, 15 * unit), 3 * unit, 3 * unit);
    for (int row = 0; row < 5; ++row) {
        painter.setBrush(row == 2 ? QColor(0xf2, 0xc1, 0x2e) : QColor(0xff, 0xff, 0xdd));
        for (int girl = 0; girl < 3; ++girl) {
            // The centres lie at 4.5, 8 and 11.5 units across and from 2.8 to 13.2 down, symmetric
            // about 8, so the gold row 2 sits at mid-height.
            const QPointF centre((4.5 + 3.5 * girl) * unit, (2.8 + 2.6 * row) * unit);
            painter.drawEllipse(centre, 0.95 * unit, 0.95 * unit);
        }
    }
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(PaintAppIcon(size)));
    return icon;
}
