/*
 * Qt peers for the lookup list, the data grid's column widths, the control grid and the navigator.
 * Model changes arrive through sync or syncDecoration and are copied into the widgets, while user
 * input goes out through the model's calls, after which several handlers read the model again to
 * show what it accepted. In the control grid, follow() derives firstRow_ and currentPanel_ from
 * the current record; painting, hit testing and childOrigin() all rely on these two, so they must
 * be up to date before children are placed or panels drawn.
 */
#include "platform/ui/qt/QtDBControls.h"

#include <algorithm>

#include "platform/ui/qt/QtLook.h"

#include "platform/ui/qt/QtDriver.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace korvo::ui::qt {

namespace {

// A closed list: it opens with the list's rows as they are at that moment.
class LookupCombo : public QComboBox {
public:
    // Runs just before the list opens and may refill it; a read-only combo never gets that far.
    std::function<void()> beforePopup;
    bool readOnly = false;
    void showPopup() override
    {
        if (readOnly)
            return;
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// The glyphs lie outside Latin-1, so the caller decodes them with QString::fromUtf8.
const char* glyphOf(NavButton button)
{
    switch (button) {
    case NavButton::First: return "|\u25C0";
    case NavButton::Prior: return "\u25C0";
    case NavButton::Next: return "\u25B6";
    case NavButton::Last: return "\u25B6|";
    case NavButton::Insert: return "+";
    case NavButton::Delete: return "\u2212";
    case NavButton::Edit: return "\u25B2";
    case NavButton::Post: return "\u2713";
    case NavButton::Cancel: return "\u2715";
    case NavButton::Refresh: return "\u21BB";
    }
    return "?";
}

} // namespace

QtDBLookupComboBox::QtDBLookupComboBox(QtDriver& driver, DBLookupComboBox& lookup)
    : QtControl(driver, lookup), lookup_(lookup)
{
    auto* combo = new LookupCombo;
    combo->beforePopup = [this] { loadItems(); };
    combo_ = combo;
    combo_->setFocusPolicy(Qt::StrongFocus);
    setWidget(combo_);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so loadItems()
    // can set the index without sending a pick back to the model.
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) { userPicked(index); });
}

// Reading the list leaves the list dataset alone and tells nobody, so the items can be reloaded
// on every notification.
void QtDBLookupComboBox::loadItems()
{
    QStringList items;
    int current = -1;
    const db::Variant key = lookup_.KeyValue();
    for (const DBLookupComboBox::Row& row : lookup_.ListRows()) {
        // The size before the append is this row's index: a match on the third row gives 2. A null
        // key matches no row and leaves -1, which shows an empty combo. If several rows share the
        // key, the last one is chosen.
        if (!key.isNull() && row.key == key)
            current = static_cast<int>(items.size());
        items << toQString(row.text);
    }
    // The widget is refilled only when the texts differ. The index is set on every call, because
    // filling an empty combo selects its first item and the key can change while the texts stay
    // the same.
    if (items != items_) {
        items_ = items;
        combo_->clear();
        combo_->addItems(items_);
    }
    combo_->setCurrentIndex(current);
}

void QtDBLookupComboBox::userPicked(int index)
{
    lookup_.UserSelectIndex(index);
    // Shows the key the model ended with, so a pick it did not take disappears from the combo
    // again.
    loadItems();
}

void QtDBLookupComboBox::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Items:
    case Aspect::Text:
    case Aspect::ItemIndex:
        loadItems();
        break;
    case Aspect::ReadOnly:
        static_cast<LookupCombo*>(combo_)->readOnly = lookup_.ReadOnly();
        break;
    default:
        break;
    }
}

namespace {

// Default columns fit their title and the first rows, within reason: a text column of a few
// thousand characters must not push the others out of the window.
constexpr int kRowsMeasured = 50;
constexpr int kWidestDefaultColumn = 300;

} // namespace

