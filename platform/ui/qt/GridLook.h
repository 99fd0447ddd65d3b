// The colours of a data grid: the "Windows Standard" style sheet the screens use (odd and even
// rows, selection, header). A grid whose view names another style sheet gets its colours.
#pragma once

#include <QColor>

class QTableView;

namespace korvo::ui::qt {

struct GridLook {
    QColor content = Qt::white;
    QColor contentText = Qt::black;
    QColor evenRow = QColor(0xF1, 0xF0, 0xED);
    QColor selection = QColor(0x0A, 0x24, 0x6A);
    QColor selectionText = Qt::white;
    QColor header = QColor(0xDE, 0xDE, 0xBC);
    QColor headerText = Qt::black;
};

void applyGridLook(QTableView& view, const GridLook& look);

} // namespace korvo::ui::qt
