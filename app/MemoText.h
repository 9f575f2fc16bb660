// The problem statement and notes that the window shows beside the log.
#pragma once

#include <QStringList>

// The memo's 21 lines.
QStringList MemoLines();