QtDBGrid::QtDBGrid(QtDriver& driver, DBGrid& grid) : QtGridControl(driver, grid), dbGrid_(grid)
{
    view_->verticalHeader()->setResizeContentsPrecision(kRowsMeasured);
}

// Without designed columns each width is measured and then capped: content needing 900 pixels gets
// 300, content needing 120 keeps 120. With designed columns the stored widths are applied as they
// are, with no cap.
void QtDBGrid::syncDecoration()
{
    QHeaderView* header = view_->horizontalHeader();
    if (dbGrid_.ColumnCountDesigned() == 0) {
        for (int i = 0; i < header->count(); ++i) {
            view_->resizeColumnToContents(i);
            header->resizeSection(i, std::min(header->sectionSize(i), kWidestDefaultColumn));
        }
        return;
    }
    for (int i = 0; i < header->count(); ++i) {
        if (const GridColumn* column = dbGrid_.VisibleColumn(i))
            header->resizeSection(i, column->width);
    }
}

namespace {

// The control grid's widget: its peer paints the panels and takes the mouse.
class CtrlGridArea : public QWidget {
public:
    explicit CtrlGridArea(QtDBCtrlGrid& peer) : peer_(peer) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        peer_.paintPanels(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            peer_.userPressed(event->position().toPoint());
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // Qt reports 120 units for a usual wheel notch, positive when turned away from the user.
        // The sign is flipped because that direction means earlier records: a delta of 240 becomes
        // -2.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            peer_.userWheel(-steps);
        // Accepted even when nothing moved, so the wheel does not go on to scroll a parent widget.
        event->accept();
    }
    void resizeEvent(QResizeEvent*) override { peer_.resized(); }

private:
    QtDBCtrlGrid& peer_;
};

// The kinds that are painted as a combo box on the other panels and open their list on the first
// click.
bool isList(const Control& control)
{
    return control.GetKind() == Kind::DBComboBox || control.GetKind() == Kind::ComboBox ||
           control.GetKind() == Kind::DBLookupComboBox;
}

} // namespace

QtDBCtrlGrid::QtDBCtrlGrid(QtDriver& driver, DBCtrlGrid& grid) : QtControl(driver, grid), grid_(grid)
{
    auto* area = new CtrlGridArea(*this);
    scrollBar_ = new QScrollBar(Qt::Vertical, area);
    // Using the bar leaves the keyboard focus in the control being edited.
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    setWidget(area);
    QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) { userScrolled(row); });
}

// Both lower limits matter: the inner one avoids dividing by zero here, the outer one in
// userPressed(). The division drops the remainder, so a height of 305 with 3 rows gives panels of
// 101 and a strip of 2 pixels below the last.
int QtDBCtrlGrid::panelHeight() const { return std::max(1, grid_.Height() / std::max(1, grid_.RowsShown())); }

int QtDBCtrlGrid::panelWidth() const { return std::max(0, widget()->width() - scrollBar_->width()); }

QPoint QtDBCtrlGrid::childOrigin() const { return {0, currentPanel_ * panelHeight()}; }

void QtDBCtrlGrid::sync(Aspect aspect)
{
    if (aspect == Aspect::Rows || aspect == Aspect::Selection || aspect == Aspect::Bounds)
        follow();
}

void QtDBCtrlGrid::resized()
{
    QWidget* area = widget();
    const int width = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // No layout manages the bar, so it is put at the right edge by hand on every resize.
    scrollBar_->setGeometry(area->width() - width, 0, width, area->height());
    follow();
}

