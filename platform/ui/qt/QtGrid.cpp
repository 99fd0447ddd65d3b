/*
 * Gives the Qt table its columns, colours, footer and column widths from a grid::Grid. The methods
 * look up the grid's current view when they need it and give an empty answer or do nothing if
 * there is none. Column numbers are positions in the view's VisibleColumns, so hiding or moving a
 * column changes what a number means. syncDecoration applies the look and the options and ends
 * with fitColumns, which runs again when the viewport is resized.
 */
#include "platform/ui/qt/QtGrid.h"

#include "platform/grid/AutoWidth.h"
#include "platform/grid/TableView.h"
#include "platform/ui/qt/FontMap.h"
#include "platform/ui/qt/FooterTableView.h"
#include "platform/ui/qt/QtLook.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace korvo::ui::qt {

namespace {

QColor toQColor(const grid::Color& color, const QColor& system)
{
    // A system colour has no RGB value of its own here, so the caller supplies what it stands for,
    // such as white for a background.
    if (color.IsSystem())
        return system;
    // Red is in the high byte: 0x0A246A gives 10, 36, 106.
    const std::uint32_t rgb = color.Value();
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont toQFont(const grid::Font& font)
{
    // An empty font name falls back to a fixed one, while size and weight still come from the
    // style.
    return formFont({font.name.empty() ? "MS Sans Serif" : font.name, font.size, font.bold, false, false});
}

Qt::Alignment toAlignment(grid::Alignment alignment)
{
    switch (alignment) {
    case grid::Alignment::Center:
        return Qt::AlignCenter;
    case grid::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case grid::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QtGrid::QtGrid(QtDriver& driver, grid::Grid& grid) : QtGridControl(driver, grid), gridPack_(grid) {}

GridLook QtGrid::lookOf(const grid::StyleSheet* sheet)
{
    GridLook look;
    // These defaults hold when there is no sheet, or when the sheet has no style for an element.
    look.evenRow = look.content;
    look.selection = QColor(0x0A, 0x24, 0x6A);
    if (!sheet)
        return look;
    // Writes both colours only if the sheet has the style and otherwise leaves the earlier values,
    // so the order of the calls below decides which style wins.
    auto take = [&](grid::StyleElement element, QColor& background, QColor& text) {
        if (const grid::Style* style = sheet->StyleOf(element)) {
            background = toQColor(style->background, Qt::white);
            text = toQColor(style->text, Qt::black);
        }
    };
    take(grid::StyleElement::Content, look.content, look.contentText);
    take(grid::StyleElement::ContentOdd, look.content, look.contentText);
    // The even rows start from the content colour found so far, so they match it unless the sheet
    // has a style for them.
    look.evenRow = look.content;
    QColor evenText;
    // Only the background of the even style goes into the look; its text colour is read because
    // take fills both.
    take(grid::StyleElement::ContentEven, look.evenRow, evenText);
    take(grid::StyleElement::Selection, look.selection, look.selectionText);
    take(grid::StyleElement::Header, look.header, look.headerText);
    return look;
}

// The footer's texts follow the rows (a count changes as they come and go).
void QtGrid::sync(Aspect aspect)
{
    // The base class goes first, so the footer is worked out after it has dealt with the changed
    // rows.
    QtGridControl::sync(aspect);
    if (aspect == Aspect::Rows)
        static_cast<FooterTableView*>(view_)->refreshFooter();
}

db::DataSource* QtGrid::rowSource() const
{
    grid::TableView* view = gridPack_.View();
    // nullptr means the grid has no view to take rows from.
    return view ? view->Controller().GetDataSource() : nullptr;
}

std::vector<DataSetColumn> QtGrid::columns() const
{
    std::vector<DataSetColumn> out;
    grid::TableView* view = gridPack_.View();
    if (!view)
        return out;
    // The order of this list is what gives the columns their numbers in the other methods.
    for (grid::Column* column : view->VisibleColumns()) {
        const std::string& caption = column->Caption();
        const bool checkBox = column->Editor() == grid::EditorKind::CheckBox;
        // A check column's caption may be blank on purpose: it shows no field name then.
        const QString title = toQString(caption.empty() && !checkBox ? column->FieldName() : caption);
        // The stored value that counts as checked goes along with the column, beside the flag that
        // makes it a check column.
        out.push_back({column->FieldName(), title, toAlignment(column->HeaderAlignment()), checkBox,
                       column->CheckedValue()});
    }
    return out;
}

int QtGrid::selectedColumn() const
{
    grid::TableView* view = gridPack_.View();
    if (!view || !view->FocusedColumn())
        return -1;
    const std::vector<grid::Column*> visible = view->VisibleColumns();
    const auto at = std::find(visible.begin(), visible.end(), view->FocusedColumn());
    // A focused column that is hidden has no place in the table and gives -1, the same as no
    // focus.
    return at == visible.end() ? -1 : static_cast<int>(at - visible.begin());
}

void QtGrid::userSelectedColumn(int column)
{
    grid::TableView* view = gridPack_.View();
    if (!view)
        return;
    const std::vector<grid::Column*> visible = view->VisibleColumns();
    // A number outside the visible columns, such as -1 for none, leaves the focus where it is.
    if (column >= 0 && column < static_cast<int>(visible.size()))
        view->SetFocusedColumn(visible[static_cast<size_t>(column)]);
}

// The view's own look of the cell: its style sheet's content styles (rows counted from 1, odd
// and even) and what the screen's cell-look handler makes of them. The selection is the
// view's palette.
std::optional<CellStyle> QtGrid::cellStyle(int row, int column) const
{
    grid::TableView* view = gridPack_.View();
    if (!view)
        return std::nullopt;
    const std::vector<grid::Column*> visible = view->VisibleColumns();
    // Without this test a number from before a column was hidden could read past the end of the
    // list.
    if (column < 0 || column >= static_cast<int>(visible.size()))
        return std::nullopt;
    const grid::CellLook look = view->CellLookOf(row, *visible[static_cast<size_t>(column)], false);
    // System colours become black text on white, the same fallbacks that lookOf uses.
    return CellStyle{toQColor(look.background, Qt::white), toQColor(look.text, Qt::black), toQFont(look.font)};
}

void QtGrid::userToggledCheck(int row, int column) { gridPack_.UserToggleCheck(row, column); }

void QtGrid::syncDecoration()
{
    grid::TableView* view = gridPack_.View();
    if (!view)
        return;
    const grid::StyleSheet* sheet = view->GetStyleSheet();
    applyGridLook(*view_, lookOf(sheet));
    // The look as built by lookOf takes only colours from the header style, so its font is set
    // separately. Without a header style the header keeps the font it has.
    if (const grid::Style* header = sheet ? sheet->StyleOf(grid::StyleElement::Header) : nullptr)
        view_->horizontalHeader()->setFont(toQFont(header->font));
    const grid::TableViewOptions& options = view->Options();
    QHeaderView* header = view_->horizontalHeader();
    header->setVisible(options.header);
    // Stays an empty function when the option is off. setFooter is called either way, so turning
    // the option off also replaces a footer set earlier.
    FooterTableView::FooterTexts footer;
    if (options.footer)
        footer = [this] {
            // The view is looked up again on each call, since it may have changed since the footer
            // was set. The function holds this, so it may be called only while the peer lives.
            QStringList texts;
            if (grid::TableView* shown = gridPack_.View())
                for (grid::Column* column : shown->VisibleColumns())
                    texts << toQString(shown->FooterText(*column));
            return texts;
        };
    static_cast<FooterTableView*>(view_)->setFooter(std::move(footer));
    const std::vector<grid::Column*> visible = view->VisibleColumns();
    // Cleared first, so that an indicator does not remain after the last sorted column has lost
    // its order. A Qt header marks one section, so with several sorted columns the last one is
    // marked.
    header->setSortIndicatorShown(false);
    // The header may have fewer sections than the view has visible columns, so both counts limit
    // the loop.
    for (int i = 0; i < static_cast<int>(visible.size()) && i < header->count(); ++i) {
        grid::Column* column = visible[static_cast<size_t>(i)];
        // Fixed stops the user from dragging a width that the next fit would overwrite; code can
        // still resize such a section.
        header->setSectionResizeMode(i, options.columnAutoWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
        if (!options.columnAutoWidth)
            header->resizeSection(i, column->Width());
        if (column->Sorting() != grid::SortOrder::None) {
            header->setSortIndicatorShown(true);
            header->setSortIndicator(i, column->Sorting() == grid::SortOrder::Ascending ? Qt::AscendingOrder
                                                                                         : Qt::DescendingOrder);
        }
    }
    // Comes last, when the header's visibility and the resize modes are already settled.
    fitColumns();
}

// Auto width: the columns share the visible width in the proportions of their own widths.
void QtGrid::fitColumns()
{
    grid::TableView* view = gridPack_.View();
    if (!view || !view->Options().columnAutoWidth)
        return;
    std::vector<int> widths;
    // The shares start from the model's own widths, not from the ones on screen, so repeated
    // resizing does not add up rounding errors.
    for (grid::Column* column : view->VisibleColumns())
        widths.push_back(column->Width());
    // The viewport's width leaves out the scroll bar and the frame, so the columns are fitted to
    // the space where cells are drawn.
    const std::vector<int> shared = grid::ShareWidth(widths, view_->viewport()->width());
    QHeaderView* header = view_->horizontalHeader();
    for (int i = 0; i < static_cast<int>(shared.size()) && i < header->count(); ++i)
        header->resizeSection(i, shared[static_cast<size_t>(i)]);
}

bool QtGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the base class still gets the event and decides whether it goes
    // on.
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QtGridControl::eventFilter(watched, event);
}

} // namespace korvo::ui::qt
