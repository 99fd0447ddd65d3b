#include "platform/ui/qt/FooterTableView.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace korvo::ui::qt {

namespace {

// Draws the footer's cells in the header's look, each text under its column.
class FooterRow : public QWidget {
public:
    explicit FooterRow(FooterTableView& view) : QWidget(&view), view_(view) { setObjectName("Footer"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        const QHeaderView* header = view_.horizontalHeader();
        const QStringList texts = view_.footerTexts();
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        for (int i = 0; i < header->count() && i < texts.size(); ++i) {
            if (header->isSectionHidden(i) || texts[i].isEmpty())
                continue;
            const QRect cell(header->sectionViewportPosition(i), 1, header->sectionSize(i), height() - 1);
            painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
        }
    }

private:
    FooterTableView& view_;
};

} // namespace

FooterTableView::FooterTableView(QWidget* parent) : QTableView(parent), footer_(new FooterRow(*this))
{
    footer_->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, [this] { footer_->update(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, [this] { footer_->update(); });
}

void FooterTableView::setFooter(FooterTexts texts)
{
    texts_ = std::move(texts);
    updateGeometries();
    refreshFooter();
}

void FooterTableView::refreshFooter()
{
    footer_->update();
}

// The view keeps room for the header at the top and, with a footer, for one row at the bottom.
void FooterTableView::updateGeometries()
{
    QTableView::updateGeometries();
    if (placing_)
        return;
    placing_ = true;
    // The sides are read as plain numbers first: GCC 12 at -O3 takes a QMargins kept across the
    // calls below for a dangling pointer.
    const int left = viewportMargins().left();
    const int top = viewportMargins().top();
    const int right = viewportMargins().right();
    const int bottom = viewportMargins().bottom();
    const int height = hasFooter() ? verticalHeader()->defaultSectionSize() + 2 : 0;
    if (bottom != height)
        setViewportMargins(left, top, right, height);
    placeFooter();
    placing_ = false;
}

void FooterTableView::placeFooter()
{
    if (!hasFooter()) {
        footer_->hide();
        return;
    }
    const QRect area = viewport()->geometry();
    footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), viewportMargins().bottom());
    footer_->show();
    footer_->update();
}

} // namespace korvo::ui::qt
