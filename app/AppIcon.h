// The program's icon: five rows of three girls, drawn in code so that one design serves the window
// and the desktop entry.
#pragma once

#include <QIcon>
#include <QImage>

QImage PaintAppIcon(int size);
QIcon AppIcon();
