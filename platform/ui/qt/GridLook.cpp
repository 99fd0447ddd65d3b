/*
 * Colours a table view by two routes: cells, stripes and selection through the view's palette, the
 * horizontal header through a style sheet of its own.
 */
#include "platform/ui/qt/GridLook.h"

#include <QHeaderView>
#include <QTableView>

namespace korvo::ui::qt {

void applyGridLook(QTableView& view, const GridLook& look)
{
    // Starting from the current palette keeps every role that is not set below.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, look.content);
    palette.setColor(QPalette::Text, look.contentText);
    palette.setColor(QPalette::AlternateBase, look.evenRow);
    // The selection keeps its colour when the grid loses the focus ("inactive selection").
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, look.selection);
        palette.setColor(group, QPalette::HighlightedText, look.selectionText);
    }
    view.setPalette(palette);
    // Stripes are drawn only if the two row colours differ; otherwise all rows use the Base
    // colour.
    view.setAlternatingRowColors(look.evenRow != look.content);
    view.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: 1px solid #A0A0A0;"
                       " border-top: none; border-left: none; padding: 1px 3px; }")
            .arg(look.header.name(), look.headerText.name()));
}

} // namespace korvo::ui::qt
