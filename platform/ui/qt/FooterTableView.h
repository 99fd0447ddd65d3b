// A table view that can show a footer row under its cells: one text per column, each under its
// column's header section, following the sections as they are resized or scrolled.
#pragma once

#include <QStringList>
#include <QTableView>

#include <functional>

namespace korvo::ui::qt {

class FooterTableView : public QTableView {
public:
    // The texts of the footer, one per column, asked for each time it is painted.
    using FooterTexts = std::function<QStringList()>;

    explicit FooterTableView(QWidget* parent = nullptr);

    // Shows the footer with these texts; an empty function hides it.
    void setFooter(FooterTexts texts);
    bool hasFooter() const { return static_cast<bool>(texts_); }
    QStringList footerTexts() const { return texts_ ? texts_() : QStringList(); }
    // The footer's row (a child widget of the view, named "Footer").
    QWidget* footer() const { return footer_; }
    // Repaints the footer (its texts may have changed with the rows).
    void refreshFooter();

protected:
    void updateGeometries() override;

private:
    void placeFooter();

    QWidget* footer_;
    FooterTexts texts_;
    bool placing_ = false;
};

} // namespace korvo::ui::qt
