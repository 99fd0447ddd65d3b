// The data-aware controls. Text boxes and combos are their plain peers (the model's data link
// decides what they show and whether they take text); the lookup list, the classic grid, the
// control grid and the navigator have peers of their own.
#pragma once

#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/qt/QtChoice.h"
#include "platform/ui/qt/QtEdit.h"
#include "platform/ui/qt/QtGridControl.h"

#include <QStringList>

#include <map>

class QComboBox;
class QPainter;
class QScrollBar;
class QToolButton;

namespace korvo::ui::qt {

class QtDBEdit : public QtEdit {
public:
    QtDBEdit(QtDriver& driver, DBEdit& edit) : QtEdit(driver, edit) {}
};

class QtDBMemo : public QtMemo {
public:
    QtDBMemo(QtDriver& driver, DBMemo& memo) : QtMemo(driver, memo) {}
};

class QtDBComboBox : public QtComboBox {
public:
    QtDBComboBox(QtDriver& driver, DBComboBox& combo) : QtComboBox(driver, combo) {}
};

// The list shows ListField of the list's rows; picking one stores its key through the model.
class QtDBLookupComboBox : public QtControl {
public:
    QtDBLookupComboBox(QtDriver& driver, DBLookupComboBox& lookup);
    bool editsKeys() const override { return !lookup_.ReadOnly(); }
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }

protected:
    void sync(Aspect aspect) override;

private:
    void loadItems();
    void userPicked(int index);

    DBLookupComboBox& lookup_;
    QComboBox* combo_;
    QStringList items_;
};

// The classic data grid: its designed column widths and its selected column.
class QtDBGrid : public QtGridControl {
public:
    QtDBGrid(QtDriver& driver, DBGrid& grid);

protected:
    void syncDecoration() override;
    int selectedColumn() const override { return dbGrid_.SelectedIndex(); }
    void userSelectedColumn(int column) override { dbGrid_.SetSelectedIndex(column); }

private:
    DBGrid& dbGrid_;
};

// The control grid: RowsShown panels one under the other, and a scroll bar. The controls sit on
// the panel of the current record and edit it; every other panel shows its record's values
// drawn in the controls' places and looks. A click on such a panel makes its record current and
// lands on the control under it; the wheel and the scroll bar move the current record.
class QtDBCtrlGrid : public QtControl {
public:
    QtDBCtrlGrid(QtDriver& driver, DBCtrlGrid& grid);
    QPoint childOrigin() const override;

    // For the grid's widget.
    void paintPanels(QPainter& painter, const QRect& area) const;
    void userPressed(const QPoint& at);
    void userWheel(int steps);
    void resized();

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

private:
    int panelHeight() const;
    int panelWidth() const;
    void follow();
    void userScrolled(int row);
    void paintPanel(QPainter& painter, int panel, int row) const;

    DBCtrlGrid& grid_;
    QScrollBar* scrollBar_;
    int firstRow_ = 0;
    int currentPanel_ = 0;
    bool loading_ = false;
};

class QtDBNavigator : public QtControl {
public:
    QtDBNavigator(QtDriver& driver, DBNavigator& navigator);

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

private:
    void buildButtons();

    DBNavigator& navigator_;
    std::map<NavButton, QToolButton*> buttons_;
};

} // namespace korvo::ui::qt