// Keeps the current record in view, the controls on its panel and the scroll bar on it.
void QtDBCtrlGrid::follow()
{
    if (!widget())
        return;
    const int rows = grid_.RowCount();
    const int shown = grid_.RowsShown();
    const int current = grid_.CurrentRow();
    // Scrolls no further than needed. With 3 panels and firstRow_ 4, current record 8 moves
    // firstRow_ to 6, while record 2 moves it to 2.
    if (current >= 0 && current < firstRow_)
        firstRow_ = current;
    else if (current >= firstRow_ + shown)
        firstRow_ = current - shown + 1;
    // After records went away, this pulls the view back so that panels are not left empty while
    // earlier records could fill them: 5 rows on 3 panels allow at most 2.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, rows - shown));
    const int panel = current < 0 ? 0 : current - firstRow_;
    if (panel != currentPanel_) {
        // Stored before the children are told, because their new place is worked out from
        // childOrigin(), which reads it.
        currentPanel_ = panel;
        for (Control* child : grid_.Controls())
            if (QtControl* peer = of(child))
                peer->Changed(Aspect::Bounds);
    }
    // Changing the range or value makes the bar emit valueChanged; the flag keeps userScrolled()
    // from taking that for the user's scrolling and selecting a record.
    loading_ = true;
    // One step a record: the thumb shows where the current record stands among them.
    scrollBar_->setRange(0, std::max(0, rows - 1));
    scrollBar_->setPageStep(1);
    scrollBar_->setValue(std::max(0, current));
    scrollBar_->setEnabled(rows > 1 && grid_.EnabledInTree());
    loading_ = false;
    // Needed even when the panel index stayed the same, since the records behind the other panels
    // or their values may have changed.
    widget()->update();
}

void QtDBCtrlGrid::userScrolled(int row)
{
    if (loading_ || row == grid_.CurrentRow())
        return;
    grid_.UserSelectRow(row);
    // Puts the thumb back on the current record if the model did not move to the requested one.
    follow();
}

void QtDBCtrlGrid::userWheel(int steps)
{
    // Stops at the first and last record: from row 9 of 10, two steps forward clamp to 9 and no
    // selection is asked for.
    const int row = std::clamp(grid_.CurrentRow() + steps, 0, std::max(0, grid_.RowCount() - 1));
    if (row != grid_.CurrentRow())
        grid_.UserSelectRow(row);
}

// A click on another record's panel makes it current, then reaches the control under it as the
// user's own click would; a list opens.
void QtDBCtrlGrid::userPressed(const QPoint& at)
{
    // With panels 100 high and firstRow_ 4, a click at y 230 hits panel 2, thus row 6, at y 30
    // within the panel. Clicks on the current panel are left alone, as are those below the last
    // panel or past the last record.
    const int panel = at.y() / panelHeight();
    const int row = firstRow_ + panel;
    if (panel >= grid_.RowsShown() || row == grid_.CurrentRow() || row >= grid_.RowCount())
        return;
    if (!grid_.UserSelectRow(row))
        return;
    const QPoint inPanel(at.x(), at.y() - panel * panelHeight());
    for (Control* control : grid_.DataControls()) {
        // The model's bounds count from the top of a panel, so they are compared with inPanel and
        // not with the widget position.
        const Bounds& b = control->BoundsRect();
        if (!control->Visible() || !QRect(b.left, b.top, b.width, b.height).contains(inPanel))
            continue;
        if (!control->UserFocus())
            return;
        control->UserClick();
        if (auto* combo = qobject_cast<QComboBox*>(QtDriver::widgetOf(*control)); combo && isList(*control))
            combo->showPopup();
        return;
    }
}

