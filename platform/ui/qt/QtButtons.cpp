/*
 * Connects speed buttons and tool buttons of the model to QToolButtons. Clicks go from Qt's
 * clicked signal to the model's UserClick, and model changes come back through sync, one aspect at
 * a time. Both kinds refuse the keyboard focus, so a click leaves it in the control being edited.
 */
#include "platform/ui/qt/QtButtons.h"

#include "platform/ui/qt/QtLook.h"

#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QToolButton>

namespace korvo::ui::qt {

namespace {

// A tool button of the separator or divider style: a gap, with an etched line for a divider.
class GapWidget : public QToolButton {
public:
    // Both flags are set by QtToolButton::sync; while gap is false the widget paints as an
    // ordinary tool button.
    bool gap = false;
    bool divider = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!gap) {
            QToolButton::paintEvent(event);
            return;
        }
        if (!divider)
            return;
        QPainter painter(this);
        // The two lines touch to look etched: at width 8, grey is drawn at x = 3 and white at x =
        // 4.
        const int x = width() / 2;
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(x - 1, 2, x - 1, height() - 3);
        painter.setPen(Qt::white);
        painter.drawLine(x, 2, x, height() - 3);
    }
};

// A glyph is a file or resource name, or the bytes of a bitmap file; in a bitmap the colour of
// the bottom-left pixel is transparent, as glyphs have it.
QIcon glyphIcon(const std::string& glyph)
{
    // Bitmap files begin with "BM", so that prefix marks the string as file contents rather than a
    // name.
    if (glyph.rfind("BM", 0) != 0)
        return QIcon(toQString(glyph));
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(glyph.data()), static_cast<int>(glyph.size()), "BMP"))
        return QIcon();
    // The mask is made from the picture but its colour is read from the image, whose last row is
    // height - 1.
    QPixmap picture = QPixmap::fromImage(image);
    picture.setMask(picture.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
    return QIcon(picture);
}

} // namespace

QtSpeedButton::QtSpeedButton(QtDriver& driver, SpeedButton& button)
    : QtControl(driver, button), button_(button), tool_(new QToolButton)
{
    tool_->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
    tool_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setWidget(tool_);
    QObject::connect(tool_, &QToolButton::clicked, this, [this] { button_.UserClick(); });
}

void QtSpeedButton::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Caption:
        tool_->setText(toCaption(button_.Caption()));
        break;
    case Aspect::Picture: {
        // The button style depends on both icon and caption, and is chosen only here: no icon
        // gives text only, an icon without a caption gives the icon only, and both put the text
        // underneath.
        const QIcon icon = glyphIcon(button_.Glyph());
        tool_->setIcon(icon);
        if (icon.isNull())
            tool_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        else
            tool_->setToolButtonStyle(button_.Caption().empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        break;
    }
    case Aspect::Other:
    case Aspect::Bounds:
        tool_->setAutoRaise(button_.Flat());
        break;
    default:
        break;
    }
}

QtToolButton::QtToolButton(QtDriver& driver, ToolButton& button) : QtControl(driver, button), button_(button)
{
    auto* tool = new GapWidget;
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setAutoRaise(true);
    setWidget(tool);
    QObject::connect(tool, &QToolButton::clicked, this, [this] {
        // The style is tested here as well, because the shared handling of Aspect::Enabled can
        // enable the widget of a gap.
        if (button_.Style() == ToolButtonStyle::Button)
            button_.UserClick();
    });
}

void QtToolButton::sync(Aspect aspect)
{
    // The cast holds because the constructor installs a GapWidget; a different widget there would
    // break it.
    auto* tool = static_cast<GapWidget*>(widget());
    if (aspect == Aspect::Caption)
        tool->setText(toCaption(button_.Caption()));
    if (aspect == Aspect::Other) {
        tool->gap = button_.Style() != ToolButtonStyle::Button;
        tool->divider = button_.Style() == ToolButtonStyle::Divider;
        // In syncAll this runs after Aspect::Enabled, so a gap ends up disabled even if the
        // model's control is enabled.
        tool->setEnabled(button_.Style() == ToolButtonStyle::Button && button_.Enabled());
        tool->update();
    }
}

} // namespace korvo::ui::qt
