#include "platform/ui/qt/QtEdit.h"

#include "platform/ui/qt/QtLook.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace korvo::ui::qt {

QtEdit::QtEdit(QtDriver& driver, Edit& edit) : QtControl(driver, edit), edit_(edit), line_(new QLineEdit)
{
    line_->setFocusPolicy(Qt::StrongFocus);
    setWidget(line_);
    QObject::connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) { userEdited(text); });
}

// While the model takes the text it may show the field's old value for a moment (a data-aware
// box puts its record into edit state first); the box shows only where the model ends, with
// the text cursor kept where the user typed.
void QtEdit::userEdited(const QString& text)
{
    const int cursor = line_->cursorPosition();
    typing_ = true;
    edit_.UserSetText(toStd(text));
    typing_ = false;
    sync(Aspect::Text);
    line_->setCursorPosition(std::min(cursor, static_cast<int>(line_->text().size())));
}

void QtEdit::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Text: {
        const QString text = toQString(edit_.Text());
        if (!typing_ && line_->text() != text)
            line_->setText(text);
        break;
    }
    case Aspect::Selection:
        line_->selectAll();
        break;
    case Aspect::ReadOnly:
    case Aspect::Enabled:
    case Aspect::Other:
        line_->setReadOnly(!edit_.AcceptsText());
        line_->setMaxLength(edit_.MaxLength() > 0 ? edit_.MaxLength() : 32767);
        break;
    default:
        break;
    }
}

QtMemo::QtMemo(QtDriver& driver, Memo& memo) : QtControl(driver, memo), memo_(memo), text_(new QPlainTextEdit)
{
    text_->setFocusPolicy(Qt::StrongFocus);
    setWidget(text_);
    watch(text_->viewport());
    QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] { userEdited(); });
}

void QtMemo::userEdited()
{
    if (loading_)
        return;
    const int cursor = text_->textCursor().position();
    typing_ = true;
    memo_.UserSetText(toStd(text_->toPlainText()));
    typing_ = false;
    sync(Aspect::Text);
    QTextCursor place = text_->textCursor();
    place.setPosition(std::min(cursor, static_cast<int>(text_->toPlainText().size())));
    text_->setTextCursor(place);
}

void QtMemo::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Text: {
        const QString text = toQString(memo_.Text());
        if (!typing_ && text_->toPlainText() != text) {
            loading_ = true;
            text_->setPlainText(text);
            loading_ = false;
        }
        break;
    }
    case Aspect::ReadOnly:
    case Aspect::Enabled:
    case Aspect::Other:
        text_->setReadOnly(!memo_.AcceptsText());
        text_->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        text_->setVerticalScrollBarPolicy(memo_.VerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        text_->setFrameStyle(memo_.BorderVisible() ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
        break;
    default:
        break;
    }
}

} // namespace korvo::ui::qt
