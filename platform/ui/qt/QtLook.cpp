/*
 * Translates the model's plain values into their Qt counterparts, one free function for each kind
 * of value and with no state kept between calls. Values without a counterpart of their own fall
 * back to a neutral result: an invalid colour, the arrow cursor or left alignment.
 */
#include "platform/ui/qt/QtLook.h"

#include "platform/ui/qt/FontMap.h"

namespace korvo::ui::qt {

QColor toQColor(Color color)
{
    switch (color) {
    case color::Default:
        return {};
    case color::BtnFace:
        return QColor(0xD4, 0xD0, 0xC8);
    case color::Window:
        return QColor(Qt::white);
    case color::WindowText:
        return QColor(Qt::black);
    default:
        break;
    }
    // Anything in the top byte means the value is not plain RGB. Below it, red is the high byte:
    // 0x00FF8000 gives red 255, green 128, blue 0.
    if (color & 0xFF000000U)
        return {};  // a system colour the forms do not use
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

QFont toQFont(const Font& font)
{
    return formFont({font.name, font.size, font.bold, font.italic, font.underline});
}

Qt::CursorShape toCursorShape(Cursor cursor)
{
    switch (cursor) {
    case Cursor::Default:
    case Cursor::Arrow:
        return Qt::ArrowCursor;
    case Cursor::IBeam:
        return Qt::IBeamCursor;
    case Cursor::Hand:
        return Qt::PointingHandCursor;
    case Cursor::No:
        return Qt::ForbiddenCursor;
    case Cursor::HourGlass:
        return Qt::WaitCursor;
    case Cursor::SQLWait:
        return Qt::BusyCursor;
    }
    return Qt::ArrowCursor;
}

Qt::Alignment toAlignment(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::Center:
        return Qt::AlignCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString plainCaption(const std::string& caption)
{
    QString out;
    const QString text = QString::fromStdString(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single mark is dropped and a doubled one yields one character: "&Novo" gives "Novo",
        // "A && B" gives "A & B". A mark at the very end is dropped too.
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace korvo::ui::qt