void QtDBCtrlGrid::paintPanels(QPainter& painter, const QRect& area) const
{
    const int height = panelHeight();
    for (int panel = 0; panel < grid_.RowsShown(); ++panel) {
        const QRect box(0, panel * height, panelWidth(), height);
        if (!box.intersects(area))
            continue;
        const int row = firstRow_ + panel;
        // The current panel gets only a translucent tint, because the real controls sit on it and
        // show its values. Panels past the last record get just the dividing line.
        if (panel == currentPanel_) {
            QColor selected = widget()->palette().color(QPalette::Highlight);
            selected.setAlpha(72);
            painter.fillRect(box, selected);
        } else if (row < grid_.RowCount()) {
            paintPanel(painter, panel, row);
        }
        painter.setPen(widget()->palette().color(QPalette::Mid));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
}

// Another record's panel: each data control's value in the control's place, font and frame.
void QtDBCtrlGrid::paintPanel(QPainter& painter, int panel, int row) const
{
    QWidget* area = widget();
    QStyle* style = area->style();
    const std::vector<Control*> controls = grid_.DataControls();
    for (std::size_t column = 0; column < controls.size(); ++column) {
        const Control& control = *controls[column];
        if (!control.Visible())
            continue;
        const Bounds& b = control.BoundsRect();
        const QRect rect(b.left, panel * panelHeight() + b.top, b.width, b.height);
        // The column is the position in DataControls(), with hidden controls counted, so skipping
        // one does not shift the values of those after it.
        const QString text = toQString(grid_.CellText(row, static_cast<int>(column)));
        const QFont font = toQFont(control.GetFont());
        QPalette palette = area->palette();
        if (const QColor color = toQColor(control.GetFont().color); color.isValid()) {
            palette.setColor(QPalette::Text, color);
            palette.setColor(QPalette::ButtonText, color);
        }
        painter.save();
        painter.setFont(font);
        if (isList(control)) {
            QStyleOptionComboBox option;
            // initFrom copies the area's own rectangle, palette, font metrics and state, so the
            // control's values must be set after it. Focus and hover are cleared further down, or
            // every painted panel would look active along with the grid.
            option.initFrom(area);
            option.rect = rect;
            option.palette = palette;
            option.fontMetrics = QFontMetrics(font);
            option.currentText = text;
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, area);
            style->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, area);
        } else {
            QStyleOptionFrame option;
            option.initFrom(area);
            option.rect = rect;
            option.palette = palette;
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, area);
            option.state |= QStyle::State_Sunken;
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, area);
            // Keeps the text clear of the frame: with a frame of 1 pixel, 3 are taken from each
            // side, and a box 200 wide leaves 194 for the text before it is elided.
            const QRect textRect = rect.adjusted(option.lineWidth + 2, 0, -(option.lineWidth + 2), 0);
            painter.setPen(palette.color(QPalette::Text));
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        }
        painter.restore();
    }
}

QtDBNavigator::QtDBNavigator(QtDriver& driver, DBNavigator& navigator)
    : QtControl(driver, navigator), navigator_(navigator)
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWidget(bar);
}

void QtDBNavigator::buildButtons()
{
    QLayout* layout = widget()->layout();
    for (auto& [button, tool] : buttons_) {
        layout->removeWidget(tool);
        // Deleting waits for the event loop that asked for it, which a modal window's own loop
        // is not: until then the old button must not show.
        tool->hide();
        tool->deleteLater();
    }
    buttons_.clear();
    // The layout follows the order of VisibleButtons(); the map is sorted by button and serves
    // only for lookup.
    for (NavButton button : navigator_.VisibleButtons()) {
        auto* tool = new QToolButton(widget());
        tool->setObjectName(QString::fromLatin1(NavButtonName(button)));
        tool->setText(QString::fromUtf8(glyphOf(button)));
        tool->setToolTip(QString::fromLatin1(NavButtonName(button)));
        tool->setAutoRaise(navigator_.Flat());
        // A click must not take the focus away from the control whose record the button acts on.
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(tool, &QToolButton::clicked, this, [this, button] { navigator_.UserBtnClick(button); });
        layout->addWidget(tool);
        buttons_[button] = tool;
    }
}

void QtDBNavigator::sync(Aspect aspect)
{
    // The constructor makes no buttons, so the first sync builds them. Later only Aspect::Other
    // rebuilds the set, while the enabled states are refreshed on every aspect.
    if (aspect == Aspect::Other || buttons_.empty())
        buildButtons();
    for (auto& [button, tool] : buttons_)
        tool->setEnabled(navigator_.ButtonEnabled(button));
}

} // namespace korvo::ui::qt
