/*
 * Supplies the widgets for a form's containers and decorations and keeps them in step with their
 * controls. Each constructor hands its widget to setWidget, and sync later casts widget() back to
 * that same type, so the two must be changed together. Panel and bevel paint themselves from a
 * field that sync fills in before asking for a repaint; the image leaves the painting to a label.
 */
#include "platform/ui/qt/QtPanel.h"

#include "platform/ui/qt/QtLook.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace korvo::ui::qt {

namespace {

// A framed area that shows its caption centred, as a panel does.
class PanelWidget : public QFrame {
public:
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The frame is drawn first so that the caption lies on top of it.
        QFrame::paintEvent(event);
        if (caption.isEmpty())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // contentsRect leaves out the frame, so the text is centred inside the border. The
        // mnemonic flag turns "&" into an underline instead of printing it.
        painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
};

// Draws the bevel's shape in the desktop's two-tone etched lines.
class BevelWidget : public QWidget {
public:
    BevelShape shape = BevelShape::Box;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor dark(0x80, 0x80, 0x80);
        const QColor light(Qt::white);
        // An outline drawn with a one-pixel pen covers one pixel more than its rectangle each way.
        // For a widget 100 wide, the box's dark outline covers columns 0 to 98 and the light one 1
        // to 99, so both stay inside.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // The y passed in is that of the light line, with the dark one just above. TopLine
        // therefore passes top + 1, which puts the dark line on the first row.
        auto hline = [&](int y) {
            painter.setPen(dark);
            painter.drawLine(r.left(), y - 1, r.right(), y - 1);
            painter.setPen(light);
            painter.drawLine(r.left(), y, r.right(), y);
        };
        auto vline = [&](int x) {
            painter.setPen(dark);
            painter.drawLine(x - 1, r.top(), x - 1, r.bottom());
            painter.setPen(light);
            painter.drawLine(x, r.top(), x, r.bottom());
        };
        switch (shape) {
        case BevelShape::Box:
        case BevelShape::Frame:
            painter.setPen(dark);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(light);
            // Drawn second, so light wins where the two outlines cross.
            painter.drawRect(r.adjusted(1, 1, 0, 0));
            break;
        case BevelShape::TopLine:
            hline(r.top() + 1);
            break;
        case BevelShape::BottomLine:
            hline(r.bottom());
            break;
        case BevelShape::LeftLine:
            vline(r.left() + 1);
            break;
        case BevelShape::RightLine:
            vline(r.right());
            break;
        case BevelShape::Spacer:
            break;
        }
    }
};

} // namespace

QtPanel::QtPanel(QtDriver& driver, Panel& panel) : QtControl(driver, panel), panel_(panel)
{
    setWidget(new PanelWidget);
}

void QtPanel::sync(Aspect aspect)
{
    auto* frame = static_cast<PanelWidget*>(widget());
    if (aspect == Aspect::Caption) {
        frame->caption = toCaption(panel_.Caption());
        // The caption is a plain field that Qt does not watch, so the repaint has to be asked for.
        frame->update();
    }
    if (aspect == Aspect::Other || aspect == Aspect::Bounds) {
        switch (panel_.BevelOuter()) {
        case BevelKind::None:
            frame->setFrameStyle(QFrame::NoFrame);
            break;
        case BevelKind::Raised:
            frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
        case BevelKind::Lowered:
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
        }
        frame->setLineWidth(1);
    }
}

QtContainer::QtContainer(QtDriver& driver, Control& control) : QtControl(driver, control)
{
    setWidget(new QWidget);
}

QtToolBar::QtToolBar(QtDriver& driver, ToolBar& toolBar) : QtControl(driver, toolBar)
{
    setWidget(new QWidget);
}

QtBevel::QtBevel(QtDriver& driver, Bevel& bevel) : QtControl(driver, bevel)
{
    auto* widget = new BevelWidget;
    // Mouse events go to whatever lies under the bevel, as if it were not there.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(widget);
}

void QtBevel::sync(Aspect aspect)
{
    if (aspect != Aspect::Other)
        return;
    auto* widget = static_cast<BevelWidget*>(this->widget());
    // The constructor takes only a Bevel, so the control is known to be one.
    widget->shape = static_cast<Bevel&>(control()).Shape();
    widget->update();
}

QtImage::QtImage(QtDriver& driver, Image& image) : QtControl(driver, image), image_(image)
{
    setWidget(new QLabel);
}

void QtImage::sync(Aspect aspect)
{
    if (aspect != Aspect::Picture && aspect != Aspect::Other)
        return;
    auto* label = static_cast<QLabel*>(widget());
    QPixmap pixmap;
    const std::string& bytes = image_.Picture();
    // With no bytes the pixmap stays null, and setting it clears a picture shown before. Bytes
    // that Qt cannot decode end the same way.
    if (!bytes.empty())
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    label->setPixmap(pixmap);
    label->setScaledContents(image_.Stretch());
}

} // namespace korvo::ui::qt
