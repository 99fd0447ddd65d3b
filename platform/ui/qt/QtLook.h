// How the model's plain values look on a Qt screen: colours (the desktop's system colours as
// the forms knew them), cursors, fonts and captions with access keys.
#pragma once

#include "platform/ui/Graphics.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>

#include <string>

namespace korvo::ui::qt {

// The colour; an invalid QColor for color::Default (the parent's colour shows through).
QColor toQColor(Color color);
// The model's font through the font stand-ins (see FontMap.h).
QFont toQFont(const Font& font);
Qt::CursorShape toCursorShape(Cursor cursor);
Qt::Alignment toAlignment(TextAlign align);
// "&Novo" stays "&Novo": Qt and the forms mark access keys the same way ("&&" for "&").
inline QString toCaption(const std::string& caption) { return QString::fromStdString(caption); }
// The caption without access-key marks, for widgets that show no access key.
QString plainCaption(const std::string& caption);
inline QString toQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string toStd(const QString& text) { return text.toStdString(); }

} // namespace korvo::ui::qt
