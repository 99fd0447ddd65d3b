#include "platform/ui/qt/QtDBControls.h"

#include <algorithm>

#include "platform/ui/qt/QtLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace korvo::ui::qt {

namespace {

// A closed list: it opens with the list's rows as they are at that moment.
class LookupCombo : public QComboBox {
public:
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
        if (!key.isNull() && row.key == key)
            current = static_cast<int>(items.size());
        items << toQString(row.text);
    }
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

QtDBCtrlGrid::QtDBCtrlGrid(QtDriver& driver, DBCtrlGrid& grid) : QtControl(driver, grid)
{
    setWidget(new QWidget);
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
        tool->deleteLater();
    }
    buttons_.clear();
    for (NavButton button : navigator_.VisibleButtons()) {
        auto* tool = new QToolButton(widget());
        tool->setObjectName(QString::fromLatin1(NavButtonName(button)));
        tool->setText(QString::fromUtf8(glyphOf(button)));
        tool->setToolTip(QString::fromLatin1(NavButtonName(button)));
        tool->setAutoRaise(navigator_.Flat());
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(tool, &QToolButton::clicked, this, [this, button] { navigator_.UserBtnClick(button); });
        layout->addWidget(tool);
        buttons_[button] = tool;
    }
}

void QtDBNavigator::sync(Aspect aspect)
{
    if (aspect == Aspect::Other || buttons_.empty())
        buildButtons();
    for (auto& [button, tool] : buttons_)
        tool->setEnabled(navigator_.ButtonEnabled(button));
}

} // namespace korvo::ui::qt
